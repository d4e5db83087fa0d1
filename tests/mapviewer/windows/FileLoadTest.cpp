// The map chooser: its list, the Load button, the status text and the directory it lists.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "TempDir.h"
#include "UnitLoadMap.h"

namespace {
namespace fs = std::filesystem;
using testsupport::writeAll;

// Collects every row's text in list order, so a test can compare the whole listing at once.
QStringList lines(const TFormFileLoad& d) {
  QStringList out;
  for (int i = 0; i < d.ListBox1->count(); ++i) out << d.ListBox1->item(i)->text();
  return out;
}

// Reads the first QLabel inside the status bar, which these tests expect to hold the status text.
QString status(const TFormFileLoad& d) { return d.StatusBar1->findChild<QLabel*>()->text(); }

class FileLoadTest : public ::testing::Test {
 protected:
  // Kvmap05 gets a description whose bytes are not UTF-8, Kvmap123 gets none, and the listing test
  // expects Kvmap5.dat to be left out.
  void SetUp() override {
    writeAll(dir / "Kvmap05.dat", "x");
    writeAll(dir / "Kvmap05.cmt", "Five by five \xE9t\xE9");
    writeAll(dir / "Kvmap123.dat", "x");
    writeAll(dir / "Kvmap5.dat", "x");
    chooser.SetDirectory(dir.path());
  }
  testsupport::TempDir dir;
  TFormFileLoad chooser;
};

// RefreshList highlights row 0 but picks nothing: SelectedMapName stays empty and Load stays
// disabled until a line is clicked.
TEST_F(FileLoadTest, ListsTheNumberedFilesWithTheirDescriptions) {
  EXPECT_EQ(chooser.windowTitle(), "Load KV Varn Map");
  chooser.RefreshList();
  EXPECT_EQ(lines(chooser), QStringList({QString::fromUtf8("Kvmap05.dat  --  Five by five \u00e9t\u00e9"),
                                         "Kvmap123.dat  --  No .cmt file!"}));
  EXPECT_EQ(chooser.LabelFileCount->text(), "Files : 2");
  EXPECT_EQ(chooser.ListBox1->currentRow(), 0);
  EXPECT_EQ(chooser.SelectedMapName, "");
  EXPECT_FALSE(chooser.BitBtn1->isEnabled());
  EXPECT_EQ(chooser.BitBtn1->text(), "Load");
}

// A click fills the name, the status text and the full path from the chosen row; a later
// RefreshList clears the name but leaves Load enabled.
TEST_F(FileLoadTest, ClickingALinePicksItAndEnablesLoadForGood) {
  chooser.RefreshList();
  chooser.ListBox1->setCurrentRow(1);
  chooser.ListBox1Click();
  EXPECT_EQ(chooser.SelectedMapName, "Kvmap123.dat");
  EXPECT_EQ(status(chooser), "Selected - Kvmap123.dat");
  EXPECT_EQ(chooser.GetFileName(), dir / "Kvmap123.dat");
  EXPECT_TRUE(chooser.BitBtn1->isEnabled());

  chooser.RefreshList();  // a later showing forgets the choice but keeps Load enabled
  EXPECT_EQ(chooser.SelectedMapName, "");
  EXPECT_TRUE(chooser.BitBtn1->isEnabled());
}

// With no click in this showing, Load falls back on the highlighted row 0, so GetFileName gives
// Kvmap05.dat.
TEST_F(FileLoadTest, LoadWithoutAClickLoadsTheHighlightedLine) {
  chooser.RefreshList();
  chooser.BitBtn1->setEnabled(true);  // enabled by a click in an earlier showing
  chooser.BitBtn1Click();
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(chooser.GetFileName(), dir / "Kvmap05.dat");
}

// Real key and mouse events must reach the same handling as ListBox1Click: Down moves to row 1 and
// updates the status, and a double-click on row 0 accepts and hides the dialog.
TEST_F(FileLoadTest, RealClicksAndKeysPickLines) {
  chooser.show();  // showing lists the directory
  ASSERT_EQ(chooser.ListBox1->count(), 2);
  QTest::keyClick(chooser.ListBox1, Qt::Key_Down);
  EXPECT_EQ(status(chooser), "Selected - Kvmap123.dat");
  const QRect first = chooser.ListBox1->visualItemRect(chooser.ListBox1->item(0));
  QTest::mouseClick(chooser.ListBox1->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(chooser.SelectedMapName, "Kvmap05.dat");
  QTest::mouseDClick(chooser.ListBox1->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_FALSE(chooser.isVisible());
  EXPECT_EQ(chooser.GetFileName(), dir / "Kvmap05.dat");
}

// Both the Cancel button and Escape must end with Rejected; the dialog is shown again between the
// two.
TEST_F(FileLoadTest, CancelClosesWithTheCancelResult) {
  chooser.show();
  chooser.BitBtn2->click();
  EXPECT_EQ(chooser.result(), QDialog::Rejected);
  chooser.show();
  QTest::keyClick(&chooser, Qt::Key_Escape);
  EXPECT_EQ(chooser.result(), QDialog::Rejected);
}

// An empty directory and one that does not exist both give an empty list and a count of 0.
TEST_F(FileLoadTest, EmptyOrMissingDirectoryListsNothing) {
  testsupport::TempDir empty;
  for (const fs::path& d : {empty.path(), empty / "Scen"}) {
    chooser.SetDirectory(d);
    chooser.RefreshList();
    EXPECT_EQ(chooser.ListBox1->count(), 0);
    EXPECT_EQ(chooser.LabelFileCount->text(), "Files : 0");
  }
}

// CurrentDir moves the process into another directory for the test; showing the chooser must list
// its own directory, still finding the two map files, and leave the current path unchanged.
TEST_F(FileLoadTest, TheCurrentDirectoryStaysAsItWas) {
  testsupport::TempDir elsewhere;
  testsupport::CurrentDir cwd(elsewhere.path());
  const fs::path before = fs::current_path();
  chooser.show();
  chooser.reject();
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(chooser.ListBox1->count(), 2);
}

}  // namespace
