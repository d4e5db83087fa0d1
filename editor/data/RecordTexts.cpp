/*
 * Turns order-of-battle slot values and weapon numbers into column texts and unit counts. Each
 * lookup checks the value's range first, so a value that names no record gives an empty text or 0.
 * Slot 1 of a formation is handled apart from the others: its type and date columns differ, and
 * FormationTotal counts it without Totalise.
 */
#include "RecordTexts.h"

#include <algorithm>

#include "Globals.h"
#include "RecordNavigation.h"

namespace tavrix {
namespace {

constexpr char kSlot1Error[] = "ERROR! - formation in slot 1";

/// The formation a slot value names, or nullptr for units, empty slots and values that name
/// no formation record.
const FormationRecord* subFormation(const OrderOfBattleData& oob, std::uint16_t slot) {
  // Formation values run from 1001 to 1999, so the value 1005 reads Formations[5]; the value 1000
  // itself names no formation.
  return subunit::isFormation(slot) ? &oob.Formations[slot - kFirstFormationValue] : nullptr;
}

}  // namespace

std::string NumberLabel(const std::string& prefix, int number) { return prefix + ZeroPadded(number, 3); }

std::string WeaponNameOf(const OrderOfBattleData& oob, int w) {
  return isWeaponNumber(w) ? oob.Weapons[w].Name : std::string();
}

std::string SlotName(const OrderOfBattleData& oob, std::uint16_t slot) {
  if (subunit::isUnit(slot)) return oob.Units[slot].Name;
  const FormationRecord* f = subFormation(oob, slot);
  return f ? f->Name : std::string();
}

std::string AvailabilityText(const FormationRecord& f) {
  return std::to_string(f.AvailFromMonth) + "/" + std::to_string(f.AvailFromYear) + " to " +
         std::to_string(f.AvailToMonth) + "/" + std::to_string(f.AvailToYear);
}

std::string SlotTypeText(const OrderOfBattleData& oob, int n, std::uint16_t slot) {
  // This is tested before n, so slot 1 holding a unit still reads "unit".
  if (slot < kFirstFormationValue) return "unit";
  if (n == 1) return kSlot1Error;
  const FormationRecord* f = subFormation(oob, slot);
  return f ? FormationTypeName(f->FormationType) : std::string();
}

std::string SlotDateText(const OrderOfBattleData& oob, int n, std::uint16_t slot) {
  if (n == 1) return {};
  const FormationRecord* f = subFormation(oob, slot);
  return f ? AvailabilityText(*f) : std::string();
}

std::uint8_t Totalise(const OrderOfBattleData& oob, std::uint16_t slot) {
  if (subunit::isUnit(slot)) return 1;
  const FormationRecord* f = subFormation(oob, slot);
  if (!f) return 0;
  // Counts only one level deep: a sub-formation listed inside this one adds 1, not its own units.
  return static_cast<std::uint8_t>(
      std::count_if(f->Subunit.begin(), f->Subunit.end(), [](std::uint16_t s) { return s != 0; }));
}

int FormationTotal(const OrderOfBattleData& oob, const FormationRecord& f) {
  // Example: slots {12, 7, 1004, 0, ...}, where formation 4 has three filled slots, total 1 + 1 +
  // 3 = 5.
  int total = f.Subunit[0] != 0 ? 1 : 0;
  for (std::size_t i = 1; i < f.Subunit.size(); ++i) total += Totalise(oob, f.Subunit[i]);
  return total;
}

}  // namespace tavrix
