/*
 * Computes the raw cost of each kind of unit. Each routine sums component prices into a base,
 * writes that base to the unit's Base cell, then adds weapons and fixed amounts and applies its
 * factor. RunClassRoutine picks the routine from a Routine value. The ground kinds share
 * groundBase and groundWithWeapons; the aircraft kinds use the AirComponents parts. Components are
 * called in a fixed order, and their trace lines appear in that order.
 */
#include "ClassRoutines.h"

#include "AirComponents.h"
#include "ExtendedMath.h"
#include "GroundComponents.h"
#include "NumberText.h"
#include "ShellCost.h"

namespace vrk {

namespace {

using namespace ob::unit;

// Returns the base so callers can write it and keep summing in one expression.
int writeBase(CalcState& state, int unit, int base) {
  state.StringGridCosts.SetCell(costcol::Base, unit, IntToStr(base));
  return base;
}

/// The ground units' Base; anti-aircraft units price electronic warfare and fire control as
/// air defence.
int groundBase(CalcState& state, int unit, bool antiAircraft) {
  int base = CrewCost(state, unit);
  base += SizeCost(state, unit);
  base += CarryCost(state, unit);
  base += GroundMoveCost(state, unit);
  base += SwimCost(state, unit);
  // Anti-aircraft units use AirEw here, and pass the same flag to FireControlCost.
  base += antiAircraft ? AirEw(state, unit) : EwCost(state, unit);
  base += RadioCost(state, unit);
  base += FireControlCost(state, unit, antiAircraft);
  base += RangeFinderCost(state, unit);
  base += StabiliserCost(state, unit);
  base += SurvivabilityCost(state, unit);
  base += RateOfFireCost(state, unit);
  base += SmokeCost(state, unit);
  base += VisionCost(state, unit);
  base += ArmourCost(state, unit);
  return writeBase(state, unit, base);
}

/// Base and on-map weapons of a ground unit, after the routine's name line.
int groundWithWeapons(CalcState& state, int unit, const char* routine, bool antiAircraft) {
  state.DebugLine(routine);
  const int base = groundBase(state, unit, antiAircraft);
  return base + AmmoCost(state, unit, false);
}

// Adds ten percent when the class qualifies; for example, 200 becomes 220.
int boosted(int sum, bool boost) { return boost ? TruncMul(sum, 1.1) : sum; }

// Bands are speed 0..20, 21..89 and 90 and above. Speed 50 at scale 2 gives 30 × 2 = 60.
int spotterSpeedBand(int speed, int s) {
  if (speed < 21) return 15 * s;
  if (speed < 90) return 30 * s;
  return 50 * s;
}

}  // namespace

int CalcMortar(CalcState& state, int unit) {
  return groundWithWeapons(state, unit, "CalcMortar routine called", false) + 5 * UnitScale(state, unit);
}

int CalcAAA(CalcState& state, int unit) {
  return groundWithWeapons(state, unit, "CalcAAA routine called", true);
}

int CalcOnMapArty(CalcState& state, int unit) {
  const int sum = groundWithWeapons(state, unit, "CalcOnMapArty routine called", false) +
                  5 * UnitScale(state, unit);
  return boosted(sum, IsOnMapArtyBoostClass(state.UnitByte(ClassId, unit)));
}

int Calcothers(CalcState& state, int unit) {
  return groundWithWeapons(state, unit, "Calcothers routine called", false);
}

int CalcStrikePlane(CalcState& state, int unit) {
  state.DebugLine("CalcStrikePlane routine called");
  int base = CrewCost(state, unit);
  base += SizeCost(state, unit);
  base += AirSpeed(state, unit);
  base += AirEw(state, unit);
  base += FireControlCost(state, unit, false);
  base += RangeFinderCost(state, unit);
  base += StabiliserCost(state, unit);
  base += VisionCost(state, unit);
  base += AirArmour(state, unit);
  writeBase(state, unit, base);
  // The Base cell keeps the full base, but the returned cost is three quarters of base plus
  // weapons. Base 400 and weapons 200 give 450.
  return TruncMul(base + AirWeapons(state, unit), 0.75);
}

int CalcTransportPlane(CalcState& state, int unit) {
  state.DebugLine("CalcTransportPlane routine called");
  int base = CrewCost(state, unit);
  base += SizeCost(state, unit);
  // Carrying capacity counts six times for transport planes.
  base += 6 * CarryCost(state, unit);
  base += AirSpeed(state, unit);
  base += AirEw(state, unit);
  base += AirArmour(state, unit);
  // The Base cell gets the whole base, and only the returned cost is cut to 0.3 of it. A base of
  // 1000 returns 300.
  return TruncMul(writeBase(state, unit, base), 0.3);
}

int CalcOFFMapArty(CalcState& state, int unit) {
  state.DebugLine("CalcOFFMapArty routine called");
  int base = CrewCost(state, unit);
  base += RadioCost(state, unit);
  base += RateOfFireCost(state, unit);
  writeBase(state, unit, base);
  // Weapons are priced with the off-map flag set, and a fixed 75 × scale is added before any
  // boost.
  const int sum = base + AmmoCost(state, unit, true) + 75 * UnitScale(state, unit);
  return boosted(sum, IsOffMapArtyBoostClass(state.UnitByte(ClassId, unit)));
}

int CalcHelicopter(CalcState& state, int unit) {
  state.DebugLine("CalcHelicopter routine called");
  int base = CrewCost(state, unit);
  base += SizeCost(state, unit);
  base += CarryCost(state, unit);
  // Helicopters add twice the raw speed byte, unscaled, instead of AirSpeed.
  base += 2 * state.UnitByte(Speed, unit);
  base += AirEw(state, unit);
  base += RadioCost(state, unit);
  base += FireControlCost(state, unit, false);
  base += RangeFinderCost(state, unit);
  base += StabiliserCost(state, unit);
  base += RateOfFireCost(state, unit);
  base += VisionCost(state, unit);
  base += AirArmour(state, unit);
  writeBase(state, unit, base);
  const int ammo = AmmoCost(state, unit, false);
  // Weapons weigh 1.25 here. Base 100 and ammo 40 give 150, and the WW2 edition triples that to
  // 450.
  const int result = TruncToInt(base + 1.25L * ammo);
  return state.IsWW2 ? 3 * result : result;
}

int CalcSpotter(CalcState& state, int unit) {
  state.DebugLine("CalcSpotter routine called");
  int base = CrewCost(state, unit);
  base += SizeCost(state, unit);
  const int speed = state.UnitByte(Speed, unit);
  state.DebugLine("Speed is " + IntToStr(speed));
  base += spotterSpeedBand(speed, UnitScale(state, unit));
  base += AirEw(state, unit);
  base += VisionCost(state, unit);
  base += AirArmour(state, unit);
  // Spotters add no weapons, so their cost is their base.
  return writeBase(state, unit, base);
}

int RunClassRoutine(CalcState& state, Routine routine, int unit) {
  switch (routine) {
    case Routine::Mortar: return CalcMortar(state, unit);
    case Routine::AAA: return CalcAAA(state, unit);
    case Routine::OnMapArty: return CalcOnMapArty(state, unit);
    case Routine::StrikePlane: return CalcStrikePlane(state, unit);
    case Routine::TransportPlane: return CalcTransportPlane(state, unit);
    case Routine::OFFMapArty: return CalcOFFMapArty(state, unit);
    case Routine::Spotter: return CalcSpotter(state, unit);
    case Routine::Helicopter: return CalcHelicopter(state, unit);
    case Routine::Others: return Calcothers(state, unit);
  }
  // Reached only by a Routine value that the switch does not list.
  return Calcothers(state, unit);
}

}  // namespace vrk
