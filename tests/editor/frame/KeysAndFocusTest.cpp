// Keys, clicks and focus in the main window as a user meets them, sent through the window as the
// window system sends them: the arrows' right button, Enter on the Load/Save page and the
// question before unsaved changes are dropped, the find box's Enter, the Tab order of the record
// pages, and the layout details the user sees (icon arrows, the slot headings, the toolbar at the
// narrowest width, where the controls the row has no room for stay in reach).
#include <gmock/gmock.h>

#include <tuple>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "FormationsPage.h"
#include "FrameFixture.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "TibIO.h"
#include "ToolbarReach.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;
using ::testing::ElementsAre;
using testsupport::clickThroughWindow;

class KeysAndFocus : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    startWithFile(7, testsupport::orderOfBattle({{5, "Tiger I"}, {12, "King Tiger"}}, {{7, "MG 42"}}));
    ASSERT_TRUE(testsupport::showActive(form.get()));
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    testsupport::pressKeyInWindow(form.get(), key, modifiers);
  }
  /// Types `text` into the name edit of the Units page and commits it with F12.
  void commitUnitName(const QString& text) {
    clickTab(UnitsTab);
    QLineEdit* name = nameEdit(RecordKind::Unit);
    clickThroughWindow(name);
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, text);
    press(Qt::Key_F12);
  }
  int warningsShown() const {
    int n = 0;
    for (const std::string& line : dialogs.log())
      n += line == "messageDlg|Warning|Please enter a search string!";
    return n;
  }
};

TEST_F(KeysAndFocus, ARightClickOnAnArrowMovesByTenAndOpensNoMenu) {
  testsupport::PopupWatch popups;
  CurrentUnit = 1;
  const struct {
    QToolButton* arrow;
    Qt::MouseButton button;
    int expected;
  } clicks[] = {
      {form->Fwd1Btn, Qt::RightButton, 11}, {form->Fwd1Btn, Qt::RightButton, 21},
      {form->Back1Btn, Qt::LeftButton, 20}, {form->Back1Btn, Qt::RightButton, 10},
      {form->Fwd1Btn, Qt::LeftButton, 11},
  };
  for (const auto& c : clicks) {
    clickThroughWindow(c.arrow, c.button);
    EXPECT_EQ(CurrentUnit, c.expected);
  }
  EXPECT_EQ(form->UnitListBox->currentRow(), 10);
  // Nor does the rest of the toolbar open a menu.
  auto* findLabel = form->findChild<QToolBar*>("SpeedPanel")->findChild<QLabel*>();
  ASSERT_NE(findLabel, nullptr);
  clickThroughWindow(findLabel, Qt::RightButton);
  QTest::qWait(30);
  EXPECT_EQ(popups.opened(), 0);
}

/// Counts the double clicks a widget receives.
class DoubleClickCounter : public QObject {
 public:
  explicit DoubleClickCounter(QWidget* w) { w->installEventFilter(this); }
  int doubleClicks = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    doubleClicks += event->type() == QEvent::MouseButtonDblClick;
    return false;
  }
};

// However quick, every right click moves ten: the second of two quick presses reaches the arrow
// as a double click.
TEST_F(KeysAndFocus, QuickRightClicksOnAnArrowMoveTenEach) {
  testsupport::PopupWatch popups;
  enum class Send { ApartBy120Ms, DoubleClick };
  const struct {
    const char* what;
    QToolButton* arrow;
    Qt::MouseButton button;
    Send send;
    int from, expected;
  } cases[] = {
      {"two right clicks 120 ms apart on >>", form->Fwd1Btn, Qt::RightButton, Send::ApartBy120Ms, 1, 21},
      {"two right clicks 120 ms apart on <<", form->Back1Btn, Qt::RightButton, Send::ApartBy120Ms, 35, 15},
      {"a right double click on >>", form->Fwd1Btn, Qt::RightButton, Send::DoubleClick, 990, 999},
      {"a right double click on <<", form->Back1Btn, Qt::RightButton, Send::DoubleClick, 25, 5},
      {"two left clicks 120 ms apart on >>", form->Fwd1Btn, Qt::LeftButton, Send::ApartBy120Ms, 1, 3},
  };
  for (const auto& c : cases) {
    CurrentUnit = static_cast<std::uint16_t>(c.from);
    DoubleClickCounter counter(c.arrow);
    if (c.send == Send::ApartBy120Ms) {
      testsupport::twoClicksApart(c.arrow, c.button, 120);
    } else {
      QWidget* top = form.get();
      QTest::mouseDClick(top->windowHandle(), c.button, Qt::NoModifier,
                         c.arrow->mapTo(top, c.arrow->rect().center()));
    }
    ASSERT_EQ(counter.doubleClicks, 1) << c.what << ": the second press came as a press";
    EXPECT_EQ(CurrentUnit, c.expected) << c.what;
    EXPECT_EQ(form->UnitListBox->currentRow(), c.expected - 1) << c.what;
  }
  EXPECT_EQ(popups.opened(), 0);
}

TEST_F(KeysAndFocus, OpeningOverUnsavedChangesAsksFirst) {
  commitUnitName("Tiger II");
  ASSERT_EQ(OrderOfBattle.Units[1].Name, "Tiger II");
  ASSERT_TRUE(OrderOfBattleChanged());

  clickTab(LoadTab);
  ASSERT_EQ(QApplication::focusWidget(), form->loadPage->TibListBox);
  dialogs.answer(dialogs::Button::No);
  press(Qt::Key_Return);
  EXPECT_THAT(dialogs.log(), ElementsAre("messageBox|Open File|Discard the unsaved changes to kvob07?"));
  EXPECT_EQ(dialogs.asked()[0].buttons, dialogs::Buttons::YesNo);
  EXPECT_EQ(dialogs.asked()[0].defaultButton, dialogs::Button::No);
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "Tiger II");  // No keeps everything as it was
  EXPECT_EQ(form->Viewer->currentIndex(), LoadTab);

  dialogs.clear();
  dialogs.answer(dialogs::Button::Yes);
  press(Qt::Key_Return);
  EXPECT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "");  // read again from the file
  EXPECT_EQ(form->Viewer->currentIndex(), UnitsTab);
  EXPECT_FALSE(OrderOfBattleChanged());

  // Nothing changed since the open, or everything saved: no question.
  dialogs.clear();
  clickTab(LoadTab);
  press(Qt::Key_Return);
  EXPECT_EQ(form->Viewer->currentIndex(), UnitsTab);
  commitUnitName("Tiger III");
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(form->statusText(), "Saved " + dataDirText() + "/kvob07");
  clickTab(LoadTab);
  press(Qt::Key_Return);
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "Tiger III");
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(KeysAndFocus, TheEnterThatClosesTheEmptySearchWarningDoesNotSearchAgain) {
  dialogs.acknowledgeMessages();
  clickThroughWindow(form->EditFind);
  QTest::keyClicks(form->EditFind->lineEdit(), "   ");
  press(Qt::Key_F11);
  ASSERT_EQ(warningsShown(), 1);
  // The warning took the Enter's press and closed; the release comes to the find box.
  QTest::keyRelease(form->windowHandle(), Qt::Key_Return);
  EXPECT_EQ(warningsShown(), 1);
  // An Enter pressed and released in the box searches, once.
  press(Qt::Key_Return);
  EXPECT_EQ(warningsShown(), 2);
  form->EditFind->setCurrentText("king");
  press(Qt::Key_Enter);
  EXPECT_EQ(CurrentUnit, 12);
}

/// Where a control stands in reading order on `page`: its group box from the top and from the
/// left, then the control within its group.
std::tuple<int, int, int, int> readingPlace(QWidget* control, QWidget* page) {
  QWidget* group = page;
  for (QWidget* w = control->parentWidget(); w && w != page; w = w->parentWidget())
    if (qobject_cast<QGroupBox*>(w)) group = w;
  const QPoint groupAt = group->mapTo(page, QPoint());
  const QPoint at = control->mapTo(group, QPoint());
  return {groupAt.y(), groupAt.x(), at.y(), at.x()};
}

TEST_F(KeysAndFocus, TabGoesThroughEachRecordPageInReadingOrder) {
  const struct {
    Tab tab;
    QWidget* page;
    RecordKind kind;
  } pages[] = {{UnitsTab, form->unitsPage, RecordKind::Unit},
               {WeaponsTab, form->weaponsPage, RecordKind::Weapon},
               {FormationsTab, form->formationsPage, RecordKind::Formation}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.tab);
    clickTab(p.tab);
    QLineEdit* name = nameEdit(p.kind);
    ASSERT_EQ(QApplication::focusWidget(), name);  // entering a page starts at its name
    QList<QWidget*> visited{name};
    for (int i = 0; i < 200; ++i) {
      press(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      if (focus == name || !p.page->isAncestorOf(focus)) break;
      visited << focus;
    }
    QList<QWidget*> fields;
    for (QLineEdit* e : p.page->findChildren<QLineEdit*>())
      if (e->isVisible() && e->isEnabled() && (e->focusPolicy() & Qt::TabFocus)) fields << e;
    EXPECT_EQ(visited.size(), fields.size());
    for (QWidget* f : fields) EXPECT_TRUE(visited.contains(f)) << f->objectName().toStdString();
    for (qsizetype i = 1; i < visited.size(); ++i)
      EXPECT_LT(readingPlace(visited[i - 1], p.page), readingPlace(visited[i], p.page))
          << visited[i - 1]->objectName().toStdString() << " before "
          << visited[i]->objectName().toStdString();
  }
}

TEST_F(KeysAndFocus, TabGoesRoundTheWindowWithoutStoppingOnAPagesRoom) {
  for (const Tab tab : {UnitsTab, WeaponsTab, FormationsTab}) {
    SCOPED_TRACE(tab);
    clickTab(tab);
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    bool leftThePage = false;
    for (int i = 0; i < 300; ++i) {
      press(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(qobject_cast<QScrollArea*>(focus), nullptr) << "a page's room took the focus after "
                                                           << i + 1 << " Tabs";
      if (focus == start) break;
      leftThePage = true;
    }
    EXPECT_TRUE(leftThePage);
    EXPECT_EQ(QApplication::focusWidget(), start);  // round the whole window and back
  }
}

TEST_F(KeysAndFocus, TheIconArrowsStandAgainstTheirEdits) {
  const struct {
    const char* edit;
    const char* arrows;
  } icons[] = {
      {"UnitIconEdit", "UpDown1"}, {"UnitWinterIconEdit", "UpDown2"}, {"UnitDesertIconEdit", "UpDown3"}};
  for (const auto& icon : icons) {
    auto* edit = form->unitsPage->findChild<QLineEdit*>(icon.edit);
    auto* arrows = form->unitsPage->findChild<QWidget*>(icon.arrows);
    const QRect e(edit->mapTo(form->unitsPage, QPoint()), edit->size());
    const QRect a(arrows->mapTo(form->unitsPage, QPoint()), arrows->size());
    EXPECT_GE(a.left() - e.right(), 0) << icon.edit;
    EXPECT_LE(a.left() - e.right(), 3) << icon.edit;
    EXPECT_LT(std::abs(a.center().y() - e.center().y()), 3) << icon.edit;
    edit->setText(QStringLiteral("41"));
    // In a wide font the arrows may lie beyond the page's room: the user scrolls to them first.
    for (QWidget* w = arrows; w; w = w->parentWidget())
      if (auto* room = qobject_cast<QScrollArea*>(w)) room->ensureWidgetVisible(arrows, 0, 0);
    clickThroughWindow(arrows->findChild<QWidget*>("Up"));
    EXPECT_EQ(edit->text(), "42") << icon.edit;
  }
}

TEST_F(KeysAndFocus, TheSlotHeadingsKeepTheirPlacesWhateverTheSlotsShow) {
  OrderOfBattle.Formations[2].Subunit[0] = 1001;  // a formation in slot 1: the error text
  clickTab(FormationsTab);
  QLabel* heading = nullptr;
  for (QLabel* l : form->formationsPage->findChildren<QLabel*>())
    if (l->text() == "Availability") heading = l;
  ASSERT_NE(heading, nullptr);
  QApplication::processEvents();
  const QPoint before = heading->mapTo(form->formationsPage, QPoint());
  QListWidget* list = form->FormationListBox;
  clickThroughWindow(list->viewport(), Qt::LeftButton, list->visualItemRect(list->item(1)).center());
  ASSERT_EQ(CurrentFormation, 2);
  EXPECT_EQ(form->formationsPage->findChild<QLabel*>("Form01TypeLabel")->text(),
            "ERROR! - formation in slot 1");
  QApplication::processEvents();
  EXPECT_EQ(heading->mapTo(form->formationsPage, QPoint()), before);
}

TEST_F(KeysAndFocus, AtTheNarrowestWidthEveryToolbarControlStaysInReach) {
  clickTab(InfoTab);
  ASSERT_EQ(CurrentPage, tavrix::PageInfo);
  form->resize(1, form->height());  // as narrow as the window lets itself be made
  QApplication::processEvents();
  QToolBar* bar = form->findChild<QToolBar*>("SpeedPanel");
  ASSERT_LT(form->width(), bar->sizeHint().width());
  ASSERT_FALSE(shownWhole(form->SpeedButtonFind));
  // The keyboard reaches the extension button too, after the row's last control; Space on it
  // shows the controls behind it.
  auto* extension = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(extension, nullptr);
  for (int i = 0; i < 300 && QApplication::focusWidget() != extension; ++i) press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), extension);
  press(Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([this] { return shownWhole(form->SpeedButtonFind); }, 2000));
  // Once the focus leaves the toolbar, they go back behind the button.
  press(Qt::Key_Tab);
  ASSERT_FALSE(bar->isAncestorOf(QApplication::focusWidget()));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !shownWhole(form->SpeedButtonFind); }, 2000));
  expectEveryToolbarControlUsable(*form);
}

}  // namespace
}  // namespace frametest
