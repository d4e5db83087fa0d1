// The pages in the main window at its start size: every field of a record page in view without
// scrolling under the desktop's text font; under a font too large for the window every page
// scrolls, every field can be scrolled into view whole, and the window keeps its size limits.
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
#include "InfoPage.h"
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

  /// Starts the window again with the file open, under a font too large for its pages.
  void useLargeFont() {
    QFont large = desktopFont_;
    large.setPixelSize(std::max(QFontInfo(desktopFont_).pixelSize() * 2, kLargePixels));
    QApplication::setFont(large);
    form.reset();
    start();
    form->loadPage->TibListBox->setCurrentRow(kNation);
    form->loadPage->OpenBtnClick();
  }

  /// The page keeps its least size, and the room's scroll bars reach every part of it.
  static void expectScrollsOverItsPage(const QScrollArea* room) {
    const QWidget* page = room->widget();
    EXPECT_GE(page->width(), page->minimumSizeHint().width());
    EXPECT_GE(page->height(), page->minimumSizeHint().height());
    EXPECT_EQ(room->horizontalScrollBar()->maximum(), page->width() - room->viewport()->width());
    EXPECT_EQ(room->verticalScrollBar()->maximum(), page->height() - room->viewport()->height());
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
  useLargeFont();
  QScrollArea* room = roomOf(showPage());
  ASSERT_NE(room, nullptr);
  ASSERT_LT(spareRoom(room).height(), 0);
  EXPECT_TRUE(room->verticalScrollBar()->isVisible());
  // Every field lies on the page, and the scroll bars reach every part of the page.
  QWidget* page = room->widget();
  for (const auto& [name, place] : placesIn(page, pageFields(page, page->findChild<QWidget*>("UnitPreviews"))))
    EXPECT_TRUE(page->rect().contains(place)) << name;
  expectScrollsOverItsPage(room);
  // The window keeps its limits: the start width at most, the start height at least.
  EXPECT_LE(form->width(), 781);
  EXPECT_GE(form->height(), 586);
}

// Under the same font the Load/Save and Info pages are never squeezed either: their rooms scroll.
TEST_F(RecordPagesFit, UnderAFontTooLargeForTheWindowThePagesWithoutRecordsScrollToo) {
  useLargeFont();
  ASSERT_TRUE(testsupport::showActive(form.get()));
  const struct {
    Tab tab;
    QWidget* page;
  } pages[] = {{LoadTab, form->loadPage}, {InfoTab, form->infoPage}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.tab);
    QTabBar* bar = form->Viewer->tabBar();
    testsupport::clickThroughWindow(bar, Qt::LeftButton, bar->tabRect(p.tab).center());
    QCoreApplication::processEvents();
    QScrollArea* room = roomOf(p.page);
    ASSERT_NE(room, nullptr);
    for (const QWidget* w : p.page->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      EXPECT_TRUE(p.page->rect().contains(QRect(w->mapTo(p.page, QPoint()), w->size())));
    }
    expectScrollsOverItsPage(room);
  }
  EXPECT_LE(form->width(), 781);
  EXPECT_GE(form->height(), 586);
}

INSTANTIATE_TEST_SUITE_P(Pages, RecordPagesFit,
                         ::testing::Values(PageCase{"Units", UnitsTab}, PageCase{"Weapons", WeaponsTab},
                                           PageCase{"Formations", FormationsTab}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frametest
