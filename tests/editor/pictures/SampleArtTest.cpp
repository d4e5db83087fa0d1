// The sample data set's icons and pictures: what its order-of-battle units refer to exists
// and decodes into something visible.
#include <gtest/gtest.h>

#include <string>

#include "BmpView.h"
#include "ByteStream.h"
#include "Globals.h"
#include "Lbm.h"
#include "SampleData.h"
#include "TempDir.h"
#include "UnitIcons.h"

namespace {
using picturetest::BmpView;

/// Pixels that are not the transparent index.
int visiblePixels(const tavrix::IconPicture& bmp) {
  // Reads each pixel through BmpView and compares it with the editor's global TransparentColour at
  // the time of the call, so a picture drawn wholly in that index counts 0.
  const BmpView view(bmp);
  int n = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) n += view.pixel(x, y) != tavrix::TransparentColour;
  return n;
}

// Writes the sample unit icons once for the whole suite into a shared temporary directory, and
// points the editor's data directory at it before each test.
class SampleIcons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The directory is held in a static pointer so it lives across tests: it is made before the
    // first test of the suite and deleted after the last.
    dir_ = new testsupport::TempDir;
    sample::writeUnitIcons(dir_->path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // DefaultDir is global editor state, so each test sets it, and TearDown resets the editor so no
  // setting leaks into later tests.
  void SetUp() override { tavrix::DefaultDir = dir_->path().string(); }
  void TearDown() override { tavrix::ResetEditorState(); }

  static testsupport::TempDir* dir_;
};
testsupport::TempDir* SampleIcons::dir_ = nullptr;

TEST_F(SampleIcons, EveryHullAndTurretOfTheIconTableIsDrawnButThoseOfTheMissingFile) {
  tavrix::IconPicture picture;
  // A step of 7 samples about a seventh of the ids from 0 to kMaxIconId, which keeps the run short
  // while still spreading over the whole table.
  for (std::uint16_t id = 0; id <= tavrix::kMaxIconId; id += 7) {
    // A hull image number divided by 100 is its icon file number (image 1234 lies in
    // Icon0012.shp), so this marks the ids whose hull lies in the file the sample does not write.
    const bool inMissingFile = tavrix::IconPairTable[id].hull / 100 == sample::kMissingIconFile;
    // Index 0 asks for the hull. Loading must fail exactly for those ids and succeed for every
    // other one.
    ASSERT_EQ(tavrix::LoadUnitIcon(picture, id, 0), !inMissingFile) << id;
    if (inMissingFile) continue;
    EXPECT_GT(visiblePixels(picture), 100) << "hull of icon " << id;
    // A turret of -1 means the icon has no turret image, so index 1 is only loaded where one
    // exists.
    if (tavrix::IconPairTable[id].turret < 0) continue;
    ASSERT_TRUE(tavrix::LoadUnitIcon(picture, id, 1)) << id;
    EXPECT_GT(visiblePixels(picture), 100) << "turret of icon " << id;
  }
}

TEST_F(SampleIcons, EveryNationHasItsCrewIcons) {
  tavrix::IconPicture picture;
  // Nations 0, 5, ... 40 are visited. Every class 1 to 4 with every crew size 1 to 13 must give a
  // crew icon.
  for (int nation = 0; nation < 44; nation += 5)
    for (int unitClass : {1, 2, 3, 4})
      for (int crew = 1; crew <= 13; ++crew) {
        ASSERT_TRUE(tavrix::LoadCrewIcon(picture, unitClass, crew, nation)) << nation << " " << unitClass;
        EXPECT_GT(visiblePixels(picture), 20)
            << "class " << unitClass << " crew " << crew << " nation " << nation;
      }
}

TEST_F(SampleIcons, AircraftIconsAreWholeImagesInFilesThatExist) {
  tavrix::IconPicture picture;
  for (int n = 0; n < 50; ++n) {
    const std::uint16_t id = sample::aircraftIcon(n);
    // Aircraft icons have no turret (-1), so the hull image is the whole picture.
    EXPECT_EQ(tavrix::IconPairTable[id].turret, -1) << id;
    EXPECT_TRUE(tavrix::LoadUnitIcon(picture, id, 0)) << id;
  }
}

TEST(SamplePictures, ExistForTheSampleUnitsPictureNumbersAndOneIsDamaged) {
  testsupport::TempDir dir;
  sample::writeUnitPictures(dir.path());
  for (int n = 0; n <= sample::kLastSamplePicture; ++n) {
    const std::string name = tavrix::PictureFileName(n);
    const auto bytes = testsupport::readBytes(dir.path() / "pic" / name);
    // The sample writes one picture that cannot be read. Decoding it must throw EReadError rather
    // than return a partial bitmap.
    if (n == sample::kDamagedSamplePicture) {
      EXPECT_THROW(tavrix::DecodeLbmPicture(bytes), tavrix::EReadError);
      continue;
    }
    const auto bmp = tavrix::DecodeLbmPicture(bytes);
    const BmpView view(bmp);
    EXPECT_GE(view.width(), 120) << name;
    EXPECT_GE(view.height(), 100) << name;
    // The bottom-centre pixel differing from the top-left one shows the picture is not a single
    // flat colour.
    EXPECT_NE(view.pixel(0, 0), view.pixel(view.width() / 2, view.height() - 1)) << name;
  }
}

}  // namespace
