// The calculator window: start-up, its buttons and their visibility, the dialogs it asks, the
// status texts, the grids it shows and the files it writes.
#include <gmock/gmock.h>

#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "ObLayout.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Unitmain.h"
#include "WindowEvents.h"

namespace {
using ::testing::ElementsAre;
using dialogs::Button;
using testsupport::readAll;
using testsupport::readBytes;
using testsupport::ScriptedDialogs;
using testsupport::writeAll;
using testsupport::writeBytes;

/// An order-of-battle file with one tank (stored cost 500) and one weapon.
std::vector<std::uint8_t> tankFile() {
  // Zero-filled to the size of the big layout; only the fields written below differ from zero.
  std::vector<std::uint8_t> bytes(ob::kBigLayout.fileSize(), 0);
  ob::ImageWriter w(bytes, ob::kBigLayout);
  // The file comment starts at offset 0 and takes kCommentSize bytes.
  w.text(0, ob::kCommentSize, "Test nation");
  w.name(ob::weapon::Name, 1, "75mm Gun");
  w.u8(ob::weapon::WeaponClass, 1, 6);
  w.u8(ob::weapon::Kill, 1, 4);
  w.u8(ob::weapon::Range, 1, 40);
  w.name(ob::unit::Name, 1, "Tank");
  w.u8(ob::unit::ClassId, 1, 13);
  w.u8(ob::unit::Size, 1, 2);
  w.u8(ob::unit::Crew, 1, 4);
  w.u8(ob::unit::Speed, 1, 30);
  // Stored cost 500, which the window later shows as the old points and which tests compare
  // against the recalculated cost.
  w.u16(ob::unit::Cost, 1, 500);
  return bytes;
}

// Reads unit 1's stored cost straight from the file bytes, without going through the calculator.
int storedCost(const std::filesystem::path& p) {
  const auto bytes = readBytes(p);
  return ob::ImageReader(bytes, ob::kBigLayout).u16(ob::unit::Cost, 1);
}

// Each test gets kvob005.obf with the one tank in a temporary directory. The window is given
// dir/VRK as its program path, which makes dir its ProgramDir.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    writeBytes(dir / "kvob005.obf", tankFile());
    form = std::make_unique<TFormMain>(QString::fromStdString((dir / "VRK").string()));
  }
  QString costCell(int row, int col) {
    // Grid rows are zero-based while unit numbers start at 1, so unit 1 is model row 0.
    return form->StringGridCosts->model()->index(row - 1, col).data().toString();
  }
  // Scripts the file answer and calls the click handler directly, without showing the window.
  void load(const std::string& name) {
    dialogs.answerFile((dir / name).string());
    form->BitBtnLoadOBClick();
  }
  std::string status() { return form->StatusBar1->text().toStdString(); }
  /// A path as the status bar names it: lower-cased.
  std::string shown(const std::filesystem::path& p) {
    // Lower-cases the whole path, as the status bar shows it.
    return QString::fromStdString(p.string()).toLower().toStdString();
  }

  testsupport::TempDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TFormMain> form;
};

TEST_F(WindowTest, StartState) {
  // The title and the 930-pixel width are fixed values that the window sets at start-up.
  EXPECT_EQ(form->windowTitle(), "KV Calculator (V 16 Feb 2004 - 999 Units + New Classes)");
  EXPECT_EQ(form->width(), 930);
  EXPECT_EQ(form->EditOBFileName->text(), "No OB Loaded");
  EXPECT_TRUE(form->EditOBInfo->text().isEmpty());
  EXPECT_TRUE(form->BitBtnLoadOB->isVisibleTo(form.get()));
  EXPECT_TRUE(form->BitBtnExit->isVisibleTo(form.get()));
  // Every button that needs a loaded file starts hidden.
  for (QPushButton* b : {form->BitBtnReCalc, form->BitBtnWriteOOB, form->BitBtnBatchCalc,
                         form->BitBtnLoadScales, form->BitBtnsavescales})
    EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
  // Batch Calc is disabled as well as hidden.
  EXPECT_FALSE(form->BitBtnBatchCalc->isEnabled());
  EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheetCost);
  EXPECT_EQ(form->PageControl1->tabText(0), "Calculated Cost");
  EXPECT_EQ(form->PageControl1->tabText(1), "Weapons Values");
  EXPECT_EQ(form->PageControl1->tabText(2), "Scalings");
  // ProgramDir is the directory of the program path that the constructor was given.
  EXPECT_EQ(form->Calc().ProgramDir, dir.path().string());
  EXPECT_FALSE(form->Calc().DebugText);
}

TEST_F(WindowTest, LoadShowsTheFileAndItsCosts) {
  load("kvob005.obf");
  const auto& asked = dialogs.asked().front();
  EXPECT_EQ(asked.file.title, "Select an OB File:");
  EXPECT_EQ(asked.file.directory, dir.path().string());
  EXPECT_EQ(asked.file.defaultExtension, "obf");
  ASSERT_EQ(asked.file.filters.size(), 2u);
  EXPECT_EQ(asked.file.filters[0].description, "KVM OB Files");
  // The first filter lists the obat pattern first; the second filter lists kvob.
  EXPECT_EQ(asked.file.filters[0].patterns.front(), "obat*.obf");
  EXPECT_EQ(asked.file.filters[1].patterns.front(), "kvob*.obf");
  EXPECT_EQ(status(), "WW2 OOB kvob005.obf loaded");
  EXPECT_EQ(form->EditOBFileName->text(), "WW2 OOB kvob005.obf");
  EXPECT_EQ(form->EditOBInfo->text(), "Test nation");
  for (QPushButton* b : {form->BitBtnReCalc, form->BitBtnWriteOOB, form->BitBtnBatchCalc,
                         form->BitBtnLoadScales, form->BitBtnsavescales})
    EXPECT_FALSE(b->isHidden()) << b->text().toStdString();
  EXPECT_TRUE(form->BitBtnBatchCalc->isEnabled());
  // One grid row for each of the 999 units, whether used or not.
  EXPECT_EQ(form->StringGridCosts->model()->rowCount(), 999);
  // Column 7 holds the freshly scaled cost and column 8 the cost stored in the file, which is why
  // costCell(1, 8) shows 500.
  EXPECT_EQ(form->StringGridCosts->model()->headerData(7, Qt::Horizontal).toString(), "*Scaled Value*");
  EXPECT_EQ(costCell(1, 1), "Tank");
  EXPECT_EQ(costCell(1, 8), "500");
  // Unit 2 was never written, so it shows as UNUSED.
  EXPECT_EQ(costCell(2, 1), "UNUSED");
  EXPECT_EQ(form->StringGridWpns->model()->index(0, 1).data().toString(), "75mm Gun");
  // The scales grid row 9 names its class Howitzer.
  EXPECT_EQ(form->StringGridScales->model()->index(9, 1).data().toString(), "Howitzer");
}

TEST_F(WindowTest, TheWholeCommentShowsOnceTheFileButtonsDo) {
  const std::string comment =
      "WW2 sample order of battle: Duskmere, 1939-45, every field filled in for testing";
  // The comment fills the comment field exactly, so no trailing zero byte shortens it.
  ASSERT_EQ(comment.size(), ob::kCommentSize);
  auto bytes = tankFile();
  ob::ImageWriter(bytes, ob::kBigLayout).text(0, ob::kCommentSize, comment);
  writeBytes(dir / "kvob006.obf", bytes);
  ASSERT_TRUE(testsupport::showActive(form.get()));
  dialogs.answerFile((dir / "kvob006.obf").string());
  testsupport::clickThroughWindow(form->BitBtnLoadOB);
  // Lets pending layout events run, so the widths checked below are the final ones.
  QApplication::processEvents();
  ASSERT_TRUE(form->BitBtnReCalc->isVisible());
  ASSERT_TRUE(form->BitBtnBatchCalc->isVisible());
  QLineEdit* info = form->EditOBInfo;
  EXPECT_EQ(info->text().toStdString(), comment);
  EXPECT_EQ(info->toolTip().toStdString(), comment);
  const int frame = info->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, info);
  // The inner width is the box width less the frame on both sides, the text margins and 4 more
  // pixels; the full comment must fit in it, so nothing is cut off.
  const int room = info->width() - 2 * frame - info->textMargins().left() - info->textMargins().right() - 4;
  EXPECT_GE(room, info->fontMetrics().horizontalAdvance(info->text()));
}

TEST_F(WindowTest, CancelledOrFailedLoadChangesNothing) {
  // Cancelling the file dialog must change nothing and ask nothing more.
  dialogs.answerFile(std::nullopt);
  form->BitBtnLoadOBClick();
  // A zero-filled file of this size is rejected by the load.
  writeBytes(dir / "kvob006.obf", std::vector<std::uint8_t>(191079, 0));
  // The file answer, then Ok for the error dialog that follows.
  dialogs.answerFile((dir / "kvob006.obf").string()).answer(Button::Ok);
  form->BitBtnLoadOBClick();
  EXPECT_EQ(dialogs.log().back(), "messageDlg|Error|Could not Load");
  EXPECT_EQ(form->EditOBFileName->text(), "No OB Loaded");
  EXPECT_FALSE(form->BitBtnWriteOOB->isVisibleTo(form.get()));
  // A failed load leaves the status bar empty.
  EXPECT_TRUE(status().empty());
}

TEST_F(WindowTest, SaveAsksThenWritesTheNewCosts) {
  load("kvob005.obf");
  // No must leave the stored 500 untouched.
  dialogs.answer(Button::No);
  form->BitBtnWriteOOBClick();
  EXPECT_EQ(storedCost(dir / "kvob005.obf"), 500);
  dialogs.answer(Button::Yes);
  form->BitBtnWriteOOBClick();
  EXPECT_EQ(dialogs.log().back(), "messageDlg|Confirm|Overwrite this OOB?");
  EXPECT_EQ(status(), "OB File Written OK");
  // Yes writes the scaled cost from column 7 into the file.
  EXPECT_EQ(storedCost(dir / "kvob005.obf"), costCell(1, 7).toInt());
  EXPECT_NE(costCell(1, 7).toInt(), 500);
}

TEST_F(WindowTest, WriteFailureIsReported) {
  std::filesystem::create_directory(dir / "sub");
  writeBytes(dir / "sub" / "obat001.obf", tankFile());
  load("sub/obat001.obf");
  EXPECT_EQ(status(), "KVM OOB obat001.obf loaded");
  // Removing the directory after the load makes the write fail. The obat name shows that the load
  // took the KVM edition.
  std::filesystem::remove_all(dir / "sub");
  // Yes to the overwrite question, then Ok for the error dialog.
  dialogs.answer(Button::Yes).answer(Button::Ok);
  form->BitBtnWriteOOBClick();
  EXPECT_EQ(dialogs.log().back(), "messageDlg|Error|FILE WRITE ERROR!!");
}

TEST_F(WindowTest, EditedScaleTakesEffectOnRecalculate) {
  load("kvob005.obf");
  const QString before = costCell(1, 7);
  QAbstractItemModel* scales = form->StringGridScales->model();
  // Only column 2 of the scales grid is editable; the class name in column 1 is not.
  ASSERT_TRUE(scales->flags(scales->index(13, 2)) & Qt::ItemIsEditable);
  EXPECT_FALSE(scales->flags(scales->index(13, 1)) & Qt::ItemIsEditable);
  ASSERT_TRUE(scales->setData(scales->index(13, 2), "0"));
  form->BitBtnReCalcClick();
  EXPECT_EQ(status(), "Points Recalculated");
  EXPECT_NE(before, "2");
  // Setting class 13's scale to 0 brings the tank's cost down to the minimum of 2.
  EXPECT_EQ(costCell(1, 7), "2") << "a zero scale gives the minimum cost";
}

TEST_F(WindowTest, ScaleSetButtons) {
  load("kvob005.obf");
  // Scale row 0 is given 1000, but the file below starts with 100, so 1000 is not what gets saved.
  // Scale lines end in CR LF.
  form->StringGridScales->model()->setData(form->StringGridScales->model()->index(0, 2), "1000");
  dialogs.answerFile((dir / "set.sss").string());
  form->BitBtnsavescalesClick();
  EXPECT_EQ(dialogs.asked().back().file.title, "Save ScaleSet file");
  EXPECT_FALSE(dialogs.asked().back().file.promptOverwrite);
  EXPECT_EQ(status(), "ScaleSet " + shown(dir / "set.sss") + " saved OK");
  EXPECT_EQ(readAll(dir / "set.sss").substr(0, 9), "100\r\n40\r\n");
  dialogs.answerFile((dir / "set.sss").string());
  form->BitBtnLoadScalesClick();
  EXPECT_EQ(dialogs.asked().back().file.title, "Select a ScaleSet file");
  EXPECT_EQ(dialogs.asked().back().file.defaultExtension, "sss");
  EXPECT_EQ(form->StringGridScales->model()->index(0, 2).data().toString(), "100");
  // Cancelling the load keeps the status text that the previous load of set.sss wrote.
  dialogs.answerFile(std::nullopt);
  form->BitBtnLoadScalesClick();
  EXPECT_EQ(status(), "ScaleSet " + shown(dir / "set.sss") + " loaded OK");
}

TEST_F(WindowTest, BatchAsksFirst) {
  load("kvob005.obf");
  const std::string before = status();
  // Answering No leaves the status as it was and starts no batch.
  dialogs.answer(Button::No);
  form->BitBtnBatchCalcClick();
  EXPECT_EQ(dialogs.log().back(), "messageDlg|Confirm|Calculate and save entire WW2 OOB set?");
  EXPECT_EQ(status(), before);
  // A capitalised Kvob002.obf with the same tank as kvob005.obf, so both should end up with the
  // same calculated cost.
  writeBytes(dir / "Kvob002.obf", tankFile());
  // Yes to the batch question, then one Ok for the error dialog and one for the message when the
  // run reaches the missing Kvob006.obf.
  dialogs.answer(Button::Yes).answer(Button::Ok).answer(Button::Ok);
  form->BitBtnBatchCalcClick();
  EXPECT_EQ(status(), "OOB Batch Calculation - Job Complete");
  EXPECT_NE(storedCost(dir / "Kvob002.obf"), 500);
  EXPECT_EQ(storedCost(dir / "kvob005.obf"), storedCost(dir / "Kvob002.obf"));
  EXPECT_THAT(dialogs.log(), testing::Contains("showMessage||Couldn't load " + dir.path().string() +
                                               "/Kvob006.obf - batch operation aborted"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The aborted batch gives back every control it kept out of reach.
  for (QPushButton* b : {form->BitBtnLoadOB, form->BitBtnBatchCalc, form->BitBtnWriteOOB, form->BitBtnReCalc,
                         form->BitBtnLoadScales, form->BitBtnsavescales})
    EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
  QAbstractItemModel* scales = form->StringGridScales->model();
  // The scale column becomes editable again after the batch ends.
  EXPECT_TRUE(scales->flags(scales->index(13, 2)) & Qt::ItemIsEditable);
}

TEST_F(WindowTest, KeysEnterLoadsAndEscapeExits) {
  form->show();
  dialogs.answerFile(std::nullopt);
  // With the window shown, Return opens the file dialog once; the cancelled answer keeps the
  // window as it is.
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_EQ(dialogs.asked().size(), 1u);
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

/// A button with the focus takes Enter; the default button "Load OB" takes it from anything else.
TEST_F(WindowTest, EnterPressesTheFocusedButtonElseLoadOB) {
  load("kvob005.obf");
  ASSERT_TRUE(testsupport::showActive(form.get()));
  struct Case {
    QPushButton* focused;  // null: the cost grid has the focus
    Qt::Key key;
    std::function<void()> script;
    std::function<void()> check;
  };
  // Builds a check that the last dialog line equals the given text, bound to the fixture's log.
  const auto askedLast = [this](const std::string& line) {
    return [this, line] { EXPECT_EQ(dialogs.log().back(), line); };
  };
  const std::vector<Case> cases = {
      {form->BitBtnWriteOOB, Qt::Key_Return, [this] { dialogs.answer(Button::No); },
       askedLast("messageDlg|Confirm|Overwrite this OOB?")},
      {form->BitBtnBatchCalc, Qt::Key_Enter, [this] { dialogs.answer(Button::No); },
       askedLast("messageDlg|Confirm|Calculate and save entire WW2 OOB set?")},
      {form->BitBtnReCalc, Qt::Key_Return, [] {}, [this] { EXPECT_EQ(status(), "Points Recalculated"); }},
      {form->BitBtnLoadOB, Qt::Key_Return, [this] { dialogs.answerFile(std::nullopt); },
       [this] { EXPECT_EQ(dialogs.asked().back().file.title, "Select an OB File:"); }},
      {nullptr, Qt::Key_Return, [this] { dialogs.answerFile(std::nullopt); },
       [this] { EXPECT_EQ(dialogs.asked().back().file.title, "Select an OB File:"); }},
      {form->BitBtnExit, Qt::Key_Return, [] {}, [this] { EXPECT_FALSE(form->isVisible()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focused ? c.focused->text().toStdString() : "cost grid");
    // A null button means that the cost grid gets the focus instead.
    QWidget* target = c.focused ? static_cast<QWidget*>(c.focused) : form->StringGridCosts;
    target->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), target);
    // Notes the log size before the key, so the check below allows at most one new dialog.
    const std::size_t questions = dialogs.log().size();
    // Queues the case's answer before the key is pressed, because the dialog opens while the key
    // is handled.
    c.script();
    testsupport::pressKeyInWindow(form.get(), c.key);
    c.check();
    EXPECT_LE(dialogs.log().size(), questions + 1) << "one key, at most one question";
  }
}

/// Tab leaves a grid for the next control; the arrow keys move between its cells.
TEST_F(WindowTest, TabLeavesEachGrid) {
  load("kvob005.obf");
  ASSERT_TRUE(testsupport::showActive(form.get()));
  for (QTableView* grid : {form->StringGridCosts, form->StringGridWpns}) {
    SCOPED_TRACE(grid == form->StringGridCosts ? "costs" : "weapons");
    // Shows the page that holds this grid, so that the grid can take the focus.
    form->PageControl1->setCurrentWidget(grid);  // the two pages are their grids
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    testsupport::pressKeyInWindow(form.get(), Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
    testsupport::pressKeyInWindow(form.get(), Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    testsupport::pressKeyInWindow(form.get(), Qt::Key_Tab);
    // After Tab, neither the grid nor any of its children may hold the focus, and the current cell
    // stays where the arrow keys left it.
    EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Shift+Tab from cell (0, 0) must leave the grid rather than move to another cell.
    testsupport::pressKeyInWindow(form.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0)) << "no wrap to the last row";
  }
}

class ScaleKeysTest : public WindowTest {
 protected:
  // Loads the tank file, shows the window on the scales page and makes row 0's scale cell current,
  // which opens its editor.
  void SetUp() override {
    load("kvob005.obf");
    ASSERT_TRUE(testsupport::showActive(form.get()));
    form->PageControl1->setCurrentWidget(form->TabSheetScales);
    grid()->setFocus(Qt::OtherFocusReason);
    grid()->setCurrentIndex(grid()->model()->index(0, 2));
  }
  QTableView* grid() { return form->StringGridScales; }
  QString scale(int row) { return grid()->model()->index(row, 2).data().toString(); }
  /// The line edit in which a scale cell is being edited, or null.
  QLineEdit* cellEditor() {
    // Returns the focused line edit only if it sits inside the scales grid; any other widget gives
    // null.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && grid()->isAncestorOf(editor) ? editor : nullptr;
  }
  void type(const QString& text) {
    // For digits, the Latin-1 code of the character equals Qt's key code, so each digit is sent as
    // its own key.
    for (const QChar c : text) testsupport::pressKeyInWindow(form.get(), Qt::Key(c.toLatin1()));
  }
};

// The scale-set buttons below the grid are reached from it by Tab, and back by Shift+Tab; the
// scale typed before Tab is kept.
TEST_F(ScaleKeysTest, TabReachesTheScaleSetButtons) {
  ASSERT_NE(cellEditor(), nullptr) << "a current scale cell shows its editor";
  // Selects the whole old value, so that the typed digits replace it.
  cellEditor()->selectAll();
  type("55");
  // Tab both commits the typed 55 and moves the focus on to Load ScaleSet.
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->BitBtnLoadScales);
  EXPECT_EQ(scale(0), "55");
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->BitBtnsavescales);
  // Two Shift+Tabs go back past Load ScaleSet into the grid, still on row 0.
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  QWidget* back = QApplication::focusWidget();
  EXPECT_TRUE(back == grid() || grid()->isAncestorOf(back));
  EXPECT_EQ(grid()->currentIndex().row(), 0);
  // From the first cell Shift+Tab leaves the grid backwards instead of wrapping to row 255.
  grid()->setCurrentIndex(grid()->model()->index(0, 0));
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  back = QApplication::focusWidget();
  EXPECT_FALSE(back == grid() || grid()->isAncestorOf(back));
  EXPECT_EQ(grid()->currentIndex().row(), 0);
}

// Enter commits an edited scale; Enter on the cell again edits it anew. Neither asks for an OB
// file (the scripted dialogs fail the test on any question).
TEST_F(ScaleKeysTest, EnterEditsTheScaleNeverLoads) {
  ASSERT_NE(cellEditor(), nullptr);
  cellEditor()->selectAll();
  type("12");
  // Return commits 12 and closes the editor.
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(scale(0), "12");
  EXPECT_EQ(cellEditor(), nullptr);
  // Return on the committed cell opens the editor again.
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_NE(cellEditor(), nullptr) << "Enter on the cell starts editing it";
  cellEditor()->selectAll();
  type("7");
  // The keypad Enter commits like Return does.
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Enter);
  QApplication::processEvents();
  EXPECT_EQ(scale(0), "7");
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(1, 2));
  // On a class number or name, Enter edits that row's scale.
  grid()->setCurrentIndex(grid()->model()->index(3, 1));
  ASSERT_EQ(cellEditor(), nullptr);
  testsupport::pressKeyInWindow(form.get(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(cellEditor(), nullptr);
  EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(3, 2));
  // The one question is the file dialog of the load in SetUp.
  EXPECT_EQ(dialogs.asked().size(), 1u) << "only the load in SetUp asked a question";
}

TEST_F(WindowTest, DebugTextSettingWritesTheTrace) {
  // DebugText=1 in VRK.INI next to the program path turns the trace on; the window is built again
  // so that it reads the INI.
  writeAll(dir / "VRK.INI", "[Options]\r\nDebugText=1\r\n");
  form = std::make_unique<TFormMain>(QString::fromStdString((dir / "VRK").string()));
  load("kvob005.obf");
  // The trace goes to VRKDebug.txt in the program directory.
  const std::string trace = readAll(dir / "VRKDebug.txt");
  EXPECT_EQ(trace.substr(0, 16), "== Start Run ==\n");
  EXPECT_NE(trace.find("WW2 >>>>> Process unit 1 - Tank\n"), std::string::npos);
}

// The title captions the program's messages. Set as a display name, the X11 platform would also
// append it to the window's caption; as the application's name it leaves the caption alone, and
// the display name merely follows the name (a display name of its own would not).
TEST(ApplicationTitle, CaptionsMessagesButNotTheWindow) {
  // Saves the application name so that it can be restored, leaving it unchanged for later tests.
  const QString before = QCoreApplication::applicationName();
  SetApplicationTitle();
  // SetApplicationTitle leaves the display name as "KV Points Calc".
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "KV Points Calc");
  QCoreApplication::setApplicationName("renamed");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "renamed");
  QCoreApplication::setApplicationName(before);
}

}  // namespace
