// The Units page's icon and picture previews over the sample icons and pictures: which images
// show, which shape image or picture each holds (pixel for pixel as the readers give them),
// the winter and desert icons following an infantry unit's summer icon, the picture browser
// button, and damaged files.
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <optional>

#include "ByteStream.h"
#include "LBMBrowser.h"
#include "Lbm.h"
#include "PageControls.h"
#include "PageFixture.h"
#include "PictureFormats.h"
#include "PreviewImage.h"
#include "SampleArt.h"
#include "SampleShpWriter.h"
#include "Shp.h"
#include "TempDir.h"
#include "UnitIcons.h"
#include "UnitsPage.h"
#include "WindowEvents.h"

using namespace tavrix;
using testsupport::Asked;
namespace fs = std::filesystem;

namespace {

constexpr int kNone = -100;  // no image expected
constexpr int kTransparent = 240;

class UnitPreviewsTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    DefaultDir = sample().string();
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  }

  PreviewImage* image(const char* name) const {
    auto* i = page.findChild<PreviewImage*>(name);
    EXPECT_NE(i, nullptr) << name;
    return i;
  }
  bool shown(const char* name) const { return !image(name)->isHidden(); }
  void type(const char* edit, const char* text) {
    testsupport::typeInto(editOf(&page, edit), QString::fromLatin1(text));
  }

  /// The shape reader's own output for image number m.
  static QImage shapeImage(int m) {
    const auto file = testsupport::readBytes(sample() / "shp" / IconFileName(m));
    return ImageFromBmp(DecodeShpImage(file, IconImageIndex(m), kTransparent));
  }
  static QImage pictureImage(int n) {
    return ImageFromBmp(DecodeLbmPicture(testsupport::readBytes(sample() / "pic" / PictureFileName(n))));
  }
  /// `name` is shown holding image number m, or hidden when m is kNone.
  void expectIcon(const char* name, int m) const {
    SCOPED_TRACE(name);
    ASSERT_EQ(shown(name), m != kNone);
    if (m != kNone) {
      EXPECT_EQ(image(name)->picture(), shapeImage(m)) << "image number " << m;
    }
  }
  bool seasonalEnabled() const {
    const bool enabled = editOf(&page, "UnitWinterIconEdit")->isEnabled();
    for (const char* c : {"UnitDesertIconEdit", "UpDown2", "UpDown3"})
      EXPECT_EQ(page.findChild<QWidget*>(c)->isEnabled(), enabled) << c;
    return enabled;
  }

  static const fs::path& sample() { return testsupport::SampleArtDir(); }
  UnitsPage page;
};

struct IconCase {
  const char* what;
  const char* unitClass;
  const char* crew;
  const char* nation;
  const char* icon;
  int hull, turret, whole;  // image numbers shown, kNone = hidden
  bool seasonalEnabled;
  const char* winterAndDesert;  // what the winter and desert edits show afterwards
};

// The winter and desert edits start at "7" and "8"; the icon preview runs when the icon is typed.
const IconCase kIconCases[] = {
    {"off-map class", "31", "5", "0", "20", kNone, kNone, kNone, false, "7 8"},
    {"aircraft class 44, icon 16", "44", "5", "0", "16", kNone, kNone, 22, true, "7 8"},
    {"infantry, crew 10, nation 1", "1", "10", "1", "20", 1209, kNone, kNone, false, "20 20"},
    {"class 5 (no crew icon), icon 20", "5", "10", "1", "20", 100, 101, kNone, true, "7 8"},
    {"icon 9999 as 4697 (turret -1: image 0 of file 0)", "5", "3", "0", "9999", 12297, -1, kNone, true,
     "7 8"},
    {"nation 75 takes nation 43's icon set", "1", "4", "75", "20", 1227, kNone, kNone, false, "20 20"},
    {"nation 0's icon set", "1", "4", "0", "20", 1027, kNone, kNone, false, "20 20"},
    {"crew 200 counts as 13, third class list", "3", "200", "0", "20", 1051, kNone, kNone, false, "20 20"},
    {"class 49 gets no crew icon", "49", "10", "0", "20", 100, 101, kNone, true, "7 8"},
    {"crew 0 gets no crew icon", "1", "0", "0", "20", 100, 101, kNone, true, "7 8"},
    {"shape file missing: icon 257 (hull 703, turret 704)", "5", "1", "0", "257", kNone, kNone, kNone, true,
     "7 8"},
    {"icon text that is no number", "5", "1", "0", "-", kNone, kNone, kNone, true, "7 8"},
};

TEST_F(UnitPreviewsTest, IconPreviewFollowsClassCrewNationAndIcon) {
  for (const IconCase& c : kIconCases) {
    SCOPED_TRACE(c.what);
    page.ClearUnitForm();  // a vehicle: seasonal icons enabled
    type("UnitIconEdit", "1");
    ASSERT_TRUE(seasonalEnabled());
    type("UnitWinterIconEdit", "7");
    type("UnitDesertIconEdit", "8");
    type("UnitClassEdit", c.unitClass);
    type("UnitCrewEdit", c.crew);
    type("UnitNationEdit", c.nation);
    type("UnitIconEdit", c.icon);
    expectIcon("HullImage", c.hull);
    expectIcon("TurretImage", c.turret);
    expectIcon("BigImage", c.whole);
    EXPECT_EQ(seasonalEnabled(), c.seasonalEnabled);
    EXPECT_EQ(textOf(&page, "UnitWinterIconEdit") + " " + textOf(&page, "UnitDesertIconEdit"),
              c.winterAndDesert);
    EXPECT_EQ(textOf(&page, "UnitIconEdit"), c.icon);  // the edit keeps what was typed
  }
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(UnitPreviewsTest, TurretSitsRightOfAndAboveTheHull) {
  type("UnitClassEdit", "5");
  type("UnitIconEdit", "20");
  const QPoint offset = image("TurretImage")->pos() - image("HullImage")->pos();
  EXPECT_GT(offset.x(), 0);
  EXPECT_LT(offset.y(), 0);
  EXPECT_EQ(image("BigImage")->size(), QSize(120, 120));
  EXPECT_EQ(image("HullImage")->size(), shapeImage(100).size());  // sized to its picture
}

TEST_F(UnitPreviewsTest, HullAndTurretLargerThanTheAircraftSquareAreShownWhole) {
  // Icon 257's hull and turret are images 703 and 704, of a file the sample leaves out.
  testsupport::TempDir data;
  std::vector<sample::IndexCanvas> images(IconImageIndex(704) + 1, sample::IndexCanvas(1, 1, 9));
  images[IconImageIndex(703)] = sample::IndexCanvas(150, 140, 20);
  images[IconImageIndex(704)] = sample::IndexCanvas(40, 30, 30);
  fs::create_directories(data / "shp");
  testsupport::writeBytes(data / "shp" / IconFileName(703), sample::encodeShpFile(images));
  DefaultDir = data.path().string();
  type("UnitClassEdit", "5");
  type("UnitIconEdit", "257");
  QCoreApplication::processEvents();  // the previews' room lays them out

  PreviewImage* hull = image("HullImage");
  PreviewImage* turret = image("TurretImage");
  ASSERT_TRUE(shown("HullImage"));
  ASSERT_TRUE(shown("TurretImage"));
  EXPECT_EQ(hull->size(), QSize(150, 140));
  EXPECT_EQ(turret->size(), QSize(40, 30));
  const QWidget* stage = hull->parentWidget();
  const QWidget* previews = stage->parentWidget();
  for (const PreviewImage* i : {hull, turret})
    EXPECT_TRUE(stage->rect().contains(i->geometry())) << i->objectName().toStdString();
  EXPECT_TRUE(previews->rect().contains(stage->geometry()));
  EXPECT_EQ(turret->pos() - hull->pos(), QPoint(3, -3));
}

TEST_F(UnitPreviewsTest, APictureNumberThatIsNoNumberIsReportedAndChangesNoPicture) {
  dialogs.acknowledgeMessages();
  const struct {
    const char* before;
    bool shown;
    int held;  // the picture the image holds: typing 41 loads picture 4 on the way
  } cases[] = {{"12", true, 12}, {"41", false, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    type("UnitLBMEdit", c.before);
    ASSERT_EQ(shown("LBMImage"), c.shown);
    type("UnitLBMEdit", "-");
    EXPECT_EQ(dialogs.log().back(), "errorBox||'-' is not a valid integer value");
    EXPECT_EQ(shown("LBMImage"), c.shown);
    EXPECT_EQ(image("LBMImage")->picture(), pictureImage(c.held));
  }
  EXPECT_EQ(dialogs.asked().size(), 2u);
}

TEST_F(UnitPreviewsTest, SteppingBetweenIconEditsShowsEachSeasonsIcon) {
  type("UnitClassEdit", "5");
  type("UnitWinterIconEdit", "16");
  type("UnitDesertIconEdit", "3");
  type("UnitIconEdit", "20");
  expectIcon("HullImage", 100);
  QTest::mouseClick(editOf(&page, "UnitWinterIconEdit"), Qt::LeftButton);
  expectIcon("HullImage", 22);
  expectIcon("TurretImage", 2159);
  QTest::mouseClick(editOf(&page, "UnitDesertIconEdit"), Qt::LeftButton);
  expectIcon("HullImage", 6);
  expectIcon("TurretImage", -1);
  QTest::mouseClick(editOf(&page, "UnitIconEdit"), Qt::LeftButton);
  expectIcon("HullImage", 100);
  expectIcon("TurretImage", 101);
}

TEST_F(UnitPreviewsTest, IconArrowsRunThePreviewAndDragTheSeasonalIconsOfAnInfantryUnit) {
  type("UnitClassEdit", "1");
  type("UnitCrewEdit", "10");
  type("UnitIconEdit", "41");
  QTest::keyClick(editOf(&page, "UnitIconEdit"), Qt::Key_Up);
  EXPECT_EQ(textOf(&page, "UnitIconEdit"), "42");
  EXPECT_EQ(textOf(&page, "UnitWinterIconEdit"), "42");
  EXPECT_EQ(textOf(&page, "UnitDesertIconEdit"), "42");
  // A pick of a vehicle class refreshes the preview at once and frees the seasonal icons.
  dialogs.answerDialog(5);  // the pick list's line of class 5
  click(&page, "UnitPickUCBtn");
  EXPECT_EQ(textOf(&page, "UnitClassEdit"), "5");
  EXPECT_TRUE(seasonalEnabled());
  expectIcon("HullImage", IconPairTable[42].hull);
}

TEST_F(UnitPreviewsTest, ShowUnitPreviewsTheRecordsValues) {
  UnitRecord& u = oob().Units[1];
  u.ClassId = 44;
  u.IconId = 16;
  u.PictureId = 12;
  page.ShowUnit();
  expectIcon("BigImage", 22);
  expectIcon("HullImage", kNone);
  ASSERT_TRUE(shown("LBMImage"));
  EXPECT_EQ(image("LBMImage")->picture(), pictureImage(12));
  QCoreApplication::processEvents();  // the previews' room lays them out
  EXPECT_EQ(image("LBMImage")->size(), pictureImage(12).size());
  // The next unit is an infantry unit with the same icon number: only the class changed.
  oob().Units[2] = u;
  oob().Units[2].ClassId = 1;
  oob().Units[2].Crew = 13;
  CurrentUnit = 2;
  page.ShowUnit();
  expectIcon("BigImage", kNone);
  expectIcon("HullImage", 1000);
}

TEST_F(UnitPreviewsTest, PictureShownWhenItsFileExistsHiddenWhenMissing) {
  type("UnitLBMEdit", "12");
  ASSERT_TRUE(shown("LBMImage"));
  EXPECT_EQ(image("LBMImage")->picture(), pictureImage(12));
  type("UnitLBMEdit", "41");
  EXPECT_FALSE(shown("LBMImage"));
  type("UnitLBMEdit", "0040");
  EXPECT_EQ(image("LBMImage")->picture(), pictureImage(40));
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(UnitPreviewsTest, DamagedPictureIsReportedAndNeverShowsTheLastUnitsPicture) {
  dialogs.acknowledgeMessages();
  type("UnitLBMEdit", "12");
  ASSERT_TRUE(shown("LBMImage"));
  const std::string damaged = std::to_string(sample::kDamagedSamplePicture);
  type("UnitLBMEdit", damaged.c_str());
  EXPECT_EQ(dialogs.log(), std::vector<std::string>{"errorBox||Stream read error"});
  EXPECT_FALSE(shown("LBMImage"));
  type("UnitLBMEdit", "7");
  EXPECT_TRUE(shown("LBMImage"));
  EXPECT_EQ(dialogs.asked().size(), 1u);
}

TEST_F(UnitPreviewsTest, DamagedShapeFileHidesEveryIconWithoutAQuestion) {
  type("UnitClassEdit", "1");
  type("UnitCrewEdit", "10");
  type("UnitIconEdit", "16");
  ASSERT_TRUE(shown("HullImage"));
  ASSERT_FALSE(seasonalEnabled());
  testsupport::TempDir damaged;
  fs::create_directories(damaged / "shp");
  for (const char* file : {"Icon0000.shp", "Icon0001.shp"})
    testsupport::writeAll(damaged / "shp" / file, "1.00 not a shape file");
  DefaultDir = damaged.path().string();
  type("UnitIconEdit", "20");  // icons 2 and 20: no crew icon file there, the turret's file damaged
  expectIcon("HullImage", kNone);
  expectIcon("TurretImage", kNone);
  expectIcon("BigImage", kNone);
  EXPECT_FALSE(seasonalEnabled());  // as it was
  EXPECT_EQ(textOf(&page, "UnitWinterIconEdit"), "20");
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(UnitPreviewsTest, PickButtonPutsTheBrowsersChoiceIntoThePictureNumber) {
  TLBMBrowseForm browser;
  page.setPictureBrowser(&browser);
  type("UnitLBMEdit", "3");
  dialogs.answerDialog(QDialog::Rejected);
  click(&page, "LBMPickButton");
  EXPECT_EQ(textOf(&page, "UnitLBMEdit"), "3");
  dialogs.answerDialog(QDialog::Accepted);
  click(&page, "LBMPickButton");
  EXPECT_EQ(textOf(&page, "UnitLBMEdit"), "5");  // the browser's first choice
  EXPECT_EQ(image("LBMImage")->picture(), pictureImage(5));
  EXPECT_EQ(dialogs.log(), (std::vector<std::string>{"runDialog|LBM Browser|", "runDialog|LBM Browser|"}));
}

}  // namespace
