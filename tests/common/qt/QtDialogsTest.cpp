#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "QtDialogs.h"

namespace {
using namespace dialogs;

struct Seen {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
};

// Answers the next modal message box by pressing `press`, recording what it showed.
void answerNextBox(Seen& seen, QMessageBox::StandardButton press) {
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->windowTitle(), box->text(), box->standardButtons()};
    box->button(press)->click();
  });
}

TEST(QtDialogs, MessageBoxesShowTheirCaptionTextAndButtons) {
  QtDialogs qt;
  Seen seen;
  answerNextBox(seen, QMessageBox::No);
  EXPECT_EQ(qt.messageBox("Do you really want to quit?", "Program Exit", Buttons::YesNo, Icon::Question),
            Button::No);
  EXPECT_EQ(seen.title, "Program Exit");
  EXPECT_EQ(seen.text, "Do you really want to quit?");
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);

  answerNextBox(seen, QMessageBox::Ok);
  EXPECT_EQ(qt.messageDlg("Unable to open csv output file x", DlgType::Warning, Buttons::Ok), Button::Ok);
  EXPECT_EQ(seen.title, "Warning");

  QApplication::setApplicationDisplayName("Tavrix - KORVN V5");
  answerNextBox(seen, QMessageBox::Ok);
  qt.errorBox("'-' is not a valid integer value");
  EXPECT_EQ(seen.title, "Tavrix - KORVN V5");
}

TEST(QtDialogs, FiltersAreWrittenAsQtWantsThem) {
  EXPECT_EQ(qtFilterString({{"OB files", {"*.obf"}}, {"All files", {"*.*", "*"}}}),
            "OB files (*.obf);;All files (*.* *)");
}

TEST(QtDialogs, RunDialogShowsTheDialogItself) {
  QtDialogs qt;
  EXPECT_EQ(qt.runDialog("Pick", [] { return 42; }), 42);
}

}  // namespace
