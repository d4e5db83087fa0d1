// Texts the pages compute: number labels, weapon names, formation slot texts and totals,
// including slot and weapon numbers that name no record.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "RecordBuilders.h"
#include "RecordTexts.h"

using namespace tavrix;

TEST(RecordTexts, NumberLabelHasAtLeastThreeDigits) {
  EXPECT_EQ(NumberLabel("Unit ", 7), "Unit 007");
  EXPECT_EQ(NumberLabel("Weapon ", 42), "Weapon 042");
  EXPECT_EQ(NumberLabel("Weapon ", 249), "Weapon 249");
  EXPECT_EQ(NumberLabel("Formation ", 999), "Formation 999");
}

class SlotTextsTest : public EditorStateTest {
 protected:
  void SetUp() override {
    EditorStateTest::SetUp();
    testsupport::fill(oob())
        .units({{12, "Tiger I"}, {33, "Kubelwagen"}})
        .weapons({{1, "MG 42"}, {249, "Last gun"}})
        .formation(5, testsupport::formationRecord("Tank Coy")
                          .with(&FormationRecord::FormationType, 2)
                          .available(6, 44, 5, 45)
                          .subunits({12, 1003, 0, 33, 0, 0, 0, 0, 1000, 0}))  // four slots in use
        .formation(999, testsupport::formationRecord("Last fmn").with(&FormationRecord::FormationType, 3));
  }
};

TEST_F(SlotTextsTest, WeaponNamesOnlyForWeaponRecords) {
  EXPECT_EQ(WeaponNameOf(oob(), 1), "MG 42");
  EXPECT_EQ(WeaponNameOf(oob(), 249), "Last gun");
  for (int w : {0, 250, 255}) EXPECT_EQ(WeaponNameOf(oob(), w), "") << w;
}

TEST_F(SlotTextsTest, SlotTextsAndCounts) {
  struct Case {
    int slot;             // 1..10
    std::uint16_t value;
    const char* name;
    const char* type;
    const char* date;
    int counts;           // Totalise, slots 2..10
  };
  const Case cases[] = {
      {2, 0, "", "unit", "", 0},
      {2, 12, "Tiger I", "unit", "", 1},
      {2, 7, "", "unit", "", 1},  // a unit slot not in use still counts
      {2, 1005, "Tank Coy", "Company", "6/44 to 5/45", 4},
      {10, 1999, "Last fmn", "Unknown", "0/0 to 0/0", 0},
      {1, 1005, "Tank Coy", "ERROR! - formation in slot 1", "", 4},
      {1, 12, "Tiger I", "unit", "", 1},
      // No formation record behind these: empty texts, counted 0.
      {2, 1000, "", "", "", 0},
      {2, 2000, "", "", "", 0},
      {2, 65535, "", "", "", 0},
      {1, 1000, "", "ERROR! - formation in slot 1", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " = " << c.value);
    EXPECT_EQ(SlotName(oob(), c.value), c.name);
    EXPECT_EQ(SlotTypeText(oob(), c.slot, c.value), c.type);
    EXPECT_EQ(SlotDateText(oob(), c.slot, c.value), c.date);
    EXPECT_EQ(Totalise(oob(), c.value), c.counts);
  }
}

TEST_F(SlotTextsTest, TotalCountsSubFormationSlotsOneLevelDeep) {
  FormationRecord f;
  f.Subunit = {12, 1005, 33, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(FormationTotal(oob(), f), 6);  // 1 + 4 + 1

  f.Subunit = {1007, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(FormationTotal(oob(), f), 1);  // slot 1 counts 1 whatever it holds

  f.Subunit = {0, 2500, 1000, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(FormationTotal(oob(), f), 0);

  // Every slot a sub-formation whose ten slots are all in use: the largest total.
  oob().Formations[9].Subunit = {1, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
  f.Subunit = {1, 1009, 1009, 1009, 1009, 1009, 1009, 1009, 1009, 1009};
  EXPECT_EQ(FormationTotal(oob(), f), 91);
}

TEST(RecordTexts, AvailabilityTextShowsStoredNumbers) {
  const FormationRecord f = testsupport::formationRecord("").available(1, 40, 12, 45);
  EXPECT_EQ(AvailabilityText(f), "1/40 to 12/45");
}
