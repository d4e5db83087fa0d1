#include "InfantryExtras.h"

#include "ExtendedMath.h"
#include "GroundComponents.h"
#include "NumberText.h"

namespace vrk {

namespace {

using namespace ob::unit;

constexpr int kFourthSlot = 3;
constexpr int kManyApRounds = 7;

/// Points for a weapon of kind `code` ("SCode"): LMG, LMG2, three anti-tank kinds, flame.
int kindAdd(int code, int s) {
  switch (code) {
    case 1: return s;
    case 2: return TruncMul(s, 1.5);
    case 3: return s;
    case 4: return TruncMul(s, 1.33);
    case 5: return TruncMul(s, 1.5);
    case 9: return TruncMul(s, 0.5);
    default: return 0;
  }
}

bool isAntiTankKind(int code) { return code >= 3 && code <= 5; }

/// AP rounds that count for an anti-tank weapon: the slot's, plus the HEAT rounds of weapon 1.
int antiTankRounds(const CalcState& state, int unit, int slot) {
  int ap = state.UnitByte(WeaponRounds, unit, 2 * slot + 1);
  const int heat = state.UnitByte(HeatRounds, unit);
  if (slot == 0 && heat > 0) ap += heat;
  return ap;
}

/// The kind's points of the weapon in one filled slot, traced.
int weaponKindPoints(CalcState& state, int unit, int slot, int weapon, int s) {
  const StringGrid& g = state.StringGridWpns;
  const int code = StrToInt(g.Cell(wpncol::SCode, weapon));
  if (code <= 0) return 0;
  state.DebugLine(" ** weapon " + g.Cell(wpncol::Name, weapon) + " is a " + g.Cell(wpncol::Special, weapon));
  int add = kindAdd(code, s);
  const int ap = isAntiTankKind(code) ? antiTankRounds(state, unit, slot) : 0;
  if (ap > kManyApRounds) {
    add = TruncToInt(add + static_cast<long double>(s) * static_cast<long double>(0.33));
    state.DebugLine("add extra for >7 AP rounds");
  }
  return add;
}

}  // namespace

int InfantryExtras(CalcState& state, int unit) {
  const int s = UnitScale(state, unit);
  const bool size0 = state.UnitByte(Size, unit) == 0;
  float scratch = 0;
  if (IsInfantryClass(state.UnitByte(ClassId, unit))) {
    state.DebugLine("Check infantry unit for weapon slot usage, LMG and At weapons");
    for (int k = 0; k < 4; ++k) {
      const int w = state.UnitByte(Weapon, unit, k);
      if (w == 0) continue;
      const long double slotPoints = (size0 && k == kFourthSlot ? 2.25L : 0.25L) * s;
      scratch = static_cast<float>(scratch + slotPoints);
      state.DebugLine("weapon slot " + IntToStr(k) + " used, add some points ");
      if (!CalcState::InWeaponTable(w)) continue;  // no row of values: a filled slot, no kind
      scratch =
          static_cast<float>(scratch + static_cast<long double>(weaponKindPoints(state, unit, k, w, s)));
    }
  }
  state.DebugLine("scratch value = " + FloatToStr(scratch));
  int result = TruncToInt(scratch);
  result = TruncToInt(result + 0.05L);
  state.DebugLine("Extras added = " + IntToStr(result));
  return result;
}

}  // namespace vrk
