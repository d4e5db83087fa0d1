// The Load/Save page: the file list, open, save, save as, dump and the directory browser.
#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "DirectoryTree.h"
#include "FrameFixture.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "ObFiles.h"
#include "TibIO.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

using LoadSave = Frame;

/// A double click on line `row` of `list`, delivered as the window system delivers one.
void doubleClick(QListWidget* list, int row) {
  // The point is the middle of the row's cell in viewport coordinates, mapped to screen
  // coordinates for the global position that each mouse event carries.
  const QPointF at = list->visualItemRect(list->item(row)).center();
  const QPointF global = list->viewport()->mapToGlobal(at);
  // A real double click arrives as a press and release, then a double-click event and a second
  // release; sending only the double-click event would skip what the list does on the first press,
  // such as choosing the row.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    // Release events carry no held buttons, while the press and double-click carry the left button
    // as held.
    QMouseEvent event(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, not the list itself, because an item view takes its mouse events on
    // its viewport.
    QApplication::sendEvent(list->viewport(), &event);
  }
}

TEST_F(LoadSave, OpeningAFileShowsItsFirstUnit) {
  writeObFile(12, testsupport::orderOfBattle({{1, "Rifle Sqd 1"}, {2, "J\xE4ger"}}));
  useDataDirectory();
  start().show();
  // The window must be laid out and exposed before the double click, or the row's cell has no
  // place on screen to aim at.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->loadPage->TibListBox->setCurrentRow(12);
  doubleClick(form->loadPage->TibListBox, 12);
  // The title and the status both name the file by the text of its list line, after the data
  // directory.
  const QString path = dataDirText() + "/kvob12 - Nation 12";
  EXPECT_EQ(form->windowTitle(), "Tavrix for KORVN : " + path);
  EXPECT_EQ(form->statusText(), "Loaded " + path);
  EXPECT_EQ(CurrentNation, 12);
  EXPECT_EQ(CurrentPage, tavrix::PageUnits);
  EXPECT_EQ(form->Viewer->tabText(form->Viewer->currentIndex()), "Units");
  // The unit list holds 999 lines, one for each record, empty records included; line n-1 is record
  // n, so item 1 shows unit 2.
  ASSERT_EQ(form->UnitListBox->count(), 999);
  EXPECT_EQ(form->UnitListBox->item(1)->text(), QString::fromUtf8("002  J\u00e4ger"));
  EXPECT_EQ(form->UnitListBox->currentRow(), 0);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "Rifle Sqd 1");
  EXPECT_EQ(form->focusWidget(), nameEdit(RecordKind::Unit));
  EXPECT_TRUE(dialogs.asked().empty());
}

// Two font sizes are tried: the desktop's own, and twice that but at least 24 pixels, e.g. a
// 12-pixel desktop font gives 24 and a 16-pixel one gives 32.
TEST_F(LoadSave, TheWholeFileListIsInViewWithEveryLineWhole) {
  writeObFile(0, testsupport::orderOfBattle({}));
  // Under the desktop's font every line stands in view; under one too large for that the
  // list scrolls sideways, and still no line is cut.
  const QFont desktop = QApplication::font();
  const int desktopPixels = QFontInfo(desktop).pixelSize();
  const struct {
    int pixels;
    bool allInView;
  } fonts[] = {{desktopPixels, true}, {std::max(2 * desktopPixels, 24), false}};
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.pixels);
    QFont font = desktop;
    font.setPixelSize(f.pixels);
    QApplication::setFont(font);
    useDataDirectory();
    start();
    ASSERT_TRUE(testsupport::showActive(form.get()));
    form->Viewer->setCurrentIndex(LoadTab);
    QCoreApplication::processEvents();
    QListWidget* list = form->loadPage->TibListBox;
    // The list is expected to hold kNationNames lines although only file 0 was written.
    ASSERT_EQ(list->count(), kNationNames);
    const QRect view = list->viewport()->rect();
    // The style leaves the focus-frame margin plus one pixel on each side of an item's text, so a
    // cell only shows its whole text when it is wider than the text's advance by twice this
    // margin.
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int row = 0; row < list->count(); ++row) {
      const QString text = list->item(row)->text();
      const QRect cell = list->visualItemRect(list->item(row));
      if (f.allInView) {
        EXPECT_TRUE(view.contains(cell)) << text.toStdString();
      }
      EXPECT_GE(cell.width() - 2 * textMargin, list->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
    // A horizontal scroll range of zero is expected exactly when every line stands in view, and a
    // nonzero range under the large font.
    EXPECT_EQ(list->horizontalScrollBar()->maximum() == 0, f.allInView);
    // The window is dropped so the next pass builds a new one under its own font.
    form.reset();
  }
  // The desktop font is put back so later tests are not laid out under the large one.
  QApplication::setFont(desktop);
}

// Unit and weapon are moved off record 1 to show that opening another file puts every page back at
// record 1.
TEST_F(LoadSave, OpeningAgainStartsEveryPageAtRecordOne) {
  startWithFile(12, testsupport::orderOfBattle({{1, "First"}}));
  CurrentUnit = 40;
  CurrentWeapon = 30;
  writeObFile(3, testsupport::orderOfBattle({{1, "Other First"}}));
  form->Viewer->setCurrentIndex(4);
  form->loadPage->SetList();
  form->loadPage->TibListBox->setCurrentRow(3);
  QTest::keyClick(form->loadPage->TibListBox, Qt::Key_Return);  // Enter: the page's default button
  EXPECT_EQ(CurrentNation, 3);
  EXPECT_EQ(CurrentUnit, 1);
  EXPECT_EQ(CurrentWeapon, 1);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "Other First");
}

TEST_F(LoadSave, AFileDeletedAfterListingIsNotOpened) {
  writeObFile(4, {});
  useDataDirectory();
  start();
  // The file is removed after the list was built, so its line is still there when Open is clicked.
  fs::remove(dataDir / ObFileNameOf(4));
  // Message boxes are answered in advance, so the File Not Found box does not block the test.
  dialogs.acknowledgeMessages();
  form->loadPage->OpenBtn->click();
  EXPECT_THAT(dialogs.log(), ElementsAre("messageBox|File Not Found|Try changing your current directory !"));
  EXPECT_EQ(FileLoaded, 0);
  // A failed open stays on the Load/Save page, and the title keeps saying no file is loaded.
  EXPECT_EQ(CurrentPage, tavrix::PageLoadSave);
  EXPECT_EQ(form->windowTitle(), "Tavrix for KORVN : No File Loaded ");
}

TEST_F(LoadSave, ADirectoryWithoutFilesListsNothingAndOpensNothing) {
  useDataDirectory();
  start();
  EXPECT_EQ(form->loadPage->TibListBox->count(), 0);
  form->loadPage->OpenBtn->click();
  // The double-click handler is called directly as well, since an empty list has no line to click
  // on.
  form->loadPage->TibListBoxDblClick();
  QTest::keyClick(form->loadPage->TibListBox, Qt::Key_Enter);
  EXPECT_EQ(FileLoaded, 0);
  EXPECT_TRUE(dialogs.asked().empty());
}

// Each of the five commands, by button and by menu item alike, is expected to give its message in
// this order and write nothing into the data directory.
TEST_F(LoadSave, EveryFileCommandNeedsALoadedFile) {
  useDataDirectory();
  start();
  dialogs.acknowledgeMessages();
  form->loadPage->SaveBtn->click();
  form->SaveCurrentFileItem->trigger();
  form->loadPage->SaveAsBtn->click();
  form->SaveFileAsItem->trigger();
  form->loadPage->ExportBtn->click();
  EXPECT_THAT(dialogs.log(), ElementsAre("showMessage||Please load a file first!!",
                                         "showMessage||Please load a file first!!",
                                         "messageBox|NO FILE|Load a Tav to overwrite first!",
                                         "messageBox|NO FILE|Load a Tav to overwrite first!",
                                         "messageBox|NO FILE|Load a Tav to report from first!"));
  EXPECT_FALSE(form->ExportItem->isEnabled());
  EXPECT_EQ(form->SaveCurrentFileItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_TRUE(fs::is_empty(dataDir.path()));
}

TEST_F(LoadSave, SaveWritesTheCommittedRecordsBackAndSaysWhere) {
  startWithFile(7, testsupport::orderOfBattle({{1, "Old Name"}}));
  nameEdit(RecordKind::Unit)->setText("New Name");
  // Only what Commit stored reaches the file; the name typed after the commit is left out of the
  // save.
  form->CommitButtonClick();
  nameEdit(RecordKind::Unit)->setText("Not committed");
  form->Viewer->setCurrentIndex(4);
  form->loadPage->SaveBtn->click();
  // The status names the file as kvob07, while the file written on disk is kvob007.obf.
  EXPECT_EQ(form->statusText(), "Saved " + dataDirText() + "/kvob07");
  EXPECT_EQ(decodedFile(dataDir / "kvob007.obf").Units[1].Name, "New Name");
}

TEST_F(LoadSave, AFailedSaveIsReportedAndNeverShownAsSaved) {
  startWithFile(7, testsupport::orderOfBattle({{1, "Kept"}}));
  const fs::path file = dataDir / "kvob007.obf";
  fs::remove(file);
  // A directory now holds the file's path, so opening it for writing fails.
  fs::create_directory(file);  // the file's name is taken: the write cannot land
  form->SetStatus("before");
  dialogs.acknowledgeMessages();
  form->SaveAs1Click();
  // The error is the only question asked, so SaveAs1Click writes to the loaded file's path without
  // asking for a file name.
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, "File Save Error");
  EXPECT_EQ(form->statusText(), "before");
}

TEST_F(LoadSave, SaveAsWritesUnderTheFirst12CharactersOfTheChosenName) {
  startWithFile(7, testsupport::orderOfBattle({{1, "Copied"}}));
  const QString caption = form->windowTitle();
  form->SetStatus("before");
  // answerFile queues the path the next file dialog will return.
  dialogs.answerFile((dataDir / "kvob020.obf").string());
  form->loadPage->SaveAsBtn->click();

  ASSERT_EQ(dialogs.asked().size(), 1u);
  const testsupport::Question& q = dialogs.asked()[0];
  EXPECT_EQ(q.kind, testsupport::Asked::SaveFile);
  EXPECT_EQ(q.caption, "Select file to SAVE AS");
  ASSERT_EQ(q.file.filters.size(), 2u);
  EXPECT_EQ(q.file.filters[0].description, "kvob Files");
  EXPECT_EQ(q.file.filters[0].patterns, std::vector<std::string>{"kvob*"});
  EXPECT_EQ(q.file.filters[1].description, "All Files");
  EXPECT_FALSE(q.file.promptOverwrite);

  EXPECT_EQ(decodedFile(dataDir / "kvob020.obf").Units[1].Name, "Copied");
  EXPECT_EQ(form->loadPage->TibListBox->item(20)->text(), "kvob20 - Nation 20");  // the list is rebuilt
  EXPECT_EQ(CurrentNation, 7);
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(form->statusText(), "before");

  // The chosen name is cut to its first 12 characters: "kvob020-backup.obf" becomes
  // "kvob020-back", which is the file read back below.
  dialogs.answerFile((dataDir / "kvob020-backup.obf").string());
  form->SaveFileAsItem->trigger();
  EXPECT_EQ(decodedFile(dataDir / "kvob020-back").Units[1].Name, "Copied");

  dialogs.answerFile(std::nullopt);  // cancelled: nothing is written
  form->SaveFileAsItem->trigger();
  // The cancelled dialog adds nothing, so the directory still holds exactly three entries:
  // kvob007.obf, kvob020.obf and kvob020-back.
  EXPECT_EQ(std::distance(fs::directory_iterator(dataDir.path()), fs::directory_iterator{}), 3);
}

TEST_F(LoadSave, DumpWritesTheThreeCsvFiles) {
  startWithFile(7, testsupport::orderOfBattle({{1, "Dumped"}}));
  form->loadPage->ExportBtn->click();
  // The three files take the nation number in two digits and end in unit, wpns and fmns.
  for (const char* name : {"kvobDUMP07unit.csv", "kvobDUMP07wpns.csv", "kvobDUMP07fmns.csv"})
    EXPECT_TRUE(fs::is_regular_file(dataDir / name)) << name;
  EXPECT_EQ(form->statusText(), "Text files written to " + dataDirText());
}

TEST_F(LoadSave, WithoutADataDirectoryFilesGoWhereTheyWereOpenedFrom) {
  // The file goes into the starting directory, and no data directory is set.
  writeObFile(7, testsupport::orderOfBattle({{1, "Here"}}), startDir.path());
  start();
  form->loadPage->OpenBtn->click();
  const QString here = QString::fromStdString(startDir.path().string());
  // Without a data directory the title shows "*NO INI FILE!*" where a nation's name would stand.
  EXPECT_EQ(form->windowTitle(), "Tavrix for KORVN : " + here + "/kvob07 - *NO INI FILE!*");
  form->loadPage->SaveBtn->click();
  EXPECT_EQ(form->statusText(), "Saved " + here + "/kvob07");
  form->loadPage->ExportBtn->click();
  EXPECT_EQ(form->statusText(), "Text files written to " + here);
  EXPECT_TRUE(fs::exists(startDir / "kvobDUMP07unit.csv"));
  // The dump must not fall back to the filesystem root.
  EXPECT_FALSE(fs::exists(fs::path("/") / "kvobDUMP07unit.csv"));
}

TEST_F(LoadSave, MovingTheDirectoryBrowserTakesTheNewDirectory) {
  testsupport::TempDir other;
  writeObFile(12, {}, other.path());
  useDataDirectory();
  start().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The browser reads the directories along the way once it is drawn, in the background.
  QTRY_VERIFY(qobject_cast<DirectoryTree*>(form->loadPage->DirectoryListBox1->model()));
  auto* directories = qobject_cast<DirectoryTree*>(form->loadPage->DirectoryListBox1->model());
  // The browser first settles on the data directory.
  QTRY_COMPARE(directories->filePath(form->loadPage->DirectoryListBox1->currentIndex()), dataDirText());
  // The parent is opened (its other directories read in the background), then another chosen.
  const QString otherText = QString::fromStdString(other.path().string());
  // Opening the parent reads its subdirectories in the background, so the test waits until the
  // other temporary directory has an index.
  directories->open(form->loadPage->DirectoryListBox1->currentIndex().parent());
  QTRY_VERIFY(directories->index(otherText).isValid());
  // Choosing a directory makes it the default directory and the process's working directory, and
  // it rebuilds the file list from it.
  form->loadPage->DirectoryListBox1->setCurrentIndex(directories->index(otherText));
  EXPECT_EQ(form->statusText(), "Searching in " + QString::fromStdString(other.path().string()));
  EXPECT_EQ(DefaultDir, other.path().string());
  EXPECT_EQ(fs::current_path(), other.path());
  EXPECT_EQ(form->loadPage->TibListBox->currentRow(), 12);
  EXPECT_EQ(form->loadPage->TibListBox->item(12)->text(), "kvob12 - Nation 12");
}

}  // namespace
}  // namespace frametest
