/*
 * Prices the parts of a unit that the aircraft routines add, and the electronic warfare of
 * anti-aircraft ground units. Each part is multiplied by the unit's UnitScale. Each function reads
 * the unit's bytes through CalcState, writes trace lines and returns an integer cost.
 */
#include "AirComponents.h"

#include "ExtendedMath.h"
#include "GroundComponents.h"
#include "NumberText.h"
#include "ShellCost.h"

namespace vrk {

namespace {
using namespace ob::unit;
constexpr int kClusterBombClass = 14;
}

int AirEw(CalcState& state, int unit) {
  // For example, an EwFactor byte of 3 at scale 2 gives 5 × 3 × 2 = 30.
  const int v = 5 * state.UnitByte(EwFactor, unit) * UnitScale(state, unit);
  state.DebugLine("Air or AAA Electronic Warfare value = " + IntToStr(v));
  return v;
}

int AirSpeed(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  const int speed = state.UnitByte(Speed, unit);
  // A speed byte above 8 adds a second 10 × scale. At scale 1, speed 9 gives 10 + 10 + 180 = 200,
  // while speed 8 gives 10 + 160 = 170.
  return 10 * s + (speed > 8 ? 10 * s : 0) + 20 * speed;
}

int AirArmour(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  const int hull = state.UnitByte(Armour, unit, 0);
  const int protection = state.UnitByte(Armour, unit, 1);
  state.DebugLine("Aircraft hull value is " + IntToStr(hull));
  state.DebugLine("Aircraft protection value is " + IntToStr(protection));
  // Protection (byte 1) weighs three times as much as hull (byte 0). With hull 2, protection 1 and
  // scale 1 this gives 10 + 15 = 25.
  const int v = 5 * hull * s + 15 * protection * s;
  state.DebugLine("Aircraft armour value is " + IntToStr(v));
  return v;
}

int AirWeapons(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  int total = 0;
  // Four weapon slots. Slot k keeps its rounds in WeaponRounds byte 2k and its cannon count in
  // byte 2k + 1.
  for (int k = 0; k < 4; ++k) {
    const int w = state.UnitByte(Weapon, unit, k);
    const int weaponClass = state.WeaponByte(ob::weapon::WeaponClass, w);
    state.DebugLine("Weapon " + IntToStr(k) + " - " + state.WeaponName(w));
    int c = HEShellCost(state, w, state.UnitByte(WeaponRounds, unit, 2 * k), false);
    const int cannons = state.UnitByte(WeaponRounds, unit, 2 * k + 1);
    if (cannons > 0) {
      // Each cannon adds about two thirds of the slot's HE cost. With no cannons, the cost stays
      // as it is.
      c = TruncMul(cannons * c, 0.666);
      state.DebugLine("Weapon cannons multiplier applied = " + IntToStr(cannons));
    }
    // The cluster-bomb multiplier comes after the cannon factor, so both can apply to one slot.
    if (weaponClass == kClusterBombClass) c *= 12;
    total += c;
  }
  return FinishArming(state, unit, 33 * total, s);
}

}  // namespace vrk
