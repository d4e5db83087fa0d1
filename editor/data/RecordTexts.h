// Texts the record pages compute from the order of battle: number labels, the names of the
// weapons in a unit's slots, and what a formation slot refers to. Free of Qt.
//
// A weapon number of 0 or above 249, and a formation slot of 1000 or above 1999, name no
// record: their texts are empty and they count 0; nothing is read outside the record tables.
#pragma once

#include <cstdint>
#include <string>

#include "Types.h"

namespace tavrix {

/// `prefix` and `number` with at least three digits: "Unit 007", "Weapon 249".
std::string NumberLabel(const std::string& prefix, int number);

/// The name of weapon `w`, empty when `w` names no weapon record.
std::string WeaponNameOf(const OrderOfBattleData& oob, int w);

/// The name a formation slot value refers to: a unit's or a sub-formation's; empty for 0 and
/// for values that name no record.
std::string SlotName(const OrderOfBattleData& oob, std::uint16_t slot);

/// "6/44 to 5/45": a formation's months and years as they are stored.
std::string AvailabilityText(const FormationRecord& f);

/// Text of the type column for slot `n` (1..10) holding `slot`: "unit" below 1000; for slot 1
/// a formation is an error; for slots 2..10 the sub-formation's type text.
std::string SlotTypeText(const OrderOfBattleData& oob, int n, std::uint16_t slot);

/// Text of the availability column: the sub-formation's dates; empty for units and slot 1.
std::string SlotDateText(const OrderOfBattleData& oob, int n, std::uint16_t slot);

/// The units one slot value adds to a total: 0 for an empty slot, 1 for a unit, and for a
/// sub-formation the number of its own slots that are not empty (one level deep).
std::uint8_t Totalise(const OrderOfBattleData& oob, std::uint16_t slot);

/// A formation's unit total: slot 1 counts 1 when not empty, slots 2..10 through Totalise.
int FormationTotal(const OrderOfBattleData& oob, const FormationRecord& f);

}  // namespace tavrix
