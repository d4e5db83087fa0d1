// The Weapons page: number label, clamps, the sabot-range conversion error through F12,
// Erase with Commit and with Restore, and the weapon-class pick.
#include <QLineEdit>
#include <QTest>

#include "PageFixture.h"
#include "RecordBuilders.h"
#include "WeaponsPage.h"
#include "WindowEvents.h"

using namespace tavrix;
using testsupport::Asked;

namespace {

class WeaponsPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    using W = WeaponRecord;
    oob().Weapons[42] = testsupport::weaponRecord("88mm Gun")
        .with(&W::WeaponClass, 6)
        .with(&W::WeaponSize, 8)
        .with(&W::WarheadSize, 9)
        .with(&W::HePen, 10)
        .with(&W::HeKill, 11)
        .with(&W::ApPen, 222)
        .with(&W::ApKill, 13)
        .with(&W::Accuracy, 14)
        .with(&W::Range, 255)
        .with(&W::SabotRange, 16)
        .with(&W::SabotPen, 17)
        .with(&W::HeatPen, 18);
    CurrentWeapon = 42;
  }
  WeaponRecord& weapon() { return oob().Weapons[42]; }
  WeaponsPage page;
};

// The number is zero-padded to three digits: 7 shows as "Weapon 007" and 249 as "Weapon 249".
// Slots 7 and 249 hold no fixture record, so only the label is checked.
TEST_F(WeaponsPageTest, NumberLabelHasThreeDigits) {
  for (auto [number, label] : {std::pair{7, "Weapon 007"}, {42, "Weapon 042"}, {249, "Weapon 249"}}) {
    CurrentWeapon = static_cast<std::uint16_t>(number);
    page.ShowWeapon();
    EXPECT_EQ(labelOf(&page, "WeaponNumberLabel"), label);
  }
}

// ShowWeapon fills each edit with its field's decimal value and sets the class label from the
// class number. Class 6 shows a named class, class 25 shows "Unknown Class", and two labels carry
// fixed notes.
TEST_F(WeaponsPageTest, ShowFillsEditsAndClassText) {
  page.ShowWeapon();
  EXPECT_EQ(textOf(&page, "WeaponNameEdit"), "88mm Gun");
  EXPECT_EQ(textOf(&page, "WeaponAPPenEdit"), "222");
  EXPECT_EQ(textOf(&page, "WeaponRangeEdit"), "255");
  EXPECT_EQ(labelOf(&page, "WeaponClassLabel"), "Medium guns < c. 101mm");
  EXPECT_EQ(labelOf(&page, "Label10"), "(Appears to be unused)");
  EXPECT_EQ(labelOf(&page, "Label13"), "(Also min range for some weapons - eg ATGM)");
  // The record is changed directly, not through the edit, so the second ShowWeapon proves that the
  // label follows the stored class.
  weapon().WeaponClass = 25;
  page.ShowWeapon();
  EXPECT_EQ(labelOf(&page, "WeaponClassLabel"), "Unknown Class");
}

// As traced by the cases, "300" is stored as 255, "-5" as 0, "1a3" as 13, a blank edit and "abc"
// as 0, and "007" as 7. After each save the edit is rewritten with the stored number, so "007"
// reads back as "7".
TEST_F(WeaponsPageTest, CommitCleansAndClampsEachEdit) {
  const std::pair<const char*, int> cases[] = {{"300", 255}, {"-5", 0},  {"", 0},
                                               {"1a3", 13},  {"abc", 0}, {"007", 7}};
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    // Each case restarts from the stored record, so only the HE kill edit differs from it.
    page.ShowWeapon();
    testsupport::typeInto(editOf(&page, "WeaponHEKillEdit"), typed);
    ASSERT_TRUE(page.SaveWeapon());
    EXPECT_EQ(weapon().HeKill, stored);
    EXPECT_EQ(textOf(&page, "WeaponHEKillEdit"), QString::number(stored));
  }
  page.ShowWeapon();
  // Seventeen letters are typed, and the save keeps only the first fifteen.
  testsupport::typeInto(editOf(&page, "WeaponNameEdit"), "ABCDEFGHIJKLMNOPQ");
  ASSERT_TRUE(page.SaveWeapon());
  EXPECT_EQ(weapon().Name, "ABCDEFGHIJKLMNO");  // fifteen typed, fifteen stored
}

// The page is hosted in a frame that is given the save, redisplay and list-rebuild callbacks. F12
// on the sabot-range edit is expected to raise a commit. The lone "-" fails conversion and shows
// one error box. Fields saved before sabot range (name, class, sizes, HE and AP values, sabot pen)
// hold 1. Sabot range and the fields after it keep their fixture values. Nothing is redisplayed or
// rebuilt.
TEST_F(WeaponsPageTest, LoneMinusInSabotRangeStopsTheCommitThere) {
  FrameStandIn frame;
  auto* list = new QListWidget(&frame);
  auto* weaponsPage = new WeaponsPage(&frame);
  frame.onCommit([=] { return weaponsPage->SaveWeapon(); }, [=] { weaponsPage->ShowWeapon(); },
                 [=] { fillRecordList(list, OrderOfBattle.Weapons, kWeaponSlots); });
  weaponsPage->ShowWeapon();
  // Queues an Ok reply for the error box that the failed conversion raises.
  dialogs.answer(dialogs::Button::Ok);
  // The snapshot is taken after display and before typing, so the expected record differs from it
  // only in the fields the save reached.
  const WeaponRecord before = weapon();
  const char* controls[] = {"WeaponClassEdit",   "WeaponSizeEdit",     "WarheadSizeEdit",
                            "WeaponHEPenEdit",   "WeaponHEKillEdit",   "WeaponAPPenEdit",
                            "WeaponAPKillEdit",  "WeaponSabotPenEdit", "WeaponsabotrangeEdit",
                            "WeaponHEATPenEdit", "WeaponRangeEdit",    "WeaponAccuracyEdit"};
  // Every numeric edit gets "1". A field the save reached then reads 1, while one it never reached
  // keeps its fixture value, such as 16, 18, 255 or 14.
  for (const char* c : controls) testsupport::typeInto(editOf(weaponsPage, c), "1");
  testsupport::typeInto(editOf(weaponsPage, "WeaponNameEdit"), "Pak 43");
  QLineEdit* sabotRange = editOf(weaponsPage, "WeaponsabotrangeEdit");
  testsupport::typeInto(sabotRange, "-");
  QTest::keyClick(sabotRange, Qt::Key_F12);

  EXPECT_EQ(dialogs.log(), std::vector<std::string>{"errorBox||'-' is not a valid integer value"});
  WeaponRecord expected = before;
  expected.Name = "Pak 43";
  expected.WeaponClass = expected.WeaponSize = expected.WarheadSize = 1;
  expected.HePen = expected.HeKill = expected.ApPen = expected.ApKill = expected.SabotPen = 1;
  EXPECT_TRUE(weapon() == expected);  // sabot range, HEAT pen, range and accuracy untouched
  EXPECT_EQ(sabotRange->text(), "-");  // not shown again
  // The accuracy edit still shows the typed "1" rather than the stored 14, which shows that
  // ShowWeapon did not run after the failure.
  EXPECT_EQ(textOf(weaponsPage, "WeaponAccuracyEdit"), "1");
  EXPECT_EQ(list->count(), 0);  // a failed commit does not rebuild the list
}

// Erase blanks the edits but leaves the number label and the class label. Saving that blank form
// stores a record equal to a default-built WeaponRecord.
TEST_F(WeaponsPageTest, EraseThenCommitEmptiesTheSlot) {
  page.ShowWeapon();
  page.ClearWeaponForm();
  EXPECT_EQ(textOf(&page, "WeaponClassEdit"), "");
  EXPECT_EQ(labelOf(&page, "WeaponNumberLabel"), "Weapon 042");
  EXPECT_EQ(labelOf(&page, "WeaponClassLabel"), "Medium guns < c. 101mm");  // keeps its text
  ASSERT_TRUE(page.SaveWeapon());
  EXPECT_TRUE(weapon() == WeaponRecord{});
  EXPECT_EQ(labelOf(&page, "WeaponNumberLabel"), "Weapon 042");
}

// ClearWeaponForm changes only the form, so showing the untouched record again acts as the
// restore.
TEST_F(WeaponsPageTest, EraseThenRestoreBringsTheRecordBack) {
  const WeaponRecord before = weapon();
  page.ShowWeapon();
  page.ClearWeaponForm();
  EXPECT_TRUE(weapon() == before);
  page.ShowWeapon();
  EXPECT_EQ(textOf(&page, "WeaponNameEdit"), "88mm Gun");
  EXPECT_EQ(textOf(&page, "WeaponHEATPenEdit"), "18");
}

TEST_F(WeaponsPageTest, ClassPick) {
  page.ShowWeapon();
  // Three queued answers, one per click. An answer of -2 leaves the edit at 6, an answer of 0
  // gives "Unknown Class", and 19 gives "Auto Cannon".
  dialogs.answerDialog(-2).answerDialog(0).answerDialog(19);
  click(&page, "WpnClassPickbtn");
  EXPECT_EQ(textOf(&page, "WeaponClassEdit"), "6");
  EXPECT_EQ(labelOf(&page, "WeaponClassLabel"), "Medium guns < c. 101mm");
  click(&page, "WpnClassPickbtn");
  EXPECT_EQ(textOf(&page, "WeaponClassEdit"), "0");
  EXPECT_EQ(labelOf(&page, "WeaponClassLabel"), "Unknown Class");
  click(&page, "WpnClassPickbtn");
  EXPECT_EQ(textOf(&page, "WeaponClassEdit"), "19");
  EXPECT_EQ(labelOf(&page, "WeaponClassLabel"), "Auto Cannon");
  EXPECT_EQ(dialogs.asked().back().caption, "Pick List : Weapon Class");
  // The pick writes only the edit, so the record keeps class 6 until a save.
  EXPECT_EQ(weapon().WeaponClass, 6);
}

}  // namespace
