// The record pages in the main window at its start size: every field in view without scrolling
// under the desktop's text font; under a font too large for the window the page scrolls, and
// every field can be scrolled into view whole.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <string>

#include "FormationsPage.h"
#include "FrameFixture.h"
#include "LoadSavePage.h"
#include "PageFit.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;

constexpr int kNation = 7;
constexpr int kLargePixels = 24;  // too large for any of the pages at the start size
constexpr const char* kWideName = "WWWWWWWWWWWWWWW";  // the widest name a user can type

struct PageCase {
  const char* name;
  Tab tab;
};

class RecordPagesFit : public Frame, public ::testing::WithParamInterface<PageCase> {
 protected:
  void SetUp() override {
    Frame::SetUp();
    OrderOfBattleData oob = testsupport::orderOfBattle({}, {{1, kWideName}});
    testsupport::fill(oob)
        .unit(1, testsupport::unitRecord(kWideName).with(&UnitRecord::Weapon, {1, 1, 1, 1}))
        .formation(2, testsupport::formationRecord(kWideName))
        .formation(1, testsupport::formationRecord(kWideName)
                          .available(12, 99, 12, 99)
                          .subunits({1, 1, 1, 1, 1, 1, 1, 1, 1002, 1002}));
    startWithFile(kNation, oob);
  }
  void TearDown() override {
    Frame::TearDown();
    QApplication::setFont(desktopFont_);
  }

  /// Shows the window and the page of the case, chosen by a click on its tab.
  QWidget* showPage() {
    EXPECT_TRUE(testsupport::showActive(form.get()));
    QTabBar* bar = form->Viewer->tabBar();
    testsupport::clickThroughWindow(bar, Qt::LeftButton, bar->tabRect(GetParam().tab).center());
    QCoreApplication::processEvents();
    switch (GetParam().tab) {
      case UnitsTab:
        return form->unitsPage;
      case WeaponsTab:
        return form->weaponsPage;
      default:
        return form->formationsPage;
    }
  }

  const QFont desktopFont_ = QApplication::font();
};

TEST_P(RecordPagesFit, EveryFieldIsInViewWithoutScrollingAtTheStartSize) {
  const QScrollArea* room = roomOf(showPage());
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(form->size(), QSize(781, 586));
  const QSize spare = spareRoom(room);
  RecordProperty("spareWidth", spare.width());
  RecordProperty("spareHeight", spare.height());
  expectEveryFieldInView(room, room->widget()->findChild<QWidget*>("UnitPreviews"));
}

TEST_P(RecordPagesFit, UnderAFontTooLargeForTheWindowThePageScrollsAndNothingIsCut) {
  QFont large = desktopFont_;
  large.setPixelSize(std::max(QFontInfo(desktopFont_).pixelSize() * 2, kLargePixels));
  QApplication::setFont(large);
  form.reset();
  start();
  form->loadPage->TibListBox->setCurrentRow(kNation);
  form->loadPage->OpenBtnClick();
  QScrollArea* room = roomOf(showPage());
  ASSERT_NE(room, nullptr);
  ASSERT_LT(spareRoom(room).height(), 0);
  EXPECT_TRUE(room->verticalScrollBar()->isVisible());
  // The page keeps its least size; the room scrolls over it.
  QWidget* page = room->widget();
  EXPECT_GE(page->width(), page->minimumSizeHint().width());
  EXPECT_GE(page->height(), page->minimumSizeHint().height());
  // Every field lies on the page, and the scroll bars reach every part of the page.
  for (const auto& [name, place] : placesIn(page, pageFields(page, page->findChild<QWidget*>("UnitPreviews"))))
    EXPECT_TRUE(page->rect().contains(place)) << name;
  EXPECT_EQ(room->horizontalScrollBar()->maximum(), page->width() - room->viewport()->width());
  EXPECT_EQ(room->verticalScrollBar()->maximum(), page->height() - room->viewport()->height());
}

INSTANTIATE_TEST_SUITE_P(Pages, RecordPagesFit,
                         ::testing::Values(PageCase{"Units", UnitsTab}, PageCase{"Weapons", WeaponsTab},
                                           PageCase{"Formations", FormationsTab}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frametest
