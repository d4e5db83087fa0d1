/*
 * Tests the chain from a unit's icon or crew to a decoded picture. IconPairTable maps an icon id
 * to hull and turret image numbers. ClassKind groups unit classes, and CrewIconImage picks a crew
 * image from class, crew size and nation. IconFileName and IconImageIndex split an image number
 * into a shape file and an index within it. LoadUnitIcon and LoadCrewIcon combine these to decode
 * the image from the data directory's shape folder. The loaders set the globals ShpImageIndex and
 * ShpPath, so fixtures reset the editor after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "BmpView.h"
#include "Globals.h"
#include "SampleShpWriter.h"
#include "Shp.h"
#include "TempDir.h"
#include "UnitIcons.h"

namespace {
namespace fs = std::filesystem;
using picturetest::BmpView;
using testsupport::TempDir;
using tavrix::IconPairTable;

TEST(IconPairTable, HoldsTheTellingRows) {
  struct Row {
    int iconId, hull, turret;
  };
  const Row rows[] = {{0, 0, 1}, {3, 6, -1}, {16, 22, 2159}, {20, 100, 101}, {300, 0, 0}, {4697, 12297, -1}};
  for (const Row& r : rows) {
    EXPECT_EQ(IconPairTable[static_cast<std::size_t>(r.iconId)].hull, r.hull) << r.iconId;
    EXPECT_EQ(IconPairTable[static_cast<std::size_t>(r.iconId)].turret, r.turret) << r.iconId;
  }
}

TEST(IconPairTable, HasTheTurretCountsAndRanges) {
  // The three turret groups together cover all 4698 rows: 1852 without a turret, 2514 whose turret
  // is the next image after the hull, and 332 others.
  ASSERT_EQ(IconPairTable.size(), 4698u);
  int none = 0, following = 0, other = 0, shared = 0;
  for (const tavrix::IconPair& p : IconPairTable) {
    EXPECT_GE(p.hull, 0);
    EXPECT_LE(p.hull, 12297);
    EXPECT_TRUE(p.turret == -1 || (p.turret >= 0 && p.turret <= 12099)) << p.turret;
    if (p.turret == -1) ++none;
    else if (p.turret == p.hull + 1) ++following;
    else ++other;
    if (p.turret == 2159) ++shared;
  }
  EXPECT_EQ(none, 1852);
  EXPECT_EQ(following, 2514);
  EXPECT_EQ(other, 332);
  EXPECT_EQ(shared, 328);
}

TEST(ClassKindTable, MarksExactlyTheInfantryClasses) {
  const std::set<int> kind5 = {2, 4, 165, 193, 194, 217, 241};
  std::set<int> kind4 = {1, 3, 20, 40, 45, 49, 51, 54, 55, 58, 166, 195, 239};
  const std::pair<int, int> ranges[] = {{63, 101},  {110, 119}, {140, 150}, {160, 164}, {168, 174},
                                        {176, 179}, {185, 192}, {203, 216}, {218, 223}, {225, 229},
                                        {234, 236}, {245, 251}};
  for (auto [first, last] : ranges)
    for (int c = first; c <= last; ++c) kind4.insert(c);
  for (int c = 0; c < 256; ++c) {
    const int kind = tavrix::ClassKind(c);
    if (kind4.count(c)) EXPECT_EQ(kind, 4) << c;
    else if (kind5.count(c)) EXPECT_EQ(kind, 5) << c;
    else EXPECT_TRUE(kind == 1 || kind == 2 || kind == 3 || kind == 6 || kind == 7) << c << " is " << kind;
  }
  // Classes outside 0 to 255, such as 256 and -1, fall back to kind 1.
  EXPECT_EQ(tavrix::ClassKind(5), 3);
  EXPECT_EQ(tavrix::ClassKind(256), 1);
  EXPECT_EQ(tavrix::ClassKind(-1), 1);
}

TEST(CrewIcon, FollowsClassCrewAndNation) {
  struct Case {
    int unitClass, crew, nation;
    std::optional<int> image;
  };
  const Case cases[] = {
      {1, 10, 1, 1209},     // set 2, crew offset 9
      {1, 1, 0, 1036},      // one man: offset 36
      {1, 13, 5, 1300},     // set 3, thirteen men: offset 0
      {1, 200, 0, 1000},    // 200 men count as 13
      {64, 4, 2, 1127},     // kind 4 in a range, set 1
      {3, 13, 0, 1051},     // class 3: crew 8..13
      {3, 3, 0, 1057},      // crew 1..3
      {149, 4, 0, 1054},    // crew 4..7
      {228, 7, 0, 1054},
      {2, 5, 16, 1042},     // teams of the first list
      {217, 1, 3, 1242},
      {4, 5, 5, 1360},      // the second list
      {144, 2, 0, 1060},    // kind 4, but in the second list
      {49, 5, 0, std::nullopt},   // kind 4, yet never a crew icon
      {5, 5, 0, std::nullopt},    // kind 3
      {44, 5, 0, std::nullopt},   // aircraft
      {1, 0, 0, std::nullopt},    // no crew
      {1, -3, 0, std::nullopt},
      {300, 5, 0, std::nullopt},  // beyond the class table
      {1, 10, 43, 1209},    // nation 43: set 2
      {1, 10, 75, 1209},    // beyond the table: nation 43's set
      {1, 10, -2, 1009},    // below it: nation 0's set
  };
  // Crew counts above 13 count as 13, and crews of 0 or fewer give no icon. Nations past the table
  // use nation 43's set, and negative nations use nation 0's set.
  for (const Case& c : cases)
    EXPECT_EQ(tavrix::CrewIconImage(c.unitClass, c.crew, c.nation), c.image)
        << "class " << c.unitClass << " crew " << c.crew << " nation " << c.nation;
}

TEST(IconImages, NumbersNameAFileAndAnIndex) {
  struct Case {
    int image;
    const char* file;
    int index;
  };
  const Case cases[] = {{1234, "Icon0012.shp", 35}, {-1, "Icon0000.shp", 0}, {0, "Icon0000.shp", 1},
                        {99, "Icon0000.shp", 100}, {12297, "Icon0122.shp", 98}, {1300, "Icon0013.shp", 1}};
  // For image numbers from 0 up, the file number is image / 100 and the index is image % 100 + 1:
  // 1234 gives Icon0012.shp, index 35. -1 maps to index 0 of file 0.
  for (const Case& c : cases) {
    EXPECT_EQ(tavrix::IconFileName(c.image), c.file) << c.image;
    EXPECT_EQ(tavrix::IconImageIndex(c.image), c.index) << c.image;
  }
}

/// A data directory whose shape folder and files are named in other cases than the loaders
/// build them. Image i of each file is one pixel of index 100 + i (index 0 of file 0: 99).
class IconLoading : public ::testing::Test {
 protected:
  // The folder is created as "SHP" while the loaders build "shp", so loading only works if names
  // are matched regardless of case.
  void SetUp() override {
    tavrix::DefaultDir = dir_.path().string();
    fs::create_directory(dir_ / "SHP");
  }
  void TearDown() override { tavrix::ResetEditorState(); }

  void writeIconFile(const std::string& name, int images = 101) {
    std::vector<sample::IndexCanvas> canvases;
    for (int i = 0; i < images; ++i) {
      sample::IndexCanvas c(1, 1);
      // With this scheme, the single pixel of a loaded image tells which index was read: 100 + i
      // for image i, and 99 for image 0.
      c.set(0, 0, i == 0 ? 99 : 100 + i % 150);
      canvases.push_back(c);
    }
    testsupport::writeBytes(dir_ / "SHP" / name, sample::encodeShpFile(canvases));
  }

  static int shownIndex(const tavrix::IconPicture& bmp) { return BmpView(bmp).pixel(0, 0); }

  TempDir dir_;
};

TEST_F(IconLoading, LoadsTheHullOrTurretImageOfAnIcon) {
  writeIconFile("icon0000.SHP");
  writeIconFile("ICON0001.shp");
  tavrix::IconPicture picture;
  // Icon 20's hull is image 100: file 1, index 1, pixel 101. Its turret, image 101, is index 2,
  // pixel 102.
  ASSERT_TRUE(tavrix::LoadUnitIcon(picture, 20, 0));  // hull 100: file 1, image 1
  EXPECT_EQ(shownIndex(picture), 101);
  EXPECT_EQ(tavrix::ShpImageIndex, 1);
  ASSERT_TRUE(tavrix::LoadUnitIcon(picture, 20, 1));  // turret 101
  EXPECT_EQ(shownIndex(picture), 102);
  ASSERT_TRUE(tavrix::LoadUnitIcon(picture, 3, 0));   // hull 6 of file 0
  EXPECT_EQ(shownIndex(picture), 107);
  // Icon 3 has turret -1, so asking it for side 7 reads image -1: index 0 of file 0, pixel 99.
  ASSERT_TRUE(tavrix::LoadUnitIcon(picture, 3, 7));   // no turret: image 0 of file 0
  EXPECT_EQ(shownIndex(picture), 99);
  EXPECT_EQ(tavrix::ShpImageIndex, 0);
  // The recorded path ends in lower-case "shp", even though the folder on disk is "SHP".
  EXPECT_EQ(tavrix::ShpPath, tavrix::DefaultDir + "/shp");
}

TEST_F(IconLoading, IconsAbove4697AreIcon4697) {
  tavrix::IconPicture picture = {1, 2, 3};
  // With no shape file present, loading fails and leaves the picture's bytes unchanged.
  EXPECT_FALSE(tavrix::LoadUnitIcon(picture, 5000, 0));
  EXPECT_EQ(picture, (tavrix::IconPicture{1, 2, 3}));  // untouched
  writeIconFile("Icon0122.shp");
  // Ids above 4697 use icon 4697, whose hull 12297 is index 98 of Icon0122.shp, pixel 198.
  ASSERT_TRUE(tavrix::LoadUnitIcon(picture, 5000, 0));  // hull 12297: image 98
  EXPECT_EQ(shownIndex(picture), 198);
  ASSERT_TRUE(tavrix::LoadUnitIcon(picture, 65535, 0));
  EXPECT_EQ(shownIndex(picture), 198);
}

TEST_F(IconLoading, CrewIconsComeFromTheSetsFiles) {
  writeIconFile("Icon0012.shp");
  tavrix::IconPicture picture;
  // Class 1, crew 10, nation 1 gives image 1209: file 12, index 10, pixel 110. Nation 0 would give
  // 1009 in file 10, which is absent.
  ASSERT_TRUE(tavrix::LoadCrewIcon(picture, 1, 10, 1));  // 1209: image 10
  EXPECT_EQ(shownIndex(picture), 110);
  EXPECT_FALSE(tavrix::LoadCrewIcon(picture, 1, 10, 0));  // Icon0010.shp is missing
  tavrix::IconPicture untouched = {7};
  EXPECT_FALSE(tavrix::LoadCrewIcon(untouched, 5, 10, 1));  // no crew icon for class 5
  EXPECT_EQ(untouched, (tavrix::IconPicture{7}));
}

TEST_F(IconLoading, ShapeReaderErrorsReachTheCaller) {
  testsupport::writeAll(dir_ / "SHP" / "Icon0001.shp", "1.00 not a shape file");
  tavrix::IconPicture picture;
  // Shape reader exceptions are not caught by the loader.
  EXPECT_THROW(tavrix::LoadUnitIcon(picture, 20, 0), tavrix::EShpexception);
  writeIconFile("Icon0000.shp", 20);  // hull 22 of icon 16 needs image 23
  try {
    tavrix::LoadUnitIcon(picture, 16, 0);
    FAIL() << "a missing image was loaded";
  } catch (const tavrix::EShpexception& e) {
    EXPECT_STREQ(e.what(), "required icon not available");
  }
  // The index was already set to 23 when the missing image was refused.
  EXPECT_EQ(tavrix::ShpImageIndex, 23);
}

TEST_F(IconLoading, AnEmptyDataDirectoryIsTheCurrentOne) {
  writeIconFile("Icon0001.shp");
  // Changes the working directory for this scope, so an empty DefaultDir resolves to the data
  // directory and ShpPath stays the relative "shp".
  testsupport::CurrentDir here(dir_.path());
  tavrix::DefaultDir.clear();
  tavrix::IconPicture picture;
  EXPECT_TRUE(tavrix::LoadUnitIcon(picture, 20, 0));
  EXPECT_EQ(tavrix::ShpPath, "shp");
}

}  // namespace
