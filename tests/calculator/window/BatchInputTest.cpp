// Input while the batch runs over the sample's WW2 set: the window repaints and takes clicks
// and keys between the batch's steps, but nothing it is given can change which files the batch
// writes or what it writes into them. Closing the window stops the batch after a whole file.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "Calculator.h"
#include "ClassTables.h"
#include "RecordingHost.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Unitmain.h"
#include "WindowEvents.h"

namespace {
namespace fs = std::filesystem;
using dialogs::Button;
using testsupport::clickThroughWindow;
using testsupport::pressKeyInWindow;
using testsupport::ScriptedDialogs;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files readFolder(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = testsupport::readBytes(entry.path());
  return files;
}

/// The names of the files in which two folders differ.
std::vector<std::string> differing(const Files& a, const Files& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a)
    if (!b.contains(name) || b.at(name) != bytes) names.push_back(name);
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) names.push_back(name);
  return names;
}

/// The sample's order-of-battle files as they are written, and as an undisturbed WW2 batch
/// leaves them.
struct SampleSet {
  Files original;
  Files batched;
};

const SampleSet& sampleSet() {
  static const SampleSet set = [] {
    testsupport::TempDir dir;
    sample::writeOrderOfBattleFiles(dir.path());
    SampleSet s{readFolder(dir.path()), {}};
    ScriptedDialogs noQuestions;
    vrktest::RecordingHost host;
    vrk::Calculator calc(host);
    calc.LoadChosenFile((dir.path() / "kvob002.obf").string());
    calc.RunBatch();
    s.batched = readFolder(dir.path());
    return s;
  }();
  return set;
}

/// The file names of the first `count` files of the WW2 batch.
std::vector<std::string> firstOfTheSet(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(sample::editionFileName(false, vrk::WW2BatchNumbers[i]));
  return names;
}

/// The window with a slow batch: whenever the batch lets it take messages, it takes them, runs
/// the test's input for that moment, and waits a little, taking messages all the while.
/// Moment 1 comes after the start text; then for file i of the set, moment 3i - 1 after its
/// load, 3i after its calculation and 3i + 1 after its write.
class SlowBatchForm : public TFormMain {
 public:
  using TFormMain::TFormMain;
  void ProcessMessages() override {
    TFormMain::ProcessMessages();
    ++moment;
    if (during) during(moment);
    QTest::qWait(kStepMs);
  }

  static constexpr int kStepMs = 2;
  int moment = 0;
  std::function<void(int)> during;
};

class BatchInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(openWindowOnKvob002()); }

  /// Writes the sample afresh and shows a new window with kvob002.obf loaded by "Load OB".
  void openWindowOnKvob002() {
    sample::writeOrderOfBattleFiles(dir.path());
    ASSERT_TRUE(differing(readFolder(dir.path()), sampleSet().original).empty());
    form = std::make_unique<SlowBatchForm>(QString::fromStdString((dir.path() / "VRK").string()));
    ASSERT_TRUE(testsupport::showActive(form.get()));
    dialogs.answerFile((dir.path() / "kvob002.obf").string());
    clickThroughWindow(form->BitBtnLoadOB);
    ASSERT_EQ(form->EditOBFileName->text(), "WW2 OOB kvob002.obf");
  }
  /// The controls a running batch keeps out of reach.
  std::vector<QPushButton*> lockedButtons() {
    return {form->BitBtnLoadOB,  form->BitBtnBatchCalc,   form->BitBtnWriteOOB,
            form->BitBtnReCalc,  form->BitBtnLoadScales, form->BitBtnsavescales};
  }
  bool scalesEditable() {
    QAbstractItemModel* m = form->StringGridScales->model();
    return m->flags(m->index(13, 2)) & Qt::ItemIsEditable;
  }
  void expectEverythingUsable() {
    for (QPushButton* b : lockedButtons()) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(scalesEditable());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  std::string status() { return form->StatusBar1->text().toStdString(); }
  std::size_t questionsAsked() { return dialogs.asked().size(); }

  testsupport::TempDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<SlowBatchForm> form;
};

// The user clicks "Load OB" once the first file is written, then every other control that
// would change the files, the edition or the scales, and tries to edit a scale: none of them
// responds (the scripted dialogs fail the test on any question but the batch's own), the window
// shows each file as it goes, and the whole set comes out as an undisturbed batch writes it.
TEST_F(BatchInputTest, NothingClickedOrTypedChangesWhatTheBatchWrites) {
  bool sawStep = false;
  form->during = [&](int moment) {
    if (moment == 4) {
      for (QPushButton* b : lockedButtons()) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
      EXPECT_FALSE(scalesEditable());
      for (QPushButton* b : {form->BitBtnLoadOB, form->BitBtnReCalc, form->BitBtnWriteOOB, form->BitBtnBatchCalc})
        clickThroughWindow(b);
    }
    if (moment == 5) {
      sawStep = true;
      EXPECT_EQ(form->EditOBFileName->text(), "WW2 OOB Kvob005.obf");
      EXPECT_EQ(status(), "WW2 OOB Kvob005.obf loaded");
    }
    if (moment == 6) {  // the scales page: a click into a scale, digits and Enter
      QTabBar* tabs = form->PageControl1->tabBar();
      clickThroughWindow(tabs, Qt::LeftButton, tabs->tabRect(2).center());
      QTableView* grid = form->StringGridScales;
      clickThroughWindow(grid->viewport(), Qt::LeftButton, grid->visualRect(grid->model()->index(13, 2)).center());
      for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_5, Qt::Key_Return}) pressKeyInWindow(form.get(), key);
      EXPECT_EQ(grid->model()->index(13, 2).data().toString(), "40");
      EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "no scale editor opens";
      clickThroughWindow(form->BitBtnLoadScales);
      clickThroughWindow(form->BitBtnsavescales);
    }
  };
  dialogs.answer(Button::Yes);
  clickThroughWindow(form->BitBtnBatchCalc);
  EXPECT_TRUE(sawStep);
  EXPECT_EQ(questionsAsked(), 2u) << "the load and the batch's question only";
  EXPECT_EQ(dialogs.log().back(), "messageDlg|Confirm|Calculate and save entire WW2 OOB set?");
  EXPECT_THAT(differing(readFolder(dir.path()), sampleSet().batched), testing::IsEmpty());
  EXPECT_EQ(status(), "OOB Batch Calculation - Job Complete");
  expectEverythingUsable();
}

// Tab to "Batch Calc" and Enter: the question (answered by the second Enter); further Enters
// while the batch runs ask nothing and load nothing. Afterwards the focus is back on the button.
TEST_F(BatchInputTest, EnterEnterEnterAsksOnce) {
  form->BitBtnLoadOB->setFocus(Qt::OtherFocusReason);
  pressKeyInWindow(form.get(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form->BitBtnBatchCalc);
  form->during = [&](int moment) {
    if (moment == 2 || moment == 3) pressKeyInWindow(form.get(), Qt::Key_Return);
    if (moment == 9) pressKeyInWindow(form.get(), Qt::Key_Enter);
  };
  dialogs.answer(Button::Yes);
  pressKeyInWindow(form.get(), Qt::Key_Return);
  EXPECT_EQ(questionsAsked(), 2u) << "the load and one batch question";
  EXPECT_TRUE(form->isVisible());
  EXPECT_THAT(differing(readFolder(dir.path()), sampleSet().batched), testing::IsEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form->BitBtnBatchCalc);
  expectEverythingUsable();
}

// "Exit", Esc and the close box while the batch runs: the file in hand is finished, no later
// one is touched, the status and a message give the true count, and the window closes.
TEST_F(BatchInputTest, ClosingStopsAfterTheFileInHand) {
  const struct {
    const char* how;
    int moment;
    int written;
    std::function<void(SlowBatchForm*)> close;
  } cases[] = {
      {"Exit", 8, 3, [](SlowBatchForm* f) { clickThroughWindow(f->BitBtnExit); }},
      {"Esc", 10, 3, [](SlowBatchForm* f) { pressKeyInWindow(f, Qt::Key_Escape); }},
      {"close box", 12, 4, [](SlowBatchForm* f) { f->windowHandle()->close(); }},
  };
  dialogs.acknowledgeMessages();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    if (!form) {
      ASSERT_NO_FATAL_FAILURE(openWindowOnKvob002());
    }
    form->during = [&](int moment) {
      if (moment == c.moment) c.close(form.get());
    };
    dialogs.answer(Button::Yes);
    clickThroughWindow(form->BitBtnBatchCalc);
    EXPECT_FALSE(form->isVisible());
    const std::string files = std::to_string(c.written) + " OOB files written";
    EXPECT_EQ(status(), "OOB Batch Calculation stopped - " + files);
    EXPECT_EQ(dialogs.log().back(), "showMessage||OOB Batch Calculation stopped - " + files);
    // Whole files only: each is either the batch's or the sample's own, and the batch's are
    // exactly the first ones of the set.
    const Files now = readFolder(dir.path());
    const auto rewritten = differing(now, sampleSet().original);
    EXPECT_THAT(rewritten, testing::UnorderedElementsAreArray(firstOfTheSet(c.written)));
    for (const std::string& name : rewritten) EXPECT_EQ(now.at(name), sampleSet().batched.at(name)) << name;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    form.reset();
  }
}

}  // namespace
