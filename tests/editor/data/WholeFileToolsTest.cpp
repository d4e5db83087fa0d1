// The whole-file tools on an order of battle in memory: renumbering a nation, the year fix
// and the icon initialisation, with the texts they report.
#include <gtest/gtest.h>

#include <memory>

#include "Globals.h"
#include "WholeFileTools.h"

namespace {
using namespace tavrix;

// Tests the whole-file tools on an order of battle held in memory, with no window involved. Each
// test fills chosen slots, runs RenumberNation, FixYears or InitialiseIcons once or twice, and
// then checks both the changed slots and the SlotCounts the tool returns. The report texts are
// checked by passing those counts to RenumberText, YearFixText or CurrentTibText. Slot 0 is set in
// several tests only to show that the tools never touch it or count it. ResetEditorState runs
// before and after each test, so that the globals one test writes, such as NationNameTable, do not
// reach the next test.
class WholeFileTools : public ::testing::Test {
 protected:
  void SetUp() override { ResetEditorState(); }
  void TearDown() override { ResetEditorState(); }
  // Far too large for the stack.
  std::unique_ptr<OrderOfBattleData> oob = std::make_unique<OrderOfBattleData>();
};

// Compares the four parts the tools can change, so a test can show that a call left the data as it
// was.
bool sameRecords(const OrderOfBattleData& a, const OrderOfBattleData& b) {
  return a.Comment == b.Comment && a.Units == b.Units && a.Weapons == b.Weapons &&
         a.Formations == b.Formations;
}

/// Sets the nation of units first..first+count-1 (and names them: in use).
void nationOfUnits(OrderOfBattleData& oob, int first, int count, std::uint8_t nation) {
  // The end is exclusive: first 10 with count 12 covers slots 10 to 21.
  for (int u = first; u < first + count; ++u) {
    oob.Units[u].Name = "Unit " + std::to_string(u);
    oob.Units[u].Nation = nation;
  }
}

TEST_F(WholeFileTools, RenumberGivesTheFromNationsSlotsTheToNationAndCountsThem) {
  // Every slot starts as nation 1, so the only slots that can match nation 5 are the ones set
  // below.
  for (auto& unit : oob->Units) unit.Nation = 1;
  for (auto& formation : oob->Formations) formation.Nation = 1;
  nationOfUnits(*oob, 10, 12, 5);
  for (int f : {3, 400, 999}) oob->Formations[f].Nation = 5;
  // Slot 0 is set to the from-nation on purpose; the counts of 12 and 3 prove it is skipped.
  oob->Units[0].Nation = 5;  // slot 0 is no record
  oob->Formations[0].Nation = 5;

  const SlotCounts counts = RenumberNation(*oob, "5", "7");
  EXPECT_EQ(counts, (SlotCounts{12, 3}));
  EXPECT_EQ(RenumberText(counts), "Processed : 12 Units, 3 Formations");
  // Starts at 1 because slot 0 is checked on its own below and must keep nation 5.
  for (int u = 1; u <= kUnitSlots; ++u)
    EXPECT_EQ(oob->Units[u].Nation, u >= 10 && u < 22 ? 7 : 1) << "unit " << u;
  for (int f = 1; f <= kFormationSlots; ++f)
    EXPECT_EQ(oob->Formations[f].Nation, f == 3 || f == 400 || f == 999 ? 7 : 1) << "formation " << f;
  EXPECT_EQ(oob->Units[0].Nation, 5);
  EXPECT_EQ(oob->Formations[0].Nation, 5);
}

TEST_F(WholeFileTools, RenumberComparesEmptySlotsLikeUsedOnes) {
  // A fresh order of battle: every slot is empty and of nation 0.
  nationOfUnits(*oob, 1, 2, 3);
  // Units 1 and 2 are nation 3 and so do not match, which leaves 999 - 2 = 997 units; every
  // formation slot matches.
  EXPECT_EQ(RenumberText(RenumberNation(*oob, "0", "4")), "Processed : 997 Units, 999 Formations");
  EXPECT_EQ(oob->Units[3].Nation, 4);
  EXPECT_EQ(oob->Units[1].Nation, 3);
  EXPECT_EQ(oob->Formations[999].Nation, 4);
}

TEST_F(WholeFileTools, RenumberWithoutFormationsOfTheNationCountsNoFormation) {
  nationOfUnits(*oob, 50, 4, 8);
  EXPECT_EQ(RenumberText(RenumberNation(*oob, "8", "9")), "Processed : 4 Units, 0 Formations");
  // The second call finds nothing, because the first call moved all nation-8 units to nation 9.
  EXPECT_EQ(RenumberText(RenumberNation(*oob, "8", "9")), "Processed : 0 Units, 0 Formations");
}

TEST_F(WholeFileTools, RenumberToTheSameNationOnlyCounts) {
  nationOfUnits(*oob, 1, 3, 6);
  oob->Formations[2].Nation = 6;
  const auto before = std::make_unique<OrderOfBattleData>(*oob);
  // Renumbering a nation to itself still counts each match, here 3 units and 1 formation, but
  // changes no record.
  EXPECT_EQ(RenumberNation(*oob, "6", "6"), (SlotCounts{3, 1}));
  EXPECT_TRUE(sameRecords(*oob, *before));
}

TEST_F(WholeFileTools, RenumberCleansAndClampsBothNationsTo0To99) {
  struct Case { const char* from; const char* to; std::uint8_t fromNation; std::uint8_t toNation; };
  // Letters and spaces are dropped before parsing ("n12" gives 12, "1 1" gives 11, "x" gives 0).
  // Out-of-range numbers are clamped, so 150 and 250 become 99 and -4 becomes 0.
  const Case cases[] = {
      {"150", "3", 99, 3},  {"5", "250", 5, 99}, {"-4", "2", 0, 2},
      {"n12", "x", 12, 0},  {" 07", "1 1", 7, 11},
  };
  for (const Case& c : cases) {
    auto fresh = std::make_unique<OrderOfBattleData>();
    // Unit slots hold 200 and formation slots 2 onwards are set to 200 below, outside 0 to 99, so
    // slot 1 is the only match. Formation slot 0 keeps 0 and matches the "-4" case, but it is
    // never counted.
    for (auto& unit : fresh->Units) unit.Nation = 200;
    fresh->Units[1].Nation = c.fromNation;
    fresh->Formations[1].Nation = c.fromNation;
    for (int f = 2; f <= kFormationSlots; ++f) fresh->Formations[f].Nation = 200;
    EXPECT_EQ(RenumberNation(*fresh, c.from, c.to), (SlotCounts{1, 1})) << c.from << " -> " << c.to;
    EXPECT_EQ(fresh->Units[1].Nation, c.toNation) << c.from << " -> " << c.to;
    EXPECT_EQ(fresh->Formations[1].Nation, c.toNation) << c.from << " -> " << c.to;
  }
}

TEST_F(WholeFileTools, ANationTextThatIsNoNumberChangesNoSlot) {
  nationOfUnits(*oob, 1, 5, 5);
  const auto before = std::make_unique<OrderOfBattleData>(*oob);
  // "-4" is clamped rather than rejected, yet "-" and "1-" throw, so a minus sign is kept through
  // the cleaning and has to form a valid integer.
  for (const auto& [from, to] : {std::pair{"-", "7"}, std::pair{"5", "-"}, std::pair{"1-", "7"}}) {
    EXPECT_THROW(RenumberNation(*oob, from, to), ConversionError) << from << " -> " << to;
    EXPECT_TRUE(sameRecords(*oob, *before)) << from << " -> " << to;
  }
  // Checks the message text, which quotes the rejected nation text as given.
  try {
    RenumberNation(*oob, "5", "-");
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'-' is not a valid integer value");
  }
}

TEST_F(WholeFileTools, CurrentTibTextPadsTheNationToTwoDigits) {
  NationNameTable[5] = "Sardinia";
  NationNameTable[43] = "Last";
  EXPECT_EQ(CurrentTibText(5), "Current Tib : 05 - Sardinia");
  EXPECT_EQ(CurrentTibText(43), "Current Tib : 43 - Last");
  // Names 0 and 10 were not set after the reset, so nothing follows the dash.
  EXPECT_EQ(CurrentTibText(0), "Current Tib : 00 - ");
  EXPECT_EQ(CurrentTibText(10), "Current Tib : 10 - ");
}

TEST_F(WholeFileTools, FixYearsTakes50FromYearsOf50OrMoreAndCountsFirstYears) {
  struct Case { std::uint8_t first, last, newFirst, newLast; };
  const Case units[] = {
      {93, 105, 43, 55}, {50, 49, 0, 49}, {49, 50, 49, 0}, {255, 0, 205, 0}, {0, 0, 0, 0}, {100, 100, 50, 50},
  };
  for (int i = 0; i < static_cast<int>(std::size(units)); ++i) {
    UnitRecord& u = oob->Units[i + 1];
    u.FirstYearAvail = units[i].first;
    u.LastYearAvail = units[i].last;
    u.FirstMonthAvail = 11;
    u.LastMonthAvail = 12;
  }
  oob->Units[999].FirstYearAvail = 60;  // an empty slot is treated like the others
  oob->Units[0].FirstYearAvail = 90;    // slot 0 is no record
  oob->Formations[1].AvailFromYear = 93;
  oob->Formations[1].AvailToYear = 105;
  oob->Formations[2].AvailFromYear = 49;
  oob->Formations[2].AvailToYear = 51;
  oob->Formations[2].AvailFromMonth = 7;
  oob->Formations[999].AvailFromYear = 50;

  const SlotCounts counts = FixYears(*oob);
  // The count is only of slots whose first year was 50 or more, so unit 3 (first year 49, last 50)
  // has its last year changed but is not counted. The same holds for formation 2.
  EXPECT_EQ(counts, (SlotCounts{5, 2}));  // 93, 50, 255, 100 and the empty 60; formations 93 and 50
  EXPECT_EQ(YearFixText(counts), "** Processed : 5 Units, 2 Formations to deduct 50 from dates");
  for (int i = 0; i < static_cast<int>(std::size(units)); ++i) {
    const UnitRecord& u = oob->Units[i + 1];
    EXPECT_EQ(u.FirstYearAvail, units[i].newFirst) << "unit " << i + 1;
    EXPECT_EQ(u.LastYearAvail, units[i].newLast) << "unit " << i + 1;
    // Months stay as they were; only years are shifted.
    EXPECT_EQ(u.FirstMonthAvail, 11);
    EXPECT_EQ(u.LastMonthAvail, 12);
  }
  EXPECT_EQ(oob->Units[999].FirstYearAvail, 10);
  EXPECT_EQ(oob->Units[0].FirstYearAvail, 90);
  EXPECT_EQ(oob->Formations[1].AvailFromYear, 43);
  EXPECT_EQ(oob->Formations[1].AvailToYear, 55);
  EXPECT_EQ(oob->Formations[2].AvailFromYear, 49);
  EXPECT_EQ(oob->Formations[2].AvailToYear, 1);
  EXPECT_EQ(oob->Formations[2].AvailFromMonth, 7);
  EXPECT_EQ(oob->Formations[999].AvailFromYear, 0);
}

TEST_F(WholeFileTools, InitialiseIconsGivesEveryUnitSlotItsSummerIcon) {
  // Slot 0 is filled as well, so the check after the call shows that it is left out.
  for (auto& unit : oob->Units) {
    unit.IconId = 120;
    unit.WinterIconId = 5;
    unit.DesertIconId = 6;
  }
  // A named slot with its own icon checks that each slot copies its own summer icon, whether or
  // not the slot is in use.
  oob->Units[7].Name = "Panzer";
  oob->Units[7].IconId = 4697;
  InitialiseIcons(*oob);
  for (int u = 1; u <= kUnitSlots; ++u) {
    const std::uint16_t summer = u == 7 ? 4697 : 120;
    EXPECT_EQ(oob->Units[u].WinterIconId, summer) << "unit " << u;
    EXPECT_EQ(oob->Units[u].DesertIconId, summer) << "unit " << u;
    EXPECT_EQ(oob->Units[u].IconId, summer) << "unit " << u;
  }
  EXPECT_EQ(oob->Units[0].WinterIconId, 5);
}

}  // namespace
