// The ground and aircraft cost components and the ammunition costs, with scale 40 unless a
// case says otherwise.
#include <gmock/gmock.h>

#include "AirComponents.h"
#include "CalcFixture.h"
#include "GroundComponents.h"
#include "ShellCost.h"

namespace vrktest {
namespace {
using namespace vrk;
using ::testing::ElementsAre;

// Gives the calculator fixture its own name for this group of tests.
class ComponentsTest : public CalcFixture {};

using Component = int (*)(CalcState&, int);

// One row: a label for the failure message, the component function called with slot 1, the unit to
// store, and the result expected at scale 40.
struct ComponentCase {
  const char* what;
  Component component;
  UnitSpec unit;
  int expected;
};

// Designated initializers must follow UnitSpec's member order, and every field they skip takes its
// default. Because setUnit rewrites every field of slot 1, nothing carries over from the previous
// row. The cases pin band edges: crew 1 and 2 both give 40, radio 9 gives 0 while 10 gives 80, and
// vision jumps from 760 at 39 to 1600 at 40. Survivability, rate of fire and smoke give results
// that are not multiples of 40.
TEST_F(ComponentsTest, SimpleGroundComponents) {
  const ComponentCase cases[] = {
      {"crew 0", CrewCost, {.crew = 0}, 0},
      {"crew 1", CrewCost, {.crew = 1}, 40},
      {"crew 2", CrewCost, {.crew = 2}, 40},
      {"crew 3", CrewCost, {.crew = 3}, 80},
      {"size 1", SizeCost, {.size = 1, .crew = 9}, 0},
      {"size 0 ground, crew 3", SizeCost, {.size = 0, .crew = 3}, 80},
      {"size 0 ground, crew 4", SizeCost, {.size = 0, .crew = 4}, 160},
      {"size 0 aircraft", SizeCost, {.cls = 44, .size = 0, .crew = 1}, 400},
      {"lift 99", CarryCost, {.liftCapacity = 99}, 1320},
      {"lift 100", CarryCost, {.liftCapacity = 100}, 26},
      {"lift 200", CarryCost, {.liftCapacity = 200}, 1360},
      {"lift 201", CarryCost, {.liftCapacity = 201}, 93},
      {"lift 201 glider", CarryCost, {.cls = 47, .liftCapacity = 201}, 173},
      {"lift 150 class 255", CarryCost, {.cls = 255, .liftCapacity = 150}, 733},
      {"swim 3", SwimCost, {.swimSpeed = 3}, 120},
      {"radio 9", RadioCost, {.radio = 9}, 0},
      {"radio 10", RadioCost, {.radio = 10}, 80},
      {"radio 29", RadioCost, {.radio = 29}, 80},
      {"radio 30", RadioCost, {.radio = 30}, 120},
      {"radio 50", RadioCost, {.radio = 50}, 160},
      {"radio 70", RadioCost, {.radio = 70}, 200},
      {"radio 255", RadioCost, {.radio = 255}, 200},
      {"range finder 2", RangeFinderCost, {.rangeFinder = 2}, 160},
      {"stabiliser 3", StabiliserCost, {.stabiliser = 3}, 240},
      {"survivability is not scaled", SurvivabilityCost, {.survivability = 7}, 14},
      {"rate of fire is not scaled", RateOfFireCost, {.rateOfFire = 9}, 9},
      {"smoke is not scaled", SmokeCost, {.smoke = 4}, 4},
      {"vision 39", VisionCost, {.vision = 39}, 760},
      {"vision 40", VisionCost, {.vision = 40}, 1600},
  };
  // Set once before the loop, so every row runs at scale 40.
  setAllScales("40");
  for (const ComponentCase& c : cases) {
    setUnit(1, c.unit);
    EXPECT_EQ(c.component(s(), 1), c.expected) << c.what;
  }
}

// Each row sets its own scale and opens a new trace. The trace must hold exactly two lines, and
// the first names the move class actually used: moveClass 2 is reported and priced as 1, and
// moveClass 10 as 9 with no cost. The immobile rows give -100 at scale 40 and -102 at 41, so that
// charge follows the scale.
TEST_F(ComponentsTest, GroundMovement) {
  const struct { const char* what; UnitSpec unit; int scale; int expected; const char* line; } cases[] = {
      {"foot, category 0: speed / 3", {.cls = 1, .speed = 10}, 40, 60, "Move Class = 0"},
      {"soft vehicle: speed / 5", {.cls = 26, .speed = 10}, 40, 40, "Move Class = 1"},
      {"wheeled: speed / 4", {.cls = 11, .speed = 10}, 40, 40, "Move Class = 2"},
      {"boat: nothing", {.cls = 41, .speed = 10}, 40, 0, "Move Class = 4"},
      {"move class 2 prices as category 1", {.cls = 1, .speed = 10, .moveClass = 2}, 40, 40,
       "Move Class = 1"},
      {"move class 10 prices nothing", {.cls = 1, .speed = 10, .moveClass = 10}, 40, 0,
       "Move Class = 9"},
      {"immobile, scale 40", {.cls = 13, .speed = 0}, 40, -100, "Move Class = 3"},
      {"immobile, scale 41", {.cls = 13, .speed = 0}, 41, -102, "Move Class = 3"},
  };
  for (const auto& c : cases) {
    setAllScales(std::to_string(c.scale));
    setUnit(1, c.unit);
    startTrace();
    EXPECT_EQ(GroundMoveCost(s(), 1), c.expected) << c.what;
    // ElementsAre demands exactly these two lines in this order.
    EXPECT_THAT(lines(), ElementsAre(c.line, "Ground Unit MP cost = " + std::to_string(c.expected)))
        << c.what;
  }
}

// EW values outside the known ones, such as 7, produce a "Spurious" trace line and cost 0.
TEST_F(ComponentsTest, ElectronicWarfareOfGroundUnits) {
  const struct { int ew; int expected; std::vector<std::string> lines; } cases[] = {
      {0, 0, {"non - AAA Electronic Warfare value = 0"}},
      {1, 240, {"ARENA - 1 Shot", "non - AAA Electronic Warfare value = 240"}},
      {2, 480, {"ARENA - 2 Shots", "non - AAA Electronic Warfare value = 480"}},
      {3, 200, {"VIRSS - 1 Shot", "non - AAA Electronic Warfare value = 200"}},
      {4, 400, {"VIRSS - 2 Shots", "non - AAA Electronic Warfare value = 400"}},
      {7, 0, {"Spurious EW value of 7", "non - AAA Electronic Warfare value = 0"}},
  };
  for (const auto& c : cases) {
    setUnit(1, {.ewFactor = c.ew});
    startTrace();
    EXPECT_EQ(EwCost(s(), 1), c.expected);
    EXPECT_EQ(lines(), c.lines);
  }
  // Once the state is WW2, the same kind of unit prices its EW at 0 and writes no trace line at
  // all. The flag persists only within this test, because each test gets a new fixture.
  s().IsWW2 = true;
  setUnit(1, {.ewFactor = 3});
  startTrace();
  EXPECT_EQ(EwCost(s(), 1), 0);
  EXPECT_TRUE(lines().empty());
}

// No scale is set here, so the multiples of 40 come from the scale rows InitScaleRows leaves. Fire
// control 99 gives 123 x 40 whether or not the unit is AAA, and so does 255 without AAA. Only the
// AAA rows from 100 up trace the radar line and give 17 x 40 or 405 x 40.
TEST_F(ComponentsTest, FireControl) {
  const struct { int fc; bool aaa; int expected; bool radarLine; } cases[] = {
      {99, false, 123 * 40, false}, {99, true, 123 * 40, false}, {100, true, 17 * 40, true},
      {255, true, 405 * 40, true},  {255, false, 123 * 40, false}, {3, false, 3 * 40, false},
  };
  for (const auto& c : cases) {
    setUnit(1, {.fireControl = c.fc});
    startTrace();
    EXPECT_EQ(FireControlCost(s(), 1, c.aaa), c.expected) << c.fc;
    const auto l = lines();
    // The radar line is expected only as the first trace line, and the cost line always comes
    // last.
    EXPECT_EQ(l.front() == "AAA radar type unit ", c.radarLine);
    EXPECT_EQ(l.back(), "FC cost = " + std::to_string(c.expected));
  }
}

// Worked totals from the traced lines: 3000 / 4 + 240 = 990; the open top subtracts 120 to give
// 870; and class 0 or 254 gives a base of 1480, so 1480 / 4 + 240 = 610. A unit with no armour
// traces only its base line and costs 0.
TEST_F(ComponentsTest, Armour) {
  const std::array<int, 7> tens{10, 10, 10, 10, 10, 10, 10};
  const struct { const char* what; UnitSpec unit; int expected; std::vector<std::string> lines; } cases[] = {
      {"best 10 everywhere", {.steel = tens}, 990,
       {"Basic Armour value = 3000", "Cost to armour = 240"}},
      {"open top: steel top 0, HEAT top 10", {.steel = {10, 10, 10, 10, 10, 10, 0}, .heat = tens}, 870,
       {"Basic Armour value = 3000", "Cost to armour = 240", "Open Topped - deduct 120"}},
      {"no armour at all", {}, 0, {"Basic Armour value = 0"}},
      {"advanced ERA of 30 on one facing", {.steel = tens, .era = {30, 0, 0, 0, 0, 0, 0}}, 1570,
       // (3000 + 38 x 40) / 4 + 200 + 240
       {"Basic Armour value = 3000", "Unit has Advanced ERA", "ERA armour value = 1520",
        "Cost to armour = 240"}},
      {"plain ERA of 10 and 1", {.era = {10, 1, 0, 0, 0, 0, 0}}, 450,
       // ERA (12 + 1) x 40 = 520 -> 130 + 200 + 240 - 120 (open top)
       {"Basic Armour value = 0", "ERA armour value = 520", "Cost to armour = 240",
        "Open Topped - deduct 120"}},
      {"a fort's armour is halved", {.cls = 0, .steel = tens}, 610,
       {"Basic Armour value = 1480", "Cost to armour = 240"}},
      {"class 254 too", {.cls = 254, .steel = tens}, 610,
       {"Basic Armour value = 1480", "Cost to armour = 240"}},
  };
  for (const auto& c : cases) {
    setUnit(1, c.unit);
    startTrace();
    EXPECT_EQ(ArmourCost(s(), 1), c.expected) << c.what;
    EXPECT_EQ(lines(), c.lines) << c.what;
  }
}

// The hull and protection values come from steel elements 0 and 1, as the trace test below
// confirms. Speed 8 gives 560 while 9 gives 980.
TEST_F(ComponentsTest, AircraftComponents) {
  const ComponentCase cases[] = {
      {"speed 8", AirSpeed, {.speed = 8}, 560},
      {"speed 9", AirSpeed, {.speed = 9}, 980},
      {"hull 2, protection 1", AirArmour, {.steel = {2, 1, 0, 0, 0, 0, 0}}, 1000},
      {"EW 3", AirEw, {.ewFactor = 3}, 600},
  };
  for (const ComponentCase& c : cases) {
    setUnit(1, c.unit);
    EXPECT_EQ(c.component(s(), 1), c.expected) << c.what;
  }
  s().IsWW2 = true;
  // Unlike the ground EwCost, the aircraft EW cost stays 600 after switching to WW2.
  EXPECT_EQ(AirEw(s(), 1), 600) << "priced alike in both editions";
}

// AirSpeed is called but adds no trace line, so the expected list holds only the armour and EW
// lines. EW 1 prices at 200.
TEST_F(ComponentsTest, AircraftArmourAndEwTraces) {
  setUnit(1, {.steel = {2, 1, 0, 0, 0, 0, 0}, .ewFactor = 1});
  startTrace();
  AirArmour(s(), 1);
  AirEw(s(), 1);
  AirSpeed(s(), 1);
  EXPECT_THAT(lines(), ElementsAre("Aircraft hull value is 2", "Aircraft protection value is 1",
                                   "Aircraft armour value is 1000",
                                   "Air or AAA Electronic Warfare value = 200"));
}

// The AP cell text times the rounds is rounded up: 0.25 x 8 = 2, 0.25 x 9 = 2.25 gives 3, 0.0004 x
// 10 gives 1, and 1.5 x 255 = 382.5 gives 383. Any positive round count costs at least 1, even at
// "0", while 0 rounds cost 0. Since "0.333333333333333" x 3 stays just below 1, it gives 1 rather
// than 2.
TEST_F(ComponentsTest, ShellCostsRoundUpToWholePoints) {
  setWeapon(1, {.name = "Gun"});
  const struct { const char* value; int rounds; int expected; } cases[] = {
      {"0.25", 8, 2}, {"0.25", 9, 3}, {"0.0004", 10, 1}, {"0", 5, 1}, {"0", 0, 0},
      {"0.333333333333333", 3, 1}, {"1.5", 255, 383},
  };
  for (const auto& c : cases) {
    setWeaponCell(wpncol::AP, 1, c.value);
    EXPECT_EQ(APShellCost(s(), 1, c.rounds), c.expected) << c.value << " x " << c.rounds;
  }
  // Weapon 0 and a weapon number outside the table both cost nothing.
  EXPECT_EQ(APShellCost(s(), 0, 10), 0) << "no weapon";
  EXPECT_EQ(APShellCost(s(), 250, 10), 0) << "outside the weapon table";
}

// Worked values: on-map 0.5 x 3 = 1.5 gives 2, off-map 0.75 x 3 = 2.25 gives 3, sabot 2 x 2 = 4
// and HEAT 3 x 2 = 6. The bool picks the on-map or off-map column.
TEST_F(ComponentsTest, ShellCostTraces) {
  setWeaponCell(wpncol::OnMapHE, 1, "0.5");
  setWeaponCell(wpncol::OffMapHE, 1, "0.75");
  setWeaponCell(wpncol::Sabot, 1, "2");
  setWeaponCell(wpncol::HEAT, 1, "3");
  startTrace();
  EXPECT_EQ(HEShellCost(s(), 1, 3, false), 2);
  EXPECT_EQ(HEShellCost(s(), 1, 3, true), 3);
  EXPECT_EQ(SabotShellCost(s(), 1, 2), 4);
  EXPECT_EQ(HeatShellCost(s(), 1, 2), 6);
  // With zero rounds the result is 0 and no trace line is written, so the expected list ends at
  // the HEAT line.
  EXPECT_EQ(HEShellCost(s(), 1, 0, true), 0);
  EXPECT_THAT(lines(), ElementsAre("onmap", "ON map unit HE cost for 3 shots = 2", "offmap",
                                   "Off map unit HE cost for 3 shots = 3",
                                   "SABOT shell cost for 2 shots = 4",
                                   "HEAT shell cost for 2 shots = 6"));
}

// Even with no weapons, each of the four slots traces a line with an empty name, and the result 0
// is also written as "0" into the Ammo column of the cost grid.
TEST_F(ComponentsTest, AmmoCostOfAUnitWithoutWeapons) {
  setUnit(1, {});
  startTrace();
  EXPECT_EQ(AmmoCost(s(), 1, false), 0);
  EXPECT_EQ(cost(costcol::Ammo, 1), "0");
  EXPECT_THAT(lines(), ElementsAre("Weapon 0 - ", "Weapon 1 - ", "Weapon 2 - ", "Weapon 3 - ",
                                   "value of weapons Ammo = 0"));
}

// Weapon classes 8 and 18 bring the flamethrower and napalm surcharges, whatever the rounds are.
TEST_F(ComponentsTest, AmmoCostRaisesToTheScaleAndChargesFlame) {
  setWeapon(1, {.name = "Pistol", .cls = 1});
  setWeapon(2, {.name = "Flamer", .cls = 8});
  setWeapon(3, {.name = "Napalm", .cls = 18});
  setWeaponCell(wpncol::OnMapHE, 1, "0.0004");
  setWeaponCell(wpncol::Sabot, 2, "5");
  setUnit(1, {.weapons = {1, 2, 3, 0}, .rounds = {10, 0, 0, 0, 0, 0, 0, 0}});
  startTrace();
  // 1 for the rounds, 80 + 240 surcharges: (1 + 80 + 240) x 3
  EXPECT_EQ(AmmoCost(s(), 1, false), 963);
  EXPECT_THAT(lines(), ElementsAre("Weapon 0 - Pistol", "onmap", "ON map unit HE cost for 10 shots = 1",
                                   "Weapon 1 - Flamer", "Add 80 for infantry flamethrower",
                                   "Weapon 2 - Napalm", "Add 240 for using napalm weapon",
                                   "Weapon 3 - ", "min cost of arming",
                                   "value of weapons Ammo = 963"));
  // Only the pistol's 1 point remains, x 3 gives 3, and the result is lifted to 40.
  setUnit(1, {.weapons = {1, 0, 0, 0}, .rounds = {10, 0, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(AmmoCost(s(), 1, false), 40) << "3 raised to the scale";
  // 240 is the flamer's 80 x 3, so the four sabot rounds with the flamer in the second slot add
  // nothing.
  setUnit(1, {.weapons = {0, 2, 0, 0}, .sabotRounds = 4});
  EXPECT_EQ(AmmoCost(s(), 1, false), 240) << "sabot rounds count only with weapon 1";
}

// 50 rounds on-map: 1 x 50 x 3 = 150; off-map the column reads 2, so 2 x 50 x 3 = 300.
TEST_F(ComponentsTest, AmmoCostOnAndOffTheMap) {
  setWeapon(1, {.name = "How", .cls = 7});
  setWeaponCell(wpncol::OnMapHE, 1, "1");
  setWeaponCell(wpncol::OffMapHE, 1, "2");
  setUnit(1, {.weapons = {1, 0, 0, 0}, .rounds = {50, 0, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(AmmoCost(s(), 1, false), 150);
  EXPECT_EQ(AmmoCost(s(), 1, true), 300);
}

// rounds[0] and rounds[1] are the first weapon slot's HE and AP counts. The cannon (class 19)
// traces its multiplier line, and the cluster weapon (class 14) gives 228 x 33.
TEST_F(ComponentsTest, AirWeapons) {
  setWeapon(1, {.name = "Cannon", .cls = 19});
  setWeapon(2, {.name = "Cluster", .cls = 14});
  setWeaponCell(wpncol::OnMapHE, 1, "1");
  setWeaponCell(wpncol::OnMapHE, 2, "1");
  setUnit(1, {.weapons = {1, 0, 0, 0}, .rounds = {10, 3, 0, 0, 0, 0, 0, 0}});
  startTrace();
  EXPECT_EQ(AirWeapons(s(), 1), 19 * 33);
  EXPECT_THAT(lines(), ElementsAre("Weapon 0 - Cannon", "onmap", "ON map unit HE cost for 10 shots = 10",
                                   "Weapon cannons multiplier applied = 3", "Weapon 1 - ",
                                   "Weapon 2 - ", "Weapon 3 - ", "min cost of arming",
                                   "value of weapons Ammo = 627"));
  setUnit(1, {.weapons = {2, 0, 0, 0}, .rounds = {10, 3, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(AirWeapons(s(), 1), 228 * 33);
  setUnit(1, {.weapons = {1, 0, 0, 0}, .rounds = {1, 0, 0, 0, 0, 0, 0, 0}});
  // The scale changes only for the third call; the first two use the scale the fixture left.
  setAllScales("40");
  EXPECT_EQ(AirWeapons(s(), 1), 40) << "33 raised to the scale";
  setUnit(1, {});
  // A unit with no weapons gives 0 here too, and 0 is written to the Ammo cost cell.
  EXPECT_EQ(AirWeapons(s(), 1), 0);
  EXPECT_EQ(cost(costcol::Ammo, 1), "0");
}

}  // namespace
}  // namespace vrktest
