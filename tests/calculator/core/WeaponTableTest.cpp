// The weapon value table: every value column, the special kinds and the trace lines.
#include <gmock/gmock.h>

#include "CalcFixture.h"
#include "WeaponTable.h"

namespace vrktest {
namespace {
using namespace vrk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Fixture for the weapon table tests; s(), setWeapon, startTrace and lines come from CalcFixture,
// and each test starts from its fresh state.
class WeaponTableTest : public CalcFixture {
 protected:
  // Reads all nine columns of grid row w, ID and Name included; row 0 is the header row.
  std::vector<std::string> row(int w) {
    std::vector<std::string> out;
    // Cell takes the column first and the row second, so this walks across one row.
    for (int c = 0; c < 9; ++c) out.push_back(s().StringGridWpns.Cell(c, w));
    return out;
  }
  /// Builds the table for one weapon 1 and returns its value cells 2..8.
  std::vector<std::string> values(const WeaponSpec& fields) {
    // Only slot 1 is set, and the whole table is built again, so each call of values() sees just
    // this weapon in slot 1.
    setWeapon(1, fields);
    BuildWeaponTable(s());
    const auto r = row(1);
    // Drops ID and Name, so the seven cells that remain line up with ValueCase::cells.
    return {r.begin() + 2, r.end()};
  }
};

// One row of the table-driven test below: a label that is printed on failure, the weapon's fields,
// and the expected value cells.
struct ValueCase {
  const char* what;
  WeaponSpec weapon;
  std::vector<std::string> cells;  // On map HE, Off map HE, AP, Sabot, HEAT, Special, SCode
};

// The HE cells are the raw sum divided by 2500, shown as a decimal. For example, class 12 gives
// 254500 / 2500 = 101.8 on the map and 205304 / 2500 = 82.1216 off it. AP and Sabot are divided by
// 1500 as decimals (114017 / 1500 = 76.0113333333333). HEAT is divided by 1500 with the remainder
// dropped (105067 -> 70).
TEST_F(WeaponTableTest, ValuesPerKindOfFire) {
  const ValueCase cases[] = {
      {"no HE kill: no HE on or off the map",
       {.cls = 3, .warhead = 5, .hePen = 9, .heKill = 0, .accuracy = 4, .range = 30},
       {"0", "0", "0", "0", "0", "", "0"}},
      {"range 200 is capped to 150 on the map and stretched off it",
       {.cls = 3, .warhead = 1, .hePen = 1, .heKill = 1, .range = 200},
       {"0.2992", "0.3216", "0", "0", "0", "", "0"}},
      {"class 12 has no cap and its extras use the stretched range 250",
       {.cls = 12, .warhead = 1, .hePen = 1, .heKill = 1, .range = 200},
       // on: 4 x 250 + 1000 x 250 + 1500 + 2000; off: 4 x 201 + 1000 x 201 + 3500
       {"101.8", "82.1216", "0", "0", "0", "", "0"}},
      {"the bracket with warhead 0 and range 0 is raised to 1",
       {.cls = 3, .warhead = 0, .hePen = 0, .heKill = 1, .range = 0},
       {"0.0004", "0.0004", "0", "0", "0", "", "0"}},
      {"guided weapons add 500 x accuracy, flame x6, cluster x3, minelets x15",
       {.cls = 13, .warhead = 1, .hePen = 0, .heKill = 1, .accuracy = 2, .range = 0},
       {"0.4004", "0.4004", "0", "0", "0", "", "0"}},
      {"vehicle flame x6", {.cls = 9, .warhead = 1, .heKill = 1, .range = 10},
       {"0.0864", "0.072", "0", "0", "0", "", "0"}},
      {"cluster x3 on HE and AP",
       {.cls = 14, .warhead = 1, .apPen = 1, .heKill = 1, .range = 10},
       {"0.0432", "0.036", "0.104", "0", "0", "", "0"}},
      {"AP with range 150 adds 50 x 2250",
       {.cls = 5, .warhead = 1, .apPen = 2, .accuracy = 3, .range = 150},
       // 15 + 1500 + 2 + 112500 = 114017
       {"0", "0", "76.0113333333333", "0", "0", "", "0"}},
      {"AP off the map adds 51 x 60 at range 250",
       {.cls = 5, .warhead = 1, .apPen = 1, .heKill = 1, .range = 250},
       // R = 301: 5 x 301 + 2 + 102 x 60 = 7627
       {"0.2244", "0.3612", "5.08466666666667", "0", "0", "", "0"}},
      {"sabot uses its own range and no class factor",
       {.cls = 14, .warhead = 2, .accuracy = 1, .range = 200, .sabotRange = 120, .sabotPen = 3},
       // 5 + 1800 + 4 + 20 x 2250 = 46809
       {"0", "0", "0", "31.206", "0", "", "0"}},
      {"HEAT divides with the remainder dropped",
       {.cls = 5, .warhead = 1, .accuracy = 10, .range = 20, .heatPen = 10},
       // 50 + 1000 + 2 = 1052 -> 0
       {"0", "0", "0", "0", "0", "", "0"}},
      {"HEAT of a class-20 missile with long range",
       {.cls = 20, .warhead = 10, .accuracy = 5, .range = 120, .heatPen = 50},
       // (25 + 30000 + 20 + 10000) x 1.5 = 60067 + 20 x 2250 = 105067 -> 70
       {"0", "0", "0", "0", "70", "", "0"}},
      {"ApPen 222 takes the HEAT value",
       {.cls = 5, .warhead = 10, .apPen = 222, .accuracy = 5, .range = 120, .heatPen = 30},
       // 25 + 18000 + 20 + 45000 = 63045 -> 42
       {"0", "0", "42", "0", "42", "", "0"}},
      {"ApPen 222 without HEAT is 0", {.cls = 5, .apPen = 222, .range = 50},
       {"0", "0", "0", "0", "0", "", "0"}},
      {"an LMG with range 16 or more is an LMG2",
       {.cls = 2, .warhead = 1, .heKill = 5, .range = 20},
       {"0.15", "0.12", "0", "0", "0", "LMG2", "2"}},
      {"a short LMG", {.cls = 2, .warhead = 1, .heKill = 5, .range = 12},
       {"0.09", "0.072", "0", "0", "0", "LMG", "1"}},
      {"an AT weapon type 3 replaces the LMG rules",
       {.cls = 2, .warhead = 3, .heKill = 5, .range = 20, .heatPen = 15},
       {"0.19", "0.152", "0", "0", "1", "INFATW3", "5"}},
      {"an AT weapon type 1", {.cls = 2, .warhead = 3, .range = 2, .heatPen = 4},
       {"0", "0", "0", "0", "0", "INFATW1", "3"}},
      {"an AT weapon type 2", {.cls = 2, .warhead = 3, .range = 4, .heatPen = 10},
       {"0", "0", "0", "0", "0", "INFATW2", "4"}},
      {"an infantry flamethrower", {.cls = 8, .warhead = 1, .heKill = 1, .range = 10},
       {"0.0864", "0.072", "0", "0", "0", "FLAME", "9"}},
  };
  // EXPECT rather than ASSERT, so every case runs and each failure names its case by its label.
  for (const ValueCase& c : cases) EXPECT_THAT(values(c.weapon), ElementsAreArray(c.cells)) << c.what;
}

TEST_F(WeaponTableTest, HeatAndApUseTheStretchedRangeOnlyForWeaponsThatFireHE) {
  // HeKill 0: R stays 250 and AP adds (250 - 199) x 60; HeKill 1: R = 301.
  EXPECT_EQ(values({.cls = 5, .warhead = 0, .apPen = 1, .heKill = 0, .range = 250})[2],
            "2.87333333333333");  // (1250 + 3060) / 1500
  // The same weapon with HeKill 1 makes R = 301, so 5 x 301 = 1505 and (301 - 199) x 60 = 6120.
  // Warhead 0 adds nothing here, unlike the +2 that warhead 1 adds in the cases above.
  EXPECT_EQ(values({.cls = 5, .warhead = 0, .apPen = 1, .heKill = 1, .range = 250})[2],
            "5.08333333333333");  // (1505 + 6120) / 1500
}

// Only named weapons get an ID and a name; unused and blank rows still get value cells, and stale
// text is overwritten.
TEST_F(WeaponTableTest, RowsOfUnusedWeaponsAndHeaders) {
  // A name made only of spaces counts as no name, so row 1 comes out blank with zero values even
  // though it has HE kill and range.
  setWeapon(1, {.name = "   ", .cls = 3, .heKill = 9, .range = 9});
  setWeapon(2, {.name = "Gun", .cls = 3, .heKill = 9, .range = 9});
  // Row 250 gets stale text before the build, to show that the build clears it. Afterwards it
  // keeps only SCode "0" and its value cells are empty, unlike the unused row 3, which shows
  // zeros.
  s().StringGridWpns.SetCell(3, 250, "stale");
  BuildWeaponTable(s());
  // Row 0 holds the nine column headers.
  EXPECT_THAT(row(0), ElementsAre("ID", "Name", "On map HE", "Off map HE", "AP Value",
                                  "Sabot Value", "HEAT Value", "Special", "SCode"));
  EXPECT_THAT(row(1), ElementsAre("", "", "0", "0", "0", "0", "0", "", "0"));
  EXPECT_EQ(row(2)[0], "2");
  EXPECT_EQ(row(2)[1], "Gun");
  EXPECT_THAT(row(250), ElementsAre("", "", "", "", "", "", "", "", "0"));
  EXPECT_THAT(row(3), ElementsAre("", "", "0", "0", "0", "0", "0", "", "0"));
}

// Weapon 1 has a blank name and writes no trace, so the trace starts at weapon 7. The 222 line
// comes before the AT weapon lines, and both AT types 2 and 3 are reported.
TEST_F(WeaponTableTest, TraceLinesOfAUsedWeapon) {
  setWeapon(1, {.name = "   ", .cls = 3});
  setWeapon(7, {.name = "Bazooka", .cls = 2, .warhead = 3, .hePen = 4, .apPen = 222,
                .heKill = 1, .accuracy = 6, .range = 220, .heatPen = 15});
  startTrace();
  BuildWeaponTable(s());
  EXPECT_THAT(lines(), ElementsAre("weapon 7 -> Bazooka", "accuracy= 6", "hepen= 4", "APpen= 222",
                                   "warhead= 3", "hekill = 1",
                                   "add for long range HEAT (>100) - 3525",
                                   "222 Kludge - use HEAT value for AP value", "is an AT weapon",
                                   "is an AT weapon type 2", "is an AT weapon type 3"));
}

// Gun's trace lines come first, then Arty's; the indices below depend on that order and on the
// count of 15.
TEST_F(WeaponTableTest, TraceLinesOfLongRangeApAndSabot) {
  setWeapon(1, {.name = "Gun", .cls = 6, .apPen = 5, .range = 150, .sabotRange = 110, .sabotPen = 4});
  setWeapon(2, {.name = "Arty", .cls = 7, .apPen = 5, .heKill = 1, .range = 210});
  startTrace();
  BuildWeaponTable(s());
  const auto l = lines();
  // ASSERT, so that the fixed indices below never read past the end.
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[6], "add for long range AP (>100) - 1250");
  EXPECT_EQ(l[7], "add for long range sabot (>100) - 250");
  EXPECT_EQ(l[14], "add for off map AP - 880");  // R = 221
}

}  // namespace
}  // namespace vrktest
