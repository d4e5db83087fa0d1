// The cost components of ground units, one per aspect of the unit. Each reads a few fields of
// one unit, multiplies by the scale of the unit's class where the rule says so, traces its
// lines and returns the points.
#pragma once

#include "CalcState.h"

namespace vrk {

int CrewCost(CalcState& state, int unit);
int SizeCost(CalcState& state, int unit);
int CarryCost(CalcState& state, int unit);
int GroundMoveCost(CalcState& state, int unit);
int SwimCost(CalcState& state, int unit);
/// Active protection; modern edition only (0 and no trace for World War 2 files).
int EwCost(CalcState& state, int unit);
int RadioCost(CalcState& state, int unit);
/// Fire control; `aaa` (set only for anti-aircraft units) prices radar above 99.
int FireControlCost(CalcState& state, int unit, bool aaa);
int RangeFinderCost(CalcState& state, int unit);
int StabiliserCost(CalcState& state, int unit);
int SurvivabilityCost(CalcState& state, int unit);
int RateOfFireCost(CalcState& state, int unit);
int SmokeCost(CalcState& state, int unit);
int VisionCost(CalcState& state, int unit);
int ArmourCost(CalcState& state, int unit);

/// The scale of the unit's class.
int UnitScale(const CalcState& state, int unit);

}  // namespace vrk
