/*
 * Provides record list lines, clamped navigation steps, trimming and Windows-1252 case mapping,
 * and a wrap-around name search over the order of battle in memory. Case mapping works one byte at
 * a time. ASCII letters and two accented byte ranges shift by 0x20, and a small pair table covers
 * letters whose partner is elsewhere. FindRecordByName reads names through RecordName and compares
 * them upper-cased and trimmed, so its search text must already be in that form.
 */
#include "RecordNavigation.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Globals.h"

namespace tavrix {
namespace {

// Windows-1252 letters with a case partner outside ASCII: lower-case byte, upper-case byte.
constexpr std::pair<unsigned char, unsigned char> kSpecialCases[] = {
    {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};

// The two ranges sit exactly 0x20 apart, and each leaves out one byte, so upperOf and lowerOf are
// inverse shifts within them.
bool isAccentedLower(unsigned char c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7; }
bool isAccentedUpper(unsigned char c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7; }

char upperOf(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
  if (isAccentedLower(c)) return static_cast<char>(c - 0x20);
  for (const auto& [lower, upper] : kSpecialCases)
    if (c == lower) return static_cast<char>(upper);
  return ch;
}

char lowerOf(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 0x20);
  if (isAccentedUpper(c)) return static_cast<char>(c + 0x20);
  for (const auto& [lower, upper] : kSpecialCases)
    if (c == upper) return static_cast<char>(lower);
  return ch;
}

// Works on a copy, so the caller's text is never changed; bytes with no case partner pass through
// as they are.
std::string mapped(std::string_view text, char (*map)(char)) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), map);
  return out;
}

bool nameMatches(RecordKind kind, int number, const std::string& searchText) {
  return UpperText(TrimText(RecordName(kind, number))).find(searchText) != std::string::npos;
}

}  // namespace

int HighestRecord(RecordKind kind) {
  switch (kind) {
    case RecordKind::Weapon:
      return kWeaponSlots;
    case RecordKind::Unit:
      return kUnitSlots;
    case RecordKind::Formation:
      return kFormationSlots;
  }
  return 0;
}

// Indexes the arrays without a bounds check, so `number` must be within 1..HighestRecord(kind).
const std::string& RecordName(RecordKind kind, int number) {
  switch (kind) {
    case RecordKind::Weapon:
      return OrderOfBattle.Weapons[number].Name;
    case RecordKind::Unit:
      return OrderOfBattle.Units[number].Name;
    case RecordKind::Formation:
      break;
  }
  return OrderOfBattle.Formations[number].Name;
}

std::string RecordListLine(int number, const std::string& name) {
  return ZeroPadded(number, 3) + "  " + name;
}

std::string ZeroPadded(int number, int digits) {
  char text[24];
  // Precision pads with zeros to at least `digits` digits: (7, 3) gives "007", (1234, 3) gives
  // "1234".
  std::snprintf(text, sizeof text, "%.*d", digits, number);
  return text;
}

std::uint16_t NextRecord(std::uint16_t current, int highest) {
  // current + 1 is computed as int, so the sum cannot wrap at 65535 before the limit applies.
  return static_cast<std::uint16_t>(std::min(current + 1, highest));
}

std::uint16_t TenRecordsOn(std::uint16_t current, int highest) {
  return static_cast<std::uint16_t>(std::min(current + 10, highest));
}

std::uint16_t PreviousRecord(std::uint16_t current) {
  // Record 1 stays put; 0 stays 0 as well.
  return current > 1 ? static_cast<std::uint16_t>(current - 1) : current;
}

std::uint16_t TenRecordsBack(std::uint16_t current) {
  // 10 stays 10 and 11 becomes 1, so the step never goes below record 1.
  return current > 10 ? static_cast<std::uint16_t>(current - 10) : current;
}

std::string TrimText(std::string_view text) {
  // Every byte up to the space counts as blank, so tabs and other control characters are trimmed
  // too.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string UpperText(std::string_view text) { return mapped(text, upperOf); }
std::string LowerText(std::string_view text) { return mapped(text, lowerOf); }

int FindRecordByName(RecordKind kind, int current, const std::string& searchText) {
  const int highest = HighestRecord(kind);
  // Searches forward from the record after `current`, then wraps. For example, with current 5 it
  // checks 6..highest, then 1..5.
  for (int i = current + 1; i <= highest; ++i)
    if (nameMatches(kind, i, searchText)) return i;
  if (current > 1)
    for (int i = 1; i <= current; ++i)
      if (nameMatches(kind, i, searchText)) return i;
  return 0;
}

}  // namespace tavrix
