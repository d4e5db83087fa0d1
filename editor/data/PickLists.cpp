/*
 * Builds the caption, the text lines and the chosen value of each pick list kind. PickLines
 * switches on the kind. Record lists (units, formations, weapons) come from the order of battle's
 * arrays, with a fixed "none" line at position 0. Code lists come from a name lookup over 0..last.
 * The nationality list joins two number ranges, so PickedValue maps a line position back to its
 * nation number, while every other kind uses the position itself.
 */
#include "PickLists.h"

#include <array>

#include "Globals.h"
#include "RecordNavigation.h"

namespace tavrix {
namespace {

// Shown at position 0 of the unit and formation lists in place of record 0's name.
constexpr char kNoUnit[] = "NO UNIT";
constexpr char kNoWeapon[] = "NO WEAPON IN SLOT";

// The nationality list offers the named nations 0..43, then 70..91, which have no name.
constexpr int kNamedNations = kNationNames;
// PickedValue relies on these bounds: positions past the named nations continue at
// kFirstExtraNation with no gap.
constexpr int kFirstExtraNation = 70;
constexpr int kLastExtraNation = 91;

// For example, line(7, 3, "Tank") gives "007 - Tank"; a value with more digits than `digits` keeps
// all of them.
std::string line(int value, int digits, const std::string& text) {
  return ZeroPadded(value, digits) + " - " + text;
}

// Position n holds record n, so the chosen position is the record number; record 0 always shows
// `none`.
template <typename Record, std::size_t N>
std::vector<std::string> recordLines(const std::array<Record, N>& records, const char* none) {
  std::vector<std::string> lines;
  lines.reserve(N);
  lines.push_back(line(0, 3, none));
  for (std::size_t n = 1; n < N; ++n) lines.push_back(line(static_cast<int>(n), 3, records[n].Name));
  return lines;
}

template <typename Lookup>
std::vector<std::string> codeLines(int last, Lookup name) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(last) + 1);
  // `last` is inclusive, so the list has last + 1 lines, for codes 0..last.
  for (int n = 0; n <= last; ++n) lines.push_back(line(n, 2, name(n)));
  return lines;
}

// Gives kNamedNations lines, then 22 more for 70..91, each padded to two digits.
std::vector<std::string> nationalityLines() {
  std::vector<std::string> lines =
      codeLines(kNamedNations - 1, [](int n) { return NationName(static_cast<std::uint16_t>(n)); });
  for (int n = kFirstExtraNation; n <= kLastExtraNation; ++n)
    lines.push_back(line(n, 2, NationName(static_cast<std::uint16_t>(n))));
  return lines;
}

std::uint8_t byteOf(int n) { return static_cast<std::uint8_t>(n); }

}  // namespace

std::string PickCaption(std::uint8_t kind) {
  static const std::array<const char*, kPickKinds> captions = {
      "Pick List : Unit",        "Pick List : Formation",   "Pick List : Movement Class",
      "Pick List : Formation Type", "Pick List : Nationality", "Pick List : Unit Class",
      "Pick List : Unit Weapon", "Pick List : Weapon Class", "Pick List : Purchase Page",
  };
  // A kind beyond the table gets the plain caption rather than an out-of-range read.
  return kind < captions.size() ? captions[kind] : "Pick List";
}

std::vector<std::string> UnitClassPickLines() {
  // Gives 256 lines; codes 100..255 get three digits because ZeroPadded only pads up to the
  // minimum.
  return codeLines(255, [](int n) { return UnitClassName(byteOf(n)); });
}

std::vector<std::string> PickLines(const OrderOfBattleData& oob, std::uint8_t kind) {
  switch (kind) {
    case PickUnit: return recordLines(oob.Units, kNoUnit);
    case PickFormation: return recordLines(oob.Formations, kNoUnit);
    case PickMoveClass: return codeLines(9, [](int n) { return MoveClassName(byteOf(n)); });
    case PickFormationType: return codeLines(5, [](int n) { return FormationTypeName(byteOf(n)); });
    case PickNationality: return nationalityLines();
    case PickUnitClass: return UnitClassPickLines();
    case PickUnitWeapon: return recordLines(oob.Weapons, kNoWeapon);
    case PickWeaponClass: return codeLines(19, [](int n) { return WeaponClassName(byteOf(n)); });
    case PickPurchasePage: return codeLines(10, [](int n) { return BuyPageName(byteOf(n)); });
    // An unknown kind gets an empty list.
    default: return {};
  }
}

std::int32_t PickedValue(std::uint8_t kind, int position) {
  // For example, position kNamedNations maps to 70 and kNamedNations + 21 maps to 91; earlier
  // positions are already nation numbers.
  if (kind == PickNationality && position >= kNamedNations)
    return position + (kFirstExtraNation - kNamedNations);
  return position;
}

}  // namespace tavrix
