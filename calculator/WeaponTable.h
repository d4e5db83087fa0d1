// The weapon value table: per weapon, the value of one round of each kind of fire (HE on and
// off the map, AP, sabot, HEAT) and a special code for some infantry weapons, stored as text
// in the weapon value grid, where the cost routines read them.
#pragma once

#include "CalcState.h"

namespace vrk {

/// Weapon classes that earn accuracy bonuses.
bool IsGuidedWeaponClass(int weaponClass);

/// True when the weapon's name is blank (see NameIsBlank).
bool WeaponUnused(const CalcState& state, int weapon);

/// Rebuilds the whole weapon value grid from the file image, tracing every used weapon.
void BuildWeaponTable(CalcState& state);

}  // namespace vrk
