// Builders for the records, orders of battle and file images the editor's tests start from, so
// that a test names only the slots and fields it is about.
//
//   fill(oob()).units({{12, "Tiger I"}, {33, "Kubelwagen"}})
//              .formation(5, formationRecord("Tank Coy").with(&FormationRecord::FormationType, 2));
//
// Free of Qt; the header does not include the file layout.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Types.h"

namespace testsupport {

/// A unit, weapon or formation record: a name, the fields a test chooses, every other field 0.
template <typename Record>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::string name) { record_.Name = std::move(name); }

  /// Sets one field: with(&tavrix::UnitRecord::Cost, 1200).
  template <typename T>
  RecordBuilder& with(T Record::*field, std::type_identity_t<T> value) {
    record_.*field = std::move(value);
    return *this;
  }

  /// A formation's availability, in the order the pages show it: month/year to month/year.
  RecordBuilder& available(int fromMonth, int fromYear, int toMonth, int toYear)
    requires std::same_as<Record, tavrix::FormationRecord>
  {
    record_.AvailFromMonth = static_cast<std::uint8_t>(fromMonth);
    record_.AvailFromYear = static_cast<std::uint8_t>(fromYear);
    record_.AvailToMonth = static_cast<std::uint8_t>(toMonth);
    record_.AvailToYear = static_cast<std::uint8_t>(toYear);
    return *this;
  }

  /// A formation's ten slots (see tavrix::subunit).
  RecordBuilder& subunits(const std::array<std::uint16_t, 10>& values)
    requires std::same_as<Record, tavrix::FormationRecord>
  {
    record_.Subunit = values;
    return *this;
  }

  const Record& record() const { return record_; }
  operator Record() const { return record_; }  // NOLINT: a builder stands for its record

 private:
  Record record_{};
};

inline RecordBuilder<tavrix::UnitRecord> unitRecord(std::string name) {
  return RecordBuilder<tavrix::UnitRecord>(std::move(name));
}
inline RecordBuilder<tavrix::WeaponRecord> weaponRecord(std::string name) {
  return RecordBuilder<tavrix::WeaponRecord>(std::move(name));
}
inline RecordBuilder<tavrix::FormationRecord> formationRecord(std::string name) {
  return RecordBuilder<tavrix::FormationRecord>(std::move(name));
}

/// Used slots given by number and name: {{5, "Tiger I"}, {12, "King Tiger"}}.
using NamedSlots = std::initializer_list<std::pair<int, const char*>>;

/// Writes records into the slots of an existing order of battle (the editor's own, or a test's).
class ObFiller {
 public:
  explicit ObFiller(tavrix::OrderOfBattleData& oob) : oob_(oob) {}

  ObFiller& unit(int slot, const tavrix::UnitRecord& r) { return put(oob_.Units, slot, r); }
  ObFiller& weapon(int slot, const tavrix::WeaponRecord& r) { return put(oob_.Weapons, slot, r); }
  ObFiller& formation(int slot, const tavrix::FormationRecord& r) { return put(oob_.Formations, slot, r); }

  /// Records that hold nothing but their names.
  ObFiller& units(NamedSlots named) { return names(oob_.Units, named); }
  ObFiller& weapons(NamedSlots named) { return names(oob_.Weapons, named); }
  ObFiller& formations(NamedSlots named) { return names(oob_.Formations, named); }

 private:
  template <typename Table, typename Record>
  ObFiller& put(Table& table, int slot, const Record& r) {
    table.at(static_cast<std::size_t>(slot)) = r;
    return *this;
  }
  template <typename Table>
  ObFiller& names(Table& table, NamedSlots named) {
    for (const auto& [slot, name] : named) table.at(static_cast<std::size_t>(slot)).Name = name;
    return *this;
  }

  tavrix::OrderOfBattleData& oob_;
};

inline ObFiller fill(tavrix::OrderOfBattleData& oob) { return ObFiller(oob); }

/// A fresh order of battle whose used records carry the given names and nothing else.
tavrix::OrderOfBattleData orderOfBattle(NamedSlots units, NamedSlots weapons = {},
                                        NamedSlots formations = {});

/// A whole current-layout file holding `oob`; the bytes the editor does not decode hold `filler`.
std::vector<std::uint8_t> fileImage(const tavrix::OrderOfBattleData& oob, std::uint8_t filler = 0);

}  // namespace testsupport
