// One complete calculation over the loaded file: the weapon value table, then every used
// unit's cost in unit order, with the trace when the setting asks for it.
#pragma once

#include "CalcState.h"

namespace vrk {

/// True when the unit's name is blank (see NameIsBlank).
bool UnitUnused(const CalcState& state, int unit);

/// Rebuilds the weapon value grid and the cost grid from the image and the scales.
void RunCalc(CalcState& state);

}  // namespace vrk
