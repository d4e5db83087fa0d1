#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "FontColourDialog.h"
#include "QtDialogs.h"
#include "TempDir.h"
#include "WindowEvents.h"

namespace {
using namespace dialogs;
namespace fs = std::filesystem;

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

/// Whether `family` has a style the font dialog shows as bold.
bool hasBoldStyle(const QString& family) {
  const QStringList styles = QFontDatabase::styles(family);
  return std::any_of(styles.begin(), styles.end(),
                     [&](const QString& style) { return QFontDatabase::font(family, style, 12).bold(); });
}

/// A family of the machine the tests run on that has a bold style: the desktop's own if it has.
QString familyWithBold() {
  QStringList families = QFontDatabase::families();
  families.prepend(QFontInfo(QApplication::font()).family());
  const auto found = std::find_if(families.begin(), families.end(), hasBoldStyle);
  return found == families.end() ? QString() : *found;
}

/// Chooses the colour 0x123456 in the next colour dialog.
void answerColourDialogWith0x123456() {
  QTimer::singleShot(0, [] {
    auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(colours, nullptr);
    colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
    clickOk(colours);
  });
}

FontChoice boldSixteenPixels() {
  FontChoice f;
  f.family = familyWithBold().toStdString();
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
  ASSERT_FALSE(initial.family.empty()) << "no family with a bold style on this machine";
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
  const QString drawnWith = QFontInfo(qtFontOf(initial)).family();
  EXPECT_EQ(shown.family(), drawnWith);
  EXPECT_EQ(shown.bold(), hasBoldStyle(drawnWith)) << drawnWith.toStdString();  // bold where it can be
  expectSameFont(*chosen, initial);
}

TEST(QtDialogs, TheColourIsChosenWithTheFont) {
  QtDialogs qt;
  const FontChoice initial = boldSixteenPixels();
  answerFontDialog([](FontColourDialog* dlg) {
    answerColourDialogWith0x123456();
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

TEST(QtDialogs, EnterInTheFontDialogPressesOkOrTheButtonTheUserTabbedTo) {
  struct Case {
    const char* name;
    QString tabTo;  // the button the user moves to with Tab before Enter; none: Enter at once
    bool chosen;
    std::uint32_t colour;
  };
  const Case cases[] = {{"Enter on opening", "", true, 0xFFFF00},
                        {"Enter on Cancel", "Cancel", false, 0},
                        {"Enter on Colour...", "Colour...", true, 0x123456}};
  QtDialogs qt;
  const FontChoice initial = boldSixteenPixels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString focusedOnOpening;
    answerFontDialog([&c, &focusedOnOpening](FontColourDialog* dlg) {
      ASSERT_TRUE(testsupport::showActive(dlg));
      // The family list has the focus: its current line is the family the dialog opened on.
      if (auto* list = qobject_cast<QListView*>(dlg->focusWidget()))
        focusedOnOpening = list->currentIndex().data().toString();
      const auto focused = [dlg] { return qobject_cast<QPushButton*>(dlg->focusWidget()); };
      for (int tabs = 0; !c.tabTo.isEmpty() && !(focused() && focused()->text() == c.tabTo); ++tabs) {
        ASSERT_LT(tabs, 20) << "Tab never reaches " << c.tabTo.toStdString();
        testsupport::pressKeyInWindow(dlg, Qt::Key_Tab);
      }
      if (c.tabTo == "Colour...") {
        answerColourDialogWith0x123456();
      }
      testsupport::pressKeyInWindow(dlg, Qt::Key_Return);
      if (dlg->isVisible()) clickOk(dlg);  // the colour button leaves the dialog open
    });
    const auto chosen = qt.chooseFontWithColour(initial);
    EXPECT_EQ(focusedOnOpening.toStdString(), QFontInfo(qtFontOf(initial)).family().toStdString());
    ASSERT_EQ(chosen.has_value(), c.chosen);
    if (chosen) {
      EXPECT_EQ(chosen->colour, c.colour);
      expectSameFont(*chosen, initial);
    }
  }
}

/// The file dialog on screen, its detail view, and the rows of the files the tests look at
/// (kept valid while the listing changes around them).
struct FileDialogOnScreen {
  QFileDialog* dlg = nullptr;
  QTreeView* view = nullptr;
  std::vector<QPersistentModelIndex> rows;

  /// Waits until the dialog lists `names` with their sizes and types.
  static FileDialogOnScreen find(const std::vector<QString>& names) {
    FileDialogOnScreen on;
    on.dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!on.dlg) return on;
    on.view = on.dlg->findChild<QTreeView*>("treeView");
    const auto* model = qobject_cast<const QFileSystemModel*>(on.view->model());
    const bool listed = QTest::qWaitFor([&] {
      on.rows.clear();
      for (const QString& name : names) {
        const QModelIndex row = model->index(on.dlg->directory().filePath(name));
        if (!row.isValid() || model->data(row.siblingAtColumn(2)).toString().isEmpty()) return false;
        on.rows.push_back(row);
      }
      return true;
    });
    if (!listed) on.rows.clear();
    return on;
  }

  /// The texts of the rows that lie outside the view, or that their columns cut, the columns
  /// from `firstWhole` on.
  QStringList cutTexts(int firstWhole = 0) const {
    QStringList cut;
    const QHeaderView* header = view->header();
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view) + margins;
    for (const QModelIndex row : rows) {
      for (int column = 0; column < header->count(); ++column) {
        const QString text = row.siblingAtColumn(column).data().toString();
        const int room = header->sectionSize(column) - margins - (column == 0 ? icon : 0);
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        const bool whole = column < firstWhole || view->fontMetrics().horizontalAdvance(text) <= room;
        if (!whole || right > view->viewport()->width())
          cut << QStringLiteral("%1 (column %2)").arg(text).arg(column);
      }
    }
    return cut;
  }
};

TEST(QtDialogs, TheFileDialogShowsEveryColumnWholeAlsoAfterTheUserNarrowedThem) {
  testsupport::TempDir dir;
  const std::vector<std::pair<QString, std::size_t>> files = {
      {"kvob005.obf", 191080}, {"roster.csv", 300}, {"view.jpg", 4000}};
  for (const auto& [name, size] : files)
    std::ofstream(dir / name.toStdString(), std::ios::binary) << std::string(size, 'x');
  std::vector<QString> names;
  for (const auto& file : files) names.push_back(file.first);
  FileDialogOptions options;
  options.title = "Select file to SAVE AS";
  options.directory = dir.path().string();
  options.filters = {{"All Files", {"*"}}};
  QtDialogs qt;

  // Opened twice: first with the columns the dialog starts with, then with those it kept from
  // the user, who narrowed each of them with the mouse.
  for (const char* opening : {"first", "after the user narrowed the columns"}) {
    SCOPED_TRACE(opening);
    QTimer::singleShot(0, [&names] {
      const FileDialogOnScreen on = FileDialogOnScreen::find(names);
      ASSERT_NE(on.dlg, nullptr);
      ASSERT_EQ(on.rows.size(), names.size());
      on.dlg->setViewMode(QFileDialog::Detail);
      EXPECT_TRUE(QTest::qWaitFor([&] { return on.cutTexts().isEmpty(); }, 2000))
          << on.cutTexts().join(" | ").toStdString();
      // The user drags the right edge of each column to the left.
      QHeaderView* header = on.view->header();
      for (int column = 0; column < header->count() - 1; ++column) {
        const int before = header->sectionSize(column);
        const QPoint edge(header->sectionViewportPosition(column) + before - 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(header->viewport(), edge - QPoint(before / 2, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge - QPoint(before / 2, 0));
        EXPECT_LT(header->sectionSize(column), before) << "column " << column;
      }
      QTest::keyClick(on.view, Qt::Key_Escape);
    });
    EXPECT_FALSE(qt.saveFile(options));
  }
}

TEST(QtDialogs, AFileNameTooLongForTheScreenGivesUpRoomAndTheOtherColumnsStayWhole) {
  testsupport::TempDir dir;
  const QString longName = QStringLiteral("kvob%1.obf").arg(QString(200, QLatin1Char('x')));
  std::ofstream(dir / longName.toStdString(), std::ios::binary) << std::string(191080, 'x');
  QtDialogs qt;
  QTimer::singleShot(0, [&longName] {
    const FileDialogOnScreen on = FileDialogOnScreen::find({longName});
    ASSERT_NE(on.dlg, nullptr);
    ASSERT_EQ(on.rows.size(), 1u);
    on.dlg->setViewMode(QFileDialog::Detail);
    // The name keeps a good part of the room; the other columns are whole and in view.
    const auto namesKeepRoom = [&] {
      return on.view->header()->sectionSize(0) >= on.view->fontMetrics().averageCharWidth() * 20;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return namesKeepRoom() && on.cutTexts(1).isEmpty(); }, 2000))
        << on.view->header()->sectionSize(0) << "; " << on.cutTexts(1).join(" | ").toStdString();
    // Widened to the screen's width, it is moved so that the whole of it stays on the screen.
    const QRect screen = on.dlg->screen()->availableGeometry();
    EXPECT_GT(on.dlg->frameGeometry().width(), screen.width() * 3 / 4);
    EXPECT_TRUE(screen.contains(on.dlg->frameGeometry()))
        << on.dlg->frameGeometry().left() << ".." << on.dlg->frameGeometry().right();
    QTest::keyClick(on.view, Qt::Key_Escape);
  });
  FileDialogOptions options;
  options.title = "Load text File";
  options.directory = dir.path().string();
  EXPECT_FALSE(qt.openFile(options));
}

/// Writes a file of `size` bytes; binary content, so that its type comes from its name only.
void writeFileOfSize(const fs::path& path, std::size_t size) {
  std::ofstream(path, std::ios::binary) << std::string(size, '\0');
}

// The columns are fitted again whenever the listing changes, so that the names, sizes and types
// it brings are shown whole too: another filter chosen, another folder entered, a file written
// while the dialog is open. Each change brings a file with a longer name and type.
TEST(QtDialogs, TheFileDialogRefitsItsColumnsWhenTheListingChanges) {
  const QString newName = QStringLiteral("campaign notes of the long winter.txt");
  const struct {
    const char* what;
    int filter;  // the filter the dialog opens with: 0 order-of-battle files, 1 all files
    bool newFileThereAtStart;  // else it is only in the folder "notes" or written later
    std::function<void(QFileDialog*, const fs::path& dir)> change;
  } cases[] = {
      {"All Files chosen", 0, true,
       [](QFileDialog* dlg, const fs::path&) {
         auto* types = dlg->findChild<QComboBox*>("fileTypeCombo");
         ASSERT_NE(types, nullptr);
         types->setFocus();
         QTest::keyClick(types, Qt::Key_Down);
         ASSERT_EQ(types->currentIndex(), 1);
       }},
      {"a folder entered", 1, false,
       [](QFileDialog* dlg, const fs::path&) {
         auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
         ASSERT_NE(name, nullptr);
         name->setFocus();
         QTest::keyClicks(name, "notes");
         QTest::keyClick(name, Qt::Key_Return);
       }},
      {"a file written meanwhile", 1, false,
       [&newName](QFileDialog*, const fs::path& dir) {
         std::ofstream(dir / newName.toStdString()) << "plain text\n";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    writeFileOfSize(dir / "kvob005.obf", 191080);
    fs::create_directory(dir / "notes");
    std::ofstream(dir / "notes" / newName.toStdString()) << "plain text\n";
    if (c.newFileThereAtStart) std::ofstream(dir / newName.toStdString()) << "plain text\n";

    QTimer::singleShot(0, [&] {
      const FileDialogOnScreen before = FileDialogOnScreen::find({"kvob005.obf"});
      ASSERT_NE(before.dlg, nullptr);
      ASSERT_EQ(before.rows.size(), 1u);
      before.dlg->setViewMode(QFileDialog::Detail);
      ASSERT_TRUE(QTest::qWaitFor([&] { return before.cutTexts().isEmpty(); }));
      const QString typeBefore = before.rows[0].sibling(before.rows[0].row(), 2).data().toString();

      c.change(before.dlg, dir.path());
      const FileDialogOnScreen after = FileDialogOnScreen::find({newName});
      ASSERT_EQ(after.rows.size(), 1u) << "not listed: " << newName.toStdString();
      const QString typeAfter = after.rows[0].sibling(after.rows[0].row(), 2).data().toString();
      ASSERT_GT(after.view->fontMetrics().horizontalAdvance(typeAfter),
                after.view->fontMetrics().horizontalAdvance(typeBefore))
          << typeAfter.toStdString() << " / " << typeBefore.toStdString();
      EXPECT_TRUE(QTest::qWaitFor([&] { return after.cutTexts().isEmpty(); }))
          << after.cutTexts().join(" | ").toStdString();
      QTest::keyClick(after.view, Qt::Key_Escape);
    });
    FileDialogOptions options;
    options.title = "Select file to SAVE AS";
    options.directory = dir.path().string();
    options.filters = {{"OB files", {"*.obf"}}, {"All Files", {"*"}}};
    options.filterIndex = c.filter;
    EXPECT_FALSE(QtDialogs().saveFile(options));
  }
}

}  // namespace
