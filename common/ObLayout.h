// The order-of-battle file layout, shared by the editor, the calculator and the converter.
//
// A file is an 80-byte comment followed by three tables (weapons, units, formations). Each
// table is stored column by column: a field at schema offset s and width w of a table of N
// slots starting at T keeps slot i's value at T + N*s + w*i. Every address any program needs
// is computed from the geometry and field tables below, for the current layout (1000 unit and
// formation slots) and for the older one (600 units, 400 formations).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "LittleEndian.h"
#include "NoCompareTracing.h"

namespace ob {

enum class Table { Weapons, Units, Formations };

/// One table's place and size in a file.
struct TableGeometry {
  std::size_t start;        // offset of the table's first plane
  std::size_t slotCount;    // slot count, slot 0 included
  std::size_t schemaWidth;  // bytes per slot summed over all fields
  constexpr std::size_t size() const { return slotCount * schemaWidth; }
  constexpr std::size_t end() const { return start + size(); }
};

/// A whole file layout: the comment, then the weapon, unit and formation tables.
struct FileGeometry {
  std::size_t commentSize;
  TableGeometry weapons;
  TableGeometry units;
  TableGeometry formations;
  constexpr std::size_t fileSize() const { return formations.end(); }
  constexpr const TableGeometry& table(Table t) const {
    return t == Table::Weapons ? weapons : t == Table::Units ? units : formations;
  }
};

inline constexpr std::size_t kCommentSize = 80;
inline constexpr std::size_t kNameSize = 15;
inline constexpr std::size_t kWeaponSchema = 40;
inline constexpr std::size_t kUnitSchema = 121;
inline constexpr std::size_t kFormationSchema = 60;

constexpr FileGeometry makeGeometry(std::size_t weaponSlots, std::size_t unitSlots,
                                    std::size_t formationSlots) {
  const TableGeometry w{kCommentSize, weaponSlots, kWeaponSchema};
  const TableGeometry u{w.end(), unitSlots, kUnitSchema};
  const TableGeometry f{u.end(), formationSlots, kFormationSchema};
  return FileGeometry{kCommentSize, w, u, f};
}

/// The current layout: 250 weapon, 1000 unit and 1000 formation slots, 191,080 bytes.
inline constexpr FileGeometry kBigLayout = makeGeometry(250, 1000, 1000);
/// The older layout: 250 weapon, 600 unit and 400 formation slots, 106,680 bytes.
inline constexpr FileGeometry kOldLayout = makeGeometry(250, 600, 400);

static_assert(kBigLayout.fileSize() == 191080);
static_assert(kOldLayout.fileSize() == 106680);
static_assert(kBigLayout.units.start == 10080 && kBigLayout.formations.start == 131080);

/// One field (or group of bytes) of a table's schema.
struct Field {
  std::string_view name;
  Table table;
  std::size_t schemaOffset;
  std::size_t width;
  bool reserved = false;  // carried, never interpreted
};

/// Address of byte `byte` of `field` for slot `slot` in a file of geometry `g`.
KV_NO_COMPARE_TRACING
constexpr std::size_t address(const FileGeometry& g, const Field& field, std::size_t slot,
                              std::size_t byte = 0) {
  const TableGeometry& t = g.table(field.table);
  return t.start + t.slotCount * field.schemaOffset + field.width * slot + byte;
}

/// Start of a field's plane (its value for slot 0).
constexpr std::size_t planeStart(const FileGeometry& g, const Field& field) {
  return address(g, field, 0);
}

/// Length of a field's plane.
constexpr std::size_t planeLength(const FileGeometry& g, const Field& field) {
  return g.table(field.table).slotCount * field.width;
}

namespace weapon {
inline constexpr Field Name{"Name", Table::Weapons, 0, 15};
inline constexpr Field WeaponClass{"WeaponClass", Table::Weapons, 15, 1};
inline constexpr Field Reserved16{"reserved", Table::Weapons, 16, 1, true};
inline constexpr Field WeaponSize{"WeaponSize", Table::Weapons, 17, 1};
inline constexpr Field WarheadSize{"WarheadSize", Table::Weapons, 18, 1};
inline constexpr Field Pen{"HePen,ApPen", Table::Weapons, 19, 2};    // byte 0 HE, byte 1 AP
inline constexpr Field Kill{"HeKill,ApKill", Table::Weapons, 21, 2};  // byte 0 HE, byte 1 AP
inline constexpr Field Accuracy{"Accuracy", Table::Weapons, 23, 1};
inline constexpr Field Range{"Range", Table::Weapons, 24, 1};
inline constexpr Field SabotRange{"SabotRange", Table::Weapons, 25, 1};
inline constexpr Field SabotPen{"SabotPen", Table::Weapons, 26, 1};
inline constexpr Field HeatPen{"HeatPen", Table::Weapons, 27, 1};
inline constexpr Field Reserved28{"reserved", Table::Weapons, 28, 12, true};
inline constexpr std::array All{Name,     WeaponClass, Reserved16, WeaponSize, WarheadSize,
                                Pen,      Kill,        Accuracy,   Range,      SabotRange,
                                SabotPen, HeatPen,     Reserved28};
}  // namespace weapon

namespace unit {
inline constexpr Field Name{"Name", Table::Units, 0, 15};
inline constexpr Field ClassId{"ClassId", Table::Units, 15, 1};
inline constexpr Field HiddenByte16{"HiddenByte16", Table::Units, 16, 1};
inline constexpr Field Size{"Size", Table::Units, 17, 1};
inline constexpr Field Crew{"Crew", Table::Units, 18, 1};
inline constexpr Field Weapon{"Weapon", Table::Units, 19, 4};
inline constexpr Field WeaponRounds{"WeaponRounds", Table::Units, 23, 8};  // HE,AP per weapon
inline constexpr Field Speed{"Speed", Table::Units, 31, 1};
inline constexpr Field Armour{"SteelArmour,HeatArmour", Table::Units, 32, 14};  // 7 steel, 7 HEAT
inline constexpr Field EraArmour{"EraArmour", Table::Units, 46, 7};
inline constexpr Field Reserved53{"reserved", Table::Units, 53, 6, true};
inline constexpr Field Radio{"Radio", Table::Units, 59, 1};
inline constexpr Field FirstYearAvail{"FirstYearAvail", Table::Units, 60, 1};
inline constexpr Field LastYearAvail{"LastYearAvail", Table::Units, 61, 1};
inline constexpr Field Cost{"Cost", Table::Units, 62, 2};
inline constexpr Field Nation{"Nation", Table::Units, 64, 1};
inline constexpr Field PictureId{"PictureId", Table::Units, 65, 2};
inline constexpr Field Vision{"Vision", Table::Units, 67, 1};
inline constexpr Field FireControl{"FireControl", Table::Units, 68, 1};
inline constexpr Field SabotRounds{"SabotRounds", Table::Units, 69, 1};
inline constexpr Field HeatRounds{"HeatRounds", Table::Units, 70, 1};
inline constexpr Field RateOfFire{"RateOfFire", Table::Units, 71, 1};
inline constexpr Field Stabiliser{"Stabiliser", Table::Units, 72, 1};
inline constexpr Field RangeFinder{"RangeFinder", Table::Units, 73, 1};
inline constexpr Field EwFactor{"EwFactor", Table::Units, 74, 1};
inline constexpr Field LiftCapacity{"LiftCapacity", Table::Units, 75, 1};
inline constexpr Field Survivability{"Survivability", Table::Units, 76, 1};
inline constexpr Field LoadCost{"LoadCost", Table::Units, 77, 1};
inline constexpr Field IconId{"IconId", Table::Units, 78, 2};
inline constexpr Field SwimSpeed{"SwimSpeed", Table::Units, 80, 1};
inline constexpr Field MoveClass{"MoveClass", Table::Units, 81, 1};
inline constexpr Field SmokeDischargers{"SmokeDischargers", Table::Units, 82, 1};
inline constexpr Field FirstMonthAvail{"FirstMonthAvail", Table::Units, 83, 1};
inline constexpr Field LastMonthAvail{"LastMonthAvail", Table::Units, 84, 1};
inline constexpr Field UnitSound{"UnitSound", Table::Units, 85, 1};
inline constexpr Field WeaponSound{"WeaponSound", Table::Units, 86, 4};
inline constexpr Field HiddenByte90{"HiddenByte90", Table::Units, 90, 1};
inline constexpr Field WinterIconId{"WinterIconId", Table::Units, 91, 2};
inline constexpr Field DesertIconId{"DesertIconId", Table::Units, 93, 2};
inline constexpr Field Reserved95{"reserved", Table::Units, 95, 26, true};
inline constexpr std::array All{
    Name,         ClassId,       HiddenByte16,   Size,         Crew,         Weapon,
    WeaponRounds, Speed,         Armour,         EraArmour,    Reserved53,   Radio,
    FirstYearAvail, LastYearAvail, Cost,         Nation,       PictureId,    Vision,
    FireControl,  SabotRounds,   HeatRounds,     RateOfFire,   Stabiliser,   RangeFinder,
    EwFactor,     LiftCapacity,  Survivability,  LoadCost,     IconId,       SwimSpeed,
    MoveClass,    SmokeDischargers, FirstMonthAvail, LastMonthAvail, UnitSound, WeaponSound,
    HiddenByte90, WinterIconId,  DesertIconId,   Reserved95};
}  // namespace unit

namespace formation {
inline constexpr Field Name{"Name", Table::Formations, 0, 15};
inline constexpr Field Nation{"Nation", Table::Formations, 15, 1};
inline constexpr Field AvailFromYear{"AvailFromYear", Table::Formations, 16, 1};
inline constexpr Field AvailToYear{"AvailToYear", Table::Formations, 17, 1};
inline constexpr Field BuyPage{"BuyPage", Table::Formations, 18, 1};
inline constexpr Field FormationType{"FormationType", Table::Formations, 19, 1};
inline constexpr Field Subunit{"Subunit", Table::Formations, 20, 20};  // 10 words
inline constexpr Field AvailFromMonth{"AvailFromMonth", Table::Formations, 40, 1};
inline constexpr Field AvailToMonth{"AvailToMonth", Table::Formations, 41, 1};
inline constexpr Field ExperienceModifier{"ExperienceModifier", Table::Formations, 42, 1};
inline constexpr Field MoraleModifier{"MoraleModifier", Table::Formations, 43, 1};
inline constexpr Field Reserved44{"reserved", Table::Formations, 44, 16, true};
inline constexpr std::array All{Name,           Nation,       AvailFromYear,  AvailToYear,
                                BuyPage,        FormationType, Subunit,       AvailFromMonth,
                                AvailToMonth,   ExperienceModifier, MoraleModifier, Reserved44};
}  // namespace formation

/// Read-only view of a file image with typed access by field and slot. Reads beyond the image
/// give zero, so a short image decodes as if it ended in zeros.
class ImageReader {
 public:
  ImageReader(std::span<const std::uint8_t> bytes, const FileGeometry& g) : bytes_(bytes), g_(g) {}
  KV_NO_COMPARE_TRACING std::uint8_t byteAt(std::size_t offset) const {
    return offset < bytes_.size() ? bytes_[offset] : 0;
  }
  KV_NO_COMPARE_TRACING std::uint8_t u8(const Field& f, std::size_t slot, std::size_t byte = 0) const {
    return byteAt(address(g_, f, slot, byte));
  }
  KV_NO_COMPARE_TRACING std::uint16_t u16(const Field& f, std::size_t slot, std::size_t word = 0) const {
    return le::readPadded<std::uint16_t>(bytes_, address(g_, f, slot, 2 * word));
  }
  /// A text field: the bytes up to the first zero, at most `width` of them.
  std::string text(std::size_t offset, std::size_t width) const;
  std::string name(const Field& f, std::size_t slot) const {
    return text(address(g_, f, slot), f.width);
  }
  const FileGeometry& geometry() const { return g_; }

 private:
  std::span<const std::uint8_t> bytes_;
  const FileGeometry& g_;
};

/// Writable view of a file image; writes beyond the image are dropped.
class ImageWriter {
 public:
  ImageWriter(std::span<std::uint8_t> bytes, const FileGeometry& g) : bytes_(bytes), g_(g) {}
  KV_NO_COMPARE_TRACING void setByte(std::size_t offset, std::uint8_t v) {
    if (offset < bytes_.size()) bytes_[offset] = v;
  }
  KV_NO_COMPARE_TRACING void u8(const Field& f, std::size_t slot, std::uint8_t v, std::size_t byte = 0) {
    setByte(address(g_, f, slot, byte), v);
  }
  KV_NO_COMPARE_TRACING void u16(const Field& f, std::size_t slot, std::uint16_t v, std::size_t word = 0) {
    const std::size_t a = address(g_, f, slot, 2 * word);
    setByte(a, static_cast<std::uint8_t>(v & 0xFF));
    setByte(a + 1, static_cast<std::uint8_t>(v >> 8));
  }
  /// Writes `s` (cut to `width`) followed by zero bytes up to `width`. Inline, so that a
  /// writer whose address never leaves its function keeps its span in registers: bytes
  /// stored through it could otherwise be the span itself, reloaded after every store.
  void text(std::size_t offset, std::size_t width, std::string_view s) {
    if (offset > bytes_.size() || bytes_.size() - offset < width) {
      for (std::size_t i = 0; i < width; ++i)
        setByte(offset + i, i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
      return;
    }
    const std::size_t n = std::min(width, s.size());
    std::memcpy(bytes_.data() + offset, s.data(), n);
    std::memset(bytes_.data() + offset + n, 0, width - n);
  }
  void name(const Field& f, std::size_t slot, std::string_view s) {
    text(address(g_, f, slot), f.width, s);
  }
  const FileGeometry& geometry() const { return g_; }

 private:
  std::span<std::uint8_t> bytes_;
  const FileGeometry& g_;
};

/// World War 2 edition file name of a nation: "kvob" + at least three digits + ".obf".
std::string ww2FileName(int nation);

}  // namespace ob
