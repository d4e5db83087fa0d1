// The purchase cost of one used unit: its class routine's raw cost, the class extras and
// rules, the infantry extras, divided by the scale of its class and bounded to 2..999. Writes
// the unit's row of the cost grid.
#pragma once

#include "CalcState.h"

namespace vrk {

inline constexpr int MAX_COST = 999;
inline constexpr int kMinimumCost = 2;

/// The unit's new cost in a modern-edition file.
int ProcessUnitKVM(CalcState& state, int unit, int cls);
/// The unit's new cost in a World War 2 edition file.
int ProcessUnitWW2(CalcState& state, int unit, int cls);

}  // namespace vrk
