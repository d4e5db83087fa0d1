// The Qt-free side of the previews: which icon images a unit's texts ask for, loading unit
// pictures, and the picture browser's numbers.
#include <gtest/gtest.h>

#include "Globals.h"
#include "Lbm.h"
#include "SampleArt.h"
#include "UnitPreview.h"

using namespace tavrix;

namespace {

class UnitPreviewCore : public ::testing::Test {
 protected:
  // Each test reads the sample art directory through the global DefaultDir, and TearDown resets
  // editor state afterwards.
  void SetUp() override { DefaultDir = testsupport::SampleArtDir().string(); }
  void TearDown() override { ResetEditorState(); }
};

// The four strings are the edit boxes' texts. hull, turret and whole tell which preview images
// must be present; seasonal and offMap are the other expected preview fields.
struct IconCase {
  const char *icon, *unitClass, *crew, *nation;
  bool hull, turret, whole;
  SeasonalIcons seasonal;
  bool offMap;
};
const IconCase kIconCases[] = {
    {"20", "31", "5", "0", false, false, false, SeasonalIcons::Disabled, true},
    {"16", "255", "5", "0", false, false, true, SeasonalIcons::Enabled, false},
    {"20", "1", "10", "1", true, false, false, SeasonalIcons::Disabled, false},
    {"20", "5", "10", "1", true, true, false, SeasonalIcons::Enabled, false},
    {"257", "5", "0", "0", false, false, false, SeasonalIcons::Enabled, false},  // its file is missing
    {"-", "5", "0", "0", false, false, false, SeasonalIcons::Unchanged, false},
    {"20", "5-", "0", "0", false, false, false, SeasonalIcons::Unchanged, false},
};

TEST_F(UnitPreviewCore, IconPreviewOfTheEditsTexts) {
  for (const IconCase& c : kIconCases) {
    SCOPED_TRACE(std::string(c.icon) + " class " + c.unitClass);
    const IconPreview p = PreviewUnitIcon(c.icon, c.unitClass, c.crew, c.nation);
    EXPECT_EQ(p.hull.has_value(), c.hull);
    EXPECT_EQ(p.turret.has_value(), c.turret);
    EXPECT_EQ(p.whole.has_value(), c.whole);
    EXPECT_EQ(p.seasonal, c.seasonal);
    EXPECT_EQ(p.offMap, c.offMap);
  }
}

TEST_F(UnitPreviewCore, PictureShownMissingOrUnreadable) {
  EXPECT_EQ(PreviewUnitPicture("12").outcome, PicturePreview::Outcome::Shown);
  EXPECT_EQ(PreviewUnitPicture("41").outcome, PicturePreview::Outcome::Missing);
  // Numbers above 99999 are limited to 99999, and that picture does not exist in the sample.
  EXPECT_EQ(PreviewUnitPicture("250000").outcome, PicturePreview::Outcome::Missing);  // read as 99999
  const PicturePreview damaged = LoadUnitPicture(sample::kDamagedSamplePicture);
  EXPECT_EQ(damaged.outcome, PicturePreview::Outcome::Unreadable);
  // An unreadable picture carries the read error's message, and a non-number carries its text
  // quoted.
  EXPECT_EQ(damaged.message, "Stream read error");
  const PicturePreview noNumber = PreviewUnitPicture("-");
  EXPECT_EQ(noNumber.outcome, PicturePreview::Outcome::NotANumber);
  EXPECT_EQ(noNumber.message, "'-' is not a valid integer value");
}

TEST(PictureBrowserNumbers, NumbersIncrementsAndNeighbours) {
  // Nine thumbnails, with the given number in the middle (fifth) place. Numbers below 0 become 0,
  // while numbers above 99999 are not limited.
  EXPECT_EQ(ThumbnailNumbers(2), (std::array<int, 9>{0, 0, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ThumbnailNumbers(99999),
            (std::array<int, 9>{99995, 99996, 99997, 99998, 99999, 100000, 100001, 100002, 100003}));
  // Leading digits are taken and trailing text ignored. No number or a negative one gives 0, and
  // values over 99999 give 99999.
  const std::pair<const char*, int> numbers[] = {{"12a", 12}, {"-3", 0}, {"-", 0}, {"", 0}, {"0012", 12},
                                                 {"123456", 99999}};
  for (const auto& [text, n] : numbers) EXPECT_EQ(BrowserNumber(text), n) << text;
  const std::pair<const char*, int> increments[] = {
      {"20", 20}, {"0", 1}, {"x", 1}, {"-", 1}, {"12345", 9999}};
  for (const auto& [text, n] : increments) EXPECT_EQ(BrowserIncrement(text), n) << text;
  // Numbers of six digits are written in full in the file name.
  EXPECT_EQ(PictureFileName(100000), "Pm100000.lbm");
}

}  // namespace
