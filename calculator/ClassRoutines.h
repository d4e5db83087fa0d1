// The nine cost routines, one per kind of unit. Each sums the components that price its kind
// (its "Base", written to the unit's "Base" cell), adds the weapons and its fixed additions,
// applies its factor and returns the raw cost.
#pragma once

#include "CalcState.h"
#include "ClassTables.h"

namespace vrk {

int CalcMortar(CalcState& state, int unit);
int CalcAAA(CalcState& state, int unit);
int CalcOnMapArty(CalcState& state, int unit);
int CalcStrikePlane(CalcState& state, int unit);
int CalcTransportPlane(CalcState& state, int unit);
int CalcOFFMapArty(CalcState& state, int unit);
int Calcothers(CalcState& state, int unit);
int CalcHelicopter(CalcState& state, int unit);
int CalcSpotter(CalcState& state, int unit);

/// Runs the routine `routine` for the unit.
int RunClassRoutine(CalcState& state, Routine routine, int unit);

}  // namespace vrk
