/*
 * Prices a unit's ammunition from the weapon value grid. Each kind of round takes its per-round
 * value from its own column of the weapon's row, multiplies it by the number of rounds and rounds
 * up to whole points, never below 1. AmmoCost walks the four weapon slots: every slot adds its
 * flame or napalm surcharge and its HE and AP rounds, and slot 0 alone adds sabot and HEAT rounds.
 * The sum is tripled and passed to FinishArming, which raises it to the class scale and writes the
 * Ammo cell.
 */
#include "ShellCost.h"

#include <cmath>
#include <string>

#include "ExtendedMath.h"
#include "NumberText.h"
#include "Scales.h"

namespace vrk {

namespace {

/// Whole points for `rounds` rounds at the value in column `column` of the weapon's row; 0 for
/// no weapon (or one outside the table) and for no rounds, else at least 1.
int roundsCost(const CalcState& state, int weapon, int rounds, int column) {
  // The value is read back from the grid's text, so BuildWeaponTable must have filled the weapon's
  // row before any ammunition is priced.
  const long double perRound = StrToFloat(state.StringGridWpns.Cell(column, weapon));
  double v = static_cast<double>(perRound * static_cast<long double>(rounds));
  // For example, 0.3 per round times 2 rounds gives 0.6, which is raised to 1, while 0.7 times 3
  // gives 2.1, which rounds up to 3.
  if (v < 1) v = 1;
  return TruncToInt(std::ceil(v));
}

// Weapon numbers run from 1 to kWeaponCount, so an empty slot (weapon 0) or zero rounds costs
// nothing and writes no trace line.
bool noShells(int weapon, int rounds) {
  return weapon < 1 || weapon > kWeaponCount || rounds == 0;
}

int shellCost(CalcState& state, int weapon, int rounds, int column, const char* kind) {
  if (noShells(weapon, rounds)) return 0;
  const int c = roundsCost(state, weapon, rounds, column);
  state.DebugLine(std::string(kind) + " shell cost for " + IntToStr(rounds) + " shots = " + IntToStr(c));
  return c;
}

/// The surcharge of flame and napalm weapons, due whatever rounds the slot holds.
int flameSurcharge(CalcState& state, int weaponClass, int scale) {
  // With a scale of 40, class 8 adds 80 and classes 9 and 18 add 240 each, whether or not the slot
  // holds any rounds. AmmoCost triples the sum afterwards, so the 80 ends up as 240.
  switch (weaponClass) {
    case 8:
      state.DebugLine("Add " + IntToStr(2 * scale) + " for infantry flamethrower");
      return 2 * scale;
    case 9:
      state.DebugLine("Add " + IntToStr(6 * scale) + " for vehicle flamethrower");
      return 6 * scale;
    case 18:
      state.DebugLine("Add " + IntToStr(6 * scale) + " for using napalm weapon");
      return 6 * scale;
    default:
      return 0;
  }
}

}  // namespace

int HEShellCost(CalcState& state, int weapon, int rounds, bool offMap) {
  if (noShells(weapon, rounds)) return 0;
  state.DebugLine(offMap ? "offmap" : "onmap");
  // The off-map column was built from the stretched range, where the part beyond 199 counts twice,
  // so off-map HE costs more per round at long range.
  const int c = roundsCost(state, weapon, rounds, offMap ? wpncol::OffMapHE : wpncol::OnMapHE);
  state.DebugLine(std::string(offMap ? "Off map unit HE cost for " : "ON map unit HE cost for ") +
                  IntToStr(rounds) + " shots = " + IntToStr(c));
  return c;
}

int APShellCost(CalcState& state, int weapon, int rounds) {
  return shellCost(state, weapon, rounds, wpncol::AP, "AP");
}

int SabotShellCost(CalcState& state, int weapon, int rounds) {
  return shellCost(state, weapon, rounds, wpncol::Sabot, "SABOT");
}

int HeatShellCost(CalcState& state, int weapon, int rounds) {
  return shellCost(state, weapon, rounds, wpncol::HEAT, "HEAT");
}

int AmmoCost(CalcState& state, int unit, bool offMap) {
  using namespace ob::unit;
  const int scale = GetScale(state, state.UnitByte(ClassId, unit));
  int total = 0;
  for (int k = 0; k < 4; ++k) {
    const int w = state.UnitByte(Weapon, unit, k);
    state.DebugLine("Weapon " + IntToStr(k) + " - " + state.WeaponName(w));
    total += flameSurcharge(state, state.WeaponByte(ob::weapon::WeaponClass, w), scale);
    // WeaponRounds holds two bytes per slot: byte 2k is the HE count and byte 2k+1 the AP count of
    // slot k.
    total += HEShellCost(state, w, state.UnitByte(WeaponRounds, unit, 2 * k), offMap);
    total += APShellCost(state, w, state.UnitByte(WeaponRounds, unit, 2 * k + 1));
    if (k == 0) {
      // The unit has a single sabot count and a single HEAT count, and both are priced at the
      // values of the weapon in slot 0.
      total += SabotShellCost(state, w, state.UnitByte(SabotRounds, unit));
      total += HeatShellCost(state, w, state.UnitByte(HeatRounds, unit));
    }
  }
  // For example, 3 points of HE plus 2 of AP make 5, which is tripled to 15; with a scale of 40,
  // FinishArming then raises it to 40.
  return FinishArming(state, unit, 3 * total, scale);
}

int FinishArming(CalcState& state, int unit, int total, int scale) {
  // A total of 0 (no weapons and no rounds) stays 0. The "min cost" line is traced for every
  // positive total, even when the total is already above the scale.
  if (total > 0) {
    if (total < scale) total = scale;
    state.DebugLine("min cost of arming");
  }
  state.DebugLine("value of weapons Ammo = " + IntToStr(total));
  state.StringGridCosts.SetCell(costcol::Ammo, unit, IntToStr(total));
  return total;
}

}  // namespace vrk
