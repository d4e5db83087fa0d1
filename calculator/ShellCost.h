// Ammunition costs: rounds of one kind times the weapon's value per round of that kind, rounded
// up to whole points, and the sum over a unit's four weapon slots.
#pragma once

#include "CalcState.h"

namespace vrk {

/// Points for `rounds` HE rounds of `weapon`, priced off the map or on it.
int HEShellCost(CalcState& state, int weapon, int rounds, bool offMap);
int APShellCost(CalcState& state, int weapon, int rounds);
int SabotShellCost(CalcState& state, int weapon, int rounds);
int HeatShellCost(CalcState& state, int weapon, int rounds);

/// Weapons and rounds of the unit's four slots, tripled and raised to at least the scale when
/// positive; written to the unit's "Ammo" cell and returned.
int AmmoCost(CalcState& state, int unit, bool offMap);

/// The end of every weapons price: a positive total raised to at least the scale, traced,
/// written to the unit's "Ammo" cell and returned.
int FinishArming(CalcState& state, int unit, int total, int scale);

}  // namespace vrk
