/*
 * Prices the separate aspects of one ground unit from its unit fields. Each routine reads its
 * fields through the CalcState, usually multiplies by the scale of the unit's class taken from the
 * scale grid, writes a trace line with the result and returns it for the caller to sum. Armour
 * merges a per-facing best of steel and HEAT with ERA points, then scales and quarters them.
 */
#include "GroundComponents.h"

#include <algorithm>
#include <string>

#include "ExtendedMath.h"
#include "NumberText.h"
#include "Scales.h"

namespace vrk {

namespace {

using namespace ob::unit;

// The Armour field holds steel at facings 0..6 and HEAT at 7..13, which is why bestArmour reads
// both facing and kFacings + facing.
constexpr int kFacings = 7;
constexpr int kHullSide = 1;  // HS, the facing weighted 1.5
constexpr int kTop = 6;

// Returns the value unchanged, so a routine can trace and return its result in one expression.
int traced(CalcState& state, const char* label, int value) {
  state.DebugLine(label + IntToStr(value));
  return value;
}

int field(const CalcState& state, const ob::Field& f, int unit) { return state.UnitByte(f, unit); }

/// Armour of one facing: the better of steel and HEAT.
int bestArmour(const CalcState& state, int unit, int facing) {
  return std::max(state.UnitByte(Armour, unit, facing), state.UnitByte(Armour, unit, kFacings + facing));
}

int basicArmour(const CalcState& state, int unit) {
  int basic = 0;
  for (int f = 0; f < kFacings; ++f) {
    const int best = bestArmour(state, unit, f);
    // The hull side adds 1.5 times its armour in extended precision, and the running sum is
    // truncated there: a sum of 10 plus a hull side of 5 gives 17.5, kept as 17.
    basic = f == kHullSide ? TruncToInt(basic + best * 1.5L) : basic + best;
  }
  const int cls = field(state, ClassId, unit);
  // Classes 0 and 254 halve the total, truncating: 35 becomes 17.
  if (cls == 0 || cls == 254) basic /= 2;
  return std::max(basic, 0);
}

/// ERA points before scaling; `advanced` is set by any facing above 10.
int eraPoints(const CalcState& state, int unit, bool& advanced) {
  int sum = 0;
  for (int f = 0; f < kFacings; ++f) {
    const int e = state.UnitByte(EraArmour, unit, f);
    if (e > 10) {
      // Above 10 only the excess over 10 is weighted, by 1.95 and truncated per facing: 14 gives 4
      // x 1.95 = 7.8, so 7; 10 gives 12 (10 x 1.25).
      sum += TruncMul(e - 10, 1.95);
      advanced = true;
    } else {
      sum += TruncMul(e, 1.25);
    }
  }
  return sum;
}

}  // namespace

int UnitScale(const CalcState& state, int unit) {
  return GetScale(state, field(state, ClassId, unit));
}

int CrewCost(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  // Crew plus one, halved and truncated: a crew of 4 gives 2, a crew of 0 gives 0; then times the
  // scale.
  return traced(state, "Crew cost = ", s * TruncMul(field(state, Crew, unit) + 1, 0.5));
}

int SizeCost(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  int v = 0;
  // Only units of size 0 earn size points: aircraft 10 scales, others 4 with more than three crew
  // and 2 otherwise.
  if (field(state, Size, unit) == 0) {
    if (ClassCategoryOf(state.edition(), field(state, ClassId, unit)) == kAircraftCategory)
      v = 10 * s;
    else
      v = field(state, Crew, unit) > 3 ? 4 * s : 2 * s;
  }
  return traced(state, "Size cost = ", v);
}

int CarryCost(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  const int lift = field(state, LiftCapacity, unit);
  const bool airLift = IsAirLiftClass(field(state, ClassId, unit));
  int v = lift;
  // Lift of 250 becomes 56, or 62 for an air-lift class; lift of 150 becomes 52, or 55. The scaled
  // value is divided by 3 with truncation.
  if (lift > 200)
    v = lift - 194 + (airLift ? 6 : 0);
  else if (lift >= 100)
    v = lift - 98 + (airLift ? 3 : 0);
  return traced(state, "carry capacity cost = ", s * v / 3);
}

int GroundMoveCost(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  const int moveClass = field(state, MoveClass, unit);
  // MoveClass 0 falls back to the class category; otherwise MoveClass minus 1 picks the divisor.
  // Any m other than 0, 1, 2, 3 or 6 with a nonzero speed is worth 0.
  const int m = moveClass == 0 ? ClassCategoryOf(state.edition(), field(state, ClassId, unit))
                               : moveClass - 1;
  const int speed = field(state, Speed, unit);
  int v = 0;
  if (speed == 0)
    v = -5;
  else if (m == 0 || m == 3 || m == 6)
    v = speed / 3;
  else if (m == 1)
    v = speed / 5;
  else if (m == 2)
    v = speed / 4;
  state.DebugLine("Move Class = " + IntToStr(m));
  // The halving truncates toward zero, so a unit with speed 0 and scale 1 costs -5 / 2 = -2.
  return traced(state, "Ground Unit MP cost = ", s * v / 2);
}

int SwimCost(CalcState& state, int unit) {
  return traced(state, "Swim MP cost = ", field(state, SwimSpeed, unit) * UnitScale(state, unit));
}

int EwCost(CalcState& state, int unit) {
  if (state.IsWW2) return 0;
  const int ew = field(state, EwFactor, unit);
  static const struct { int value; const char* text; } kSystems[] = {
      {0, nullptr}, {6, "ARENA - 1 Shot"}, {12, "ARENA - 2 Shots"}, {5, "VIRSS - 1 Shot"},
      {10, "VIRSS - 2 Shots"}};
  int v = 0;
  // EW values 0..4 index the table; larger values are traced as spurious and priced 0.
  if (ew < 5) {
    v = kSystems[ew].value;
    if (kSystems[ew].text) state.DebugLine(kSystems[ew].text);
  } else {
    state.DebugLine("Spurious EW value of " + IntToStr(ew));
  }
  return traced(state, "non - AAA Electronic Warfare value = ", UnitScale(state, unit) * v);
}

int RadioCost(CalcState& state, int unit) {
  const int radio = field(state, Radio, unit);
  // Radio 45 falls in the 30..49 band and is worth 3 scales; anything below 10 is worth nothing.
  const int v = radio < 10 ? 0 : radio < 30 ? 2 : radio < 50 ? 3 : radio < 70 ? 4 : 5;
  return traced(state, "Radio value = ", UnitScale(state, unit) * v);
}

int FireControlCost(CalcState& state, int unit, bool aaa) {
  const int fc = field(state, FireControl, unit);
  int v = 0;
  // Anti-aircraft radar: fire control 120 gives 21 x 2.5 = 52.5, truncated to 52, plus 15 = 67.
  // Otherwise fire control is capped at 99, so at most 123 (99 x 1.25 truncated).
  if (aaa && fc > 99) {
    state.DebugLine("AAA radar type unit ");
    v = TruncMul(fc - 99, 2.5) + 15;
  } else {
    v = TruncMul(std::min(fc, 99), 1.25);
  }
  return traced(state, "FC cost = ", UnitScale(state, unit) * v);
}

int RangeFinderCost(CalcState& state, int unit) {
  return traced(state, "RF cost = ", 2 * field(state, RangeFinder, unit) * UnitScale(state, unit));
}

int StabiliserCost(CalcState& state, int unit) {
  return traced(state, "Stabiliser cost = ", 2 * field(state, Stabiliser, unit) * UnitScale(state, unit));
}

// Survivability, rate of fire and smoke dischargers, unlike the other components, are not
// multiplied by the class scale.
int SurvivabilityCost(CalcState& state, int unit) {
  return traced(state, "Survivability cost = ", 2 * field(state, Survivability, unit));
}

int RateOfFireCost(CalcState& state, int unit) {
  return traced(state, "Rate of Fire cost = ", field(state, RateOfFire, unit));
}

int SmokeCost(CalcState& state, int unit) {
  return traced(state, "Smoke Discharger cost = ", field(state, SmokeDischargers, unit));
}

int VisionCost(CalcState& state, int unit) {
  const int vision = field(state, Vision, unit);
  const int s = UnitScale(state, unit);
  // Vision above 39 counts in full, below it is halved: 40 gives 40 scales, 39 gives 19.
  if (vision > 39) {
    state.DebugLine("Thermal or Radar Vision");
    return traced(state, "Vision cost = ", s * vision);
  }
  return traced(state, "Vision cost = ", s * (vision / 2));
}

// With scale 2, armour 40 and no ERA: 80, quartered to 20, plus 12 gives 32, and an open top
// (steel at facing 6 equal to 0, HEAT not checked) takes 6 off, giving 26. Zero armour gets no
// fixed points at all.
int ArmourCost(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  int basic = s * basicArmour(state, unit);
  state.DebugLine("Basic Armour value = " + IntToStr(basic));
  bool advanced = false;
  const int era = s * eraPoints(state, unit, advanced);
  if (era > 0) {
    if (advanced) state.DebugLine("Unit has Advanced ERA");
    state.DebugLine("ERA armour value = " + IntToStr(era));
    basic += era;
  }
  if (basic > 0) {
    basic /= 4;
    if (era > 0) basic += 5 * s;
    basic += 6 * s;
    state.DebugLine("Cost to armour = " + IntToStr(6 * s));
    if (state.UnitByte(Armour, unit, kTop) == 0) {
      basic -= 3 * s;
      state.DebugLine("Open Topped - deduct " + IntToStr(3 * s));
    }
  }
  return basic;
}

}  // namespace vrk
