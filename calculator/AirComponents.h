// The cost components of aircraft, helicopters and spotter planes (electronic warfare also of
// anti-aircraft units): electronic warfare, speed, armour, and weapons with their rounds.
#pragma once

#include "CalcState.h"

namespace vrk {

int AirEw(CalcState& state, int unit);
int AirSpeed(CalcState& state, int unit);
int AirArmour(CalcState& state, int unit);
/// Aircraft weapons and rounds; writes the unit's "Ammo" cell.
int AirWeapons(CalcState& state, int unit);

}  // namespace vrk
