// The Units page: showing whole values, committing through the clamps, a conversion error
// in the middle of the page, Erase, the picks and the icon arrows.
#include <QLineEdit>
#include <QTest>

#include "PageFixture.h"
#include "RecordBuilders.h"
#include "UnitsPage.h"
#include "PageControls.h"
#include "WindowEvents.h"

using namespace tavrix;
using namespace pages;
using testsupport::Asked;

namespace {

// Unit 7 is filled so that each value tests an edge: a nation wider than its edit, a cost above
// the commit range, icons above the arrows' range, weapon 250 that names no record, and armour and
// hidden bytes that no control shows. Weapons 1 and 249 get names so the weapon labels have
// something to show.
class UnitsPageTest : public PageTest {
 protected:
  void SetUp() override {
    // The base setup runs before the record is filled.
    PageTest::SetUp();
    testsupport::fill(oob()).weapons({{1, "MG 42"}, {249, "Last gun"}});
    using U = UnitRecord;
    oob().Units[7] = testsupport::unitRecord("Pz IV H")
        .with(&U::Nation, 200)  // three digits in a two-character edit
        .with(&U::ClassId, 44)
        .with(&U::MoveClass, 255)
        .with(&U::FirstYearAvail, 43)
        .with(&U::LastYearAvail, 45)
        .with(&U::Cost, 1200)  // above the commit range
        .with(&U::Crew, 5)
        .with(&U::Size, 254)
        .with(&U::IconId, 6000)  // above the arrows' range
        .with(&U::WinterIconId, 7000)
        .with(&U::DesertIconId, 65535)
        .with(&U::PictureId, 65000)
        .with(&U::Weapon, {1, 0, 250, 249})  // 250 names no weapon
        .with(&U::WeaponRounds, {10, 20, 30, 40, 50, 60, 70, 80})
        .with(&U::SteelArmour, {100, 101, 102, 103, 104, 105, 106})
        .with(&U::HeatArmour, {200, 201, 202, 203, 204, 205, 206})
        .with(&U::EraArmour, {9, 9, 9, 9, 9, 9, 9})  // not on the page
        .with(&U::HiddenByte16, 16)
        .with(&U::HiddenByte90, 90)
        .with(&U::FirstMonthAvail, 3)
        .with(&U::LastMonthAvail, 11)
        .with(&U::UnitSound, 33)
        .with(&U::WeaponSound, {1, 2, 3, 4})
        .with(&U::EwFactor, 199)
        .with(&U::Radio, 203);
    // ShowUnit and SaveUnit work on the record this selects, and unit() reads the same slot.
    CurrentUnit = 7;
  }

  UnitRecord& unit() { return oob().Units[7]; }
  UnitsPage page;
};

// Showing never clamps. Values beyond an edit's typing limit or commit range appear whole, and a
// code that names nothing gets an "Unknown"-style label or an empty weapon label.
TEST_F(UnitsPageTest, ShowPutsEveryValueIntoItsEditWhole) {
  page.ShowUnit();
  EXPECT_EQ(labelOf(&page, "UnitNumLabel"), "Unit 007");
  EXPECT_EQ(textOf(&page, "UnitnameEdit"), "Pz IV H");
  const std::pair<const char*, const char*> shown[] = {
      {"UnitNationEdit", "200"},   {"UnitMCEdit", "255"},         {"UnitCostEdit", "1200"},
      {"UnitSizeEdit", "254"},     {"UnitEWEdit", "199"},         {"UnitRadioEdit", "203"},
      {"UnitIconEdit", "6000"},    {"UnitWinterIconEdit", "7000"}, {"UnitDesertIconEdit", "65535"},
      {"UnitLBMEdit", "65000"},    {"UnitWpn3Edit", "250"},       {"UnitWpn4APAmmoEdit", "80"},
      {"UNITHEATHREdit", "202"},   {"UnitMonthUnAvailEdit", "11"}, {"UnitWPNSound4Edit", "4"},
  };
  // The failure message names the control, so one loop covers every edit.
  for (const auto& [control, text] : shown) EXPECT_EQ(textOf(&page, control), text) << control;
  EXPECT_EQ(labelOf(&page, "UnitNationLabel"), "Unknown");
  EXPECT_EQ(labelOf(&page, "UnitClassLabel"), "Class 44");
  EXPECT_EQ(labelOf(&page, "UnitMCLabel"), "UNKNOWN");
  EXPECT_EQ(labelOf(&page, "UnitWpn1NameLbl"), "MG 42");
  EXPECT_EQ(labelOf(&page, "UnitWpn2NameLbl"), "");  // slot holds 0
  EXPECT_EQ(labelOf(&page, "UnitWpn3NameLbl"), "");  // 250 names no weapon
  EXPECT_EQ(labelOf(&page, "UnitWpn4NameLbl"), "Last gun");
}

// Only the two out-of-range values move: cost 1200 becomes 999 and weapon 250 becomes 249. Nation
// 200 lies inside 0..999 and fits its byte, so it survives. Fields no control shows, such as
// EraArmour, come back unchanged.
TEST_F(UnitsPageTest, CommitOfAnUntouchedPageChangesOnlyWhatTheRangesForbid) {
  const UnitRecord before = unit();
  page.ShowUnit();
  ASSERT_TRUE(page.SaveUnit());
  UnitRecord expected = before;
  expected.Cost = 999;       // 0..999
  expected.Weapon[2] = 249;  // 0..249
  EXPECT_TRUE(unit() == expected);
  EXPECT_EQ(textOf(&page, "UnitCostEdit"), "999");  // shown corrected
}

// Typed cases go through keystrokes, so the edit's length limit applies. Put cases use setText and
// bypass it. For example, "12a5" put stores 125, while typed "1a5" stores 15.
TEST_F(UnitsPageTest, CommitCleansAndClampsEachEdit) {
  enum How { Typed, Put };
  struct Case {
    const char* control;
    const char* text;
    How how;
    int stored;
  };
  const Case cases[] = {
      {"UnitCostEdit", "1a5", Typed, 15},
      {"UnitCostEdit", "12a5", Put, 125},
      {"UnitCostEdit", "", Typed, 0},
      {"UnitCostEdit", "1200", Put, 999},
      {"UnitMonthAvailEdit", "15", Typed, 12},
      {"UnitMonthUnAvailEdit", "0", Typed, 1},
      {"UnitMonthUnAvailEdit", "", Typed, 1},
      {"UnitWpn1Edit", "300", Typed, 249},
      {"UnitYrAvailEdit", "140", Typed, 99},
      {"UnitNationEdit", "99", Typed, 99},
      {"UnitNationEdit", "300", Put, 255},       // 0..999, then the byte's largest value
      {"UnitIconEdit", "99999", Typed, 65535},   // 0..99999, then the word's largest value
      {"UnitLBMEdit", "123456789", Typed, 65535},
      {"UnitWinterIconEdit", "6000", Typed, 6000},
      {"UnitClassEdit", "-5", Typed, 0},
      {"UnitSpeedEdit", " 7 ", Typed, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.control << " \"" << c.text << "\"");
    page.ShowUnit();
    QLineEdit* e = editOf(&page, c.control);
    if (c.how == Typed) {
      testsupport::typeInto(e, QString::fromLatin1(c.text));
      // This checks that the typed text fit within the limit. Otherwise the case would test a
      // cut-down text.
      ASSERT_EQ(e->text(), QString::fromLatin1(c.text));
    } else {
      e->setText(QString::fromLatin1(c.text));
    }
    ASSERT_TRUE(page.SaveUnit());
    // The field is looked up by its control name, so one check reads the stored value of any field
    // through FieldValue.
    const UnitField& f = UnitFields()[FieldIndex(UnitFields(), c.control)];
    EXPECT_EQ(FieldValue(f.field(unit())), c.stored);
    // After a commit, each edit is rewritten with the value actually stored.
    EXPECT_EQ(e->text(), QString::number(c.stored));
  }
}

// Cost takes three characters, so typing "12a5" keeps "12a", which commits as 12.
TEST_F(UnitsPageTest, TypingStopsAtTheEditsLimit) {
  page.ShowUnit();
  QLineEdit* cost = editOf(&page, "UnitCostEdit");
  testsupport::typeInto(cost, "12a5");
  EXPECT_EQ(cost->text(), "12a");  // three characters may be typed
  ASSERT_TRUE(page.SaveUnit());
  EXPECT_EQ(unit().Cost, 12);

  QLineEdit* nation = editOf(&page, "UnitNationEdit");
  EXPECT_EQ(nation->text(), "200");
  // The cursor goes to the end so that the key would append.
  nation->setFocus();
  nation->end(false);
  QTest::keyClick(nation, Qt::Key_5);
  EXPECT_EQ(nation->text(), "200");  // full: nothing more may be typed
  QTest::keyClick(nation, Qt::Key_Backspace);
  EXPECT_EQ(nation->text(), "20");  // but deleting works
}

// SaveUnit stores edits in page order until one fails to convert. Name and last year come before
// the cost, so they are stored. Crew and armour come after it, so they keep their old values.
TEST_F(UnitsPageTest, ConversionErrorStopsTheCommitAtThatEdit) {
  // This pre-answers the error box that the failed conversion raises.
  dialogs.answer(dialogs::Button::Ok);
  const UnitRecord before = unit();
  page.ShowUnit();
  testsupport::typeInto(editOf(&page, "UnitnameEdit"), "Panther");
  testsupport::typeInto(editOf(&page, "UnitYrUnavailEdit"), "44");  // before the cost
  testsupport::typeInto(editOf(&page, "UnitCostEdit"), "-");
  testsupport::typeInto(editOf(&page, "UnitCrewEdit"), "9");        // after the cost

  // A failed commit returns false and asks exactly one question.
  EXPECT_FALSE(page.SaveUnit());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, Asked::ErrorBox);
  EXPECT_EQ(dialogs.asked()[0].text, "'-' is not a valid integer value");
  EXPECT_EQ(unit().Name, "Panther");
  EXPECT_EQ(unit().LastYearAvail, 44);
  EXPECT_EQ(unit().Cost, before.Cost);
  EXPECT_EQ(unit().Crew, before.Crew);
  EXPECT_EQ(unit().SteelArmour, before.SteelArmour);
  // The page was not shown again: the typed texts are still there.
  EXPECT_EQ(textOf(&page, "UnitCostEdit"), "-");
  EXPECT_EQ(textOf(&page, "UnitCrewEdit"), "9");
}

// Erase sets every control to its erase value. The nation label reads "Nation 0" here, yet the
// commit stores 255 in Nation.
TEST_F(UnitsPageTest, EraseThenCommitStoresTheEraseValues) {
  page.ShowUnit();
  page.ClearUnitForm();
  EXPECT_EQ(labelOf(&page, "UnitNationLabel"), "Nation 0");
  EXPECT_EQ(labelOf(&page, "UnitClassLabel"), "Class 255");
  EXPECT_EQ(labelOf(&page, "UnitMCLabel"), "Default");
  EXPECT_EQ(labelOf(&page, "UnitWpn1NameLbl"), "");
  EXPECT_EQ(labelOf(&page, "UnitNumLabel"), "Unit 007");
  ASSERT_TRUE(page.SaveUnit());

  // The expected record starts from a default UnitRecord, so any field not set here must be back
  // at its default.
  UnitRecord expected;
  expected.Nation = 255;
  expected.ClassId = 255;
  expected.FirstYearAvail = 1;
  expected.LastYearAvail = 1;
  expected.FirstMonthAvail = 1;
  expected.LastMonthAvail = 12;
  // The seasonal icons keep the texts they showed before Erase.
  expected.WinterIconId = 7000;   // Erase leaves the seasonal icons as shown
  expected.DesertIconId = 65535;
  expected.EraArmour = {9, 9, 9, 9, 9, 9, 9};  // not on the page
  expected.HiddenByte16 = 16;
  expected.HiddenByte90 = 90;
  EXPECT_TRUE(unit() == expected);
  // After an Erase commit, the record no longer counts as used.
  EXPECT_FALSE(unit().used());
}

// Erase changes only the controls, so ShowUnit brings back the stored record.
TEST_F(UnitsPageTest, EraseThenRestoreBringsTheRecordBack) {
  const UnitRecord before = unit();
  page.ShowUnit();
  page.ClearUnitForm();
  EXPECT_EQ(textOf(&page, "UnitnameEdit"), "");
  EXPECT_EQ(textOf(&page, "UnitCostEdit"), "0");
  EXPECT_TRUE(unit() == before);  // Erase touches only the controls
  page.ShowUnit();
  EXPECT_EQ(textOf(&page, "UnitnameEdit"), "Pz IV H");
  EXPECT_EQ(textOf(&page, "UnitCostEdit"), "1200");
}

TEST_F(UnitsPageTest, WeaponPickFillsTheSlotAndCancelLeavesIt) {
  page.ShowUnit();
  // Answers are consumed in click order: 249 for slot 2, 0 for slot 1, and -2 for slot 4, which
  // stands for cancel.
  dialogs.answerDialog(249).answerDialog(0).answerDialog(-2);
  click(&page, "UnitWpn2PickBtn");
  EXPECT_EQ(textOf(&page, "UnitWpn2Edit"), "249");
  EXPECT_EQ(labelOf(&page, "UnitWpn2NameLbl"), "Last gun");
  // An answer of 0 picks the list's first line and empties the name label.
  click(&page, "UnitWpn1PickBtn");  // "NO WEAPON IN SLOT"
  EXPECT_EQ(textOf(&page, "UnitWpn1Edit"), "0");
  EXPECT_EQ(labelOf(&page, "UnitWpn1NameLbl"), "");
  // A cancelled pick leaves both the edit and the label as they were.
  click(&page, "UnitWpn4PickBtn");  // cancelled
  EXPECT_EQ(textOf(&page, "UnitWpn4Edit"), "249");
  EXPECT_EQ(labelOf(&page, "UnitWpn4NameLbl"), "Last gun");
  EXPECT_EQ(dialogs.log(), (std::vector<std::string>(3, "runDialog|Pick List : Unit Weapon|")));
  // Weapon[1] is the second slot. It still holds 0 even though its edit shows 249.
  EXPECT_EQ(unit().Weapon[1], 0);  // a pick never commits
}

TEST_F(UnitsPageTest, CodePicksFillEditAndLabel) {
  page.ShowUnit();
  // Each answer is a position in its pick list. Position 44 of the nationality list yields nation
  // 70, which has no name.
  dialogs.answerDialog(44).answerDialog(5).answerDialog(3).answerDialog(-2);
  click(&page, "UnitGetNationBtn");  // position 44 is nation 70
  EXPECT_EQ(textOf(&page, "UnitNationEdit"), "70");
  EXPECT_EQ(labelOf(&page, "UnitNationLabel"), "Unknown");
  click(&page, "UnitPickUCBtn");
  EXPECT_EQ(textOf(&page, "UnitClassEdit"), "5");
  EXPECT_EQ(labelOf(&page, "UnitClassLabel"), "Class 5");
  click(&page, "UnitPickMCBtn");
  EXPECT_EQ(textOf(&page, "UnitMCEdit"), "3");
  EXPECT_EQ(labelOf(&page, "UnitMCLabel"), "A/T Wheel");
  click(&page, "UnitPickMCBtn");  // cancelled
  EXPECT_EQ(textOf(&page, "UnitMCEdit"), "3");
  EXPECT_EQ(dialogs.log(), (std::vector<std::string>{"runDialog|Pick List : Nationality|",
                                                     "runDialog|Pick List : Unit Class|",
                                                     "runDialog|Pick List : Movement Class|",
                                                     "runDialog|Pick List : Movement Class|"}));
}

// "UpDown1" belongs to the icon edit, and both its buttons and the Up/Down keys step the value.
TEST_F(UnitsPageTest, IconArrowsStepWithinTheirRangeOnly) {
  page.ShowUnit();
  QLineEdit* icon = editOf(&page, "UnitIconEdit");
  auto* arrows = page.findChild<UpDown*>("UpDown1");
  ASSERT_NE(arrows, nullptr);
  EXPECT_EQ(icon->text(), "6000");  // shown whole, beyond the arrows' range
  QTest::mouseClick(arrows->findChild<QWidget*>("Down"), Qt::LeftButton);
  // A step from 6000, which is beyond the arrows' range, lands on 5000.
  EXPECT_EQ(icon->text(), "5000");  // a step brings it into the range
  icon->setText("10");
  QTest::mouseClick(arrows->findChild<QWidget*>("Up"), Qt::LeftButton);
  EXPECT_EQ(icon->text(), "11");
  QTest::keyClick(icon, Qt::Key_Down);
  QTest::keyClick(icon, Qt::Key_Down);
  EXPECT_EQ(icon->text(), "9");
  icon->setText("0");
  // At 0, Down stays at 0 rather than wrapping.
  QTest::keyClick(icon, Qt::Key_Down);
  EXPECT_EQ(icon->text(), "0");
  for (const char* name : {"UpDown2", "UpDown3"}) EXPECT_NE(page.findChild<UpDown*>(name), nullptr) << name;
}

// On commit the name is converted to Windows-1252. A character with a byte there keeps it, and one
// without becomes '?'. The edit is then reshown from the stored bytes.
TEST_F(UnitsPageTest, NameTypedOutsideWindows1252IsStoredWithQuestionMarks) {
  page.ShowUnit();
  testsupport::typeInto(editOf(&page, "UnitnameEdit"), QString::fromUtf8("J\xC3\xA4ger \xE2\x86\x92 1"));
  ASSERT_TRUE(page.SaveUnit());
  EXPECT_EQ(unit().Name, "J\xE4ger ? 1");
  EXPECT_EQ(textOf(&page, "UnitnameEdit"), QString::fromUtf8("J\xC3\xA4ger ? 1"));
}

TEST_F(UnitsPageTest, ChangedNameShowsInTheListAfterF12) {
  FrameStandIn frame;
  auto* list = new QListWidget(&frame);
  auto* unitsPage = new UnitsPage(&frame);
  frame.onCommit([=] { return unitsPage->SaveUnit(); }, [=] { unitsPage->ShowUnit(); },
                 [=] { fillRecordList(list, OrderOfBattle.Units, kUnitSlots); });
  fillRecordList(list, OrderOfBattle.Units, kUnitSlots);
  unitsPage->ShowUnit();
  QLineEdit* name = editOf(unitsPage, "UnitnameEdit");
  testsupport::typeInto(name, "King Tiger");
  QTest::keyClick(name, Qt::Key_F12);
  EXPECT_EQ(unit().Name, "King Tiger");
  // Row 6 holds unit 7, whose label is padded to three digits and followed by two spaces.
  EXPECT_EQ(list->item(6)->text(), "007  King Tiger");

  testsupport::typeInto(name, "Scratch");
  // F9 redisplays the committed record, so the uncommitted text is dropped.
  QTest::keyClick(name, Qt::Key_F9);  // Restore
  EXPECT_EQ(name->text(), "King Tiger");
}

}  // namespace
