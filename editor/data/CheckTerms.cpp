/*
 * Implements the shared report helpers: bounded record lookups, name trimming and number formats.
 */
#include "CheckTerms.h"

#include "RecordNavigation.h"

namespace tavrix {
namespace {

template <typename Record, std::size_t N>
const Record& recordOrEmpty(const std::array<Record, N>& table, int number) {
  // There is one shared zero record per record type, returned for any number outside 1..N-1, so
  // slot 0 of a table is never returned.
  static const Record empty{};
  return number >= 1 && static_cast<std::size_t>(number) < N ? table[number] : empty;
}

}  // namespace

const UnitRecord& UnitOrEmpty(const OrderOfBattleData& oob, int number) {
  return recordOrEmpty(oob.Units, number);
}

const FormationRecord& FormationOrEmpty(const OrderOfBattleData& oob, int number) {
  return recordOrEmpty(oob.Formations, number);
}

const WeaponRecord& WeaponOrEmpty(const OrderOfBattleData& oob, int number) {
  return recordOrEmpty(oob.Weapons, number);
}

std::string ShownName(std::string_view name) { return TrimText(name); }

bool IsEmptyName(std::string_view name) { return TrimText(name).empty(); }

std::string str(int n) { return std::to_string(n); }

// For example, 7 gives "007 - " and 1234 gives "1234 - ".
std::string NumberDash(int number) { return ZeroPadded(number, 3) + " - "; }

}  // namespace tavrix
