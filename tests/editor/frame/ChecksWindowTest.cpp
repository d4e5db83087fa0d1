// The database checks window inside the running editor: the menu entry and its flag, what a
// show refreshes and keeps, pages and status texts, lines chosen by keys and clicks, and the
// scratchpad's load, save, print and printer font.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "EditorWindows.h"
#include "Finders.h"
#include "FormationChecks.h"
#include "FrameFixture.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "OddFiles.h"
#include "QtDialogs.h"
#include "QtText.h"
#include "Scratchpad.h"
#include "TextMemo.h"
#include "UnitFormFinder.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Tests the Database Checking Utilities window inside a running editor, opened through the main
// form's Findform action. ChecksWindow builds the editor windows over a small order of battle, so
// each check has known results. The tests drive the window only with real clicks on tabs, lines
// and buttons and with keys, then compare the memos with what the check functions return for the
// same data. The Scratchpad tests add files in dataDir and answers given in advance through the
// dialogs double, covering load, save, print to PDF and the printer font. The order that matters
// is answering dialogs before the click that asks them.
QString joined(const ReportLines& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromStdString(line);
  return out.join('\n');
}

QString pdfText(const fs::path& pdf) {
  QProcess process;
  // The "-" argument makes pdftotext write the text to standard output, which is read after the
  // process ends or after 30 seconds.
  process.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
  EXPECT_TRUE(process.waitForFinished(30000));
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Uses the shell's command -v, so the print test can be skipped where the tool is missing.
bool havePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

class ChecksWindow : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    // Built after Frame::SetUp so the windows use the frame's editor directory; TearDown destroys
    // them before the frame's own teardown.
    windows = std::make_unique<EditorWindows>(editorDir.path().string() + "/");
    // Class names "Class 0" to "Class 255" and numbered nation names give every list line a text
    // that can be predicted.
    for (int c = 0; c < 256; ++c) UnitClassArray[c] = "Class " + std::to_string(c);
    for (int n = 0; n < kNationNames; ++n) NationNameTable[n] = "Nation " + std::to_string(n);
    CurrentNation = 2;
    OrderOfBattleData& o = OrderOfBattle;
    o.Weapons[1] = {"Kar 98", 1};
    // Unit 1 belongs to CurrentNation 2 and uses weapon 1, which the weapon users page lists.
    o.Units[1] = {"Rifles", 5};
    o.Units[1].Nation = 2;
    o.Units[1].Weapon = {1, 0, 1, 0};
    o.Units[2] = {"Stuka", 44};
    o.Units[2].Nation = 3;
    // A radio value of 3 is what the tests report as an X3 radio code for Stuka.
    o.Units[2].Radio = 3;
    // Formation 1 lists unit 1, then 1002, which the Platoon Finder reports as a use of formation
    // 2, then 3, which is an empty unit slot; this gives the broken-links check one finding.
    o.Formations[1] = {"Coy", 2, 0, 0, 0, 0, 0, 2, {1, 1002, 3}};
    o.Formations[2] = {"Plt", 2, 0, 0, 0, 0, 0, 1, {1, 1}};
    o.Formations[3] = {"Air", 0, 0, 0, 0, 0, 0, 0, {2, 1}};
  }
  void TearDown() override {
    windows.reset();
    Frame::TearDown();
  }

  TFormFormSearch& open() {
    // Goes through the menu action, as the user does, and waits until the window is really on
    // screen before returning the global form.
    SDIAppForm->Findform->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(FormFormSearch));
    return *FormFormSearch;
  }
  static void clickTab(QTabWidget* pages, QWidget* page) {
    QTabBar* bar = pages->tabBar();
    // Clicks the tab's centre on the tab bar instead of setting the page, so the window's
    // page-change handling runs as it would for a user.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(page)).center());
  }
  static void clickLine(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton) {
    // Scrolling first keeps the item's rectangle inside the viewport; row 44 of 256 would
    // otherwise be off screen.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
  }
  static QStringList lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }

  std::unique_ptr<EditorWindows> windows;
};

TEST_F(ChecksWindow, TheMenuEntryIsGreyedWhileTheWindowIsOnScreen) {
  EXPECT_TRUE(SDIAppForm->Findform->isEnabled());
  TFormFormSearch& w = open();
  EXPECT_EQ(w.windowTitle(), "Database Checking Utilities");
  EXPECT_EQ(w.pos(), QPoint(16, 16));
  EXPECT_FALSE(SDIAppForm->Findform->isEnabled());
  // The handler is called directly, because the greyed action cannot be triggered; it must not
  // create a second window.
  SDIAppForm->FindformClick();  // a second request shows nothing new
  EXPECT_EQ(SDIAppForm->findChildren<TFormFormSearch*>().size(), 1);

  QTest::mouseClick(w.Button1, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(SDIAppForm->Findform->isEnabled());

  open();
  EXPECT_FALSE(SDIAppForm->Findform->isEnabled());
  // Closing by the close box has to re-enable the menu entry, just as the Close button does.
  w.close();  // as the close box does
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(SDIAppForm->Findform->isEnabled());
}

TEST_F(ChecksWindow, AShowRefreshesTheListsAndKeepsTheSearchResults) {
  TFormFormSearch& w = open();
  // One line per unit class (256), one per unit slot (999) and 18 weapon classes.
  EXPECT_EQ(w.ListBox1->count(), 256);
  EXPECT_EQ(w.ListBox1->item(44)->text(), "44 - Class 44");
  EXPECT_EQ(w.ListBoxUnits->count(), 999);
  EXPECT_EQ(w.ListBoxWpnsClasses->count(), 18);
  // Foreign units are listed for CurrentNation 2 when the window is shown, before that page is
  // entered.
  EXPECT_EQ(w.Memo6->toPlainText(), joined(ShowForeignUnits(OrderOfBattle, 2)));

  clickTab(w.PageControl1, w.TabSheetBrokenLinks);
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  const QString brokenLinks = w.Memo3->toPlainText();
  EXPECT_THAT(brokenLinks.toStdString(),
              HasSubstr("Formation 1 - Coy - Slot 3 Points to a non-existing unit 3"));
  EXPECT_TRUE(brokenLinks.startsWith("Started at "));
  clickTab(w.PageControl1, w.TabSheetX3Check);
  const QString x3 = w.Memo7->toPlainText();
  clickTab(w.PageControl1, w.TabSheetUnitFinder);
  clickLine(w.ListBoxUnits, 0);
  EXPECT_EQ(w.Memo4->toPlainText(), joined(ShowTemplateUnitUsers(OrderOfBattle, 1)));
  clickTab(w.PageControl1, w.TabSheetUnitClass);
  clickLine(w.ListBox1, 5);
  EXPECT_EQ(w.Memo2->toPlainText(), joined(RunUnitClassCheck(OrderOfBattle, 5)));
  clickTab(w.PageControlMain, w.TabSheetUnitChecks);
  clickLine(w.ListBoxIndUnitFind, 44);
  const QString unitsFound = w.MemoFoundUnits->toPlainText();
  EXPECT_EQ(unitsFound,
            "Searching for Units of class 44 Class 44\n002 - Stuka  - Available 00/000 to 00/000 "
            "*has X3 Radio Code*");
  clickTab(w.PageControlMain, w.TabSheetWpnCheck);
  clickLine(w.ListBoxWpns1, 0);
  EXPECT_EQ(w.Memo8->toPlainText(), "users of weapon ID 1 Kar 98:\n001 - Rifles : 1\n001 - Rifles : 3");
  clickTab(w.PageControlwpns, w.TabSheetWpnClass);
  clickLine(w.ListBoxWpnsClasses, 0);
  EXPECT_EQ(w.Memo9->toPlainText(), "Weapons of weapon Class 1:\n001 - Kar 98");
  QTest::mouseClick(w.Button1, Qt::LeftButton);

  // Changes made while the window is hidden test what the next show rebuilds and what it keeps.
  OrderOfBattle.Units[3].Name = "Panzer";
  OrderOfBattle.Units[4] = {"Spitfire", 44};
  open();
  // The unit list is rebuilt, so the new name of slot 3 appears. Its selection and the memo that
  // depended on it, like the unit-class memo, are cleared, and class 0 is selected again.
  EXPECT_EQ(w.ListBoxUnits->item(2)->text(), "003 - Panzer - Template Unit ");
  EXPECT_TRUE(w.ListBoxUnits->selectedItems().isEmpty());
  EXPECT_EQ(w.Memo4->toPlainText(), "");
  EXPECT_EQ(w.Memo2->toPlainText(), "");
  EXPECT_EQ(w.ListBox1->currentRow(), 0);
  EXPECT_TRUE(w.ListBox1->item(0)->isSelected());
  EXPECT_EQ(w.SelectedClass, 0);
  // The results of searches run earlier, meaning broken links, X3 dates, units found and the
  // weapon memos, survive the show unchanged.
  EXPECT_EQ(w.Memo3->toPlainText(), brokenLinks);
  EXPECT_EQ(w.Memo7->toPlainText(), x3);
  EXPECT_EQ(w.MemoFoundUnits->toPlainText(), unitsFound);
  EXPECT_THAT(w.Memo8->toPlainText().toStdString(), HasSubstr("Kar 98"));
  EXPECT_EQ(w.Memo9->toPlainText(), "Weapons of weapon Class 1:\n001 - Kar 98");
  // The foreign units memo is run again, so it follows the data at show time.
  EXPECT_EQ(w.Memo6->toPlainText(), joined(ShowForeignUnits(OrderOfBattle, 2)));
}

TEST_F(ChecksWindow, EachPageTheUserOpensSetsItsStatusText) {
  TFormFormSearch& w = open();
  EXPECT_EQ(w.statusText(), "Find formations using a particular unit class");
  EXPECT_EQ(w.PageControlMain->currentWidget(), w.TabSheetFormationPage);
  EXPECT_EQ(w.PageControlUnits->currentWidget(), w.TabSheetUnitFind);
  EXPECT_EQ(w.PageControlwpns->currentWidget(), w.TabSheetWpnUsers);
  const struct {
    QTabWidget* outer;
    QWidget* outerPage;
    QTabWidget* pages;
    QWidget* page;
    const char* status;
  } cases[] = {
      {w.PageControlMain, w.TabSheetFormationPage, w.PageControl1, w.TabSheetBrokenLinks,
       "Find Formations with broken links (unit or sub-formation)"},
      {w.PageControlMain, w.TabSheetFormationPage, w.PageControl1, w.TabSheetUnitFinder,
       "Find any Formations which use the specified unit as a template unit"},
      {w.PageControlMain, w.TabSheetFormationPage, w.PageControl1, w.TabSheetPlFinder,
       "Find any Coy type Formations which use the specified platoon as a subordinate formation"},
      {w.PageControlMain, w.TabSheetFormationPage, w.PageControl1, w.TabSheetCompanyFinder,
       "Find All Coys and list subordinate platoons"},
      {w.PageControlMain, w.TabSheetFormationPage, w.PageControl1, w.TabSheetX3Check,
       "Find all formations with an X3 template unit where dates conflict"},
      {w.PageControlMain, w.TabSheetFormationPage, w.PageControl1, w.TabSheetUnitClass,
       "Find formations using a particular unit class"},
      {w.PageControlMain, w.TabSheetUnitChecks, w.PageControlUnits, w.TabSheetForeignUnits,
       "list all units which are not assigned to the current nationality"},
      {w.PageControlMain, w.TabSheetUnitChecks, w.PageControlUnits, w.TabSheetUnitFind,
       "Find all units of this class in the Unit database"},
      {w.PageControlMain, w.TabSheetWpnCheck, w.PageControlwpns, w.TabSheetWpnClass,
       "Find all Weapons of a specified Weapon Class in the weapons D/B"},
      {w.PageControlMain, w.TabSheetWpnCheck, w.PageControlwpns, w.TabSheetWpnUsers,
       "Find all users of a particular weapon ID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const QString before = w.statusText();
    clickTab(c.outer, c.outerPage);
    // Switching an outer page leaves the text of the last inner page in place; only an inner page
    // sets a status text.
    EXPECT_EQ(w.statusText(), before);  // the outer pages change nothing
    clickTab(c.pages, c.page);
    EXPECT_EQ(w.statusText(), c.status);
  }
  clickTab(w.PageControlMain, w.TabSheetScratchpad);
  EXPECT_EQ(w.statusText(), "Use as you like - e.g. for a to-do list");
  clickTab(w.PageControlMain, w.TabSheetUnitChecks);
  // Going back from the Scratchpad to an outer page keeps the Scratchpad's text.
  EXPECT_EQ(w.statusText(), "Use as you like - e.g. for a to-do list");
}

TEST_F(ChecksWindow, EnteringAPageRefreshesItsListOrRunsItsCheck) {
  TFormFormSearch& w = open();
  EXPECT_EQ(w.Memo7->toPlainText(), "");
  clickTab(w.PageControl1, w.TabSheetX3Check);
  // The X3 check runs on entering its page, not on showing the window.
  EXPECT_EQ(w.Memo7->toPlainText(), joined(RunX3DatesCheck(OrderOfBattle)));

  clickTab(w.PageControl1, w.TabSheetUnitFinder);
  clickLine(w.ListBoxUnits, 0);
  ASSERT_NE(w.Memo4->toPlainText(), "");
  OrderOfBattle.Units[7].Name = "Added";
  clickTab(w.PageControl1, w.TabSheetPlFinder);
  // Slot 7 shows no name yet, because the unit list is refreshed only when the Unit Finder page
  // itself is entered.
  EXPECT_EQ(w.ListBoxUnits->item(6)->text(), "007 - ");  // no refresh while another page is entered
  // The keyboard moves between pages as well: Left from the Platoon Finder's tab.
  w.PageControl1->tabBar()->setFocus();
  QTest::keyClick(w.PageControl1->tabBar(), Qt::Key_Left);
  EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheetUnitFinder);
  // Coming back by keyboard refreshes the list and clears the old result in Memo4.
  EXPECT_EQ(w.ListBoxUnits->item(6)->text(), "007 - Added");
  EXPECT_EQ(w.Memo4->toPlainText(), "");

  OrderOfBattle.Units[8] = {"Foreign", 1};
  OrderOfBattle.Units[8].Nation = 9;
  clickTab(w.PageControlMain, w.TabSheetUnitChecks);
  clickTab(w.PageControlUnits, w.TabSheetForeignUnits);
  // The foreign units list is run again on entering its page, so unit 8 added just before is
  // included.
  EXPECT_THAT(w.Memo6->toPlainText().toStdString(), HasSubstr("Unit 008 -  Foreign (class 1 Class 1)"));
}

TEST_F(ChecksWindow, LinesAreChosenByClicksAndKeysButNotByRightClicks) {
  TFormFormSearch& w = open();
  // Class 0 is selected after a show, but nothing is listed until it is chosen.
  EXPECT_EQ(w.Memo2->toPlainText(), "");
  clickLine(w.ListBox1, 0);
  EXPECT_EQ(w.Memo2->toPlainText(), joined(RunUnitClassCheck(OrderOfBattle, 0)));
  QTest::keyClick(w.ListBox1, Qt::Key_Down);
  EXPECT_EQ(w.SelectedClass, 1);
  // Moving with the arrow key chooses the new line at once and runs the class check for class 1.
  EXPECT_EQ(w.Memo2->toPlainText(), "0 formations found using UC 1");
  clickLine(w.ListBox1, 5, Qt::RightButton);
  // A right click neither moves the current line nor chooses a class.
  EXPECT_EQ(w.ListBox1->currentRow(), 1);
  EXPECT_EQ(w.SelectedClass, 1);

  clickTab(w.PageControl1, w.TabSheetPlFinder);
  EXPECT_EQ(w.ListBoxPlatoons->item(0)->text(), "001 - *INVALID*");
  clickLine(w.ListBoxPlatoons, 0);
  // Row 0 is formation 1, which is not a platoon, and shows as *INVALID*; choosing it gives an
  // empty memo.
  EXPECT_EQ(w.Memo1->toPlainText(), "");
  clickLine(w.ListBoxPlatoons, 1);
  EXPECT_EQ(w.Memo1->toPlainText(),
            "Platoon 2 Plt used in the following:\nUsed in Formation 1 Coy of type 2 - Company");

  clickTab(w.PageControl1, w.TabSheetUnitFinder);
  clickLine(w.ListBoxUnits, 1);
  const QString stuka = w.Memo4->toPlainText();
  EXPECT_EQ(stuka, "unit 2 Stuka has an X3 Radio Code\nUsed in Formation 3 Air");
  QTest::keyClick(w.ListBoxUnits, Qt::Key_Down);  // unit 3 has no name
  EXPECT_EQ(w.ListBoxUnits->currentRow(), 2);
  // The line moves to the unnamed unit 3, but the memo still shows Stuka's result.
  EXPECT_EQ(w.Memo4->toPlainText(), stuka);

  // Tabbing into a list with no line selected chooses nothing.
  clickTab(w.PageControl1, w.TabSheetCompanyFinder);
  w.ListBoxCompanies->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(w.ListBoxCompanies->selectedItems().isEmpty());
  EXPECT_EQ(w.Memo5->toPlainText(), "");
  clickLine(w.ListBoxCompanies, 0);
  EXPECT_EQ(w.Memo5->toPlainText(), joined(ShowCompanyMembers(OrderOfBattle, 2, 1)));
}

TEST_F(ChecksWindow, ResultMemosAreReadOnlyButCopyWithTheKeyboard) {
  TFormFormSearch& w = open();
  clickTab(w.PageControl1, w.TabSheetBrokenLinks);
  w.BitBtn1->setFocus();
  // Enter on the focused button runs the broken-links check, just as the click did before.
  QTest::keyClick(w.BitBtn1, Qt::Key_Return);  // a focused button takes Enter as a click
  ASSERT_THAT(w.Memo3->toPlainText().toStdString(), HasSubstr("Run completed"));
  w.Memo3->setFocus();
  QTest::keyClicks(w.Memo3, "typed");
  // The memo is read-only, so typed keys leave its text unchanged.
  EXPECT_THAT(w.Memo3->toPlainText().toStdString(), Not(HasSubstr("typed")));
  QTest::keyClick(w.Memo3, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w.Memo3, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), w.Memo3->toPlainText());
  // The read-only memos have another background colour than the editable scratchpad.
  EXPECT_NE(w.Memo3->palette().color(QPalette::Base), w.MemoScratch->palette().color(QPalette::Base));
}

/// Right-clicks `target` and clicks the action named `name` ("select-all", "edit-copy") in the
/// menu that opens.
void chooseFromRightClickMenu(QWidget* target, const QString& name) {
  // A popup menu runs its own event loop, so the right click does not return until the menu
  // closes. A timer polling every 10 ms finds the menu and clicks the item from inside that loop.
  bool chosen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    poll.stop();
    const QList<QAction*> actions = menu->actions();
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&](const QAction* a) { return a->objectName() == name; });
    // With no such item the menu is closed so the right click can return, and the expectation
    // below reports that the item was missing.
    if (action == actions.end()) {
      menu->close();
      return;
    }
    chosen = true;
    testsupport::clickThroughWindow(menu, Qt::LeftButton, menu->actionGeometry(*action).center());
  });
  poll.start(10);
  testsupport::clickThroughWindow(target, Qt::RightButton);
  // Waits up to 5 seconds for the poll to stop, which happens once a menu was seen.
  QTRY_VERIFY_WITH_TIMEOUT(!poll.isActive(), 5000);
  EXPECT_TRUE(chosen) << "no " << name.toStdString() << " in the right-click menu";
}

TEST_F(ChecksWindow, ACopiedReportHoldsEveryByteOfTheNamesInTheFile) {
  // Names with no-break spaces (0xA0), as a file written by another editor holds them.
  const std::string nbsp = "\xA0";
  OrderOfBattleData oob;
  oob.Units[1] = {"Rifle" + nbsp + "Plt", 5};
  oob.Units[1].Nation = 2;
  oob.Formations[1] = {"1st" + nbsp + "Coy", 2, 0, 0, 0, 0, 0, 2, {1, 1002, 7}};
  oob.Formations[2] = {"Plt" + nbsp + nbsp + "B", 3, 0, 0, 0, 0, 0, 1, {9, 1}};
  // The windows are rebuilt after the file is written and the data directory is set, so the load
  // page lists that file; row 2 then opens nation 2.
  windows.reset();
  writeObFile(2, oob);
  useDataDirectory();
  windows = std::make_unique<EditorWindows>(editorDir.path().string() + "/");
  SDIAppForm->loadPage->TibListBox->setCurrentRow(2);
  SDIAppForm->loadPage->OpenBtnClick();
  // Confirms the no-break spaces survived loading before the report is copied.
  ASSERT_EQ(OrderOfBattle.Formations[2].Name, "Plt" + nbsp + nbsp + "B");

  TFormFormSearch& w = open();
  ASSERT_TRUE(testsupport::showActive(&w));
  clickTab(w.PageControl1, w.TabSheetBrokenLinks);
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  // Converts the clipboard text back to Windows-1252 bytes, so the copy can be compared byte for
  // byte with the report lines.
  const auto copied = [] { return SplitTextLines(qtext::toCp1252(QApplication::clipboard()->text())); };
  const auto report = [](const std::vector<std::string>& copiedLines) {
    // The report is built again with the start time taken from the copied first line, so the
    // comparison does not depend on when the check ran.
    const std::string startedAt = copiedLines.at(0).substr(std::string("Started at ").size());
    return RunBrokenLinksCheck(OrderOfBattle, CurrentNation, startedAt);
  };

  // Select All and Copy from the right-click menu, and with the keys.
  QApplication::clipboard()->clear();
  chooseFromRightClickMenu(w.Memo3->viewport(), "select-all");
  chooseFromRightClickMenu(w.Memo3->viewport(), "edit-copy");
  ASSERT_FALSE(copied().empty());
  EXPECT_EQ(copied(), report(copied()));
  EXPECT_THAT(copied(), testing::Contains(HasSubstr("Plt" + nbsp + nbsp + "B")));

  QApplication::clipboard()->clear();
  w.Memo3->setFocus();
  QTest::keyClick(w.Memo3, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w.Memo3, Qt::Key_C, Qt::ControlModifier);
  ASSERT_FALSE(copied().empty());
  EXPECT_EQ(copied(), report(copied()));

  // A part of a line, selected with the keyboard, copies as shown as well.
  const ReportLines lines = report(copied());
  // Ctrl+Home, Down and Shift+End select the whole second line, index 1.
  QTest::keyClick(w.Memo3, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(w.Memo3, Qt::Key_Down);
  QTest::keyClick(w.Memo3, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(w.Memo3, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(qtext::toCp1252(QApplication::clipboard()->text()), lines.at(1));
  EXPECT_THAT(lines.at(1), HasSubstr(nbsp));
}

class Scratchpad : public ChecksWindow {
 protected:
  std::string path(const char* name) const { return (dataDir / name).string(); }
};

TEST_F(Scratchpad, LoadAndSaveKeepEveryByteAndProposeTheLoadedFile) {
  TFormFormSearch& w = open();
  clickTab(w.PageControlMain, w.TabSheetScratchpad);
  EXPECT_EQ(w.statusText(), "Use as you like - e.g. for a to-do list");

  // Cancelling the first save shows what is proposed with nothing loaded yet: no file name, the
  // editor directory, and no overwrite prompt.
  dialogs.answerFile(std::nullopt);
  QTest::mouseClick(w.SpeedButtonSave, Qt::LeftButton);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, "SaveText File");
  EXPECT_EQ(dialogs.asked()[0].file.fileName, "");
  EXPECT_EQ(dialogs.asked()[0].file.directory, EditorDir);
  EXPECT_FALSE(dialogs.asked()[0].file.promptOverwrite);

  testsupport::writeAll(path("notes.txt"), "Panzer\xA0\xC4\xD6\xDC\r\n\x80 \xFF\tend\xA0\r\n");
  dialogs.answerFile(path("notes.txt"));
  QTest::mouseClick(w.SpeedButtonload, Qt::LeftButton);
  EXPECT_EQ(dialogs.asked()[1].caption, "Load text File");
  EXPECT_EQ(dialogs.asked()[1].file.defaultExtension, "txt");
  // Loading reads the bytes as Windows-1252 and turns CR LF into a plain line break.
  EXPECT_EQ(w.MemoScratch->text(),
            QString::fromUtf8("Panzer\u00A0\u00C4\u00D6\u00DC\n\u20AC \u00FF\tend\u00A0"));

  w.MemoScratch->setFocus();
  QTest::keyClick(w.MemoScratch, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(w.MemoScratch, "!");
  QTest::keyClick(w.MemoScratch, Qt::Key_Return);
  QTest::keyClicks(w.MemoScratch, QString::fromUtf8("new\u00A0line"));
  dialogs.answerFile(path("saved.txt"));
  QTest::mouseClick(w.SpeedButtonSave, Qt::LeftButton);
  // After a load, the save dialog proposes the loaded file.
  EXPECT_EQ(dialogs.asked()[2].file.fileName, path("notes.txt"));
  // Saving writes Windows-1252 again with CR LF after each line, the last line included.
  EXPECT_EQ(testsupport::readAll(path("saved.txt")),
            "Panzer\xA0\xC4\xD6\xDC\r\n\x80 \xFF\tend\xA0!\r\nnew\xA0line\r\n");
  EXPECT_EQ(w.statusText(), "Text file saved");
}

TEST_F(Scratchpad, AFailedLoadKeepsTheNotesAndAFailedSaveSaysSo) {
  TFormFormSearch& w = open();
  clickTab(w.PageControlMain, w.TabSheetScratchpad);
  w.MemoScratch->setFocus();
  QTest::keyClicks(w.MemoScratch, "unsaved notes");

  dialogs.answerFile(path("missing.txt")).answer(dialogs::Button::Ok);
  QTest::mouseClick(w.SpeedButtonload, Qt::LeftButton);
  // A load that fails shows an error box naming the file and keeps the unsaved notes.
  EXPECT_EQ(dialogs.log().back(), "errorBox||Cannot open file \"" + path("missing.txt") + "\"");
  EXPECT_EQ(w.MemoScratch->toPlainText(), "unsaved notes");

  testsupport::writeAll(path("kept.txt"), "old\r\n");
  dialogs.answerFile(path("no/such/dir.txt")).answer(dialogs::Button::Ok);
  QTest::mouseClick(w.SpeedButtonSave, Qt::LeftButton);
  EXPECT_EQ(dialogs.asked().back().kind, testsupport::Asked::ErrorBox);
  EXPECT_THAT(dialogs.asked().back().text, HasSubstr("dir.txt"));
  // After a failed save the status keeps the page text instead of "Text file saved".
  EXPECT_EQ(w.statusText(), "Use as you like - e.g. for a to-do list");

  dialogs.answerFile(std::nullopt);  // Cancel leaves everything
  QTest::mouseClick(w.SpeedButtonload, Qt::LeftButton);
  EXPECT_EQ(w.MemoScratch->toPlainText(), "unsaved notes");
}

TEST_F(Scratchpad, PrintsTheSelectionOrTheWholeTextToAPdf) {
  if (!havePdfToText()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
  TFormFormSearch& w = open();
  clickTab(w.PageControlMain, w.TabSheetScratchpad);
  w.MemoScratch->setFocus();
  const QString longLine = QString("wrapping ").repeated(40) + "coda";
  QTest::keyClicks(w.MemoScratch, "alpha top line");
  QTest::keyClick(w.MemoScratch, Qt::Key_Return);
  QTest::keyClicks(w.MemoScratch, longLine);
  QTest::keyClick(w.MemoScratch, Qt::Key_Return);
  QTest::keyClicks(w.MemoScratch, QString::fromUtf8("omega last\u00A0line"));

  QString printed;
  const auto printTo = [&](const char* name) {
    dialogs::PrinterChoice pdf;
    pdf.outputFile = path(name);
    dialogs.answerPrinter(pdf);
    QTest::mouseClick(w.SpeedButtonPrint, Qt::LeftButton);
    printed = pdfText(path(name));
    return printed.simplified();
  };

  // No selection: no question, the whole text, the long line wrapped but whole. (The texts
  // avoid letter pairs a font draws as one ligature, which pdftotext gives back as one letter.)
  const QString whole = printTo("whole.pdf");
  EXPECT_THAT(dialogs.log(), ElementsAre("choosePrinter|Print|"));
  EXPECT_TRUE(whole.startsWith("alpha top line wrapping")) << whole.toStdString();
  EXPECT_TRUE(whole.endsWith("coda omega last line")) << whole.toStdString();
  EXPECT_EQ(whole.count("wrapping"), 40);
  const QStringList printedLines = printed.split('\n', Qt::SkipEmptyParts);
  EXPECT_GE(printedLines.size(), 5);
  // The line of 40 "wrapping" words has to be split over several printed lines, with no word lost.
  for (const QString& line : printedLines) EXPECT_LT(line.count("wrapping"), 40) << line.toStdString();

  // Select the last line with the keyboard.
  QTest::keyClick(w.MemoScratch, Qt::Key_Home, Qt::ShiftModifier);
  dialogs.clear();
  dialogs.answer(dialogs::Button::Yes);
  EXPECT_EQ(printTo("selection.pdf"), "omega last line");  // simplified: the no-break space too
  EXPECT_EQ(dialogs.log().front(), "messageBox|Print Selection|Print Selected text Only?");

  dialogs.answer(dialogs::Button::No);
  EXPECT_EQ(printTo("answeredNo.pdf"), whole);

  dialogs.answer(dialogs::Button::No).answerPrinter(std::nullopt);
  QTest::mouseClick(w.SpeedButtonPrint, Qt::LeftButton);
  // Even when the printer dialog is cancelled, Memotmp has already been given the scratchpad text.
  EXPECT_EQ(w.Memotmp->text(), w.MemoScratch->text());
  EXPECT_TRUE(w.Memotmp->text().endsWith(QString::fromUtf8("last\u00A0line")));

  // A printer that cannot be written to ends the print with an error box.
  dialogs::PrinterChoice nowhere;
  nowhere.outputFile = path("no/such/dir.pdf");
  dialogs.clear();
  dialogs.answer(dialogs::Button::No).answerPrinter(nowhere).answer(dialogs::Button::Ok);
  QTest::mouseClick(w.SpeedButtonPrint, Qt::LeftButton);
  EXPECT_EQ(dialogs.asked().back().kind, testsupport::Asked::ErrorBox);
  EXPECT_THAT(dialogs.asked().back().text, HasSubstr(path("no/such/dir.pdf")));
  // The failing print must not create the missing directory.
  EXPECT_FALSE(fs::exists(dataDir / "no"));
}

// The box that says a print failed is shown on the checks window, also when the main window
// was made active again meanwhile, as a window manager may do when the print dialog closes.
TEST_F(Scratchpad, AFailedPrintSaysSoOnTheChecksWindow) {
  ASSERT_TRUE(testsupport::showActive(SDIAppForm));
  TFormFormSearch& w = open();
  clickTab(w.PageControlMain, w.TabSheetScratchpad);
  w.MemoScratch->setPlainText(QStringLiteral("notes"));

  const QWidget* shownOn = nullptr;
  QRect box;
  // Chooses a PDF that cannot be written, makes the main window active, and reads and closes
  // the box that comes next.
  struct PrinterThatActivatesTheMainWindow : dialogs::QtDialogs {
    // Answers the printer dialog with an unwritable PDF path after making the main window active,
    // as a window manager may do.
    std::string outputFile;
    std::function<void()> readNextBox;
    std::optional<dialogs::PrinterChoice> choosePrinter(const std::string&) override {
      SDIAppForm->activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == SDIAppForm; }));
      // A zero-time timer runs readNextBox from inside the error box's modal loop, once the box is
      // open.
      QTimer::singleShot(0, readNextBox);
      dialogs::PrinterChoice choice;
      choice.outputFile = outputFile;
      return choice;
    }
  } qt;
  qt.outputFile = path("no/such/dir.pdf");
  qt.readNextBox = [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    shownOn = shown->parentWidget();
    box = shown->frameGeometry();
    shown->button(QMessageBox::Ok)->click();
  };
  // Real Qt dialogs replace the double for this test, so a real message box exists to be read.
  const dialogs::ScopedDialogs realBoxes(qt);
  QTest::mouseClick(w.SpeedButtonPrint, Qt::LeftButton);
  EXPECT_EQ(shownOn, &w);
  // The box has to lie over the checks window, not over the main window that was active.
  EXPECT_TRUE(w.frameGeometry().contains(box.center())) << box.center().x() << "," << box.center().y();
}

TEST_F(Scratchpad, APrintThatCannotBeWrittenWholeSaysSoAndKeepsTheOldFile) {
  TFormFormSearch& w = open();
  clickTab(w.PageControlMain, w.TabSheetScratchpad);
  QStringList notes;
  // 300 lines make a PDF larger than 8 KiB, which the 8192-byte limit below cannot hold.
  for (int i = 0; i < 300; ++i) notes << QString("note %1 of the long list that fills pages").arg(i);
  w.MemoScratch->setPlainText(notes.join('\n'));
  const auto pdfAt = [](const fs::path& target) {
    dialogs::PrinterChoice pdf;
    pdf.outputFile = target.string();
    return pdf;
  };
  const fs::path whole = dataDir / "whole.pdf";
  dialogs.answerPrinter(pdfAt(whole));
  QTest::mouseClick(w.SpeedButtonPrint, Qt::LeftButton);
  ASSERT_TRUE(dialogs.log().back().starts_with("choosePrinter")) << dialogs.log().back();
  const std::string wholePdf = testsupport::readAll(whole);
  ASSERT_GT(wholePdf.size(), 8192u);
  // A successful print leaves a complete PDF ending in the %%EOF marker.
  EXPECT_TRUE(wholePdf.ends_with("%%EOF\n"));

  const struct {
    const char* disk;
    rlim_t room;
  } cases[] = {{"full", 0}, {"with 8 KiB free", 8192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.disk);
    const fs::path old = dataDir / "old.pdf";
    const fs::path fresh = dataDir / "fresh.pdf";
    testsupport::writeAll(old, "%PDF- the print of yesterday");
    for (const fs::path& target : {old, fresh}) {
      dialogs.clear();
      dialogs.answerPrinter(pdfAt(target)).answer(dialogs::Button::Ok);
      {
        // The limit is in force only during the print click and ends when this scope closes.
        testsupport::FileSizeLimit disk(c.room);
        QTest::mouseClick(w.SpeedButtonPrint, Qt::LeftButton);
      }
      // Two dialogs: the printer choice and the error box.
      ASSERT_EQ(dialogs.asked().size(), 2u);
      EXPECT_EQ(dialogs.asked().back().kind, testsupport::Asked::ErrorBox);
      EXPECT_THAT(dialogs.asked().back().text, HasSubstr(target.string()));
    }
    // A failed print keeps the old file's bytes and creates no new file.
    EXPECT_EQ(testsupport::readAll(old), "%PDF- the print of yesterday");
    EXPECT_FALSE(fs::exists(fresh));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dataDir.path())) files.push_back(entry.path().filename());
    // The directory holds no file left over from the failed prints.
    EXPECT_THAT(files, testing::UnorderedElementsAre("whole.pdf", "old.pdf"));
  }
}

TEST_F(Scratchpad, ThePrinterFontHasItsOwnCaptionAndLeavesTheScratchpadAlone) {
  TFormFormSearch& w = open();
  const QFont screen = w.MemoScratch->font();
  ASSERT_GT(screen.pointSize(), 0);
  EXPECT_EQ(
      w.SpeedButtonprinterfont->text().toStdString(),
      "Printer Font " + screen.family().toStdString() + " " + std::to_string(screen.pointSize()) + " pt");
  dialogs::FontChoice chosen;
  chosen.family = "DejaVu Serif";
  chosen.pointSize = 10;
  chosen.bold = chosen.italic = true;
  dialogs.answerFont(chosen).answerFont(std::nullopt);
  QTest::mouseClick(w.SpeedButtonprinterfont, Qt::LeftButton);
  EXPECT_EQ(w.SpeedButtonprinterfont->text(), "Printer Font DejaVu Serif 10 pt Bold Italic");
  // Choosing a printer font does not change the scratchpad's own font.
  EXPECT_EQ(w.MemoScratch->font(), screen);
  QTest::mouseClick(w.SpeedButtonprinterfont, Qt::LeftButton);  // cancelled
  // A cancelled font dialog keeps the font chosen before.
  EXPECT_EQ(w.SpeedButtonprinterfont->text(), "Printer Font DejaVu Serif 10 pt Bold Italic");
  EXPECT_EQ(w.printerFont().pointSize(), 10);
}

}  // namespace
}  // namespace frametest
