#include "FormationChecks.h"

#include "RecordNavigation.h"

namespace tavrix {
namespace {

constexpr int kSlots = 10;

// ---- Check Unit Class ----

bool UnitHasClass(const UnitRecord& unit, std::int32_t unitClass) { return unit.ClassId == unitClass; }

/// Whether a formation holds a unit of the class, and whether any such unit has an X3 code.
/// Every slot is looked at, so the X3 mark reflects all matching units.
struct ClassUse {
  bool found = false;
  bool x3 = false;
};

ClassUse CheckFormationForClass(const OrderOfBattleData& oob, const FormationRecord& f,
                                std::int32_t unitClass) {
  ClassUse use;
  for (std::uint16_t v : f.Subunit) {
    if (!subunit::isUnit(v) || !UnitHasClass(oob.Units[v], unitClass)) continue;
    use.found = true;
    if (HasX3Code(oob.Units[v])) use.x3 = true;
  }
  return use;
}

// ---- Broken Links ----

/// One Broken Links run: the order of battle, the file's nation and the lines so far.
class BrokenLinksRun {
 public:
  BrokenLinksRun(const OrderOfBattleData& oob, std::uint16_t currentNation, ReportLines& lines)
      : oob_(oob), nation_(currentNation), lines_(lines) {}

  void CheckFormationLinks(int f) {
    const FormationRecord& formation = oob_.Formations[f];
    if (IsEmptyName(formation.Name)) return;
    prefix_ = "Formation " + str(f) + " - " + ShownName(formation.Name) + " - ";
    if (formation.Nation != nation_)
      ReportFormationProblem("Formation is not of this nationality ( is " + str(formation.Nation) + " )");
    if (HasMixedAirGround(f))
      ReportFormationProblem(
          "Formation contains mixed air and ground units, but is NOT type 5 purchase screen");
    for (int i = 1; i <= kSlots; ++i) {
      const int v = formation.Subunit[i - 1];
      if (v == 0) continue;
      if (i == 1 && v > kUnitSlots) ReportFormationProblem("Formation in slot 1 or unit>" + str(v));
      if (v >= kFirstFormationValue && i >= 2)
        checkSubFormation(i, v - kFirstFormationValue);
      else if (IsEmptyName(UnitOrEmpty(oob_, v).Name))
        ReportFormationProblem("Slot " + str(i) + " Points to a non-existing unit " + str(v));
    }
  }

 private:
  /// Adds "Formation <f> - <name> - " + `message`; the prefix is that of the formation checked.
  void ReportFormationProblem(const std::string& message) { lines_.push_back(prefix_ + message); }

  void checkSubFormation(int slot, int s) {
    const FormationRecord& sub = FormationOrEmpty(oob_, s);
    if (IsEmptyName(sub.Name))
      ReportFormationProblem("Slot " + str(slot) + " Points to a non-existing formation " + str(s));
    if (sub.Nation != nation_)
      ReportFormationProblem("Slot " + str(slot) +
                             " Points to a sub formation not of the parent nationality " + str(s) + " " +
                             ShownName(sub.Name) + " " + " (is nation " + str(sub.Nation) + ")");
  }

  /// True when the formation's units, one level of sub-formations deep, are both air and
  /// ground and its purchase page is not 5. Reports sub-formations that hold formations.
  bool HasMixedAirGround(int f) {
    const FormationRecord& formation = oob_.Formations[f];
    bool hasAir = false;
    bool hasGround = false;
    const auto ClassifyUnit = [&](int u) { (isAirClass(oob_.Units[u].ClassId) ? hasAir : hasGround) = true; };
    for (int i = 1; i <= kSlots; ++i) {
      const int v = formation.Subunit[i - 1];
      if (v == 0) continue;
      if (v <= kUnitSlots) {
        ClassifyUnit(v);
        continue;
      }
      const int s = v - kFirstFormationValue;
      const FormationRecord& sub = FormationOrEmpty(oob_, s);
      std::string illegal;  // the same report for every slot of `sub` that names a formation
      for (std::uint16_t w : sub.Subunit) {
        if (subunit::isUnit(w)) ClassifyUnit(w);
        if (w < kFirstFormationValue) continue;
        if (illegal.empty())
          illegal = "Slot " + str(i) + " points to sub formation " + str(s) + " " + ShownName(sub.Name) +
                    " which itself contains formations - ILLEGAL!";
        ReportFormationProblem(illegal);
      }
    }
    return hasAir && hasGround && formation.BuyPage != 5;
  }

  const OrderOfBattleData& oob_;
  std::uint16_t nation_;
  ReportLines& lines_;
  std::string prefix_;
};

// ---- X3 Dates Check ----

/// The unit must be available no later than the formation: years first, then months.
bool CheckX3Start(const FormationRecord& f, const UnitRecord& u, std::string& detail) {
  const int uy = u.FirstYearAvail, um = u.FirstMonthAvail, fy = f.AvailFromYear, fm = f.AvailFromMonth;
  if (uy > fy) {
    detail += " -- Unit start year (" + str(uy) + ") > formation start year (" + str(fy) + ") ";
    return false;
  }
  if (uy == fy && um > fm) {
    detail += " -- Start years equal(" + str(uy) + " }, but unit start month (" + str(um) +
              ") > Formation start month (" + str(fm) + ")";
    return false;
  }
  return true;
}

/// The unit must stay available at least as long as the formation.
bool CheckX3End(const FormationRecord& f, const UnitRecord& u, std::string& detail) {
  const int uy = u.LastYearAvail, um = u.LastMonthAvail, fy = f.AvailToYear, fm = f.AvailToMonth;
  if (uy < fy) {
    detail += " -- Unit end year (" + str(uy) + ") < Formation end year (" + str(fy) + ") ";
    return false;
  }
  if (uy == fy && um < fm) {
    detail += " -- End Years equal (" + str(uy) + "), but Unit End Month (" + str(um) +
              ") is < Formation End Month (" + str(fm) + ") ";
    return false;
  }
  return true;
}

}  // namespace

ReportLines RunUnitClassCheck(const OrderOfBattleData& oob, std::int32_t selectedClass) {
  ReportLines lines;
  int count = 0;
  for (int f = 1; f <= kFormationSlots; ++f) {
    const FormationRecord& formation = oob.Formations[f];
    const ClassUse use = CheckFormationForClass(oob, formation, selectedClass);
    if (!use.found) continue;
    lines.push_back(ZeroPadded(f, 3) + "  " + ShownName(formation.Name) + (use.x3 ? " *X3 CODE*" : ""));
    ++count;
  }
  lines.push_back(str(count) + " formations found using UC " + str(selectedClass));
  return lines;
}

ReportLines RunBrokenLinksCheck(const OrderOfBattleData& oob, std::uint16_t currentNation,
                                const std::string& startedAt) {
  ReportLines lines{"Started at " + startedAt};
  BrokenLinksRun run(oob, currentNation, lines);
  for (int f = 1; f <= kFormationSlots; ++f) run.CheckFormationLinks(f);
  lines.push_back("Run completed");
  return lines;
}

ReportLines RunX3DatesCheck(const OrderOfBattleData& oob) {
  ReportLines lines{" problem X3 template units in formations found:"};
  for (int f = 1; f <= kFormationSlots; ++f) {
    const FormationRecord& formation = oob.Formations[f];
    if (IsEmptyName(formation.Name)) continue;
    for (int s = 1; s <= kSlots; ++s) {
      const std::uint16_t v = formation.Subunit[s - 1];
      if (!subunit::isUnit(v) || !HasX3Code(oob.Units[v])) continue;
      std::string detail;
      const bool startOk = CheckX3Start(formation, oob.Units[v], detail);
      const bool endOk = CheckX3End(formation, oob.Units[v], detail);
      if (startOk && endOk) continue;
      lines.push_back("Formation " + str(f) + " " + ShownName(formation.Name) + " Slot " + str(s) + " " +
                      ShownName(oob.Units[v].Name));
      lines.push_back(" ==> " + detail);
    }
  }
  return lines;
}

}  // namespace tavrix
