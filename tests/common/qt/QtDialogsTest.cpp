#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <fstream>

#include "FontColourDialog.h"
#include "QtDialogs.h"
#include "TempDir.h"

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

TEST(QtDialogs, EnterAnswersTheDefaultButtonOfAMessageBox) {
  const struct {
    Buttons buttons;
    Button defaultButton, enterAnswers;
  } cases[] = {
      {Buttons::YesNo, Button::None, Button::Yes},
      {Buttons::YesNo, Button::No, Button::No},
      {Buttons::OkCancel, Button::Cancel, Button::Cancel},
      {Buttons::YesNoCancel, Button::No, Button::No},
  };
  QtDialogs qt;
  for (const auto& c : cases) {
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(qt.messageBox("Discard?", "Open File", c.buttons, Icon::Question, c.defaultButton),
              c.enterAnswers)
        << static_cast<int>(c.defaultButton);
  }
}

TEST(QtDialogs, FiltersAreWrittenAsQtWantsThem) {
  EXPECT_EQ(qtFilterString({{"OB files", {"*.obf"}}, {"All files", {"*.*", "*"}}}),
            "OB files (*.obf);;All files (*.* *)");
}

TEST(QtDialogs, RunDialogShowsTheDialogItself) {
  QtDialogs qt;
  EXPECT_EQ(qt.runDialog("Pick", [] { return 42; }), 42);
}

/// Runs `answer` on the font dialog once it is on screen.
void answerFontDialog(const std::function<void(FontColourDialog*)>& answer) {
  QTimer::singleShot(0, [answer] {
    auto* dlg = qobject_cast<FontColourDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    answer(dlg);
  });
}

void clickOk(QDialog* dlg) {
  QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

FontChoice boldSixteenPixels() {
  FontChoice f;
  f.family = "DejaVu Sans";
  f.pixelSize = 16;
  f.bold = true;
  f.colour = 0xFFFF00;
  return f;
}

void expectSameFont(const FontChoice& a, const FontChoice& b) {
  EXPECT_EQ(a.family, b.family);
  EXPECT_EQ(a.pixelSize, b.pixelSize);
  if (a.pixelSize == 0) {
    EXPECT_EQ(a.pointSize, b.pointSize);
  }
  EXPECT_EQ(a.bold, b.bold);
  EXPECT_EQ(a.italic, b.italic);
  EXPECT_EQ(a.underline, b.underline);
  EXPECT_EQ(a.strikeOut, b.strikeOut);
}

TEST(QtDialogs, TheFontDialogOpensOnAPixelSizedFontAndOkWithoutAChangeKeepsIt) {
  QtDialogs qt;
  const FontChoice initial = boldSixteenPixels();
  QFont shown;
  answerFontDialog([&shown](FontColourDialog* dlg) {
    shown = dlg->fontPicker()->currentFont();
    clickOk(dlg);
  });
  const auto chosen = qt.chooseFontWithColour(initial);
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(shown.bold());
  EXPECT_EQ(shown.pointSize(), QFontInfo(qtFontOf(initial)).pointSize());  // the pixels as points
  expectSameFont(*chosen, initial);
  EXPECT_EQ(chosen->colour, 0xFFFF00u);
  EXPECT_EQ(qtFontOf(*chosen), qtFontOf(initial));
}

TEST(QtDialogs, TheFontDialogShowsTheStyleOfAFamilyTheSystemReplaces) {
  QtDialogs qt;
  FontChoice initial = boldSixteenPixels();
  initial.family = "Microsoft Sans Serif";  // not installed here: drawn with another family
  QFont shown;
  answerFontDialog([&shown](FontColourDialog* dlg) {
    shown = dlg->fontPicker()->currentFont();
    QTest::keyClick(dlg->fontPicker()->findChild<QLineEdit*>(), Qt::Key_Return);  // Enter is OK
  });
  const auto chosen = qt.chooseFontWithColour(initial);
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(shown.bold());
  EXPECT_EQ(shown.family(), QFontInfo(qtFontOf(initial)).family());
  expectSameFont(*chosen, initial);
}

TEST(QtDialogs, TheColourIsChosenWithTheFont) {
  QtDialogs qt;
  const FontChoice initial = boldSixteenPixels();
  answerFontDialog([](FontColourDialog* dlg) {
    QTimer::singleShot(0, [] {
      auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(colours, nullptr);
      colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
      clickOk(colours);
    });
    QTest::mouseClick(dlg->colourButton(), Qt::LeftButton);
    clickOk(dlg);
  });
  const auto chosen = qt.chooseFontWithColour(initial);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->colour, 0x123456u);
  expectSameFont(*chosen, initial);

  // A size typed in the dialog is a size in points; Cancel answers nothing.
  answerFontDialog([](FontColourDialog* dlg) {
    const QString points = QString::number(dlg->fontPicker()->currentFont().pointSize());
    for (QLineEdit* e : dlg->fontPicker()->findChildren<QLineEdit*>()) {
      if (e->text() != points) continue;
      e->selectAll();
      QTest::keyClicks(e, "20");
    }
    clickOk(dlg);
  });
  const auto resized = qt.chooseFontWithColour(initial);
  ASSERT_TRUE(resized);
  EXPECT_EQ(resized->pixelSize, 0);
  EXPECT_EQ(resized->pointSize, 20);
  EXPECT_TRUE(resized->bold);
  EXPECT_EQ(resized->colour, 0xFFFF00u);
  answerFontDialog([](FontColourDialog* dlg) { dlg->reject(); });
  EXPECT_FALSE(qt.chooseFontWithColour(initial));
}

TEST(QtDialogs, TheFileDialogOpensWithNoDetailColumnCut) {
  testsupport::TempDir dir;
  {
    std::ofstream big(dir / "kvob005.obf", std::ios::binary);
    big << std::string(191080, 'x');
  }
  QtDialogs qt;
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* view = dlg->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    dlg->setViewMode(QFileDialog::Detail);
    const auto* model = qobject_cast<const QFileSystemModel*>(view->model());
    ASSERT_NE(model, nullptr);
    QModelIndex file;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      file = model->index(dlg->directory().filePath("kvob005.obf"));
      return file.isValid() && !model->data(file.siblingAtColumn(1)).toString().isEmpty();
    }));
    QHeaderView* header = view->header();
    // every column in view, once the dialog has grown to them
    EXPECT_TRUE(QTest::qWaitFor([&] { return header->length() <= view->viewport()->width(); }, 1000))
        << header->length() << " > " << view->viewport()->width();
    for (int column : {1, 3}) {
      const QString text = model->data(file.siblingAtColumn(column)).toString();
      const int cellMargins =
          2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
      EXPECT_GE(header->sectionSize(column), view->fontMetrics().horizontalAdvance(text) + cellMargins)
          << text.toStdString();
    }
    dlg->reject();
  });
  FileDialogOptions options;
  options.title = "Select file to SAVE AS";
  options.directory = dir.path().string();
  options.filters = {{"kvob Files", {"kvob*"}}, {"All Files", {"*"}}};
  EXPECT_FALSE(qt.saveFile(options));
}

}  // namespace
