/*
 * Builds an order of battle with every unit, formation and weapon slot filled, using values
 * derived from each slot's index so every build is the same. `nameClassesAndNations` writes the
 * editor's global class and nation names. `fullOrderOfBattle` calls it first, so the records and
 * their names are set together. `fullFile` builds the unit-nesting variant once and returns that
 * same object on every later call.
 */
#include "FullOrderOfBattle.h"

#include <string>

#include "Globals.h"

namespace checksbench {
using namespace tavrix;

namespace {

// Formations 1..499 hold units in all ten slots, and they are the only formations that higher
// formations point to.
constexpr int kUnitOnlyFormations = 499;

// Slots 0..4 are always units. Other slots hold 1000 plus a formation index. For example, f=500,
// s=5 with units nested gives (3500+5) % 499 = 12, so the slot holds 1013.
std::uint16_t slotValue(Nesting nesting, int f, int s) {
  const bool unit = s < 5 || (nesting == Nesting::SubFormationsHoldUnits && f <= kUnitOnlyFormations);
  if (unit) return static_cast<std::uint16_t>((f * 10 + s) % kUnitSlots + 1);
  const int range = nesting == Nesting::SubFormationsHoldUnits ? kUnitOnlyFormations : kFormationSlots;
  return static_cast<std::uint16_t>(1000 + (f * 7 + s) % range + 1);
}

}  // namespace

void nameClassesAndNations() {
  for (int c = 0; c < 256; ++c) UnitClassArray[c] = "Class " + std::to_string(c);
  for (int n = 0; n < kNationNames; ++n) NationNameTable[n] = "Nation " + std::to_string(n);
}

std::unique_ptr<OrderOfBattleData> fullOrderOfBattle(Nesting nesting) {
  nameClassesAndNations();
  auto o = std::make_unique<OrderOfBattleData>();
  for (int w = 1; w <= kWeaponSlots; ++w)
    o->Weapons[w] = {"Weapon " + std::to_string(w), static_cast<std::uint8_t>(w % 20)};
  for (int u = 1; u <= kUnitSlots; ++u) {
    UnitRecord& unit = o->Units[u];
    unit.Name = "Unit " + std::to_string(u);
    unit.ClassId = static_cast<std::uint8_t>(u % 256);
    // Every 7th unit belongs to nation 3, giving the foreign-unit finders records to list.
    unit.Nation = static_cast<std::uint8_t>(u % 7 == 0 ? 3 : kNation);
    unit.Radio = static_cast<std::uint8_t>(u % 10);
    unit.FirstYearAvail = static_cast<std::uint8_t>(40 + u % 5);
    unit.LastYearAvail = static_cast<std::uint8_t>(44 + u % 3);
    unit.Weapon = {static_cast<std::uint8_t>(u % 249 + 1), 1, static_cast<std::uint8_t>(u % 249 + 1), 2};
  }
  for (int f = 1; f <= kFormationSlots; ++f) {
    FormationRecord& formation = o->Formations[f];
    formation.Name = "Formation " + std::to_string(f);
    formation.Nation = static_cast<std::uint8_t>(f % 11 == 0 ? 4 : kNation);
    formation.FormationType = static_cast<std::uint8_t>(f % 6);
    formation.AvailFromYear = 42;
    formation.AvailToYear = 45;
    for (int s = 0; s < 10; ++s) formation.Subunit[s] = slotValue(nesting, f, s);
  }
  return o;
}

const OrderOfBattleData& fullFile() {
  // This is built on the first call and never rebuilt, so callers share one read-only object.
  static const auto oob = fullOrderOfBattle(Nesting::SubFormationsHoldUnits);
  return *oob;
}

}  // namespace checksbench
