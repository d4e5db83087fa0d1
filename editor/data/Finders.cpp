/*
 * Builds the finder lists and result memos of the database checks window by scanning the unit,
 * formation and weapon tables of an OrderOfBattleData from index 1 up to their slot counts. A
 * formation slot holds a unit number, or kFirstFormationValue plus a formation number, so a search
 * for a formation looks for that sum. The record lists keep one line per slot, named or not, so
 * line positions match record numbers. The Show memos put a header line above the matches.
 */
#include "Finders.h"

#include <algorithm>
#include <array>

#include "Globals.h"
#include "PickLists.h"
#include "RecordNavigation.h"

namespace tavrix {
namespace {

// Only weapon classes 1 to 18 get a line in FillWeaponClassList.
constexpr int kOfferedWeaponClasses = 18;
constexpr char kInvalidMark[] = "*INVALID*";
constexpr char kBrokenLink[] = "BROKEN LINK!";

bool holds(const FormationRecord& f, int value) {
  return std::find(f.Subunit.begin(), f.Subunit.end(), value) != f.Subunit.end();
}

bool isPlatoonType(std::uint8_t type) { return type == 0 || type == 1 || type == 4; }
bool isCompanyType(std::uint8_t type) { return type == 2 || type == 3; }

// List lines flag a formation of another nation with " - nation is <n>!"; member lines use the
// wording of wrongCountry instead.
std::string nationMark(std::uint8_t nation, std::uint16_t currentNation) {
  return nation != currentNation ? " - nation is " + str(nation) + "!" : std::string();
}

std::string wrongCountry(std::uint8_t nation, std::uint16_t currentNation) {
  return nation != currentNation ? " Wrong Country! (" + str(nation) + ")" : std::string();
}

std::string nameOrBroken(const std::string& name) {
  return IsEmptyName(name) ? std::string(kBrokenLink) : ShownName(name);
}

std::string classText(std::uint8_t unitClass) { return str(unitClass) + " " + UnitClassName(unitClass); }

/// The formation lines of a list: `line` for formations it accepts, "*INVALID*" for the rest.
template <typename Accepts, typename Line>
ReportLines formationLines(const OrderOfBattleData& oob, Accepts accepts, Line line) {
  ReportLines lines;
  lines.reserve(kFormationSlots);
  for (int f = 1; f <= kFormationSlots; ++f) {
    const FormationRecord& formation = oob.Formations[f];
    // A formation without a name is marked invalid too, so IsInvalidLine keeps empty slots from
    // being chosen.
    const bool valid = !IsEmptyName(formation.Name) && accepts(formation.FormationType);
    lines.push_back(NumberDash(f) + (valid ? line(formation) : std::string(kInvalidMark)));
  }
  return lines;
}

/// "Used in Formation <f> <name>" + `tail`(f) for every formation that holds `value` in a slot.
template <typename Tail>
void addUsers(const OrderOfBattleData& oob, int value, ReportLines& lines, Tail tail) {
  // `value` is compared with the raw slot values, so callers pass either a unit number or
  // kFirstFormationValue plus a formation number.
  for (int f = 1; f <= kFormationSlots; ++f) {
    const FormationRecord& formation = oob.Formations[f];
    if (holds(formation, value))
      lines.push_back("Used in Formation " + str(f) + " " + ShownName(formation.Name) + tail(formation));
  }
}

std::string companyMemberLine(const OrderOfBattleData& oob, std::uint16_t currentNation, int v) {
  // A value above the base names formation v minus the base. The base itself would name formation
  // 0, which has no record, so it is reported as a broken link. Any lower value is read as a unit
  // number.
  if (v > kFirstFormationValue) {
    const int s = v - kFirstFormationValue;
    const FormationRecord& sub = FormationOrEmpty(oob, s);
    return "Formation " + str(s) + " " + nameOrBroken(sub.Name) + " (" +
           FormationTypeName(sub.FormationType) + ")" + wrongCountry(sub.Nation, currentNation);
  }
  if (v == kFirstFormationValue) return "Template Unit " + str(v) + " " + kBrokenLink;
  const UnitRecord& unit = oob.Units[v];
  return "Template Unit " + str(v) + " " + nameOrBroken(unit.Name) + " (class " + classText(unit.ClassId) +
         ")" + wrongCountry(unit.Nation, currentNation);
}

std::string availability(const UnitRecord& u) {
  // Months are padded to two digits and years to three, so month 3 of year 41 reads 03/041.
  return " - Available " + ZeroPadded(u.FirstMonthAvail, 2) + "/" + ZeroPadded(u.FirstYearAvail, 3) + " to " +
         ZeroPadded(u.LastMonthAvail, 2) + "/" + ZeroPadded(u.LastYearAvail, 3);
}

}  // namespace

ReportLines UnitClassLines() { return UnitClassPickLines(); }

ReportLines FillTemplateUnitList(const OrderOfBattleData& oob) {
  // One pass over every slot of every formation, named or not, instead of a scan per unit.
  std::array<bool, kUnitSlots + 1> isTemplate{};
  for (int f = 1; f <= kFormationSlots; ++f)
    for (std::uint16_t v : oob.Formations[f].Subunit)
      if (subunit::isUnit(v)) isTemplate[v] = true;

  ReportLines lines;
  lines.reserve(kUnitSlots);
  // Units without a name keep their numbered line with no text, so line p still stands for unit p
  // + 1.
  for (int u = 1; u <= kUnitSlots; ++u) {
    const UnitRecord& unit = oob.Units[u];
    std::string line = NumberDash(u);
    if (!IsEmptyName(unit.Name)) {
      line += ShownName(unit.Name);
      if (isTemplate[u]) line += " - Template Unit ";
      if (isTemplate[u] && HasX3Code(unit)) line += " (X3!)";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

ReportLines ShowTemplateUnitUsers(const OrderOfBattleData& oob, int unit) {
  const UnitRecord& u = UnitOrEmpty(oob, unit);
  ReportLines lines{"unit " + str(unit) + " " + ShownName(u.Name) +
                    (HasX3Code(u) ? " has an X3 Radio Code" : "")};
  // A unit is matched by its plain number, and the tail adds nothing.
  addUsers(oob, unit, lines, [](const FormationRecord&) { return std::string(); });
  return lines;
}

ReportLines FillPlatoonList(const OrderOfBattleData& oob, std::uint16_t currentNation) {
  return formationLines(oob, isPlatoonType, [&](const FormationRecord& f) {
    return ShownName(f.Name) + nationMark(f.Nation, currentNation);
  });
}

ReportLines ShowPlatoonUsers(const OrderOfBattleData& oob, int platoon) {
  ReportLines lines{"Platoon " + str(platoon) + " " + ShownName(FormationOrEmpty(oob, platoon).Name) +
                    " used in the following:"};
  addUsers(oob, kFirstFormationValue + platoon, lines, [](const FormationRecord& f) {
    return " of type " + str(f.FormationType) + " - " + FormationTypeName(f.FormationType);
  });
  return lines;
}

ReportLines FillCompanyList(const OrderOfBattleData& oob, std::uint16_t currentNation) {
  return formationLines(oob, isCompanyType, [&](const FormationRecord& f) {
    return ShownName(f.Name) + " - " + FormationTypeName(f.FormationType) +
           nationMark(f.Nation, currentNation);
  });
}

ReportLines ShowCompanyMembers(const OrderOfBattleData& oob, std::uint16_t currentNation, int company) {
  const FormationRecord& c = FormationOrEmpty(oob, company);
  ReportLines lines{"Company " + str(company) + " " + ShownName(c.Name) +
                    " uses the following subordinate units or platoons:"};
  // Empty slots (0) are skipped; the rest are listed in slot order, formations and units alike.
  for (std::uint16_t v : c.Subunit)
    if (v > 0) lines.push_back(companyMemberLine(oob, currentNation, v));
  return lines;
}

bool IsInvalidLine(std::string_view line) {
  // Trimming and upper-casing make the match ignore surrounding spaces and case, so a formation
  // named "*invalid*" also counts.
  return UpperText(TrimText(line)).find(kInvalidMark) != std::string::npos;
}

ReportLines ShowUnitsOfClass(const OrderOfBattleData& oob, int unitClass) {
  ReportLines lines{"Searching for Units of class " + classText(static_cast<std::uint8_t>(unitClass))};
  for (int u = 1; u <= kUnitSlots; ++u) {
    const UnitRecord& unit = oob.Units[u];
    // Unnamed units are left out even when their class matches.
    if (unit.ClassId != unitClass || IsEmptyName(unit.Name)) continue;
    // The name is cut to kMaxName characters before the availability text.
    lines.push_back(NumberDash(u) + ShownName(unit.Name).substr(0, kMaxName) + " " + availability(unit) +
                    " " + (HasX3Code(unit) ? "*has X3 Radio Code*" : ""));
  }
  return lines;
}

ReportLines ShowForeignUnits(const OrderOfBattleData& oob, std::uint16_t currentNation) {
  ReportLines lines{"Foreign uints found:"};
  for (int u = 1; u <= kUnitSlots; ++u) {
    const UnitRecord& unit = oob.Units[u];
    // Unnamed slots are skipped, so empty records of another nation are not reported.
    if (unit.Nation == currentNation || IsEmptyName(unit.Name)) continue;
    lines.push_back("Unit " + NumberDash(u) + " " + ShownName(unit.Name) + " (class " +
                    classText(unit.ClassId) + ")" + " is assigned to nation " + str(unit.Nation) + " " +
                    NationName(unit.Nation));
  }
  return lines;
}

ReportLines FillWeaponList(const OrderOfBattleData& oob) {
  ReportLines lines;
  lines.reserve(kWeaponSlots);
  // Every slot gets a line, named or not, so line p is weapon p + 1.
  for (int w = 1; w <= kWeaponSlots; ++w) lines.push_back(NumberDash(w) + ShownName(oob.Weapons[w].Name));
  return lines;
}

ReportLines ShowWeaponUsers(const OrderOfBattleData& oob, int weapon) {
  ReportLines lines{"users of weapon ID " + str(weapon) + " " + ShownName(WeaponOrEmpty(oob, weapon).Name) +
                    ":"};
  for (int u = 1; u <= kUnitSlots; ++u) {
    const UnitRecord& unit = oob.Units[u];
    if (IsEmptyName(unit.Name)) continue;
    // j is the 1-based weapon slot. A unit that carries the weapon in two slots is listed twice,
    // once with each slot number.
    for (int j = 1; j <= static_cast<int>(unit.Weapon.size()); ++j)
      if (unit.Weapon[j - 1] == weapon)
        lines.push_back(NumberDash(u) + ShownName(unit.Name) + " : " + str(j));
  }
  return lines;
}

ReportLines FillWeaponClassList() {
  ReportLines lines;
  for (int c = 1; c <= kOfferedWeaponClasses; ++c)
    lines.push_back(NumberDash(c) + ShownName(WeaponClassName(static_cast<std::uint8_t>(c))));
  return lines;
}

ReportLines ShowWeaponsOfClass(const OrderOfBattleData& oob, int weaponClass) {
  ReportLines lines{"Weapons of weapon Class " + str(weaponClass) + ":"};
  // Unlike the unit finders, this one lists unnamed weapons when their class matches.
  for (int w = 1; w <= kWeaponSlots; ++w)
    if (oob.Weapons[w].WeaponClass == weaponClass)
      lines.push_back(NumberDash(w) + ShownName(oob.Weapons[w].Name));
  return lines;
}

}  // namespace tavrix
