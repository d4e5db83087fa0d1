/*
 * Fills the weapon value grid. For each weapon whose name is not blank, the fields needed are read
 * once into WeaponData and turned into per-round values for on-map HE, off-map HE, HEAT, AP and
 * sabot, plus a special kind for some class 2 and class 8 weapons; all are written as text, and
 * weapons with blank names get zero rows. HE values are divided by 2500 and AP and sabot values by
 * 1500 in extended precision, while HEAT stays integer and is divided by 1500. The off-map range
 * feeds off-map HE, HEAT and AP alike.
 */
#include "WeaponTable.h"

#include <algorithm>
#include <string>

#include "ExtendedMath.h"
#include "NumberText.h"

namespace vrk {

namespace {

using namespace ob::weapon;

const long double kPer2500 = 1.0L / 2500.0L;
const long double kPer1500 = 1.0L / 1500.0L;

/// The fields of one weapon that its values come from.
struct WeaponData {
  // All fields come from the weapon record's bytes; kill and pen are read at index 0 for HE, and
  // pen at index 1 gives the AP penetration.
  int weaponClass, accuracy, heKill, hePen, apPen, warhead, range, sabotRange, sabotPen, heatPen;
};

WeaponData readWeapon(const CalcState& s, int w) {
  return WeaponData{s.WeaponByte(WeaponClass, w), s.WeaponByte(Accuracy, w),
                    s.WeaponByte(Kill, w, 0),     s.WeaponByte(Pen, w, 0),
                    s.WeaponByte(Pen, w, 1),      s.WeaponByte(WarheadSize, w),
                    s.WeaponByte(Range, w),       s.WeaponByte(SabotRange, w),
                    s.WeaponByte(SabotPen, w),    s.WeaponByte(HeatPen, w)};
}

/// v x factor in extended precision, rounded to a double.
double scaled(double v, long double factor) {
  return static_cast<double>(static_cast<long double>(v) * factor);
}

/// The HE value per round for range `r` (already capped or stretched by the caller).
double heValue(const WeaponData& d, int r) {
  // For example, HE pen 2, kill 4, warhead 3 and range 50 give (2 + 12 + 4) × 50 = 900, which
  // scales to 900 / 2500 = 0.36.
  double v = (d.hePen + 3 * d.heKill + 2 * (d.warhead - 1)) * r;
  if (v < 1) v = 1;
  // Class 12 is guided, so it gets this bonus as well as its own on the next line.
  if (IsGuidedWeaponClass(d.weaponClass)) v += 500.0 * d.accuracy;
  if (d.weaponClass == 12) v += 1000.0 * r + 1000.0 * d.accuracy + 1500.0 * d.heKill + 2000.0 * d.hePen;
  // These are the classes that also pay a flame surcharge in ShellCost; the multiplier is applied
  // after the bonuses above.
  if (d.weaponClass == 8 || d.weaponClass == 9 || d.weaponClass == 18) v *= 6;
  if (d.weaponClass == 14) v *= 3;
  if (d.weaponClass == 15) v *= 15;
  return scaled(v, kPer2500);
}

double onMapHE(const WeaponData& d) {
  if (d.heKill == 0) return 0;
  int r = d.range;
  // For example, range 200 is capped to 150, then 1.25 times that gives 187 after truncation.
  // Class 12 keeps its full range.
  if (r > 150 && d.weaponClass != 12) r = 150;
  r = TruncMul(r, 1.25);
  return heValue(d, r);
}

/// The off-map range: the part beyond 199 counts twice, for weapons that fire HE at all.
int offMapRange(const WeaponData& d) {
  int r = d.range;
  // For example, range 250 becomes 250 + 51 = 301. Weapons without HE keep their range, because it
  // still prices their HEAT and AP.
  if (d.heKill != 0 && r > 199) r += r - 199;
  return r;
}

int heatValue(CalcState& s, const WeaponData& d, int r) {
  if (d.heatPen == 0) return 0;
  // Integer arithmetic throughout, ending in a truncating division: accuracy 4, HEAT pen 10, range
  // 50 and warhead 3 give 20 + 2500 + 6 = 2526, which divides down to 1.
  int h = 5 * d.accuracy + 5 * d.heatPen * r + 2 * d.warhead;
  if (IsGuidedWeaponClass(d.weaponClass)) h += 2000 * d.accuracy;
  if (d.weaponClass == 20) h = TruncMul(h, 1.5);
  if (d.weaponClass == 21) h = TruncMul(h, 1.25);
  if (r > 100) {
    h += (r - 100) * 2250;
    s.DebugLine("add for long range HEAT (>100) - " + IntToStr((r - 100) * 25));
  }
  return h / 1500;
}

double apValue(CalcState& s, const WeaponData& d, int r, int heat) {
  // A pen of 222 takes no AP formula of its own: the AP value copies the HEAT value just computed.
  if (d.apPen == 222) {
    s.DebugLine("222 Kludge - use HEAT value for AP value");
    return heat;
  }
  if (d.apPen == 0) return 0;
  double v = 5 * d.accuracy + 5 * d.apPen * r + 2 * d.warhead;
  // The two range additions exclude each other: a range over 199 gets only the first one.
  if (r > 199) {
    v += (r - 199) * 60;
    s.DebugLine("add for off map AP - " + IntToStr((r - 199) * 40));
  } else if (r > 100) {
    v += (r - 100) * 2250;
    s.DebugLine("add for long range AP (>100) - " + IntToStr((r - 100) * 25));
  }
  if (IsGuidedWeaponClass(d.weaponClass)) v += 500.0 * d.accuracy;
  if (d.weaponClass == 14) v *= 3;
  if (d.weaponClass == 15) v *= 15;
  return scaled(v, kPer1500);
}

double sabotValue(CalcState& s, const WeaponData& d) {
  if (d.sabotPen == 0) return 0;
  // Sabot uses its own range, not the stretched off-map range the other kinds use.
  const int range = d.sabotRange;
  double v = 5 * d.accuracy + 5 * d.sabotPen * range + 2 * d.warhead;
  if (IsGuidedWeaponClass(d.weaponClass)) v += 500.0 * d.accuracy;
  if (range > 100) {
    v += (range - 100) * 2250;
    s.DebugLine("add for long range sabot (>100) - " + IntToStr((range - 100) * 25));
  }
  return scaled(v, kPer1500);
}

struct Special {
  const char* kind;
  const char* code;
};

/// The special kind of an infantry (class 2) or flame (class 8) weapon; each rule that applies
/// replaces the one before.
Special specialKind(CalcState& s, const WeaponData& d) {
  // Weapons of other classes keep an empty kind and code "0".
  Special out{"", "0"};
  if (d.weaponClass == 8) {
    s.DebugLine("is a flame weapon");
    return {"FLAME", "9"};
  }
  if (d.weaponClass != 2) return out;
  // The range is capped at 199 for these tests, so the off-map stretch of very long ranges does
  // not change the kind.
  const int q = std::min(d.range, 199);
  if (q >= 10 && d.warhead == 1 && d.heKill > 3) {
    s.DebugLine("is an LMG");
    out = {"LMG", "1"};
    if (d.heKill > 9 || q >= 16) out = {"LMG2", "2"};
  }
  // The anti-tank tests run after the LMG tests, so a weapon that passes both ends up with an
  // anti-tank kind.
  if (d.warhead > 2 && d.heatPen >= 4) {
    s.DebugLine("is an AT weapon");
    out = {"INFATW1", "3"};
    if (q >= 4 && d.heatPen > 9) {
      s.DebugLine("is an AT weapon type 2");
      out = {"INFATW2", "4"};
      // For example, HEAT pen 15 at range 4 is type 3 through the second condition, whatever its
      // range.
      if ((q >= 8 && d.heatPen > 8) || d.heatPen > 14) {
        s.DebugLine("is an AT weapon type 3");
        out = {"INFATW3", "5"};
      }
    }
  }
  return out;
}

void traceWeapon(CalcState& s, int w, const std::string& name, const WeaponData& d) {
  s.DebugLine("weapon " + IntToStr(w) + " -> " + name);
  s.DebugLine("accuracy= " + IntToStr(d.accuracy));
  s.DebugLine("hepen= " + IntToStr(d.hePen));
  s.DebugLine("APpen= " + IntToStr(d.apPen));
  s.DebugLine("warhead= " + IntToStr(d.warhead));
  s.DebugLine("hekill = " + IntToStr(d.heKill));
}

void buildUsedWeaponRow(CalcState& s, int w) {
  StringGrid& g = s.StringGridWpns;
  const WeaponData d = readWeapon(s, w);
  const std::string name = s.WeaponName(w);
  g.SetCell(wpncol::Id, w, IntToStr(w));
  g.SetCell(wpncol::Name, w, name);
  traceWeapon(s, w, name, d);
  g.SetCell(wpncol::OnMapHE, w, FloatToStr(onMapHE(d)));
  const int r = offMapRange(d);
  g.SetCell(wpncol::OffMapHE, w, FloatToStr(d.heKill == 0 ? 0.0 : heValue(d, r)));
  const int heat = heatValue(s, d, r);
  g.SetCell(wpncol::HEAT, w, IntToStr(heat));
  g.SetCell(wpncol::AP, w, FloatToStr(apValue(s, d, r, heat)));
  g.SetCell(wpncol::Sabot, w, FloatToStr(sabotValue(s, d)));
  const Special special = specialKind(s, d);
  g.SetCell(wpncol::Special, w, special.kind);
  g.SetCell(wpncol::SCode, w, special.code);
}

void clearUnusedWeaponRow(CalcState& s, int w) {
  StringGrid& g = s.StringGridWpns;
  // This relies on the value columns lying between OnMapHE and HEAT in the grid.
  for (int c = wpncol::OnMapHE; c <= wpncol::HEAT; ++c) g.SetCell(c, w, "0");
  g.SetCell(wpncol::Special, w, "");
  g.SetCell(wpncol::SCode, w, "0");
}

}  // namespace

bool IsGuidedWeaponClass(int c) {
  return c == 12 || c == 13 || c == 16 || c == 17 || c == 20 || c == 21;
}

bool WeaponUnused(const CalcState& state, int weapon) {
  return NameIsBlank(state.WeaponName(weapon));
}

void BuildWeaponTable(CalcState& state) {
  StringGrid& g = state.StringGridWpns;
  // Rows 0 to 250 are emptied, with their SCode set to "0", before row 0 receives the headers.
  for (int row = 0; row <= 250; ++row) {
    for (int c = wpncol::Id; c <= wpncol::Special; ++c) g.SetCell(c, row, "");
    g.SetCell(wpncol::SCode, row, "0");
  }
  static const char* const kHeaders[] = {"ID", "Name", "On map HE", "Off map HE", "AP Value",
                                         "Sabot Value", "HEAT Value", "Special", "SCode"};
  for (int c = 0; c < 9; ++c) g.SetCell(c, 0, kHeaders[c]);
  // Row numbers are weapon numbers; row 0 holds the headers.
  for (int w = 1; w <= kWeaponCount; ++w) {
    if (WeaponUnused(state, w))
      clearUnusedWeaponRow(state, w);
    else
      buildUsedWeaponRow(state, w);
  }
}

}  // namespace vrk
