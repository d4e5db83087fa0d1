// The class routines, the infantry extras and the unit cost of both editions.
#include <gmock/gmock.h>

#include "CalcFixture.h"
#include "ClassRoutines.h"
#include "InfantryExtras.h"
#include "UnitCost.h"

namespace vrktest {
namespace {
using namespace vrk;
using ::testing::ElementsAre;

// Builds on CalcFixture's state `s()`, its unit and weapon setters and its trace capture.
class UnitCostTest : public CalcFixture {
 protected:
  /// The cost row's cells Base .. Nation of unit 1.
  std::vector<std::string> row() {
    // Collects the nine cost cells from Base through Nation, in the order Base, Ammo, Cost,
    // Extras, Total, Scaled, Old, Class, Nation.
    std::vector<std::string> out;
    for (int c = costcol::Base; c <= costcol::Nation; ++c) out.push_back(cost(c, 1));
    return out;
  }
  int process(bool ww2, int cls) {
    // The edition flag is set on the state as well as used to pick the routine, since the routines
    // also branch on `IsWW2`.
    s().IsWW2 = ww2;
    return ww2 ? ProcessUnitWW2(s(), 1, cls) : ProcessUnitKVM(s(), 1, cls);
  }
};

TEST_F(UnitCostTest, TransportPlaneTakesThreeTenthsOfItsBase) {
  // With scale 10 the Base is AirSpeed alone: 10 x 10, 10 x 10 more above speed 8, 20 x speed.
  setAllScales("10");
  const struct { int speed; int base; int result; } planes[] = {
      {40, 1000, 299}, {5, 200, 59}, {0, 100, 29},
  };
  for (const auto& p : planes) {
    setUnit(1, {.cls = 47, .speed = p.speed});
    EXPECT_EQ(CalcTransportPlane(s(), 1), p.result) << p.base;
    EXPECT_EQ(cost(costcol::Base, 1), std::to_string(p.base));
  }
}

TEST_F(UnitCostTest, RoutineResults) {
  // Scale 10 and units that only carry a fixed Base, so each routine's own addition shows.
  setAllScales("10");
  // Weapon 1 carries OnMapHE 1 and OffMapHE 2, which are the multipliers in the ammo sums below.
  setWeapon(1, {.name = "Gun", .cls = 6});
  setWeaponCell(wpncol::OnMapHE, 1, "1");
  setWeaponCell(wpncol::OffMapHE, 1, "2");
  const struct {
    const char* what;
    int (*routine)(CalcState&, int);
    UnitSpec unit;
    bool ww2;
    int expected;
  } cases[] = {
      // Base: swim 10 x 10 = 100; ammo 50 x 1 x 3 = 150; + 5 x 10
      {"mortar", CalcMortar, {.cls = 5, .weapons = {1}, .rounds = {50}, .swimSpeed = 10}, false, 300},
      {"on-map howitzer",
       CalcOnMapArty,
       {.cls = 154, .weapons = {1}, .rounds = {50}, .swimSpeed = 10},
       false,
       300},
      {"on-map rocket launcher x 1.1",
       CalcOnMapArty,
       {.cls = 151, .weapons = {1}, .rounds = {50}, .swimSpeed = 10},
       false,
       330},
      {"others", Calcothers, {.cls = 13, .weapons = {1}, .rounds = {50}, .swimSpeed = 10}, false, 250},
      // AAA: AirEw 5 x 2 x 10 = 100 in the place of EwCost
      {"anti-aircraft", CalcAAA, {.cls = 8, .ewFactor = 2}, false, 100},
      // Off-map: radio 10 -> 20; ammo off the map 50 x 2 x 3 = 300; + 750
      {"off-map artillery",
       CalcOFFMapArty,
       {.cls = 10, .weapons = {1}, .rounds = {50}, .radio = 10},
       false,
       1070},
      {"off-map rocket x 1.1",
       CalcOFFMapArty,
       {.cls = 31, .weapons = {1}, .rounds = {50}, .radio = 10},
       false,
       1177},
      // Helicopter: 2 x speed 30 = 60, ammo 150 x 1.25 = 187.5 -> 247
      {"helicopter",
       CalcHelicopter,
       {.cls = 53, .size = 1, .weapons = {1}, .rounds = {50}, .speed = 30},
       false,
       247},
      {"WW2 helicopter x 3",
       CalcHelicopter,
       {.cls = 53, .size = 1, .weapons = {1}, .rounds = {50}, .speed = 30},
       true,
       741},
      // Strike plane: AirSpeed 10 x 10 + 10 x 10 + 20 x 10 = 400, weapons 50 x 33 = 1650 -> 0.75
      {"strike plane",
       CalcStrikePlane,
       {.cls = 44, .size = 1, .weapons = {1}, .rounds = {50}, .speed = 10},
       false,
       1537},
      {"spotter speed 20", CalcSpotter, {.cls = 50, .size = 1, .speed = 20}, false, 150},
      {"spotter speed 21", CalcSpotter, {.cls = 50, .size = 1, .speed = 21}, false, 300},
      {"spotter speed 89", CalcSpotter, {.cls = 50, .size = 1, .speed = 89}, false, 300},
      {"spotter speed 90", CalcSpotter, {.cls = 50, .size = 1, .speed = 90}, false, 500},
  };
  // For the spotters, speeds up to 20 give 150, 21 through 89 give 300, and 90 gives 500. Each
  // case checks one threshold edge.
  for (const auto& c : cases) {
    s().IsWW2 = c.ww2;
    // The case is copied so that its armour can be cleared without touching the const table.
    UnitSpec u = c.unit;
    u.steel = {};  // no armour
    setUnit(1, u);
    EXPECT_EQ(c.routine(s(), 1), c.expected) << c.what;
  }
}

// A Base of 400 comes from AirSpeed alone, and 1650 = 50 rounds x 33 sits in the Ammo cell. Adding
// them gives 2050, and 2050 x 0.75 = 1537.5, which is truncated to 1537.
TEST_F(UnitCostTest, StrikePlaneBaseExcludesItsWeapons) {
  setAllScales("10");
  setWeapon(1, {.name = "Bomb", .cls = 11});
  setWeaponCell(wpncol::OnMapHE, 1, "1");
  setUnit(1, {.cls = 44, .size = 1, .weapons = {1}, .rounds = {50}, .speed = 10});
  startTrace();
  EXPECT_EQ(CalcStrikePlane(s(), 1), 1537);
  EXPECT_EQ(cost(costcol::Base, 1), "400");
  EXPECT_EQ(cost(costcol::Ammo, 1), "1650");
  const auto l = lines();
  EXPECT_EQ(l.front(), "CalcStrikePlane routine called");
}

// The full trace of the ground routine is pinned in order. All four weapon slots print a line even
// when empty, and with speed 9 only the MP cost is non-zero.
TEST_F(UnitCostTest, GroundRoutineTraceOrder) {
  setUnit(1, {.cls = 1, .size = 1, .speed = 9});
  startTrace();
  Calcothers(s(), 1);
  EXPECT_THAT(lines(), ElementsAre("Calcothers routine called", "Crew cost = 0", "Size cost = 0",
                                   "carry capacity cost = 0", "Move Class = 0",
                                   "Ground Unit MP cost = 60", "Swim MP cost = 0",
                                   "non - AAA Electronic Warfare value = 0", "Radio value = 0",
                                   "FC cost = 0", "RF cost = 0", "Stabiliser cost = 0",
                                   "Survivability cost = 0", "Rate of Fire cost = 0",
                                   "Smoke Discharger cost = 0", "Vision cost = 0",
                                   "Basic Armour value = 0", "Weapon 0 - ", "Weapon 1 - ",
                                   "Weapon 2 - ", "Weapon 3 - ", "value of weapons Ammo = 0"));
  EXPECT_EQ(cost(costcol::Base, 1), "60");
}

TEST_F(UnitCostTest, AntiAircraftTraceShowsAirElectronicWarfare) {
  setUnit(1, {.cls = 8, .size = 1});
  startTrace();
  CalcAAA(s(), 1);
  const auto l = lines();
  EXPECT_EQ(l[7], "Air or AAA Electronic Warfare value = 0");
  s().IsWW2 = true;
  startTrace();
  Calcothers(s(), 1);
  for (const std::string& line : lines()) EXPECT_EQ(line.find("Electronic"), std::string::npos);
}

TEST_F(UnitCostTest, SpotterTrace) {
  setUnit(1, {.cls = 50, .size = 1, .speed = 20});
  startTrace();
  CalcSpotter(s(), 1);
  EXPECT_THAT(lines(), ElementsAre("CalcSpotter routine called", "Crew cost = 0", "Size cost = 0",
                                   "Speed is 20", "Air or AAA Electronic Warfare value = 0",
                                   "Vision cost = 0", "Aircraft hull value is 0",
                                   "Aircraft protection value is 0", "Aircraft armour value is 0"));
}

// Holds a unit, the single scale applied to every class, and the expected return of
// `InfantryExtras`.
struct InfantryCase {
  const char* what;
  UnitSpec unit;
  int scale;
  int expected;
};

TEST_F(UnitCostTest, InfantryExtras) {
  // Weapons 1 to 7 each get a kind in the Special cell and a matching SCode. Weapon 1's kind is
  // empty with code 0, so it only fills a slot.
  const struct { int weapon; const char* kind; const char* code; } kinds[] = {
      {1, "", "0"}, {2, "LMG", "1"}, {3, "LMG2", "2"}, {4, "INFATW1", "3"},
      {5, "INFATW2", "4"}, {6, "INFATW3", "5"}, {7, "FLAME", "9"}};
  for (const auto& k : kinds) {
    setWeapon(k.weapon, {.name = std::string("W") + k.kind});
    setWeaponCell(wpncol::Name, k.weapon, std::string("W") + k.kind);
    setWeaponCell(wpncol::Special, k.weapon, k.kind);
    setWeaponCell(wpncol::SCode, k.weapon, k.code);
  }
  // At scale 40 each used plain slot adds 10. At scale 41 one slot gives 10.25, which truncates to
  // 10. The last case shows a negative scale landing at -9 rather than -10.
  const InfantryCase cases[] = {
      {"two plain slots", {.cls = 1, .weapons = {1, 1, 0, 0}}, 40, 20},
      {"size 0, four plain slots", {.cls = 1, .size = 0, .weapons = {1, 1, 1, 1}}, 40, 120},
      {"LMG", {.cls = 1, .weapons = {2}}, 40, 50},
      {"LMG2", {.cls = 1, .weapons = {3}}, 40, 70},
      {"INFATW1", {.cls = 1, .weapons = {4}}, 40, 50},
      {"INFATW2", {.cls = 1, .weapons = {5}}, 40, 63},
      {"INFATW3", {.cls = 1, .weapons = {6}}, 40, 70},
      {"FLAME", {.cls = 1, .weapons = {7}}, 40, 30},
      {"INFATW1 as weapon 1 with 5 AP and 3 HEAT rounds",
       {.cls = 1, .weapons = {4}, .rounds = {0, 5}, .heatRounds = 3},
       40,
       63},
      {"INFATW1 as weapon 2 with 5 AP rounds",
       {.cls = 1, .weapons = {1, 4}, .rounds = {0, 0, 0, 5}, .heatRounds = 3},
       40,
       60},
      {"LMG with 20 AP rounds", {.cls = 1, .weapons = {2}, .rounds = {0, 20}}, 40, 50},
      {"scale 41", {.cls = 1, .weapons = {1}}, 41, 10},
      {"class 144 is not infantry", {.cls = 144, .weapons = {2, 3, 4, 5}}, 40, 0},
      {"forts are", {.cls = 0, .weapons = {1}}, 40, 10},
      {"a weapon outside the table fills a slot without a kind", {.cls = 1, .weapons = {252}}, 40, 10},
      {"a negative scale moves one step toward zero", {.cls = 1, .weapons = {1}}, -40, -9},
  };
  for (const auto& c : cases) {
    // Every case resets all scales and the whole unit, so no weapon or round count carries over
    // between cases.
    setAllScales(std::to_string(c.scale));
    setUnit(1, c.unit);
    EXPECT_EQ(InfantryExtras(s(), 1), c.expected) << c.what;
  }
}

TEST_F(UnitCostTest, InfantryExtrasTrace) {
  setWeapon(4, {.name = "Bazooka"});
  setWeaponCell(wpncol::Name, 4, "Bazooka");
  setWeaponCell(wpncol::Special, 4, "INFATW1");
  setWeaponCell(wpncol::SCode, 4, "3");
  setAllScales("41");
  setUnit(1, {.cls = 1, .weapons = {4}, .rounds = {0, 5}, .heatRounds = 3});
  startTrace();
  // The traced weapon is the INFATW1 case at scale 41 with 5 AP and 3 HEAT rounds, which gives 64
  // where scale 40 gave 63.
  EXPECT_EQ(InfantryExtras(s(), 1), 64);  // 10.25 + (41 + 13.53, truncated)
  EXPECT_THAT(lines(), ElementsAre("Check infantry unit for weapon slot usage, LMG and At weapons",
                                   "weapon slot 0 used, add some points ",
                                   " ** weapon Bazooka is a INFATW1", "add extra for >7 AP rounds",
                                   "scratch value = 64.25", "Extras added = 64"));
  // Class 144 is not infantry. Only the two closing lines are printed, with no slot check.
  setUnit(1, {.cls = 144});
  startTrace();
  InfantryExtras(s(), 1);
  EXPECT_THAT(lines(), ElementsAre("scratch value = 0", "Extras added = 0"));
}

// Base 400 + 40 gives a Cost of 440. Extras of 40 bring the Total to 480, and 480 / 40 = 12
// scaled. The Old, Class and Nation cells show the unit's cost 77, its name and its nation 3.
TEST_F(UnitCostTest, CostRowOfAModernSniper) {
  // Class 45 with a Base of 400 (swim 10 x 40): Cost 440, Extras 40, Total 480, scaled 12.
  setUnit(1, {.name = "Sniper", .cls = 45, .size = 1, .cost = 77, .nation = 3, .swimSpeed = 10});
  startTrace();
  EXPECT_EQ(process(false, 45), 12);
  EXPECT_THAT(row(), ElementsAre("400", "0", "440", "40", "480", "12", "77", "Sniper", "3"));
  const auto l = lines();
  // Each processed unit's trace opens with a blank line, then the edition tag and the unit's
  // number and name.
  EXPECT_EQ(l[0], " ");
  EXPECT_EQ(l[1], "KVM >>>>> Process unit 1 - Sniper");
  EXPECT_EQ(l[2], "Calcothers routine called");
  EXPECT_THAT(std::vector<std::string>(l.end() - 5, l.end()),
              ElementsAre("value of weapons Ammo = 0", "Extras - 1 for sniper or engineer",
                          "Check infantry unit for weapon slot usage, LMG and At weapons",
                          "scratch value = 0", "Extras added = 0"));
}

// The `row` field lists every cost cell expected after processing. The `traceTail` field lists the
// last trace lines, and an empty tail skips the trace check.
struct CostCase {
  const char* what;
  bool ww2;
  UnitSpec unit;
  std::string scale;
  std::vector<std::string> row;  // Base, Ammo, Cost, Extras, Total, Scaled, Old, Class, Nation
  std::vector<std::string> traceTail;
};

TEST_F(UnitCostTest, ClassRulesOfBothEditions) {
  // Worked values from the cases: the bunker's 400 x 2/3 truncates to 266, and 266 / 40 gives 6.
  // The HQ's 40 x 50 = 2000. A plain 40 / 40 = 1 is raised to 2. Then 1020 / 1 is capped at 999.
  // The FOO's 400 + 1280 = 1680, and the Total 2960 / 40 = 74. Finally -400 / -40 = 10.
  const CostCase cases[] = {
      {"WW2 bunker: fort factor", true, {.cls = 254, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "266", "0", "266", "6", "0", "Bunker", "0"},
       {"fort - cost is 2/3", "scratch value = 0", "Extras added = 0"}},
      {"modern class 254: no fort factor", false, {.cls = 254, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "400", "0", "400", "10", "0", "Machinegun Team", "0"},
       {"scratch value = 0", "Extras added = 0"}},
      {"crew: always zero", false, {.cls = 54, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "0", "0", "0", "0", "0", "Crew", "0"},
       {"Extras -crews and assault boats are zero cost"}},
      {"WW2 assault raft text", true, {.cls = 42, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "0", "0", "0", "0", "0", "Assault Boat", "0"},
       {"Extras -crews and assault rafts are zero cost"}},
      {"headquarters: 50 scales", false, {.cls = 55, .size = 1, .swimSpeed = 1}, "40",
       {"40", "0", "2000", "0", "2000", "50", "0", "HQ", "0"},
       {"Extras - HQ always costs 50"}},
      {"below 2 scales gives 2", false, {.cls = 13, .size = 1, .swimSpeed = 1}, "40",
       {"40", "0", "40", "0", "40", "2", "0", "Medium Tank", "0"},
       {"scratch value = 0", "Extras added = 0"}},
      {"1000 scales or more is capped", false,
       {.cls = 13, .size = 1, .rateOfFire = 255, .survivability = 255, .smoke = 255}, "1",
       {"1020", "0", "1020", "0", "1020", "999", "0", "Medium Tank", "0"},
       {"Extras added = 0", "Cost capped to MAX_COST of 999"}},
      {"size-0 scout", false, {.cls = 58, .size = 0, .crew = 0}, "40",
       // Size cost 80; scout extra 40 twice; one empty infantry check
       {"80", "0", "120", "40", "160", "4", "0", "Scout", "0"},
       {"Extras for size 0 scouts", "Check infantry unit for weapon slot usage, LMG and At weapons",
        "scratch value = 0", "Extras added = 0"}},
      {"scout of size 1 gets no scout extra", false, {.cls = 58, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "400", "0", "400", "10", "0", "Scout", "0"},
       {"Check infantry unit for weapon slot usage, LMG and At weapons", "scratch value = 0",
        "Extras added = 0"}},
      {"modern class 229: FOO and elite", false, {.cls = 229, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "1680", "1280", "2960", "74", "0", "Para Forward Observer", "0"},
       {"Extras - 30 for FOO", "Extras for elite infantry",
        "Check infantry unit for weapon slot usage, LMG and At weapons", "scratch value = 0",
        "Extras added = 0"}},
      {"WW2 class 229: neither", true, {.cls = 229, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "400", "0", "400", "10", "0", "Colonial Lt Cavalry", "0"},
       {"Check infantry unit for weapon slot usage, LMG and At weapons", "scratch value = 0",
        "Extras added = 0"}},
      {"modern error class 216", false, {.cls = 216, .size = 1, .swimSpeed = 10}, "40",
       {"400", "0", "400", "0", "400", "10", "0", "No Unit - ERROR!", "0"},
       {"Check infantry unit for weapon slot usage, LMG and At weapons", "scratch value = 0",
        "Extras added = 0"}},
      {"negative scale divides like any other", false, {.cls = 13, .size = 1, .swimSpeed = 10}, "-40",
       {"-400", "0", "-400", "0", "-400", "10", "0", "Medium Tank", "0"}, {}},
  };
  for (const CostCase& c : cases) {
    setAllScales(c.scale);
    setUnit(1, c.unit);
    startTrace();
    process(c.ww2, c.unit.cls);
    EXPECT_EQ(row(), c.row) << c.what;
    if (!c.traceTail.empty()) {
      const auto l = lines();
      // The ASSERT stops this case before the slice below could start before the vector's
      // beginning.
      ASSERT_GE(l.size(), c.traceTail.size()) << c.what;
      // The tail length is cast to a signed type so it can be subtracted from the iterator.
      EXPECT_EQ(std::vector<std::string>(l.end() - static_cast<long>(c.traceTail.size()), l.end()),
                c.traceTail)
          << c.what;
    }
  }
}

TEST_F(UnitCostTest, ZeroScaleGivesTheMinimumCostInsteadOfDividing) {
  // "0", "" and "abc" all read as scale 0. The cost is then set to the minimum of 2, except for
  // class 54, whose crew rule gives 0. The last trace line reports which one was used.
  const struct { const char* scale; int cls; int expected; } cases[] = {
      {"0", 13, 2}, {"", 13, 2}, {"abc", 1, 2}, {"0", 54, 0},
  };
  for (const auto& c : cases) {
    setAllScales(c.scale);
    setUnit(1, {.cls = c.cls, .size = 1, .ewFactor = 3, .swimSpeed = 10});
    startTrace();
    EXPECT_EQ(process(false, c.cls), c.expected) << '"' << c.scale << '"';
    EXPECT_EQ(cost(costcol::Scaled, 1), std::to_string(c.expected));
    EXPECT_EQ(lines().back(), "Scale of class " + std::to_string(c.cls) + " is 0 - cost set to " +
                                  std::to_string(c.expected));
  }
}

}  // namespace
}  // namespace vrktest
