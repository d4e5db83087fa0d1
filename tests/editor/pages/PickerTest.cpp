// The pick list as a real modal dialog: OK, Enter and double click choose, Cancel, Esc and
// the close box cancel, the list always opens on its first line.
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "ModalDialog.h"
#include "PageFixture.h"
#include "PickLists.h"
#include "Picker.h"
#include "RecordBuilders.h"

using namespace tavrix;

namespace {

// Each pick runs on the fixture's own TPickForm, so one form is reused across picks and must reset
// itself each time.
class PickerTest : public PageTest {
 protected:
  /// Runs Pick(kind) with the real dialog; `user` acts on it once it is open.
  std::int32_t pickWith(std::uint8_t kind, const std::function<void(TPickForm&)>& user) {
    // Captured by reference so the value Pick returns inside the helper's opening callback reaches
    // the caller.
    std::int32_t picked = 0;
    testsupport::withModalDialog(
        &form, [this, kind, &picked] { picked = form.Pick(kind); }, [this, user] { user(form); },
        testsupport::AfterUser::MayStayOpen);
    return picked;
  }
  static void press(TPickForm& f, Qt::Key key) { QTest::keyClick(f.list(), key); }
  // setCurrentRow moves the current line without any key or mouse event, so only the later action
  // decides the outcome.
  static void selectRow(TPickForm& f, int row) { f.list()->setCurrentRow(row); }

  TPickForm form;
};

TEST_F(PickerTest, OkEnterAndDoubleClickChoose) {
  // OK with nothing moved returns position 0, since the list opens on its first line.
  EXPECT_EQ(
      pickWith(PickUnitClass,
               [](TPickForm& f) { QTest::mouseClick(f.findChild<QPushButton*>("OKBtn"), Qt::LeftButton); }),
      0);
  // Two Down presses from row 0 reach row 2, and for unit classes the position is the value.
  EXPECT_EQ(pickWith(PickUnitClass, [](TPickForm& f) {
              press(f, Qt::Key_Down);
              press(f, Qt::Key_Down);
              press(f, Qt::Key_Return);
            }), 2);
  EXPECT_EQ(pickWith(PickMoveClass, [](TPickForm& f) {
              QListWidget* list = f.list();
              // The single click makes row 4 current first; the double click on the same point
              // then chooses it.
              const QRect line = list->visualItemRect(list->item(4));
              QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
              QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
            }), 4);
}

TEST_F(PickerTest, CancelEscAndCloseBoxReturnMinusTwo) {
  auto cancelButton = [](TPickForm& f) {
    selectRow(f, 5);
    QTest::mouseClick(f.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  };
  auto escape = [](TPickForm& f) {
    selectRow(f, 5);
    press(f, Qt::Key_Escape);
  };
  auto closeBox = [](TPickForm& f) {
    selectRow(f, 5);
    f.close();
  };
  // Each way out starts from row 5, so a returned 5 would show the selection leaking through a
  // cancel.
  for (const auto& user :
       {std::function<void(TPickForm&)>(cancelButton), std::function<void(TPickForm&)>(escape),
        std::function<void(TPickForm&)>(closeBox)})
    EXPECT_EQ(pickWith(PickUnit, user), kPickCancelled);
}

TEST_F(PickerTest, NationalityPositions44And65AreNations70And91) {
  const int position44 = pickWith(PickNationality, [](TPickForm& f) {
    EXPECT_EQ(f.list()->item(44)->text(), "70 - Unknown");
    selectRow(f, 44);
    press(f, Qt::Key_Return);
  });
  // Pick returns the nationality that position 44 stands for, not the row number.
  EXPECT_EQ(position44, 70);
  EXPECT_EQ(pickWith(PickNationality, [](TPickForm& f) {
              // End reaches the last of the 66 lines, position 65, which stands for nationality
              // 91.
              press(f, Qt::Key_End);
              press(f, Qt::Key_Return);
            }), 91);
}

TEST_F(PickerTest, EachPickShowsItsKindAndOpensOnTheFirstLine) {
  // Unit 7 gets an empty name, which still shows as a numbered line.
  testsupport::fill(oob()).units({{7, ""}, {8, "Pz III"}});
  pickWith(PickUnit, [](TPickForm& f) {
    EXPECT_EQ(f.windowTitle(), "Pick List : Unit");
    EXPECT_EQ(f.list()->count(), 1000);
    EXPECT_EQ(f.list()->item(7)->text(), "007 - ");
    EXPECT_EQ(f.list()->item(8)->text(), "008 - Pz III");
    // Leaves the list at row 500 so the next pick can show that it reopens at row 0.
    selectRow(f, 500);
    press(f, Qt::Key_Return);
  });
  pickWith(PickPurchasePage, [](TPickForm& f) {
    EXPECT_EQ(f.windowTitle(), "Pick List : Purchase Page");
    EXPECT_EQ(f.list()->count(), 11);
    EXPECT_EQ(f.list()->currentRow(), 0);  // not where the last pick ended
    EXPECT_EQ(f.list()->item(10)->text(), "10 - Battalion HQ.");
  });
}

TEST_F(PickerTest, ScriptedAnswerIsTheChosenLine) {
  // Answers are used one per Pick, in order: position 44 is nationality 70 but unit class 44, and
  // -2 ends the third pick cancelled.
  dialogs.answerDialog(44).answerDialog(44).answerDialog(-2);
  EXPECT_EQ(form.Pick(PickNationality), 70);
  EXPECT_EQ(form.Pick(PickUnitClass), 44);
  EXPECT_EQ(form.Pick(PickUnitWeapon), kPickCancelled);
  // A scripted answer still records the caption of the dialog it answered.
  EXPECT_EQ(dialogs.asked().back().caption, "Pick List : Unit Weapon");
}

// Without a program pick form, Pick builds its own list and leaves PickForm null; with one set, it
// titles that form and fills it with 256 unit class lines. PickForm goes back to null before the
// local form is destroyed.
TEST_F(PageTest, PagesPickOnTheProgramsPickListOrOnAListOfTheirOwn) {
  ASSERT_EQ(PickForm, nullptr);
  dialogs.answerDialog(3);
  EXPECT_EQ(Pick(PickMoveClass), 3);  // no program windows: a list made for the pick
  EXPECT_EQ(PickForm, nullptr);

  TPickForm programs;
  PickForm = &programs;
  dialogs.answerDialog(2);
  EXPECT_EQ(Pick(PickUnitClass), 2);
  EXPECT_EQ(programs.windowTitle(), "Pick List : Unit Class");
  EXPECT_EQ(programs.list()->count(), 256);
  PickForm = nullptr;
}

}  // namespace
