// The edit whose maximum length limits typing only, and the up-down that steps within its
// range without cutting what the edit shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "PageControls.h"

using pages::LimitedEdit;
using pages::UpDown;

TEST(LimitedEdit, ProgramTextIsShownWholeAndTypingStopsAtTheLimit) {
  LimitedEdit edit(2);
  edit.setText("255");
  EXPECT_EQ(edit.text(), "255");
  edit.end(false);
  QTest::keyClicks(&edit, "7");
  EXPECT_EQ(edit.text(), "255");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "25");
  QTest::keyClicks(&edit, "7");
  EXPECT_EQ(edit.text(), "25");
  edit.selectAll();
  QTest::keyClicks(&edit, "1234");
  EXPECT_EQ(edit.text(), "12");
  edit.setCursorPosition(1);
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, "98");
  EXPECT_EQ(edit.text(), "19");  // typed in the middle, cut at the limit
}

TEST(LimitedEdit, PasteKeepsWhatFits) {
  LimitedEdit edit(3);
  edit.setText("1");
  edit.end(false);
  QApplication::clipboard()->setText("98765");
  QTest::keySequence(&edit, QKeySequence::Paste);
  EXPECT_EQ(edit.text(), "198");
  EXPECT_EQ(edit.cursorPosition(), 3);
  edit.setText("98765");  // the program's own text stays whole
  EXPECT_EQ(edit.text(), "98765");
}

TEST(LimitedEdit, NoLimitTakesAnyLength) {
  LimitedEdit edit(0);
  QTest::keyClicks(&edit, "123456789012");
  EXPECT_EQ(edit.text(), "123456789012");
}

TEST(UpDown, StepsKeepTheRangeAndLeaveTheTextAlone) {
  LimitedEdit edit(5);
  UpDown arrows(&edit, 0, 5000);
  edit.setText("6000");
  EXPECT_EQ(edit.text(), "6000");  // nothing clamps until a step
  EXPECT_EQ(arrows.Position(), 6000);
  arrows.step(+1);
  EXPECT_EQ(edit.text(), "5000");
  arrows.step(+1);
  EXPECT_EQ(edit.text(), "5000");
  edit.setText("-");
  arrows.step(-1);  // no number: steps from the last position
  EXPECT_EQ(edit.text(), "4999");
  edit.setText("abc");  // cleaned like a commit: no digits read as 0
  arrows.step(+1);
  EXPECT_EQ(edit.text(), "1");
  arrows.setPosition(-3);
  EXPECT_EQ(edit.text(), "0");
  arrows.setEnabled(false);
  arrows.step(+1);
  EXPECT_EQ(edit.text(), "0");
}
