// The converter's window: its controls as the user meets them, and runs started with the mouse
// and the keyboard in a directory of older-layout files.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <memory>

#include "SampleData.h"
#include "TempDir.h"
#include "UnitConvert.h"

namespace {
namespace fs = std::filesystem;
using testsupport::CurrentDir;
using testsupport::TempDir;

// Members are built in order: the temporary directory, then the switch of the current directory
// into it, then the window. Every run the window starts therefore reads and writes under the
// temporary directory. Teardown goes in reverse, so the window is gone before the directory is
// restored and removed.
class UnitConvertTest : public testing::Test {
 protected:
  void SetUp() override {
    form_->show();
    // Each test waits until the window is exposed, so that its mouse and key clicks reach a shown
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  QStringList logLines() const { return form_->Memo1->toPlainText().split('\n'); }

  TempDir dir_;
  CurrentDir cd_{dir_.path()};
  std::unique_ptr<TForm1> form_ = std::make_unique<TForm1>();
};

TEST_F(UnitConvertTest, ShowsItsButtonsAndAnEmptyReadOnlyLog) {
  EXPECT_EQ(form_->windowTitle(), "KV Big OOB Converter v13/Nov/2003");
  EXPECT_EQ(form_->ButtonConvertWW2->text(), "Convert WW2 OOB set");
  EXPECT_EQ(form_->ButtonConvertModern->text(), "Convert Modern OOB set");
  EXPECT_EQ(form_->ButtonQuit->text(), "Quit");
  EXPECT_TRUE(form_->ButtonConvertWW2->isDefault());
  EXPECT_FALSE(form_->ButtonConvertModern->isDefault());
  EXPECT_TRUE(form_->Memo1->isReadOnly());
  EXPECT_EQ(form_->Memo1->toPlainText(), "");
  EXPECT_EQ(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form_->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize()) << "the border is fixed";
}

TEST_F(UnitConvertTest, Ww2ButtonConvertsTheSetAndShowsTheWholeLog) {
  sample::writeOldLayoutFiles(dir_.path());
  QTest::mouseClick(form_->ButtonConvertWW2, Qt::LeftButton);
  const QStringList lines = logLines();
  // The log has 92 lines: a two-line heading, a pair of lines for each of the 44 files Kvob000 to
  // Kvob043, and two closing lines.
  ASSERT_EQ(lines.size(), 2 + 44 * 2 + 2);
  EXPECT_EQ(lines[0], "Converting WW2 OOB set");
  EXPECT_EQ(lines[2], "Converting WW2 OOB set Kvob000.obf");
  EXPECT_EQ(lines[3], "Kvob000.obf written OK");
  EXPECT_EQ(lines.back(), "  -- Run complete --");
  EXPECT_TRUE(fs::exists(dir_ / "out" / "Kvob043.obf"));

  // A second click runs the set again; its log replaces the first.
  QTest::mouseClick(form_->ButtonConvertWW2, Qt::LeftButton);
  // Equal lines after the second click show the log is cleared before a run rather than appended
  // to.
  EXPECT_EQ(logLines(), lines);
}

TEST_F(UnitConvertTest, ModernButtonLogsEveryMissingFile) {
  QTest::mouseClick(form_->ButtonConvertModern, Qt::LeftButton);
  const QStringList lines = logLines();
  // With no input files in the directory, each of the 99 files gives a heading line and a load
  // error line. Four closing lines follow, and the third from last holds the error count.
  ASSERT_EQ(lines.size(), 2 + 99 * 2 + 4);
  EXPECT_EQ(lines[2], "Converting Modern OOB set OBAT001.obf");
  EXPECT_EQ(lines[3], "ERROR attempting to load OBAT001.obf");
  EXPECT_EQ(lines[lines.size() - 3], "99  Errors found");
  // The end of the log is in view.
  QCoreApplication::processEvents();
  // Queued events run first, so the scroll bar has moved before its value is read.
  EXPECT_EQ(form_->Memo1->verticalScrollBar()->value(), form_->Memo1->verticalScrollBar()->maximum());
}

TEST_F(UnitConvertTest, EnterRunsTheWw2SetAndEscapeDoesNotClose) {
  QTest::keyClick(form_.get(), Qt::Key_Escape);
  EXPECT_TRUE(form_->isVisible());
  form_->Memo1->setFocus();
  // Return is pressed while the log, not a button, has focus, and the WW2 set still runs, matching
  // the default button checked in the first test.
  QTest::keyClick(form_->Memo1, Qt::Key_Return);
  EXPECT_EQ(logLines().value(0), "Converting WW2 OOB set");
}

TEST_F(UnitConvertTest, QuitClosesTheWindow) {
  QTest::mouseClick(form_->ButtonQuit, Qt::LeftButton);
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(UnitConvertTest, ShowingTheWindowAgainClearsTheLog) {
  QTest::mouseClick(form_->ButtonConvertModern, Qt::LeftButton);
  ASSERT_FALSE(form_->Memo1->toPlainText().isEmpty());
  form_->hide();
  form_->show();
  EXPECT_EQ(form_->Memo1->toPlainText(), "");
}

}  // namespace
