// The Units page in the main window: every field is in view at the start size,
// the fields keep their places whatever picture, icon or class name a unit has, the page is
// shown from its top-left corner after a move or an open, and Erase previews what it shows.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <string>

#include "FrameFixture.h"
#include "Globals.h"
#include "Lbm.h"
#include "LoadSavePage.h"
#include "PictureFormats.h"
#include "PageFit.h"
#include "PreviewImage.h"
#include "SampleData.h"
#include "SampleIffWriter.h"
#include "UnitIcons.h"
#include "UnitsPage.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;
using testsupport::clickThroughWindow;
using testsupport::unitRecord;

constexpr int kNation = 3;
const std::string kLongClassName = "A Unit Class Whose Name Runs To Forty-Six Char";

/// Writes picture `number` of `width` x `height` pixels into the data directory's "pic".
void writePicture(const std::filesystem::path& dataDir, int number, int width, int height) {
  sample::IffPicture picture;
  picture.width = static_cast<std::uint16_t>(width);
  picture.height = static_cast<std::uint16_t>(height);
  picture.pixels.assign(static_cast<std::size_t>(width * height), 7);
  picture.colours.assign(256, shp::Rgb{40, 90, 160});
  std::filesystem::create_directories(dataDir / "pic");
  testsupport::writeBytes(dataDir / "pic" / PictureFileName(number), sample::encodeIffPicture(picture));
}

testsupport::RecordBuilder<UnitRecord> vehicle(const char* name, int picture) {
  return unitRecord(name)
      .with(&UnitRecord::ClassId, 5)
      .with(&UnitRecord::Crew, 3)
      .with(&UnitRecord::IconId, 20)
      .with(&UnitRecord::PictureId, static_cast<std::uint16_t>(picture))
      .with(&UnitRecord::Weapon, {1, 0, 0, 0});
}

class UnitsPageLayout : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    sample::writeUnitIcons(dataDir.path());
    writePicture(dataDir.path(), 120, 160, 120);
    writePicture(dataDir.path(), 100, 133, 100);
    writePicture(dataDir.path(), 640, 640, 480);
    OrderOfBattleData oob = testsupport::orderOfBattle({}, {{1, "Rifle With A Long"}});
    testsupport::fill(oob)
        .unit(1, vehicle("No Picture", 0))
        .unit(2, vehicle("Picture 120", 120))
        .unit(3, vehicle("Picture 640", 640))
        .unit(4, vehicle("Picture 100", 100))
        .unit(5, vehicle("Long Class", 0).with(&UnitRecord::ClassId, 13))
        .unit(6, vehicle("Aircraft", 120).with(&UnitRecord::ClassId, 44).with(&UnitRecord::IconId, 16))
        .unit(7, vehicle("Infantry", 640).with(&UnitRecord::ClassId, 1).with(&UnitRecord::Crew, 10));
    writeObFile(kNation, oob);
    writeSettings("DefaultDir=" + dataDir.path().string() +
                  "\r\n[UnitClassNames]\r\nUnitClass13=" + kLongClassName + "\r\n");
    start();
    ASSERT_TRUE(testsupport::showActive(form.get()));
    openTheFile();
    ASSERT_EQ(form->Viewer->currentIndex(), UnitsTab);
    ASSERT_EQ(form->size(), QSize(781, 586));
  }

  /// Opens the file from the Load/Save page with Enter, as a user does.
  void openTheFile() {
    QTabBar* bar = form->Viewer->tabBar();
    clickThroughWindow(bar, Qt::LeftButton, bar->tabRect(LoadTab).center());
    form->loadPage->TibListBox->setCurrentRow(kNation);
    testsupport::pressKeyInWindow(form.get(), Qt::Key_Return);
    ASSERT_EQ(FileLoaded, 1);
  }

  UnitsPage* page() const { return form->unitsPage; }
  QScrollArea* pageRoom() const { return roomOf(page()); }
  QScrollArea* previewRoom() const { return page()->findChild<QScrollArea*>("PreviewRoom"); }
  PreviewImage* image(const char* name) const { return page()->findChild<PreviewImage*>(name); }
  QString textOf(const char* edit) const { return page()->findChild<QLineEdit*>(edit)->text(); }

  void nextUnit() {
    clickThroughWindow(form->Fwd1Btn);
    QCoreApplication::processEvents();  // the layouts settle
  }

  /// The edits, labels and buttons of the unit record, not the previews.
  std::map<std::string, QWidget*> fields() const {
    return pageFields(page(), page()->findChild<QWidget*>("UnitPreviews"));
  }
  /// Where each field stands on the page.
  std::map<std::string, QRect> placesOnThePage() const { return placesIn(page(), fields()); }
};

TEST_F(UnitsPageLayout, EveryFieldIsInViewWithoutScrollingAtTheStartSize) {
  const QSize spare = spareRoom(pageRoom());
  RecordProperty("spareWidth", spare.width());
  RecordProperty("spareHeight", spare.height());
  for (int unit = 1; unit <= 7; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    ASSERT_EQ(CurrentUnit, unit);
    ASSERT_GT(fields().size(), 100u);  // every edit, caption, name label and pick button
    expectEveryFieldInView(pageRoom(), page()->findChild<QWidget*>("UnitPreviews"));
    nextUnit();
  }
}

TEST_F(UnitsPageLayout, FieldsKeepTheirPlacesWhateverPictureIconOrClassNameAUnitHas) {
  const std::map<std::string, QRect> first = placesOnThePage();
  ASSERT_TRUE(first.contains("UnitCostEdit"));
  ASSERT_TRUE(first.contains("UnitIconEdit"));
  EXPECT_TRUE(image("LBMImage")->isHidden());
  const struct {
    const char* name;
    QSize picture;  // empty: none shown
  } units[] = {{"Picture 120", {160, 120}}, {"Picture 640", {640, 480}}, {"Picture 100", {133, 100}},
               {"Long Class", {}},          {"Aircraft", {160, 120}},    {"Infantry", {640, 480}}};
  for (const auto& u : units) {
    SCOPED_TRACE(u.name);
    nextUnit();
    ASSERT_EQ(textOf("UnitnameEdit"), u.name);
    EXPECT_EQ(image("LBMImage")->isHidden(), u.picture.isEmpty());
    if (!u.picture.isEmpty()) {
      EXPECT_EQ(image("LBMImage")->size(), u.picture);
    }
    if (u.name == std::string("Long Class")) {
      EXPECT_EQ(page()->findChild<QLabel*>("UnitClassLabel")->text().toStdString(), kLongClassName);
    }
    const std::map<std::string, QRect> now = placesOnThePage();
    for (const auto& [name, place] : first) EXPECT_EQ(now.at(name).topLeft(), place.topLeft()) << name;
  }
}

TEST_F(UnitsPageLayout, MovingToAnotherRecordOrOpeningAFileShowsThePageFromItsTopLeft) {
  // Narrower than at the start, the page and a large picture's room both scroll; the whole
  // toolbar, arrows and all, still stands on its row.
  form->resize(form->findChild<QToolBar*>("SpeedPanel")->sizeHint().width(), form->height());
  nextUnit();
  nextUnit();
  ASSERT_EQ(textOf("UnitnameEdit"), "Picture 640");
  // Both rooms scroll sideways; downwards only where the font leaves the page too little height.
  const auto scrollToTheFarCorner = [](QScrollArea* room) {
    ASSERT_NE(room, nullptr);
    ASSERT_GT(room->horizontalScrollBar()->maximum(), 0);
    for (QScrollBar* bar : {room->horizontalScrollBar(), room->verticalScrollBar()}) bar->setValue(bar->maximum());
  };
  const auto expectTopLeft = [](QScrollArea* room) {
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(room->verticalScrollBar()->value(), 0);
  };
  const auto scrollBoth = [&] {
    ASSERT_NO_FATAL_FAILURE(scrollToTheFarCorner(pageRoom()));
    ASSERT_NO_FATAL_FAILURE(scrollToTheFarCorner(previewRoom()));
  };

  ASSERT_NO_FATAL_FAILURE(scrollBoth());
  clickThroughWindow(form->Back1Btn);  // the unit with the 120-pixel picture
  clickThroughWindow(form->Fwd1Btn);   // back to the large one
  expectTopLeft(pageRoom());
  expectTopLeft(previewRoom());

  ASSERT_NO_FATAL_FAILURE(scrollBoth());
  QListWidget* list = form->UnitListBox;  // a click on the infantry unit, also with the large picture
  clickThroughWindow(list->viewport(), Qt::LeftButton, list->visualItemRect(list->item(6)).center());
  ASSERT_EQ(textOf("UnitnameEdit"), "Infantry");
  expectTopLeft(pageRoom());
  expectTopLeft(previewRoom());

  ASSERT_NO_FATAL_FAILURE(scrollToTheFarCorner(pageRoom()));
  openTheFile();
  expectTopLeft(pageRoom());
  EXPECT_EQ(QApplication::focusWidget(), nameEdit(RecordKind::Unit));
}

TEST_F(UnitsPageLayout, ATallerWindowGivesItsHeightToThePreviews) {
  nextUnit();
  nextUnit();
  ASSERT_EQ(textOf("UnitnameEdit"), "Picture 640");
  QScrollBar* down = previewRoom()->verticalScrollBar();
  const int roomHeight = previewRoom()->height();
  const int hidden = down->maximum();
  ASSERT_GT(hidden, 100);  // the 480 pixels of the picture do not fit at the start size
  const std::map<std::string, QRect> before = placesOnThePage();

  constexpr int kTaller = 240;
  form->resize(form->width(), form->height() + kTaller);
  QCoreApplication::processEvents();
  EXPECT_EQ(previewRoom()->height(), roomHeight + kTaller);
  EXPECT_EQ(down->maximum(), std::max(0, hidden - kTaller));
  // The fields beside the previews stay; those under them move down with the room's foot.
  const std::map<std::string, QRect> after = placesOnThePage();
  const int foot = previewRoom()->mapTo(page(), QPoint(0, previewRoom()->height())).y();
  for (const auto& [name, place] : before) {
    const bool under = place.top() >= foot - kTaller;
    EXPECT_EQ(after.at(name).topLeft(), place.topLeft() + QPoint(0, under ? kTaller : 0)) << name;
  }
}

TEST_F(UnitsPageLayout, EraseOnAVehiclePreviewsIconZeroAsTheAircraftClassItSets) {
  ASSERT_FALSE(image("HullImage")->isHidden());
  ASSERT_FALSE(image("TurretImage")->isHidden());
  clickThroughWindow(form->EraseButton);
  EXPECT_EQ(textOf("UnitClassEdit"), "255");
  EXPECT_EQ(textOf("UnitIconEdit"), "0");
  EXPECT_TRUE(image("HullImage")->isHidden());
  EXPECT_TRUE(image("TurretImage")->isHidden());
  ASSERT_FALSE(image("BigImage")->isHidden());
  IconPicture whole;
  ASSERT_TRUE(LoadUnitIcon(whole, 0, 0));
  EXPECT_EQ(image("BigImage")->picture(), ImageFromBmp(whole));
  EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace
}  // namespace frametest
