// Infantry extras: points for every weapon slot an infantry unit fills and for carrying light
// machine guns, anti-tank or flame weapons (the kinds come from the weapon value grid).
#pragma once

#include "CalcState.h"

namespace vrk {

/// The unit's infantry extras; 0 (still traced) for a class outside the infantry classes.
int InfantryExtras(CalcState& state, int unit);

}  // namespace vrk
