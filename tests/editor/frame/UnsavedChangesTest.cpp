// The question before opening a file over unsaved work, in the running main window: it comes
// after every kind of change the editor makes to the order of battle in memory, never after a
// step that leaves every byte as it was, and a reflex Enter on it keeps the work.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "EditorWindows.h"
#include "FormationsPage.h"
#include "FrameFixture.h"
#include "Globals.h"
#include "InfoPage.h"
#include "LoadSavePage.h"
#include "ModalDialog.h"
#include "QtDialogs.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "WindowEvents.h"
#include "paster.h"
#include "renationalise.h"

namespace frametest {
namespace {
using namespace tavrix;
using ::testing::ElementsAre;
using testsupport::clickThroughWindow;

constexpr int kNation = 7;
constexpr const char* kQuestion = "messageBox|Open File|Discard the unsaved changes to kvob07?";

/// Two units, a weapon and a formation of nation 7 whose every value is one the pages show and
/// commit unchanged, and whose seasonal icons already equal the summer icon.
OrderOfBattleData inRangeFile() {
  OrderOfBattleData oob;
  for (int u : {1, 2}) {
    oob.Units[u] = testsupport::unitRecord(u == 1 ? "Tiger I" : "Panther")
                       .with(&UnitRecord::Nation, kNation)
                       .with(&UnitRecord::IconId, 20)
                       .with(&UnitRecord::WinterIconId, 20)
                       .with(&UnitRecord::DesertIconId, 20)
                       .with(&UnitRecord::FirstYearAvail, 43)
                       .with(&UnitRecord::LastYearAvail, 45)
                       .with(&UnitRecord::FirstMonthAvail, 3)
                       .with(&UnitRecord::LastMonthAvail, 12);
  }
  oob.Weapons[1] = testsupport::weaponRecord("MG 42").with(&WeaponRecord::Range, 10);
  oob.Formations[1] = testsupport::formationRecord("Tank Coy")
                          .with(&FormationRecord::Nation, kNation)
                          .available(1, 43, 12, 45);
  oob.Comment = "Sample";
  return oob;
}

class UnsavedChangesFrame : public Frame {
 public:
  using Frame::dialogs;
  using Frame::form;

  void TearDown() override {
    Frame::TearDown();
    RenatDlg = nullptr;
    PasterDlg = nullptr;
  }

  void startOn(const OrderOfBattleData& oob) {
    startWithFile(kNation, oob);
    RenatDlg = new TRenatDlg(form.get());
    PasterDlg = new TPasterDlg(form.get());
    ASSERT_TRUE(testsupport::showActive(form.get()));
  }

  void clickTab(Tab tab) {
    QTabBar* bar = form->Viewer->tabBar();
    clickThroughWindow(bar, Qt::LeftButton, bar->tabRect(tab).center());
  }
  void press(Qt::Key key) { testsupport::pressKeyInWindow(form.get(), key); }

  /// Types `text` over the edit on `tab` and commits it with F12.
  void commitTyped(Tab tab, QLineEdit* edit, const QString& text) {
    clickTab(tab);
    testsupport::typeInto(edit, text);
    press(Qt::Key_F12);
  }
  void commitUnitName(const QString& name) { commitTyped(UnitsTab, nameEdit(RecordKind::Unit), name); }

  void renumberTo(const QString& nation) {
    testsupport::withModalDialog(
        RenatDlg, [this] { form->Renationalise1->trigger(); },
        [nation] {
          testsupport::typeInto(RenatDlg->RenatToEdit, nation);
          QTest::keyClick(RenatDlg->RenatToEdit, Qt::Key_Return);  // Enter renumbers
          QTest::keyClick(RenatDlg, Qt::Key_Escape);
        });
  }

  /// Clicks Copy or Paste on the Units page's toolbar; `user` works the dialog and closes it.
  void unitsPasterDialog(QToolButton* button, const std::function<void()>& user) {
    clickTab(UnitsTab);
    testsupport::withModalDialog(
        PasterDlg, [button] { clickThroughWindow(button); }, user);
  }
  static void clickAll() { QTest::mouseClick(PasterDlg->CopyAllBtn, Qt::LeftButton); }
  static void putInSlotOne(const UnitRecord& record) {
    UnitPasteBuffer[1].record = record;
    UnitPasteBuffer[1].Used = 1;
  }
  /// Pastes `record` from buffer slot 1 onto the unit shown (Enter takes the first line) and
  /// commits it.
  void pasteAndCommit(const UnitRecord& record) {
    putInSlotOne(record);
    unitsPasterDialog(form->PasteButton, [] { QTest::keyClick(PasterDlg->ListBox1, Qt::Key_Return); });
    press(Qt::Key_F12);
  }
  void initialiseIconsAnswering(dialogs::Button answer) {
    dialogs.answer(answer);
    form->InitialiseIcons1->trigger();
  }

  /// Opens the file of the list's selected line again with Enter, as the user would.
  void openAgainWithEnter() {
    ASSERT_TRUE(testsupport::showActive(form.get()));  // back from any dialog
    clickTab(LoadTab);
    ASSERT_EQ(QApplication::focusWidget(), form->loadPage->TibListBox);
    ASSERT_EQ(form->loadPage->TibListBox->currentRow(), kNation);
    press(Qt::Key_Return);
  }
};

struct Step {
  const char* name;
  std::function<void(OrderOfBattleData&)> file;  // how the file differs from inRangeFile()
  std::function<void(UnsavedChangesFrame&)> act;
  bool asks;
};

void PrintTo(const Step& step, std::ostream* os) { *os << step.name; }

class UnsavedChanges : public UnsavedChangesFrame, public ::testing::WithParamInterface<Step> {};

void keepFile(OrderOfBattleData&) {}

const Step kSteps[] = {
    // Changes of every kind: the question comes.
    {"CommitOfAUnitName", keepFile, [](auto& t) { t.commitUnitName("Tiger II"); }, true},
    {"CommitOfAWeaponField", keepFile,
     [](auto& t) { t.commitTyped(WeaponsTab, t.form->weaponsPage->edit("WeaponRangeEdit"), "11"); }, true},
    {"CommitOfAFormationField", keepFile,
     [](auto& t) { t.commitTyped(FormationsTab, t.form->formationsPage->edit("FormMoraleModEdit"), "2"); },
     true},
    {"CommitOfTheComment", keepFile,
     [](auto& t) { t.commitTyped(InfoTab, t.form->infoPage->TavCommentEdit, "Sample 2"); }, true},
    {"RenumberToAnotherNation", keepFile, [](auto& t) { t.renumberTo("3"); }, true},
    {"FixYearsThatFixedAYear", [](auto& oob) { oob.Formations[1].AvailToYear = 95; },
     [](auto& t) { t.form->YearFixMenu->trigger(); }, true},
    {"InitialiseIconsThatSetAnIcon", [](auto& oob) { oob.Units[2].DesertIconId = 21; },
     [](auto& t) { t.initialiseIconsAnswering(dialogs::Button::Yes); }, true},
    {"PasteOfAnotherRecordCommitted", keepFile, [](auto& t) { t.pasteAndCommit(OrderOfBattle.Units[2]); },
     true},
    {"AllPasteOfOtherRecords", keepFile,
     [](auto& t) {
       UnsavedChangesFrame::putInSlotOne(OrderOfBattle.Units[2]);  // every other slot holds an empty record
       t.unitsPasterDialog(t.form->PasteButton, UnsavedChangesFrame::clickAll);
     },
     true},

    // Steps that leave every byte as it was: no question.
    {"NothingDone", keepFile, [](auto&) {}, false},
    {"CommitOnEveryPageWithoutAChange", keepFile,
     [](auto& t) {
       for (Tab tab : {UnitsTab, WeaponsTab, FormationsTab, InfoTab}) {
         t.clickTab(tab);
         t.press(Qt::Key_F12);
       }
     },
     false},
    {"ANameCommittedAndCommittedBack", keepFile,
     [](auto& t) {
       t.commitUnitName("Tiger II");
       t.commitUnitName("Tiger I");
     },
     false},
    {"RenumberOfTheNationToItself", keepFile, [](auto& t) { t.renumberTo("7"); }, false},
    {"FixYearsThatFixedNothing", keepFile, [](auto& t) { t.form->YearFixMenu->trigger(); }, false},
    {"InitialiseIconsWithEveryIconInPlace", keepFile,
     [](auto& t) { t.initialiseIconsAnswering(dialogs::Button::Yes); }, false},
    {"InitialiseIconsAnsweredNo", [](auto& oob) { oob.Units[2].DesertIconId = 21; },
     [](auto& t) { t.initialiseIconsAnswering(dialogs::Button::No); }, false},
    {"PasteOfTheSameRecordCommitted", keepFile, [](auto& t) { t.pasteAndCommit(OrderOfBattle.Units[1]); },
     false},
    {"AllCopiedThenAllPastedBack", keepFile,
     [](auto& t) {
       t.unitsPasterDialog(t.form->CopyButton, UnsavedChangesFrame::clickAll);
       t.unitsPasterDialog(t.form->PasteButton, UnsavedChangesFrame::clickAll);
     },
     false},
};

TEST_P(UnsavedChanges, OpeningAgainAsksExactlyWhenTheOrderOfBattleChanged) {
  const Step& step = GetParam();
  OrderOfBattleData file = inRangeFile();
  step.file(file);
  startOn(file);
  step.act(*this);
  dialogs.clear();

  if (step.asks) dialogs.answer(dialogs::Button::No);
  openAgainWithEnter();
  if (step.asks) {
    EXPECT_THAT(dialogs.log(), ElementsAre(kQuestion));
    EXPECT_EQ(form->Viewer->currentIndex(), LoadTab);  // No: nothing was read again
  } else {
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(form->Viewer->currentIndex(), UnitsTab);  // opened at once
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, UnsavedChanges, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// The question in the real message box: Enter, Enter after a commit (the first opens, the
// second lands on the question) keeps the work, and only Yes reads the file again.
TEST_F(UnsavedChangesFrame, AReflexEnterOnTheQuestionAnswersNoAndKeepsTheWork) {
  startOn(inRangeFile());
  commitUnitName("Tiger II");

  dialogs::QtDialogs real;
  dialogs::ScopedDialogs scope(real);
  struct Shown {
    QString title, text;
    bool defaultIsNo = false;
  };
  const auto answerWith = [](const std::function<void(QMessageBox*)>& user, Shown& shown) {
    QTimer::singleShot(0, [user, &shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << "no question";
      shown = {box->windowTitle(), box->text(), box->defaultButton() == box->button(QMessageBox::No)};
      user(box);
    });
  };

  Shown shown;
  clickTab(LoadTab);
  answerWith([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, shown);
  press(Qt::Key_Return);
  EXPECT_EQ(shown.title, "Open File");
  EXPECT_EQ(shown.text, "Discard the unsaved changes to kvob07?");
  EXPECT_TRUE(shown.defaultIsNo);
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "Tiger II");
  EXPECT_EQ(form->Viewer->currentIndex(), LoadTab);

  answerWith([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); },
             shown);
  press(Qt::Key_Return);
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "Tiger I");  // read again from the file
  EXPECT_EQ(form->Viewer->currentIndex(), UnitsTab);
}

}  // namespace
}  // namespace frametest
