// The editor's in-memory order of battle: one nation's units, weapons and formations.
//
// Slot numbers start at 1; the arrays keep an index 0 that nothing reads or writes so that a
// record's number is its index. A slot is in use when its Name is not empty. Texts are raw
// Windows-1252 bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace tavrix {

inline constexpr int kUnitSlots = 999;       // Units[1..999]
inline constexpr int kWeaponSlots = 249;     // Weapons[1..249]
inline constexpr int kFormationSlots = 999;  // Formations[1..999]
inline constexpr int kNationNames = 44;      // nations 0..43 have names and files
inline constexpr std::size_t kMaxName = 15;
inline constexpr std::size_t kMaxComment = 80;

/// Armour facings in stored order: hull front, side, rear; turret front, side, rear; top.
enum Facing { HF, HS, HR, TF, TS, TR, Top, FacingCount };

struct UnitRecord {
  std::string Name;
  std::uint8_t ClassId = 0;
  std::uint16_t IconId = 0;
  std::uint16_t PictureId = 0;
  std::uint8_t Size = 0;
  std::uint8_t Crew = 0;
  std::array<std::uint8_t, 4> Weapon{};        // weapon slots 1..4 at [0..3]
  std::array<std::uint8_t, 8> WeaponRounds{};  // w1 HE, w1 AP, w2 HE, w2 AP, ...
  std::uint8_t Speed = 0;
  std::array<std::uint8_t, FacingCount> SteelArmour{};
  std::array<std::uint8_t, FacingCount> HeatArmour{};
  std::array<std::uint8_t, FacingCount> EraArmour{};
  std::uint8_t Radio = 0;
  std::uint8_t FirstYearAvail = 0;
  std::uint8_t LastYearAvail = 0;
  std::uint16_t Cost = 0;
  std::uint8_t Nation = 0;
  std::uint8_t FireControl = 0;
  std::uint8_t SabotRounds = 0;
  std::uint8_t HeatRounds = 0;
  std::uint8_t Stabiliser = 0;
  std::uint8_t Survivability = 0;
  std::uint8_t Vision = 0;
  std::uint8_t SwimSpeed = 0;
  std::uint8_t SmokeDischargers = 0;
  std::uint8_t RateOfFire = 0;
  std::uint8_t LiftCapacity = 0;
  std::uint8_t LoadCost = 0;
  std::uint8_t EwFactor = 0;
  std::uint8_t RangeFinder = 0;
  std::uint8_t MoveClass = 0;
  std::uint8_t FirstMonthAvail = 0;
  std::uint8_t LastMonthAvail = 0;
  std::uint8_t UnitSound = 0;
  std::array<std::uint8_t, 4> WeaponSound{};
  std::uint8_t HiddenByte16 = 0;
  std::uint8_t HiddenByte90 = 0;
  std::uint16_t WinterIconId = 0;
  std::uint16_t DesertIconId = 0;

  bool used() const { return !Name.empty(); }
  std::uint8_t heRounds(int weaponSlot) const { return WeaponRounds[2 * (weaponSlot - 1)]; }
  std::uint8_t apRounds(int weaponSlot) const { return WeaponRounds[2 * (weaponSlot - 1) + 1]; }
  bool operator==(const UnitRecord&) const = default;
};

struct WeaponRecord {
  std::string Name;
  std::uint8_t WeaponClass = 0;
  std::uint8_t WeaponSize = 0;
  std::uint8_t WarheadSize = 0;
  std::uint8_t HePen = 0;
  std::uint8_t HeKill = 0;
  std::uint8_t ApPen = 0;
  std::uint8_t ApKill = 0;
  std::uint8_t Accuracy = 0;
  std::uint8_t Range = 0;
  std::uint8_t SabotRange = 0;
  std::uint8_t SabotPen = 0;
  std::uint8_t HeatPen = 0;

  bool used() const { return !Name.empty(); }
  bool operator==(const WeaponRecord&) const = default;
};

struct FormationRecord {
  std::string Name;
  std::uint8_t Nation = 0;
  std::uint8_t AvailFromYear = 0;
  std::uint8_t AvailFromMonth = 0;
  std::uint8_t AvailToYear = 0;
  std::uint8_t AvailToMonth = 0;
  std::uint8_t BuyPage = 0;
  std::uint8_t FormationType = 0;
  std::array<std::uint16_t, 10> Subunit{};  // slots 1..10 at [0..9]; see SubunitRef
  std::int8_t ExperienceModifier = 0;
  std::int8_t MoraleModifier = 0;

  bool used() const { return !Name.empty(); }
  bool operator==(const FormationRecord&) const = default;
};

/// One nation's database. Index 0 of each array is never used.
struct OrderOfBattleData {
  std::string Comment;
  std::array<UnitRecord, kUnitSlots + 1> Units{};
  std::array<WeaponRecord, kWeaponSlots + 1> Weapons{};
  std::array<FormationRecord, kFormationSlots + 1> Formations{};
};

/// A formation slot's value: 0 empty, 1..999 a unit, 1000 + f the formation f.
inline constexpr int kFirstFormationValue = 1000;
namespace subunit {
inline constexpr bool isUnit(std::uint16_t v) { return v >= 1 && v <= kUnitSlots; }
inline constexpr bool isFormation(std::uint16_t v) {
  return v > kFirstFormationValue && v <= kFirstFormationValue + kFormationSlots;
}
}  // namespace subunit

/// A weapon number that names a record of the weapon table.
inline constexpr bool isWeaponNumber(int w) { return w >= 1 && w <= kWeaponSlots; }

/// The editor's air unit classes.
inline constexpr std::array<std::uint8_t, 10> AirClasses{44, 47, 50, 53, 60, 61, 62, 243, 244, 255};
inline bool isAirClass(std::uint8_t c) {
  return std::find(AirClasses.begin(), AirClasses.end(), c) != AirClasses.end();
}

/// A unit whose radio value ends in the digit 3 carries the X3 radio code.
inline constexpr bool hasX3Radio(std::uint8_t radio) { return radio % 10 == 3; }

/// A paste-buffer slot or transfer record: a record, the nation it came from and whether the
/// slot holds anything.
template <typename Record>
struct PasteEntry {
  Record record{};
  std::int32_t SourceNation = 0;
  std::uint8_t Used = 0;
};

inline constexpr int kPasteSlots = 999;          // buffer slots 1..999
inline constexpr std::int32_t kNoNation = 99;    // a paste entry without a nation

template <typename Record>
using PasteBuffer = std::array<PasteEntry<Record>, kPasteSlots + 1>;  // index 0 unused

}  // namespace tavrix
