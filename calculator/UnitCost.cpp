/*
 * Works out a unit's purchase cost through one path for both editions, which differ only in trace
 * texts and in the class tables chosen by edition. The class routine gives the raw cost. Class
 * extras and rules then add to it, and infantry extras add to the extras. Crews, boats and
 * headquarters override both afterwards, and raw plus extras is divided by the class scale and
 * bounded to 2..999. Each step writes its part to the unit's row of the cost grid and traces it.
 */
#include "UnitCost.h"

#include <string>

#include "ClassRoutines.h"
#include "ExtendedMath.h"
#include "InfantryExtras.h"
#include "NumberText.h"
#include "Scales.h"

namespace vrk {

namespace {

using namespace ob::unit;

/// The texts in which the two editions differ.
struct EditionTexts {
  // Passed to the class lookups (ClassExtraOf, IsEliteClass, RoutineOf and the rest), so each
  // edition reads its own class tables.
  Edition edition;
  const char* header;
  const char* elite;
  const char* zeroCost;
};

constexpr EditionTexts kModernTexts{Edition::Modern, "KVM >>>>> Process unit ",
                                    "Extras for elite infantry",
                                    "Extras -crews and assault boats are zero cost"};
constexpr EditionTexts kWW2Texts{Edition::WW2, "WW2 >>>>> Process unit ",
                                 "Extras for elite infantry/cavalry",
                                 "Extras -crews and assault rafts are zero cost"};

// Raw cost and extras are kept apart so that each fills its own column; the total is their sum.
struct Points {
  int raw = 0;
  int extras = 0;
};

/// Class extras and rules: each adds to the raw cost and to the extras alike.
void applyClassRules(CalcState& state, const EditionTexts& t, int unit, int cls, int s, Points& p) {
  // Extras are counted in scales: 3 units at scale 40 add 120 to the raw cost and to the extras
  // alike.
  if (const ClassExtra* extra = ClassExtraOf(t.edition, cls)) {
    p.raw += extra->units * s;
    p.extras += extra->units * s;
    state.DebugLine(extra->text);
  }
  if (IsEliteClass(t.edition, cls)) {
    p.raw += 2 * s;
    p.extras += 2 * s;
    state.DebugLine(t.elite);
  } else if (IsFortClass(t.edition, cls)) {
    p.raw = TruncMul(p.raw, 0.66666);
    state.DebugLine("fort - cost is 2/3");
  }
  if (IsSizeZeroScoutClass(cls) && state.UnitByte(Size, unit) == 0) {
    p.raw += s;
    p.extras += s;
    state.DebugLine("Extras for size 0 scouts");
  }
}

/// Crews and assault boats cost nothing; a headquarters always costs 50 scales.
void applyFixedCosts(CalcState& state, const EditionTexts& t, int cls, int s, Points& p) {
  // This runs after InfantryExtras, so the override also discards infantry extras that were
  // already counted.
  if (IsZeroCostClass(cls)) {
    p = Points{};
    state.DebugLine(t.zeroCost);
  } else if (cls == kHeadquartersClass) {
    p.raw = 50 * s;
    state.DebugLine("Extras - HQ always costs 50");
    p.extras = 0;
  }
}

/// Total / scale, bounded. A class whose scale is 0 cannot be divided by: its units get the
/// minimum cost, and the trace says why.
int scaledValue(CalcState& state, int cls, int total, int s) {
  int value = 0;
  if (s == 0) {
    value = IsZeroCostClass(cls) ? 0 : kMinimumCost;
    state.DebugLine("Scale of class " + IntToStr(cls) + " is 0 - cost set to " + IntToStr(value));
  } else {
    // For example, a total of 2000 at scale 40 gives 50, while a total of 50 gives 1, which the
    // next line raises to 2.
    value = IntDiv(total, s);
  }
  // Zero-cost classes alone may end below the minimum, and a class with scale 0 reaches here
  // already set to 0 or 2.
  if (value < kMinimumCost && !IsZeroCostClass(cls)) value = kMinimumCost;
  if (value > MAX_COST) {
    value = MAX_COST;
    state.DebugLine("Cost capped to MAX_COST of " + IntToStr(MAX_COST));
  }
  return value;
}

int processUnit(CalcState& state, const EditionTexts& t, int unit, int cls) {
  StringGrid& g = state.StringGridCosts;
  const int s = GetScale(state, cls);
  state.DebugLine(" ");
  state.DebugLine(t.header + IntToStr(unit) + " - " + state.UnitName(unit));
  // The old cost from the file is kept beside the new one for comparison.
  g.SetCell(costcol::OldPoints, unit, IntToStr(state.UnitWord(Cost, unit)));
  g.SetCell(costcol::Class, unit, ClassName(t.edition, cls));
  g.SetCell(costcol::Nation, unit, IntToStr(state.UnitByte(Nation, unit)));

  Points p;
  p.raw = RunClassRoutine(state, RoutineOf(t.edition, cls), unit);
  applyClassRules(state, t, unit, cls, s, p);
  // Infantry extras raise the extras only, never the raw cost.
  p.extras += InfantryExtras(state, unit);
  applyFixedCosts(state, t, cls, s, p);

  const int total = p.raw + p.extras;
  g.SetCell(costcol::Cost, unit, IntToStr(p.raw));
  g.SetCell(costcol::Extras, unit, IntToStr(p.extras));
  g.SetCell(costcol::Total, unit, IntToStr(total));
  const int value = scaledValue(state, cls, total, s);
  g.SetCell(costcol::Scaled, unit, IntToStr(value));
  return value;
}

}  // namespace

int ProcessUnitKVM(CalcState& state, int unit, int cls) {
  return processUnit(state, kModernTexts, unit, cls);
}

int ProcessUnitWW2(CalcState& state, int unit, int cls) {
  return processUnit(state, kWW2Texts, unit, cls);
}

}  // namespace vrk
