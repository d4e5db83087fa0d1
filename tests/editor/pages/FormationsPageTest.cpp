// The Formations page: slot texts and the unit total, clamps, Erase, the slot picks with
// their right-button formation pick, and the code picks.
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "FormationsPage.h"
#include "PageFixture.h"
#include "RecordBuilders.h"
#include "WindowEvents.h"

using namespace tavrix;

namespace {

// Formation 9 is the one shown. It refers to units 12 and 33 directly and to formations 5 and 3 as
// 1005 and 1003, and its last slot holds a number that names nothing. Formation 12 is a target for
// the formation pick.
class FormationsPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    using F = FormationRecord;
    testsupport::fill(oob())
        .units({{12, "Tiger I"}, {33, "Kubelwagen"}})
        .formation(5, testsupport::formationRecord("Tank Coy")
                          .with(&F::FormationType, 2)
                          .subunits({12, 12, 1003, 0, 33, 0, 0, 0, 0, 0}))  // four slots in use
        .formation(3, testsupport::formationRecord("Recce Plt")
                          .with(&F::FormationType, 1)
                          .available(6, 44, 5, 45)
                          .subunits({33, 33, 0, 0, 0, 0, 0, 0, 0, 0}))
        .formations({{12, "Bn HQ 12"}})
        .formation(9, testsupport::formationRecord("Kampfgruppe")
                          .with(&F::Nation, 3)
                          .available(4, 42, 12, 45)
                          .with(&F::BuyPage, 10)
                          .with(&F::FormationType, 5)
                          .with(&F::ExperienceModifier, -25)
                          .with(&F::MoraleModifier, 25)
                          .subunits({12, 1005, 33, 1003, 0, 0, 0, 0, 0, 2500}));  // 2500 names no formation
    // The page shows and commits whichever formation CurrentFormation names.
    CurrentFormation = 9;
  }
  FormationRecord& formation() { return oob().Formations[9]; }
  // The button is found by object name, and the test fails if it is absent rather than clicking a
  // null pointer.
  void rightClick(const char* button) {
    auto* b = page.findChild<QToolButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::RightButton);
  }
  FormationsPage page;
};

// Numbers from 1000 up name formation number minus 1000, so 1005 is Tank Coy with type "Company"
// and no dates ("0/0 to 0/0"). 1003 is Recce Plt, whose available(6, 44, 5, 45) shows as "6/44 to
// 5/45".
TEST_F(FormationsPageTest, ShowComputesSlotTextsAndTotal) {
  page.ShowFormation();
  // The number is padded to three digits.
  EXPECT_EQ(labelOf(&page, "FormNamelabel"), "Formation 009");
  EXPECT_EQ(textOf(&page, "FormExpModEdit"), "-25");
  EXPECT_EQ(labelOf(&page, "FormNationLabel"), "Nation 3");
  EXPECT_EQ(labelOf(&page, "FormCatLabel"), "Battalion HQ.");
  EXPECT_EQ(labelOf(&page, "FormTypeLabel"), "Bn HQ");
  struct Row {
    int slot;
    const char* edit;
    const char* name;
    const char* type;
    const char* date;
  };
  const Row rows[] = {
      {1, "12", "Tiger I", "unit", ""},
      {2, "1005", "Tank Coy", "Company", "0/0 to 0/0"},
      {3, "33", "Kubelwagen", "unit", ""},
      {4, "1003", "Recce Plt", "Platoon", "6/44 to 5/45"},
      {5, "0", "", "unit", ""},
      {10, "2500", "", "", ""},
  };
  // Edits and name labels use the plain slot number ("FormSlot10Edit"), while type and date labels
  // use two digits ("Form10TypeLabel").
  for (const Row& r : rows) {
    SCOPED_TRACE(r.slot);
    const std::string n = std::to_string(r.slot);
    // Two digits plus the terminator fill the buffer, which is enough for slots up to 10.
    char two[3];
    std::snprintf(two, sizeof two, "%02d", r.slot);
    EXPECT_EQ(textOf(&page, ("FormSlot" + n + "Edit").c_str()), r.edit);
    EXPECT_EQ(labelOf(&page, ("Formslot" + n + "Label").c_str()), r.name);
    EXPECT_EQ(labelOf(&page, (std::string("Form") + two + "TypeLabel").c_str()), r.type);
    EXPECT_EQ(labelOf(&page, (std::string("Form") + two + "DateLabel").c_str()), r.date);
  }
  // A formation counts its slots in use, not the units inside them. Tank Coy adds 4 even though
  // one of its slots is itself formation 3.
  EXPECT_EQ(labelOf(&page, "TotalCount"), "8");  // 1 + 4 + 1 + 2 + 0
}

// Formation 7 has only a name, yet slot 1 still adds 1 to the total.
TEST_F(FormationsPageTest, FormationInSlotOneIsMarkedButCounted) {
  formation().Subunit = {1007, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  oob().Formations[7].Name = "Seventh";
  page.ShowFormation();
  EXPECT_EQ(labelOf(&page, "Form01TypeLabel"), "ERROR! - formation in slot 1");
  EXPECT_EQ(labelOf(&page, "Formslot1Label"), "Seventh");
  EXPECT_EQ(labelOf(&page, "Form01DateLabel"), "");
  EXPECT_EQ(labelOf(&page, "TotalCount"), "1");
}

// The cases run in sequence against the same record, so the checks after the loop see every
// commit. Typed cases first assert that the edit kept every keystroke. The Put case sets the text
// directly.
TEST_F(FormationsPageTest, CommitCleansAndClampsEachEdit) {
  enum How { Typed, Put };
  struct Case {
    const char* control;
    const char* text;
    How how;
    const char* shown;  // after the commit
  };
  // Worked clamps: 2500 becomes 1999, 1000 stays, -30 becomes -25, 26 becomes 25, 13 becomes 12,
  // 140 becomes 99, 300 becomes 255, and "x5" becomes 5.
  const Case cases[] = {
      {"FormSlot2Edit", "2500", Typed, "1999"},
      {"FormSlot3Edit", "1000", Typed, "1000"},
      {"FormExpModEdit", "-30", Typed, "-25"},
      {"FormMoraleModEdit", "26", Typed, "25"},
      {"FormMonthAvailEdit", "13", Typed, "12"},
      {"FormMonthUnAvailEdit", "", Typed, "12"},  // an until-month of 0 is the year's end
      {"FormAvailEdit", "140", Typed, "99"},
      {"FormNationEdit", "300", Put, "255"},
      {"FormPageEdit", "x5", Typed, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.control << " \"" << c.text << "\"");
    page.ShowFormation();
    QLineEdit* e = editOf(&page, c.control);
    if (c.how == Typed) {
      testsupport::typeInto(e, QString::fromLatin1(c.text));
      ASSERT_EQ(e->text(), QString::fromLatin1(c.text));
    } else {
      e->setText(QString::fromLatin1(c.text));
    }
    ASSERT_TRUE(page.SaveFormation());
    EXPECT_EQ(e->text(), c.shown);
  }
  // Subunit[1] is slot 2.
  EXPECT_EQ(formation().Subunit[1], 1999);
  EXPECT_EQ(formation().ExperienceModifier, -25);
  EXPECT_EQ(formation().AvailToMonth, 12);
  // The type label is refreshed on commit: slot 2's 1999 names formation 999, type 0.
  EXPECT_EQ(labelOf(&page, "Form02TypeLabel"), "Section");  // formation 999: type 0
  EXPECT_EQ(labelOf(&page, "Form03TypeLabel"), "");         // 1000 names no formation
}

// Erase blanks the form except the formation number. Committing that stores months 1 and 12 and
// zero everywhere else, which used() reports as not in use.
TEST_F(FormationsPageTest, EraseThenCommitLeavesMonthsOneAndTwelveAndEverythingElseZero) {
  page.ShowFormation();
  page.ClearFormationForm();
  EXPECT_EQ(labelOf(&page, "TotalCount"), "0");
  EXPECT_EQ(labelOf(&page, "Formslot1Label"), "");
  EXPECT_EQ(labelOf(&page, "Form02TypeLabel"), "");
  EXPECT_EQ(labelOf(&page, "FormNationLabel"), "");
  EXPECT_EQ(labelOf(&page, "FormNamelabel"), "Formation 009");
  ASSERT_TRUE(page.SaveFormation());
  FormationRecord expected;
  expected.AvailFromMonth = 1;
  expected.AvailToMonth = 12;
  EXPECT_TRUE(formation() == expected);
  EXPECT_FALSE(formation().used());
}

// Erase changes only the form, and the record stays as it was until a commit, so showing the
// formation again restores it.
TEST_F(FormationsPageTest, EraseThenRestoreBringsTheRecordBack) {
  const FormationRecord before = formation();
  page.ShowFormation();
  page.ClearFormationForm();
  EXPECT_TRUE(formation() == before);
  page.ShowFormation();
  EXPECT_EQ(textOf(&page, "FormNameEdit"), "Kampfgruppe");
  EXPECT_EQ(labelOf(&page, "TotalCount"), "8");
}

// The answers are taken in queue order. 33 picks that unit, 0 is "NO UNIT" and clears the slot,
// and -2 cancels, leaving the slot unchanged. Every click opens the unit list once.
TEST_F(FormationsPageTest, LeftButtonPicksAUnitForAnySlot) {
  page.ShowFormation();
  dialogs.answerDialog(33).answerDialog(0).answerDialog(-2);
  click(&page, "FormSlot6Btn");
  EXPECT_EQ(textOf(&page, "FormSlot6Edit"), "33");
  EXPECT_EQ(labelOf(&page, "Formslot6Label"), "Kubelwagen");
  EXPECT_EQ(labelOf(&page, "TotalCount"), "8");  // refreshed only when shown again
  click(&page, "FormSlot1PickBtn");  // "NO UNIT"
  EXPECT_EQ(textOf(&page, "FormSlot1Edit"), "0");
  EXPECT_EQ(labelOf(&page, "Formslot1Label"), "");
  click(&page, "FormSlot3PickBtn");  // cancelled
  EXPECT_EQ(textOf(&page, "FormSlot3Edit"), "33");
  EXPECT_EQ(labelOf(&page, "Formslot3Label"), "Kubelwagen");
  EXPECT_EQ(dialogs.log(), std::vector<std::string>(3, "runDialog|Pick List : Unit|"));
  // Slot 6 is Subunit[5]; picks fill only the edit, and nothing reaches the record until a commit.
  EXPECT_EQ(formation().Subunit[5], 0);  // nothing committed
}

// The right button puts 1000 plus the chosen formation into the edit (12 gives 1012). Slot 1 opens
// no list, so four clicks are logged three times.
TEST_F(FormationsPageTest, RightButtonPicksAFormationForSlotsTwoToTen) {
  page.ShowFormation();
  dialogs.answerDialog(12).answerDialog(0).answerDialog(-2);
  rightClick("FormSlot4PickBtn");
  EXPECT_EQ(textOf(&page, "FormSlot4Edit"), "1012");
  EXPECT_EQ(labelOf(&page, "Formslot4Label"), "Bn HQ 12");
  // The type and date labels keep formation 3's texts until a commit.
  EXPECT_EQ(labelOf(&page, "Form04TypeLabel"), "Platoon");       // as before the pick
  EXPECT_EQ(labelOf(&page, "Form04DateLabel"), "6/44 to 5/45");
  EXPECT_EQ(labelOf(&page, "TotalCount"), "8");
  rightClick("FormSlot10PickBtn");  // "NO UNIT"
  EXPECT_EQ(textOf(&page, "FormSlot10Edit"), "0");
  rightClick("FormSlot2PickBtn");  // cancelled
  EXPECT_EQ(textOf(&page, "FormSlot2Edit"), "1005");
  rightClick("FormSlot1PickBtn");  // slot 1 offers no formation pick
  EXPECT_EQ(dialogs.log(), std::vector<std::string>(3, "runDialog|Pick List : Formation|"));

  ASSERT_TRUE(page.SaveFormation());  // Commit shows the fresh texts
  // Formation 12 has type 0 and no dates.
  EXPECT_EQ(labelOf(&page, "Form04TypeLabel"), "Section");
  EXPECT_EQ(labelOf(&page, "Form04DateLabel"), "0/0 to 0/0");
  EXPECT_EQ(formation().Subunit[3], 1012);
}

// The nation edit does not simply receive the answered number: answering 65 fills 91, whose label
// is "Unknown". The type and page picks store their answers as given.
TEST_F(FormationsPageTest, CodePicksFillEditAndLabel) {
  page.ShowFormation();
  dialogs.answerDialog(65).answerDialog(3).answerDialog(5).answerDialog(-2);
  click(&page, "FormPickNationBtn");
  EXPECT_EQ(textOf(&page, "FormNationEdit"), "91");
  EXPECT_EQ(labelOf(&page, "FormNationLabel"), "Unknown");
  click(&page, "FormTypePickBtn");
  EXPECT_EQ(textOf(&page, "FormTypeEdit"), "3");
  EXPECT_EQ(labelOf(&page, "FormTypeLabel"), "Unknown");
  click(&page, "FormCatPickBtn");
  EXPECT_EQ(textOf(&page, "FormPageEdit"), "5");
  EXPECT_EQ(labelOf(&page, "FormCatLabel"), "Air Transport + Troops");
  // Cancelling leaves page 5, yet the list is still opened and logged.
  click(&page, "FormCatPickBtn");  // cancelled
  EXPECT_EQ(textOf(&page, "FormPageEdit"), "5");
  EXPECT_EQ(dialogs.log(), (std::vector<std::string>{"runDialog|Pick List : Nationality|",
                                                     "runDialog|Pick List : Formation Type|",
                                                     "runDialog|Pick List : Purchase Page|",
                                                     "runDialog|Pick List : Purchase Page|"}));
}

}  // namespace
