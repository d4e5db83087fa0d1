// What the database checks and finders share: reading a record by a number that may name
// none, names as the reports show them, and the number formats of their lines.
//
// A unit or formation number outside 1..999 (formation 0 from a slot value of 1000, large
// values from a file) reads as an unused record with every field zero, so no report ever
// reads outside the record tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Types.h"

namespace tavrix {

/// The lines of a report or a list, in the order they are shown.
using ReportLines = std::vector<std::string>;

const UnitRecord& UnitOrEmpty(const OrderOfBattleData& oob, int number);
const FormationRecord& FormationOrEmpty(const OrderOfBattleData& oob, int number);
const WeaponRecord& WeaponOrEmpty(const OrderOfBattleData& oob, int number);

/// A name as the reports print it: without blanks and control characters at both ends.
std::string ShownName(std::string_view name);
/// The reports treat a name that is only blanks or control characters as no name at all.
bool IsEmptyName(std::string_view name);

/// A number in a report line: decimal, no padding.
std::string str(int n);

/// "%.3d - ": the number with at least three digits and " - " after it.
std::string NumberDash(int number);

/// A unit's radio value ends in the digit 3.
inline bool HasX3Code(const UnitRecord& unit) { return hasX3Radio(unit.Radio); }

}  // namespace tavrix
