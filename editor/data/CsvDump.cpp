#include "CsvDump.h"

#include <array>
#include <filesystem>
#include <string>
#include <type_traits>

#include "AtomicFile.h"
#include "Dialogs.h"
#include "FileLookup.h"
#include "Globals.h"
#include "RecordTable.h"
#include "RecordTexts.h"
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

// A unit's name in brackets, a sub-formation's as it stands.
std::string subunitDescription(std::uint16_t v) {
  const std::string name = SlotName(OrderOfBattle, v);
  return subunit::isUnit(v) ? "[" + name + "]" : name;
}

// The text the dump shows beside a field of value `v`.
std::string lookupText(records::CsvLookup what, std::uint16_t v) {
  const auto byte = static_cast<std::uint8_t>(v);
  switch (what) {
    case records::CsvLookup::UnitClass: return UnitClassName(byte);
    case records::CsvLookup::MoveClass: return MoveClassName(byte);
    case records::CsvLookup::WeaponName: return WeaponNameOf(OrderOfBattle, v);
    case records::CsvLookup::FormationType: return FormationTypeName(byte);
    case records::CsvLookup::BuyPage: return BuyPageName(byte);
    case records::CsvLookup::Subunit: return subunitDescription(v);
    case records::CsvLookup::None: break;
  }
  return {};
}

// The header line: the three row-start columns, then the record's columns in table order.
template <typename Record>
void headerLine(CsvText& csv) {
  csv.cell("Nation ID").cell("Nationality").cell("OB Slot No");
  records::forEachField<Record>([&](const auto& e) {
    if (e.csvHeader) csv.cell(e.csvHeader);
    if (e.lookupHeader) csv.cell(e.lookupHeader);
  });
  csv.endLine();
}

template <typename Record>
void recordRow(CsvText& csv, int slot, const Record& record) {
  rowStart(csv, slot);
  records::forEachField<Record>([&](const auto& e) {
    if (!e.csvHeader) return;
    const auto& v = e.of(record);
    csv.cell(v);
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(v)>, std::string>) {
      if (e.lookup != records::CsvLookup::None) csv.cell(lookupText(e.lookup, v));
    }
  });
  csv.endLine();
}

/// A whole file: the header, then one row per slot 1..`slots`; an unused slot's row is the
/// unused mark followed by `dashes` dashes.
template <typename Record, std::size_t N>
std::string recordFile(const std::array<Record, N>& records, int slots, int dashes) {
  CsvText csv;
  headerLine<Record>(csv);
  for (int i = 1; i <= slots; ++i) {
    const Record& r = records[static_cast<std::size_t>(i)];
    r.used() ? recordRow(csv, i, r) : unusedRow(csv, i, dashes);
  }
  return csv.take();
}

}  // namespace

std::string CsvStem(std::int32_t nation) {
  return (nation <= 9 ? "kvobDUMP0" : "kvobDUMP") + std::to_string(nation);
}

std::string UnitCsv() { return recordFile(OrderOfBattle.Units, kUnitSlots, 64); }

std::string WeaponCsv() { return recordFile(OrderOfBattle.Weapons, kWeaponSlots, 16); }

std::string FormationCsv() { return recordFile(OrderOfBattle.Formations, kFormationSlots, 30); }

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
