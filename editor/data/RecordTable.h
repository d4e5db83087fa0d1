// The fields of the three record kinds as tables. Each entry names where a value lies in the
// file (a field of the layout table and a byte inside it), which member of the record holds
// it, and the header of its column in the CSV dump. Decoding, encoding and the CSV dump walk
// these tables rather than naming every field again.
//
// An entry holds one value: an array member has one entry per element. Entries are in the
// order of the dump's columns; the fields the dump leaves out come last, without a header.
// The tables are tuples walked at compile time, so a walk costs what code naming each field
// by hand would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ObLayout.h"
#include "Types.h"

namespace tavrix::records {

/// What a save writes for a field instead of its value.
enum class SaveRule : std::uint8_t {
  Value,     // the value itself
  Zero,      // always 0
  Year,      // 0 becomes 1, above 99 becomes 99
  Month,     // 0 becomes 1, above 12 becomes 12
  EndMonth,  // 0 becomes 12, above 12 becomes 12
};

/// A text the CSV dump looks up from a field's value and puts in the column after it.
enum class CsvLookup : std::uint8_t {
  None, UnitClass, MoveClass, WeaponName, FormationType, BuyPage, Subunit
};

template <typename Member>
struct ElementOf {
  using type = Member;
};
template <typename T, std::size_t N>
struct ElementOf<std::array<T, N>> {
  using type = T;
};

/// One value of a record: member `member` (its element `element` when the member is an
/// array) is stored at byte `byte` of the layout field `layout`.
template <typename Record, typename Member>
struct RecordField {
  using Value = typename ElementOf<Member>::type;
  static constexpr bool kIsElement = !std::is_same_v<Value, Member>;

  const ob::Field* layout;
  std::size_t byte;
  Member Record::*member;
  std::size_t element;
  const char* csvHeader;  // nullptr: not in the dump
  SaveRule save = SaveRule::Value;
  CsvLookup lookup = CsvLookup::None;
  const char* lookupHeader = nullptr;

  constexpr Value& of(Record& r) const {
    if constexpr (kIsElement) return (r.*member)[element];
    else return r.*member;
  }
  constexpr const Value& of(const Record& r) const {
    if constexpr (kIsElement) return (r.*member)[element];
    else return r.*member;
  }
  /// Width of the value in the file.
  constexpr std::size_t width() const {
    if constexpr (std::is_same_v<Value, std::string>) return layout->width;
    else return sizeof(Value);
  }
  /// The same entry `n` bytes further into its layout field.
  constexpr RecordField shiftedBy(std::size_t n) const {
    RecordField f = *this;
    f.byte += n;
    return f;
  }
  constexpr RecordField saved(SaveRule rule) const {
    RecordField f = *this;
    f.save = rule;
    return f;
  }
  /// The entry with a looked-up text in the next column of the dump, headed `header`.
  constexpr RecordField described(CsvLookup what, const char* header) const {
    RecordField f = *this;
    f.lookup = what;
    f.lookupHeader = header;
    return f;
  }
};

/// An entry for a whole member.
template <typename Record, typename Member>
constexpr RecordField<Record, Member> field(const ob::Field& layout, Member Record::*member,
                                            const char* csvHeader = nullptr) {
  return {&layout, 0, member, 0, csvHeader};
}

/// An entry for element `k` of an array member, stored at byte k * its width.
template <typename Record, typename Member>
constexpr RecordField<Record, Member> element(const ob::Field& layout, Member Record::*member,
                                              std::size_t k, const char* csvHeader = nullptr) {
  return {&layout, k * sizeof(typename ElementOf<Member>::type), member, k, csvHeader};
}

/// Entries for every element of an array member, headed by `headers` (or by nothing).
template <typename Record, typename T, std::size_t N>
constexpr auto elements(const ob::Field& layout, std::array<T, N> Record::*member,
                        const std::array<const char*, N>& headers = {}) {
  return [&]<std::size_t... K>(std::index_sequence<K...>) {
    return std::tuple{element(layout, member, K, headers[K])...};
  }(std::make_index_sequence<N>{});
}

namespace detail {
namespace u = ob::unit;
namespace w = ob::weapon;
namespace f = ob::formation;
using U = UnitRecord;
using W = WeaponRecord;
using F = FormationRecord;

/// The dump's four columns of weapon slot k (2..4): number, name, HE and AP rounds, sound.
template <std::size_t K>
constexpr auto laterWeapon(const char* number, const char* name, const char* he, const char* ap,
                           const char* sound) {
  return std::tuple{element(u::Weapon, &U::Weapon, K - 1, number).described(CsvLookup::WeaponName, name),
                    element(u::WeaponRounds, &U::WeaponRounds, 2 * K - 2, he),
                    element(u::WeaponRounds, &U::WeaponRounds, 2 * K - 1, ap),
                    element(u::WeaponSound, &U::WeaponSound, K - 1, sound)};
}

inline constexpr auto kUnitTable = std::tuple_cat(
    std::tuple{
        field(u::Name, &U::Name, "Name"),
        field(u::Nation, &U::Nation, "Nation"),
        field(u::ClassId, &U::ClassId, "Class ID").described(CsvLookup::UnitClass, "Class"),
        field(u::Cost, &U::Cost, "Cost"),
        field(u::Size, &U::Size, "Size"),
        field(u::Crew, &U::Crew, "Crew"),
        field(u::Speed, &U::Speed, "Speed"),
        field(u::SwimSpeed, &U::SwimSpeed, "Swim Spd"),
        field(u::MoveClass, &U::MoveClass, "Move Class ID").described(CsvLookup::MoveClass, "Move Class"),
        field(u::Radio, &U::Radio, "Radio%"),
        field(u::Survivability, &U::Survivability, "Survivability"),
        field(u::LiftCapacity, &U::LiftCapacity, "Lift Cap"),
        field(u::LoadCost, &U::LoadCost, "Load Cost"),
        field(u::FirstMonthAvail, &U::FirstMonthAvail, "1st Month Avail").saved(SaveRule::Month),
        field(u::FirstYearAvail, &U::FirstYearAvail, "1st Year Avail").saved(SaveRule::Year),
        field(u::LastMonthAvail, &U::LastMonthAvail, "Last Month Avail").saved(SaveRule::Month),
        field(u::LastYearAvail, &U::LastYearAvail, "Last Year Avail").saved(SaveRule::Year),
        field(u::FireControl, &U::FireControl, "Fire Control"),
        field(u::Stabiliser, &U::Stabiliser, "Stabiliser"),
        field(u::Vision, &U::Vision, "Vision"),
        field(u::SmokeDischargers, &U::SmokeDischargers, "Nr S/D"),
        field(u::RateOfFire, &U::RateOfFire, "Rate of Fire"),
        field(u::EwFactor, &U::EwFactor, "EW"),
        field(u::RangeFinder, &U::RangeFinder, "Range Finder"),
        element(u::Weapon, &U::Weapon, 0, "Weapon 1").described(CsvLookup::WeaponName, "Wpn 1 Name"),
        element(u::WeaponRounds, &U::WeaponRounds, 0, "Wpn1 HE Rds"),
        element(u::WeaponRounds, &U::WeaponRounds, 1, "Wpn1 AP Rds"),
        field(u::HeatRounds, &U::HeatRounds, "Wpn1 HEAT Rds"),
        field(u::SabotRounds, &U::SabotRounds, "Wpn1 SABOT Rds"),
        element(u::WeaponSound, &U::WeaponSound, 0, "Wpn1 Sound"),
    },
    laterWeapon<2>("Weapon 2", "Wpn 2 Name", "Wpn2 HE Rds", "Wpn2 AP Rds", "Wpn2 Sound"),
    laterWeapon<3>("Weapon 3", "Wpn 3 Name", "Wpn3 HE Rds", "Wpn3 AP Rds", "Wpn3 Sound"),
    laterWeapon<4>("Weapon 4", "Wpn 4 Name", "Wpn4 HE Rds", "Wpn4 AP Rds", "Wpn4 Sound"),
    // Steel armour fills the first seven bytes of the armour field, HEAT armour the last seven.
    elements(u::Armour, &U::SteelArmour,
             {"Steel HF", "Steel HS", "Steel HR", "Steel TF", "Steel TS", "Steel TR", "Steel Top"}),
    std::apply([](auto... e) { return std::tuple{e.shiftedBy(FacingCount)...}; },
               elements(u::Armour, &U::HeatArmour,
                        {"HEAT HF", "HEAT HS", "HEAT HR", "HEAT TF", "HEAT TS", "HEAT TR", "HEAT Top"})),
    std::tuple{
        field(u::UnitSound, &U::UnitSound, "Unit Sound"),
        field(u::IconId, &U::IconId, "Graphic (Icon) ID"),
        field(u::PictureId, &U::PictureId, "Picture (LBM) ID"),
        field(u::HiddenByte16, &U::HiddenByte16),
        field(u::HiddenByte90, &U::HiddenByte90),
        field(u::WinterIconId, &U::WinterIconId),
        field(u::DesertIconId, &U::DesertIconId),
    },
    // Reactive armour is kept in memory as read but always saved as zeros.
    std::apply([](auto... e) { return std::tuple{e.saved(SaveRule::Zero)...}; },
               elements(u::EraArmour, &U::EraArmour)));

inline constexpr std::tuple kWeaponTable{
    field(w::Name, &W::Name, "Name"),
    field(w::WeaponClass, &W::WeaponClass, "Weapon Class"),
    field(w::WeaponSize, &W::WeaponSize, "Weapon Size"),
    field(w::WarheadSize, &W::WarheadSize, "Warhead Size"),
    field(w::Pen, &W::HePen, "HE Pen"),
    field(w::Kill, &W::HeKill, "HE Kill"),
    field(w::Pen, &W::ApPen, "AP Pen").shiftedBy(1),
    field(w::Kill, &W::ApKill, "AP Kill").shiftedBy(1),
    field(w::Accuracy, &W::Accuracy, "Accuracy"),
    field(w::Range, &W::Range, "Range"),
    field(w::SabotRange, &W::SabotRange, "Sabot Range"),
    field(w::SabotPen, &W::SabotPen, "Sabot Pen"),
    field(w::HeatPen, &W::HeatPen, "HEAT Pen"),
};

/// The dump's two columns of subunit slot k (0..9): the value and what it names.
template <std::size_t K>
constexpr auto subunit(const char* header, const char* description) {
  return element(f::Subunit, &F::Subunit, K, header).described(CsvLookup::Subunit, description);
}

inline constexpr std::tuple kFormationTable{
    field(f::Name, &F::Name, "Name"),
    field(f::Nation, &F::Nation, "Country"),
    field(f::FormationType, &F::FormationType, "Form Type").described(CsvLookup::FormationType, "FT Desc"),
    field(f::BuyPage, &F::BuyPage, "Buy Page").described(CsvLookup::BuyPage, "BP Desc"),
    field(f::AvailFromMonth, &F::AvailFromMonth, "Avail From Mo").saved(SaveRule::Month),
    field(f::AvailFromYear, &F::AvailFromYear, "Avail From Yr").saved(SaveRule::Year),
    field(f::AvailToMonth, &F::AvailToMonth, "Avail To Mo").saved(SaveRule::EndMonth),
    field(f::AvailToYear, &F::AvailToYear, "Avail To Yr").saved(SaveRule::Year),
    field(f::ExperienceModifier, &F::ExperienceModifier, "Exp Mod"),
    field(f::MoraleModifier, &F::MoraleModifier, "Mor Mod"),
    subunit<0>("Subunit 01", "Description1"),
    subunit<1>("Subunit 02", "Description2"),
    subunit<2>("Subunit 03", "Description3"),
    subunit<3>("Subunit 04", "Description4"),
    subunit<4>("Subunit 05", "Description5"),
    subunit<5>("Subunit 06", "Description6"),
    subunit<6>("Subunit 07", "Description7"),
    subunit<7>("Subunit 08", "Description8"),
    subunit<8>("Subunit 09", "Description9"),
    subunit<9>("Subunit 10", "Description"),
};
}  // namespace detail

/// The table of a record kind.
template <typename Record>
constexpr const auto& tableOf() {
  if constexpr (std::is_same_v<Record, UnitRecord>) return detail::kUnitTable;
  else if constexpr (std::is_same_v<Record, WeaponRecord>) return detail::kWeaponTable;
  else return detail::kFormationTable;
}

/// Calls `visit(entry)` for every entry of the record kind's table, in table order.
template <typename Record, typename Visit>
constexpr void forEachField(Visit&& visit) {
  std::apply([&](const auto&... entry) { (visit(entry), ...); }, tableOf<Record>());
}

/// The byte a save writes for `value` under `rule`.
constexpr std::uint8_t savedByte(SaveRule rule, std::uint8_t value) {
  const auto clamp = [value](std::uint8_t zeroTo, std::uint8_t max) {
    return value == 0 ? zeroTo : value > max ? max : value;
  };
  switch (rule) {
    case SaveRule::Zero: return 0;
    case SaveRule::Year: return clamp(1, 99);
    case SaveRule::Month: return clamp(1, 12);
    case SaveRule::EndMonth: return clamp(12, 12);
    case SaveRule::Value: break;
  }
  return value;
}

}  // namespace tavrix::records
