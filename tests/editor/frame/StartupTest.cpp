// Start-up of the editor: settings, data directory, file list, windows; and closing.
#include <filesystem>

#include <gmock/gmock.h>

#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include "AppHints.h"
#include "EditorWindows.h"
#include "FrameFixture.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "Picker.h"
#include "UnitFormFinder.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The dialog log entry expected for the quit question, written as kind, caption and text joined by
// '|'; it is logged once for each attempt to close.
const char* const kCloseQuestion =
    "messageBox|Program Exit|Do you really want to quit?\n\n - Have you saved all your edits?";

// Hides any tooltip first, so a tooltip left over from an earlier call cannot count. It then sends
// a synthetic ToolTip help event at (2,2) inside `w`, and is true only when a tooltip is visible
// with exactly `w`'s tooltip text.
bool tooltipShownFor(QWidget* w) {
  QToolTip::hideText();
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(w, &help);
  return QToolTip::isVisible() && QToolTip::text() == w->toolTip();
}

using Startup = Frame;

// Only file 5 exists in the start directory and there is no settings file. Paste slot 17 is
// dirtied before start to show that start-up resets it to `kNoNation` and unused.
TEST_F(Startup, WithoutASettingsFileEverythingTakesItsDefault) {
  writeObFile(5, {}, startDir.path());
  UnitPasteBuffer[17].SourceNation = 3;
  UnitPasteBuffer[17].Used = 1;
  start();

  // With no default directory, the title ends with the start directory's path and a colon.
  EXPECT_EQ(form->windowTitle(),
            "Tavrix for KORVN : No File Loaded " + QString::fromStdString(startDir.path().string()) + ":");
  EXPECT_EQ(TransparentColour, 240);
  // An existing file is listed plainly, while a missing one gets the " ? " prefix; the current row
  // is the first existing file, row 5.
  EXPECT_EQ(fileLines()[5], "kvob05 - *NO INI FILE!*");
  EXPECT_EQ(fileLines()[0], " ? kvob00 - *NO INI FILE!*");
  EXPECT_EQ(form->loadPage->TibListBox->currentRow(), 5);
  EXPECT_EQ(UnitClassArray[0], "*NO INI FILE!*");
  EXPECT_TRUE(apphints::shown());
  EXPECT_EQ(apphints::pause(), 500);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(Qt::yellow));

  EXPECT_EQ(CurrentPage, tavrix::PageLoadSave);
  EXPECT_EQ(form->Viewer->tabText(form->Viewer->currentIndex()), "Load/Save");
  EXPECT_EQ(FileLoaded, 0);
  EXPECT_EQ(CurrentUnit, 1);
  EXPECT_EQ(CurrentWeapon, 1);
  EXPECT_EQ(CurrentFormation, 1);
  EXPECT_EQ(ObFileBuffer.size(), kObFileBufferSize);
  EXPECT_EQ(UnitPasteBuffer[17].SourceNation, kNoNation);
  EXPECT_EQ(UnitPasteBuffer[17].Used, 0);
  EXPECT_EQ(form->EditFind->currentText(), "");
  // Every toolbar control is disabled until a file is loaded; the tooltip in the message names any
  // control that fails.
  for (QWidget* w : std::initializer_list<QWidget*>{
           form->EditFind, form->SpeedButtonFind, form->CommitButton, form->Back1Btn, form->Fwd1Btn,
           form->EraseButton, form->RestoreButton, form->CopyButton, form->PasteButton, form->PrintButton})
    EXPECT_FALSE(w->isEnabled()) << w->toolTip().toStdString();
  // `EditorDir` keeps a trailing slash.
  EXPECT_EQ(EditorDir, editorDir.path().string() + "/");
  EXPECT_TRUE(dialogs.asked().empty());
}

// At start the focus is already on the file list, with the first existing file (3) highlighted, so
// Return alone opens it.
TEST_F(Startup, EnterOpensTheHighlightedFileWithNoClickFirst) {
  writeObFile(3, testsupport::orderOfBattle({{1, "Panther"}}));
  writeObFile(4, testsupport::orderOfBattle({{1, "Puma"}}));
  useDataDirectory();
  start();
  ASSERT_TRUE(testsupport::showActive(form.get()));
  EXPECT_EQ(QApplication::focusWidget(), form->loadPage->TibListBox);
  ASSERT_EQ(form->loadPage->TibListBox->currentRow(), 3);
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Return);
  EXPECT_EQ(FileLoaded, 1);
  EXPECT_EQ(CurrentNation, 3);
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "Panther");

  // Back on the page by a click on its tab, the keys reach the file list again.
  QTabBar* tabs = form->Viewer->tabBar();
  // Tab index 4 is the Load/Save tab. After the click, Down moves to row 4 and Return opens that
  // file without asking about the first one.
  testsupport::clickThroughWindow(tabs, Qt::LeftButton, tabs->tabRect(4).center());
  EXPECT_EQ(QApplication::focusWidget(), form->loadPage->TibListBox);
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Down);
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Return);
  EXPECT_EQ(CurrentNation, 4);
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "Puma");
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(Startup, TheSettingsSwitchHintsOffOrChangeTheirPause) {
  // A `TransparentColour` of 300 is clamped to 255, and `HintDelay=4` yields a 2000 ms tooltip
  // wake-up delay.
  writeSettings("TransparentColour=300\r\nHints=1\r\nHintDelay=4\r\n");
  start();
  EXPECT_EQ(TransparentColour, 255);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);
  form->show();
  EXPECT_TRUE(tooltipShownFor(form->loadPage->OpenBtn));
  // Destroying the window lets the next `start()` build a fresh one that reads the new settings.
  form.reset();

  writeSettings("Hints=0\r\nHintDelay=4\r\n");
  start();
  form->show();
  EXPECT_FALSE(apphints::shown());
  EXPECT_EQ(apphints::pause(), 3000);  // the start-up pause stays, unused
  EXPECT_FALSE(tooltipShownFor(form->loadPage->OpenBtn));
}

// The message is acknowledged before start, so the single report raised during start-up is
// answered. `DefaultDir` is then cleared and the title falls back to the start directory.
TEST_F(Startup, AMissingDefaultDirIsReportedOnceAndTheStartDirectoryIsListed) {
  writeSettings("DefaultDir=" + (startDir / "gone").string() + "\r\n");
  writeObFile(2, {}, startDir.path());
  dialogs.acknowledgeMessages();
  start();
  EXPECT_THAT(dialogs.log(), ElementsAre("showMessage||Cannot find default directory directory, starting in "
                                         "Tavrix KORVN .exe dir"));
  EXPECT_EQ(form->windowTitle(),
            "Tavrix for KORVN : No File Loaded " + QString::fromStdString(startDir.path().string()) + ":");
  EXPECT_EQ(DefaultDir, "");
  // With a settings file present, the file's line reads "Nation 2" rather than the no-INI marker.
  EXPECT_EQ(fileLines()[2], "kvob02 - Nation 2");
}

// A valid default directory becomes the current directory, and the title shows no path.
TEST_F(Startup, AValidDefaultDirIsEnteredAndListed) {
  useDataDirectory();
  writeObFile(3, {});
  writeObFile(12, {});
  start();
  EXPECT_EQ(form->windowTitle(), "Tavrix for KORVN : No File Loaded ");
  EXPECT_EQ(fs::current_path(), dataDir.path());
  EXPECT_EQ(DefaultDir, dataDir.path().string());
  EXPECT_EQ(form->statusText(), "Searching in " + dataDirText());

  const QStringList lines = fileLines();
  // The list has 44 lines, one for each nation 0..43; only the existing files 3 and 12 lack the "
  // ? " prefix, and row 3, the first of them, is current.
  ASSERT_EQ(lines.size(), 44);
  EXPECT_EQ(lines[3], "kvob03 - Nation 3");
  EXPECT_EQ(lines[12], "kvob12 - Nation 12");
  for (int n = 0; n < 44; ++n) {
    if (n == 3 || n == 12) continue;
    EXPECT_TRUE(lines[n].startsWith(" ? ")) << lines[n].toStdString();
  }
  EXPECT_EQ(form->loadPage->TibListBox->currentRow(), 3);
}

TEST_F(Startup, TheProgramCreatesItsSevenWindowsInOrder) {
  // Constructing `EditorWindows` builds the main window, sets `SDIAppForm`, and creates the six
  // other top-level windows as its children in the order checked.
  EditorWindows windows(editorDir.path().string() + "/");
  ASSERT_EQ(SDIAppForm, &windows.mainWindow());
  QStringList titles;
  for (QObject* child : SDIAppForm->children())
    if (auto* w = qobject_cast<QWidget*>(child); w && w->isWindow()) titles << w->windowTitle();
  EXPECT_EQ(titles, QStringList({"About Tavrix For KORVN", "Pick List", "Copy/Paste Dialogue",
                                 "Renationalise Dialogue", "LBM Browser", "Database Checking Utilities"}));
  EXPECT_NE(PickForm, nullptr);
  EXPECT_NE(FormFormSearch, nullptr);
}

TEST_F(Startup, ThePickListIsTheProgramsOwnForTheWholeRun) {
  {
    EditorWindows windows(editorDir.path().string() + "/");
    ASSERT_NE(PickForm, nullptr);
    EXPECT_EQ(PickForm->parent(), SDIAppForm);
    EXPECT_EQ(PickForm->windowTitle(), "Pick List");
  }
  EXPECT_EQ(PickForm, nullptr);
}

// The title is the application's name: a display name would be appended by the window system
// to every caption, so the main window would no longer read "Tavrix for KORVN : ...".
TEST_F(Startup, TheApplicationTitleIsTheApplicationsNameAndNotJoinedToCaptions) {
  // The application name is saved and then restored, so the title set here does not leak into
  // later tests.
  const QString before = QCoreApplication::applicationName();
  SetApplicationTitle();
  EXPECT_EQ(QCoreApplication::applicationName(), "Tavrix - KORVN V5");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Tavrix - KORVN V5");  // plain messages' caption
  QCoreApplication::setApplicationName(before);
}

TEST_F(Startup, TheChecksWindowIsShownOnlyWhileItIsNotOpen) {
  EditorWindows windows(editorDir.path().string() + "/");
  // While the checks window is open, its menu item stays disabled; closing the window enables the
  // item again.
  SDIAppForm->FindformClick();
  EXPECT_TRUE(FormFormSearch->isVisible());
  EXPECT_FALSE(SDIAppForm->Findform->isEnabled());
  FormFormSearch->close();
  EXPECT_TRUE(SDIAppForm->Findform->isEnabled());
}

TEST_F(Startup, ClosingAsksAndOnlyYesCloses) {
  start().show();
  // Index 3 is the Info page. Answering No makes `close()` return false and leaves both the window
  // and the current page unchanged.
  form->Viewer->setCurrentIndex(3);
  dialogs.answer(dialogs::Button::No);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(CurrentPage, tavrix::PageInfo);

  dialogs.answer(dialogs::Button::Yes);
  form->ExitButtonClick();
  EXPECT_FALSE(form->isVisible());
  // Both attempts, the refused close and the accepted exit, ask the same Yes/No question.
  EXPECT_THAT(dialogs.log(), ElementsAre(kCloseQuestion, kCloseQuestion));
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked()[0].buttons, dialogs::Buttons::YesNo);
}

TEST_F(Startup, TheExitCommandsAskToo) {
  start().show();
  // Answers are used in order: No goes to the Load/Save page's Exit button and Yes to the menu's
  // Exit item.
  dialogs.answer(dialogs::Button::No).answer(dialogs::Button::Yes);
  form->loadPage->ExitButton->click();
  EXPECT_TRUE(form->isVisible());
  form->ExitItem->trigger();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->ExitItem->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
}

// One line per action: "-" for a separator, the shortcut in brackets, and " (disabled)" when the
// action is off, for example "E&xit [Alt+X]".
QStringList menuLines(QMenu* menu) {
  QStringList lines;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator())
      lines << "-";
    else
      lines << a->text() + (a->shortcut().isEmpty() ? "" : " [" + a->shortcut().toString() + "]") +
                   (a->isEnabled() ? "" : " (disabled)");
  }
  return lines;
}

TEST_F(Startup, TheMenusCarryTheirItemsInOrder) {
  start();
  const QList<QAction*> menus = form->menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(
      menuLines(menus[0]->menu()),
      QStringList({"&Save Current File [Ctrl+S]", "-", "Write CSV Files (Export) (disabled)",
                   "Renationalise (Renumber units, formations to another nation's ID)", "Initialise Icons",
                   "Fix years > 50", "Save File As..", "Database Checking Utilities", "-", "E&xit [Alt+X]"}));
  EXPECT_EQ(menus[1]->text(), "&Help");
  EXPECT_EQ(menuLines(menus[1]->menu()), QStringList({"Help", "-", "&About..."}));
}

TEST_F(Startup, TheToolbarCarriesItsHintsAndTheFindLabel) {
  start();
  const struct {
    QWidget* control;
    const char* hint;
  } cases[] = {
      {form->Back1Btn, "Right click << 10 "},
      {form->Fwd1Btn, "Right click >> 10"},
      {form->EraseButton, "Cear this form"},
      {form->CopyButton, "Copy to Paste Buffer"},
      {form->PasteButton, "Paste from Buffer"},
      {form->RestoreButton, "Restore to last Commit action [F9]"},
      {form->CommitButton, "Commit your changes [F12]"},
      {form->SpeedButtonFind, "[F11] Find next item containing search sub-string"},
  };
  // The hints are compared verbatim, spelling and trailing spaces included, so any change to a
  // tooltip text shows here.
  for (const auto& c : cases) EXPECT_EQ(c.control->toolTip(), c.hint);

  QStringList labels;
  // "Find:" is the only label the toolbar holds.
  for (const QLabel* label : form->findChild<QToolBar*>("SpeedPanel")->findChildren<QLabel*>())
    labels << label->text();
  EXPECT_EQ(labels, QStringList({"Find:"}));
}

TEST_F(Startup, BeforeAFileIsLoadedTheDisabledArrowsDoNotMoveTheRecordPages) {
  start().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->Viewer->setCurrentIndex(0);  // the Units page, entered without a file
  ASSERT_EQ(CurrentPage, tavrix::PageUnits);
  ASSERT_FALSE(form->Fwd1Btn->isEnabled());
  for (QToolButton* arrow : {form->Fwd1Btn, form->Back1Btn}) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      // Reset before each click so that a move in either direction shows. Both mouse buttons are
      // tried because, by the arrows' hints, a right click moves by 10.
      CurrentUnit = 500;
      QTest::mouseClick(arrow, button);
      EXPECT_EQ(CurrentUnit, 500) << arrow->toolTip().toStdString() << " button " << button;
    }
  }
}

TEST_F(Startup, TheWindowOpensAt781By586AndKeepsItsLimits) {
  start().show();
  EXPECT_EQ(form->size(), QSize(781, 586));
  EXPECT_EQ(StartWidth, 781);
  EXPECT_EQ(StartHeight, 586);
  // Width is capped at 781 and height held at 586 or more, so 1000 x 400 comes back as 781 x 586.
  form->resize(1000, 400);  // wider and lower than at the start
  EXPECT_EQ(form->size(), QSize(781, 586));
  // Narrower and taller are allowed: the toolbar and the pages give way.
  ASSERT_LT(form->minimumWidth(), 781);
  // Halfway between the least width and 781; with a least width of 501 that is 641 wide and 800
  // tall.
  const QSize narrowerAndTaller((form->minimumWidth() + 781) / 2, 800);
  form->resize(narrowerAndTaller);
  EXPECT_EQ(form->size(), narrowerAndTaller);
}

TEST_F(Startup, HelpOpensTheHelpFileBesideTheProgram) {
  start();
  QUrl opened;
  // The document opener is swapped for a recorder, which returns false to show that a failed open
  // raises no dialog.
  form->loadPage->openDocument = [&](const QUrl& url) {
    opened = url;
    return false;  // a missing viewer or file is not reported
  };
  // Both the Load/Save page's help button and the Help menu item open the same help file in the
  // editor directory.
  form->loadPage->Button1->click();
  EXPECT_EQ(opened, QUrl::fromLocalFile(QString::fromStdString((editorDir / "TXKORVNHelp.htm").string())));
  opened.clear();
  form->HelpItem->trigger();
  EXPECT_EQ(opened.fileName(), "TXKORVNHelp.htm");
  EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace
}  // namespace frametest
