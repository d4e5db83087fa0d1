// Moving through the records of the Units, Weapons and Formations pages: the lines of their
// record lists, the steps of the navigation buttons and the search by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrix {

enum class RecordKind { Weapon, Unit, Formation };

/// The highest record number of a kind: 249 weapons, 999 units, 999 formations.
int HighestRecord(RecordKind kind);
/// The Name of record `number` (1..HighestRecord) of the order of battle in memory.
const std::string& RecordName(RecordKind kind, int number);

/// A record list line: the number with at least three digits, two blanks, the name.
std::string RecordListLine(int number, const std::string& name);

/// One record on, held at `highest`.
std::uint16_t NextRecord(std::uint16_t current, int highest);
/// Ten records on, held at `highest`.
std::uint16_t TenRecordsOn(std::uint16_t current, int highest);
/// One record back; record 1 stays.
std::uint16_t PreviousRecord(std::uint16_t current);
/// Ten records back, only from above 10 (10 stays 10, 11 becomes 1).
std::uint16_t TenRecordsBack(std::uint16_t current);

/// `number` zero-padded to at least `digits` digits ("%.3d" gives 007, -007 for -7).
std::string ZeroPadded(int number, int digits);

/// `text` without the blanks and control characters at both ends.
std::string TrimText(std::string_view text);
/// Windows-1252 case mappings of every letter the code page has in both cases.
std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);

/// The next record after `current` whose upper-cased, trimmed name contains `searchText`
/// (already upper-cased and trimmed, not empty): first current+1 .. highest, then, when
/// `current` is above 1, 1 .. current. 0 when none matches.
int FindRecordByName(RecordKind kind, int current, const std::string& searchText);

}  // namespace tavrix
