/*
 * Ties each numeric edit of the Units, Weapons and Formations pages to a record field, a typing
 * limit and a commit range, and supplies the helpers that read, clean and store those values. Each
 * table entry's accessor is a template function that returns a FieldRef into whatever record it is
 * given, so one table serves every record. A commit passes through two stages. CommittedValue
 * substitutes the zero value and clamps to the entry's range. StoreField then clamps again to the
 * width of the field's type. The Units page also has copy ranges derived from its commit table and
 * a separate display order naming the same edits.
 */
#include "RecordFields.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "Win1252.h"

namespace tavrix {
namespace {

// Produces a plain function matching NumericField::field. The pointer &(r.*Member) must convert to
// one of FieldRef's three pointer types, or the table does not compile.
template <typename Record, auto Member>
FieldRef member(Record& r) {
  return &(r.*Member);
}

template <typename Record, auto Member, std::size_t I>
FieldRef element(Record& r) {
  return &(r.*Member)[I];
}

using U = UnitRecord;
using W = WeaponRecord;
using F = FormationRecord;

// A range wider than the field's type is still safe to store: StoreField clamps a second time to
// the type's limits.
constexpr std::int32_t kByte = 255;
constexpr std::int32_t kBigNumber = 99999;  // icon and picture edits take five digits

// Entry order is commit order. A failing text stops the commit with every earlier entry already
// stored, so moving an entry changes what a failed commit leaves behind.
constexpr auto kUnitFields = std::to_array<UnitField>({
    {"UnitNationEdit", 2, 0, 999, member<U, &U::Nation>},
    {"UnitClassEdit", 3, 0, kByte, member<U, &U::ClassId>},
    {"UnitMCEdit", 2, 0, kByte, member<U, &U::MoveClass>},
    {"UnitYrAvailEdit", 3, 0, 99, member<U, &U::FirstYearAvail>},
    {"UnitWinterIconEdit", 5, 0, kBigNumber, member<U, &U::WinterIconId>},
    {"UnitDesertIconEdit", 5, 0, kBigNumber, member<U, &U::DesertIconId>},
    {"UnitYrUnavailEdit", 3, 0, 99, member<U, &U::LastYearAvail>},
    {"UnitCostEdit", 3, 0, 999, member<U, &U::Cost>},
    {"UnitCrewEdit", 3, 0, kByte, member<U, &U::Crew>},
    {"UnitSizeEdit", 2, 0, kByte, member<U, &U::Size>},
    {"UnitCarryEdit", 3, 0, kByte, member<U, &U::LiftCapacity>},
    {"UnitWeightEdit", 3, 0, kByte, member<U, &U::LoadCost>},
    {"UnitLBMEdit", 9, 0, kBigNumber, member<U, &U::PictureId>},
    {"UnitSpeedEdit", 3, 0, kByte, member<U, &U::Speed>},
    {"UnitSwimEdit", 3, 0, kByte, member<U, &U::SwimSpeed>},
    {"UnitEWEdit", 2, 0, kByte, member<U, &U::EwFactor>},
    {"UnitRadioEdit", 2, 0, kByte, member<U, &U::Radio>},
    {"UnitVisionEdit", 3, 0, kByte, member<U, &U::Vision>},
    {"UnitIconEdit", 5, 0, kBigNumber, member<U, &U::IconId>},
    {"UnitFCEdit", 3, 0, kByte, member<U, &U::FireControl>},
    {"UnitROFEdit", 2, 0, kByte, member<U, &U::RateOfFire>},
    {"UnitSDEdit", 2, 0, kByte, member<U, &U::SmokeDischargers>},
    {"UnitRFEdit", 3, 0, kByte, member<U, &U::RangeFinder>},
    {"UnitStabiliserEdit", 3, 0, kByte, member<U, &U::Stabiliser>},
    {"UnitSabotAmmoEdit", 3, 0, kByte, member<U, &U::SabotRounds>},
    {"UnitHEATAmmoEdit", 3, 0, kByte, member<U, &U::HeatRounds>},
    {"UnitSurviveEdit", 3, 0, kByte, member<U, &U::Survivability>},
    {"UnitWpn1Edit", 3, 0, kWeaponSlots, element<U, &U::Weapon, 0>},
    {"UnitWpn2Edit", 3, 0, kWeaponSlots, element<U, &U::Weapon, 1>},
    {"UnitWpn3Edit", 3, 0, kWeaponSlots, element<U, &U::Weapon, 2>},
    {"UnitWpn4Edit", 3, 0, kWeaponSlots, element<U, &U::Weapon, 3>},
    {"UnitWpn1HEAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 0>},
    {"UnitWpn1APAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 1>},
    {"UnitWpn2HEAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 2>},
    {"UnitWpn2APAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 3>},
    {"UnitWpn3HEAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 4>},
    {"UnitWpn3APAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 5>},
    {"UnitWpn4HEAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 6>},
    {"UnitWpn4APAmmoEdit", 3, 0, kByte, element<U, &U::WeaponRounds, 7>},
    {"UnitSteelHFEdit", 3, 0, kByte, element<U, &U::SteelArmour, HF>},
    {"UnitSteelHSEdit", 3, 0, kByte, element<U, &U::SteelArmour, HS>},
    {"UnitSteelHREdit", 3, 0, kByte, element<U, &U::SteelArmour, HR>},
    {"UnitSteelTFEdit", 3, 0, kByte, element<U, &U::SteelArmour, TF>},
    {"UnitSteelTSEdit", 3, 0, kByte, element<U, &U::SteelArmour, TS>},
    {"UnitSteelTREdit", 3, 0, kByte, element<U, &U::SteelArmour, TR>},
    {"UnitSteelTopEdit", 3, 0, kByte, element<U, &U::SteelArmour, Top>},
    {"UnitHEATHFEdit", 3, 0, kByte, element<U, &U::HeatArmour, HF>},
    {"UnitHEATHSEdit", 3, 0, kByte, element<U, &U::HeatArmour, HS>},
    {"UNITHEATHREdit", 3, 0, kByte, element<U, &U::HeatArmour, HR>},
    {"UnitHEATTFEdit", 3, 0, kByte, element<U, &U::HeatArmour, TF>},
    {"UNITHEATTSEdit", 3, 0, kByte, element<U, &U::HeatArmour, TS>},
    {"UnitHEATTREdit", 3, 0, kByte, element<U, &U::HeatArmour, TR>},
    {"UnitHEATTopEdit", 3, 0, kByte, element<U, &U::HeatArmour, Top>},
    {"UnitMonthAvailEdit", 3, 1, 12, member<U, &U::FirstMonthAvail>},
    {"UnitMonthUnAvailEdit", 3, 1, 12, member<U, &U::LastMonthAvail>},
    {"UnitSoundByteEdit", 3, 0, kByte, member<U, &U::UnitSound>},
    {"UnitWPNSound1Edit", 3, 0, kByte, element<U, &U::WeaponSound, 0>},
    {"UnitWPNSound2Edit", 3, 0, kByte, element<U, &U::WeaponSound, 1>},
    {"UnitWPNSound3Edit", 3, 0, kByte, element<U, &U::WeaponSound, 2>},
    {"UnitWPNSound4Edit", 3, 0, kByte, element<U, &U::WeaponSound, 3>},
});

// Copies the commit table at compile time and lowers only the two unit month ranges to 0. A copied
// month of 0 then survives in the paste buffer, while a commit still raises it to 1.
constexpr auto kUnitCopyFields = [] {
  auto fields = kUnitFields;
  for (UnitField& f : fields) {
    const std::string_view control = f.control;
    // Compares through string_view because `control` is a const char*; comparing the pointers
    // themselves would test addresses, not text.
    if (control == "UnitMonthAvailEdit" || control == "UnitMonthUnAvailEdit") f.lo = 0;
  }
  return fields;
}();

// Must name exactly the controls of kUnitFields, case included ("UNITHEATHREdit"), since lookups
// match by string. Only the order differs: nation, class and crew come before the icon edits.
constexpr auto kUnitShowOrder = std::to_array<const char*>({
    "UnitNationEdit", "UnitClassEdit", "UnitMCEdit", "UnitYrAvailEdit", "UnitYrUnavailEdit",
    "UnitCostEdit", "UnitCrewEdit", "UnitSizeEdit", "UnitCarryEdit", "UnitWeightEdit",
    "UnitLBMEdit", "UnitSpeedEdit", "UnitSwimEdit", "UnitEWEdit", "UnitRadioEdit",
    "UnitVisionEdit", "UnitIconEdit", "UnitWinterIconEdit", "UnitDesertIconEdit", "UnitFCEdit",
    "UnitROFEdit", "UnitRFEdit", "UnitSDEdit", "UnitStabiliserEdit", "UnitSabotAmmoEdit",
    "UnitHEATAmmoEdit", "UnitSurviveEdit",
    "UnitWpn1Edit", "UnitWpn1HEAmmoEdit", "UnitWpn1APAmmoEdit",
    "UnitWpn2Edit", "UnitWpn2HEAmmoEdit", "UnitWpn2APAmmoEdit",
    "UnitWpn3Edit", "UnitWpn3HEAmmoEdit", "UnitWpn3APAmmoEdit",
    "UnitWpn4Edit", "UnitWpn4HEAmmoEdit", "UnitWpn4APAmmoEdit",
    "UnitSteelHFEdit", "UnitSteelHSEdit", "UnitSteelHREdit", "UnitSteelTFEdit",
    "UnitSteelTSEdit", "UnitSteelTREdit", "UnitSteelTopEdit",
    "UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit", "UnitHEATTFEdit",
    "UNITHEATTSEdit", "UnitHEATTREdit", "UnitHEATTopEdit",
    "UnitMonthAvailEdit", "UnitMonthUnAvailEdit", "UnitSoundByteEdit",
    "UnitWPNSound1Edit", "UnitWPNSound2Edit", "UnitWPNSound3Edit", "UnitWPNSound4Edit",
});
// Checks only that the counts agree, not that every name appears in both tables.
static_assert(kUnitShowOrder.size() == kUnitFields.size());

constexpr auto kWeaponFields = std::to_array<WeaponField>({
    {"WeaponClassEdit", 3, 0, kByte, member<W, &W::WeaponClass>},
    {"WeaponSizeEdit", 3, 0, kByte, member<W, &W::WeaponSize>},
    {"WarheadSizeEdit", 3, 0, kByte, member<W, &W::WarheadSize>},
    {"WeaponHEPenEdit", 3, 0, kByte, member<W, &W::HePen>},
    {"WeaponHEKillEdit", 3, 0, kByte, member<W, &W::HeKill>},
    {"WeaponAPPenEdit", 3, 0, kByte, member<W, &W::ApPen>},
    {"WeaponAPKillEdit", 3, 0, kByte, member<W, &W::ApKill>},
    {"WeaponSabotPenEdit", 3, 0, kByte, member<W, &W::SabotPen>},
    {"WeaponsabotrangeEdit", 3, 0, kByte, member<W, &W::SabotRange>},
    {"WeaponHEATPenEdit", 3, 0, kByte, member<W, &W::HeatPen>},
    {"WeaponRangeEdit", 3, 0, kByte, member<W, &W::Range>},
    {"WeaponAccuracyEdit", 3, 0, kByte, member<W, &W::Accuracy>},
});

// Upper bound of the ten subunit slot edits; a slot value is accepted up to kFirstFormationValue +
// kFormationSlots.
constexpr std::int32_t kSlotMax = kFirstFormationValue + kFormationSlots;

// The two month edits have typing limit 0 (no limit). The until-month's zeroCommitsAs of 12 makes
// a typed 0 store 12, while 13 clamps to 12 and 5 stays 5.
constexpr auto kFormationFields = std::to_array<FormationField>({
    {"FormNationEdit", 2, 0, kByte, member<F, &F::Nation>},
    {"FormAvailEdit", 3, 0, 99, member<F, &F::AvailFromYear>},
    {"FormMonthAvailEdit", 0, 1, 12, member<F, &F::AvailFromMonth>},
    {"FormUntilEdit", 3, 0, 99, member<F, &F::AvailToYear>},
    // An until-month of 0 means the year's end, as a save writes it.
    {"FormMonthUnAvailEdit", 0, 1, 12, member<F, &F::AvailToMonth>, 12},
    {"FormPageEdit", 2, 0, kByte, member<F, &F::BuyPage>},
    {"FormTypeEdit", 2, 0, kByte, member<F, &F::FormationType>},
    {"FormExpModEdit", 3, -25, 25, member<F, &F::ExperienceModifier>},
    {"FormMoraleModEdit", 3, -25, 25, member<F, &F::MoraleModifier>},
    {"FormSlot1Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 0>},
    {"FormSlot2Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 1>},
    {"FormSlot3Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 2>},
    {"FormSlot4Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 3>},
    {"FormSlot5Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 4>},
    {"FormSlot6Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 5>},
    {"FormSlot7Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 6>},
    {"FormSlot8Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 7>},
    {"FormSlot9Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 8>},
    {"FormSlot10Edit", 4, 0, kSlotMax, element<F, &F::Subunit, 9>},
});

// Clamps to the exact limits of T before narrowing. With uint8_t, 300 stores 255 and -5 stores 0;
// with int8_t, -200 stores -128. The value's low bits are never kept.
template <typename T>
void storeClamped(T* target, std::int32_t value) {
  constexpr std::int32_t lo = std::numeric_limits<T>::min();
  constexpr std::int32_t hi = std::numeric_limits<T>::max();
  *target = static_cast<T>(std::clamp(value, lo, hi));
}

}  // namespace

std::span<const UnitField> UnitFields() { return kUnitFields; }
std::span<const UnitField> UnitCopyFields() { return kUnitCopyFields; }
std::span<const WeaponField> WeaponFields() { return kWeaponFields; }
std::span<const FormationField> FormationFields() { return kFormationFields; }
std::span<const char* const> UnitShowOrder() { return kUnitShowOrder; }

// Visits whichever pointer the variant holds and widens its value to int32, so an int8_t field
// keeps its sign.
std::int32_t FieldValue(FieldRef field) {
  return std::visit([](auto* p) { return static_cast<std::int32_t>(*p); }, field);
}

// The zero test clamps to the whole int32 range so that it sees the typed number itself. Clamping
// to [lo, hi] first would turn a 0 into lo, such as 1 for a month, and the substitute would never
// apply. For example, with lo 1, hi 12 and zeroCommitsAs 12: "0" gives 12, "20" gives 12, "7"
// gives 7.
std::int32_t CommittedValue(std::int32_t lo, std::int32_t hi, std::int32_t zeroCommitsAs,
                            const std::string& text) {
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  if (zeroCommitsAs != 0 && ClampValue(kLeast, kMost, text) == 0) return zeroCommitsAs;
  return ClampValue(lo, hi, text);
}

// Built from FieldValue, so a signed field shows its '-' and no leading zeros.
std::string FieldText(FieldRef field) { return std::to_string(FieldValue(field)); }

// Any int32 is accepted here; the width limit is applied by storeClamped for the pointer type the
// variant holds.
void StoreField(FieldRef field, std::int32_t value) {
  std::visit([value](auto* p) { storeClamped(p, value); }, field);
}

// Converts first, then cuts. Windows-1252 uses one byte per character, so kMaxName bytes are
// kMaxName characters, and no multi-byte UTF-8 sequence is split.
std::string CommittedName(const std::string& utf8) {
  return cp1252::fromUtf8(utf8).substr(0, kMaxName);
}

}  // namespace tavrix
