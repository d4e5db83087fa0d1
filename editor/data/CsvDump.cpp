#include "CsvDump.h"

#include <array>
#include <filesystem>

#include "AtomicFile.h"
#include "Dialogs.h"
#include "FileLookup.h"
#include "Globals.h"
#include "TibIO.h"

namespace tavrix {
namespace {

constexpr const char* kUnused = "XUNUSEDX";

/// Builds one file: every cell is followed by a comma, every line ends in CR LF.
class CsvText {
 public:
  CsvText& cell(const std::string& s) {
    text_ += s;
    text_ += ',';
    return *this;
  }
  CsvText& cell(long long n) { return cell(std::to_string(n)); }
  CsvText& cells(const std::string& s, int count) {
    for (int i = 0; i < count; ++i) cell(s);
    return *this;
  }
  void endLine() { text_ += "\r\n"; }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// The three cells every row begins with: the loaded file's number, its name, the slot.
void rowStart(CsvText& csv, int slot) {
  csv.cell(CurrentNation).cell(NationName(CurrentNation)).cell(slot);
}

void unusedRow(CsvText& csv, int slot, int dashes) {
  rowStart(csv, slot);
  csv.cell(kUnused).cells("-", dashes);
  csv.endLine();
}

std::string weaponName(int w) {
  return isWeaponNumber(w) ? OrderOfBattle.Weapons[w].Name : std::string();
}

std::string subunitDescription(std::uint16_t v) {
  if (subunit::isUnit(v)) return "[" + OrderOfBattle.Units[v].Name + "]";
  if (subunit::isFormation(v)) return OrderOfBattle.Formations[v - 1000].Name;
  return {};
}

void headerLine(CsvText& csv, std::initializer_list<const char*> names) {
  for (const char* n : names) csv.cell(n);
}

void unitHeader(CsvText& csv) {
  headerLine(csv, {"Nation ID", "Nationality", "OB Slot No", "Name", "Nation", "Class ID",
                   "Class", "Cost", "Size", "Crew", "Speed", "Swim Spd", "Move Class ID",
                   "Move Class", "Radio%", "Survivability", "Lift Cap", "Load Cost",
                   "1st Month Avail", "1st Year Avail", "Last Month Avail", "Last Year Avail",
                   "Fire Control", "Stabiliser", "Vision", "Nr S/D", "Rate of Fire", "EW",
                   "Range Finder", "Weapon 1", "Wpn 1 Name", "Wpn1 HE Rds", "Wpn1 AP Rds",
                   "Wpn1 HEAT Rds", "Wpn1 SABOT Rds", "Wpn1 Sound"});
  for (int k = 2; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    csv.cell("Weapon " + n).cell("Wpn " + n + " Name").cell("Wpn" + n + " HE Rds")
        .cell("Wpn" + n + " AP Rds").cell("Wpn" + n + " Sound");
  }
  static constexpr std::array<const char*, FacingCount> facings = {"HF", "HS", "HR", "TF",
                                                                   "TS", "TR", "Top"};
  for (const char* f : facings) csv.cell(std::string("Steel ") + f);
  for (const char* f : facings) csv.cell(std::string("HEAT ") + f);
  headerLine(csv, {"Unit Sound", "Graphic (Icon) ID", "Picture (LBM) ID"});
  csv.endLine();
}

void unitRow(CsvText& csv, int i, const UnitRecord& u) {
  rowStart(csv, i);
  csv.cell(u.Name).cell(u.Nation).cell(u.ClassId).cell(UnitClassName(u.ClassId)).cell(u.Cost)
      .cell(u.Size).cell(u.Crew).cell(u.Speed).cell(u.SwimSpeed).cell(u.MoveClass)
      .cell(MoveClassName(u.MoveClass)).cell(u.Radio).cell(u.Survivability).cell(u.LiftCapacity)
      .cell(u.LoadCost).cell(u.FirstMonthAvail).cell(u.FirstYearAvail).cell(u.LastMonthAvail)
      .cell(u.LastYearAvail).cell(u.FireControl).cell(u.Stabiliser).cell(u.Vision)
      .cell(u.SmokeDischargers).cell(u.RateOfFire).cell(u.EwFactor).cell(u.RangeFinder);
  csv.cell(u.Weapon[0]).cell(weaponName(u.Weapon[0])).cell(u.heRounds(1)).cell(u.apRounds(1))
      .cell(u.HeatRounds).cell(u.SabotRounds).cell(u.WeaponSound[0]);
  for (int k = 2; k <= 4; ++k)
    csv.cell(u.Weapon[k - 1]).cell(weaponName(u.Weapon[k - 1])).cell(u.heRounds(k))
        .cell(u.apRounds(k)).cell(u.WeaponSound[k - 1]);
  for (std::uint8_t a : u.SteelArmour) csv.cell(a);
  for (std::uint8_t a : u.HeatArmour) csv.cell(a);
  csv.cell(u.UnitSound).cell(u.IconId).cell(u.PictureId);
  csv.endLine();
}

void weaponRow(CsvText& csv, int i, const WeaponRecord& w) {
  rowStart(csv, i);
  csv.cell(w.Name).cell(w.WeaponClass).cell(w.WeaponSize).cell(w.WarheadSize).cell(w.HePen)
      .cell(w.HeKill).cell(w.ApPen).cell(w.ApKill).cell(w.Accuracy).cell(w.Range)
      .cell(w.SabotRange).cell(w.SabotPen).cell(w.HeatPen);
  csv.endLine();
}

void formationHeader(CsvText& csv) {
  headerLine(csv, {"Nation ID", "Nationality", "OB Slot No", "Name", "Country", "Form Type",
                   "FT Desc", "Buy Page", "BP Desc", "Avail From Mo", "Avail From Yr",
                   "Avail To Mo", "Avail To Yr", "Exp Mod", "Mor Mod"});
  for (int k = 1; k <= 9; ++k)
    csv.cell("Subunit 0" + std::to_string(k)).cell("Description" + std::to_string(k));
  csv.cell("Subunit 10").cell("Description");
  csv.endLine();
}

void formationRow(CsvText& csv, int i, const FormationRecord& f) {
  rowStart(csv, i);
  csv.cell(f.Name).cell(f.Nation).cell(f.FormationType).cell(FormationTypeName(f.FormationType))
      .cell(f.BuyPage).cell(BuyPageName(f.BuyPage)).cell(f.AvailFromMonth).cell(f.AvailFromYear)
      .cell(f.AvailToMonth).cell(f.AvailToYear).cell(f.ExperienceModifier)
      .cell(f.MoraleModifier);
  for (std::uint16_t v : f.Subunit) csv.cell(v).cell(subunitDescription(v));
  csv.endLine();
}

}  // namespace

std::string CsvStem(std::int32_t nation) {
  return (nation <= 9 ? "kvobDUMP0" : "kvobDUMP") + std::to_string(nation);
}

std::string UnitCsv() {
  CsvText csv;
  unitHeader(csv);
  for (int i = 1; i <= kUnitSlots; ++i) {
    const UnitRecord& u = OrderOfBattle.Units[i];
    u.used() ? unitRow(csv, i, u) : unusedRow(csv, i, 64);
  }
  return csv.take();
}

std::string WeaponCsv() {
  CsvText csv;
  headerLine(csv, {"Nation ID", "Nationality", "OB Slot No", "Name", "Weapon Class",
                   "Weapon Size", "Warhead Size", "HE Pen", "HE Kill", "AP Pen", "AP Kill",
                   "Accuracy", "Range", "Sabot Range", "Sabot Pen", "HEAT Pen"});
  csv.endLine();
  for (int i = 1; i <= kWeaponSlots; ++i) {
    const WeaponRecord& w = OrderOfBattle.Weapons[i];
    w.used() ? weaponRow(csv, i, w) : unusedRow(csv, i, 16);
  }
  return csv.take();
}

std::string FormationCsv() {
  CsvText csv;
  formationHeader(csv);
  for (int i = 1; i <= kFormationSlots; ++i) {
    const FormationRecord& f = OrderOfBattle.Formations[i];
    f.used() ? formationRow(csv, i, f) : unusedRow(csv, i, 30);
  }
  return csv.take();
}

int DumpCSV(std::int32_t nation, const std::string& dir) {
  const std::string stem = CsvStem(nation);
  const std::array<std::pair<std::string, std::string (*)()>, 3> parts = {{
      {stem + "unit.csv", &UnitCsv},
      {stem + "wpns.csv", &WeaponCsv},
      {stem + "fmns.csv", &FormationCsv},
  }};
  int written = 0;
  for (const auto& [name, build] : parts) {
    const auto target = files::resolveInDirectory(dir, name);
    if (files::writeFileAtomic(target, build())) {
      ++written;
    } else {
      dialogs::current().messageDlg("Unable to open csv output file " + JoinDir(dir, name),
                                    dialogs::DlgType::Warning, dialogs::Buttons::Ok);
    }
  }
  return written;
}

}  // namespace tavrix
