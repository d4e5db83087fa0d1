// The editor's whole-file tools on the order of battle in memory: renumbering one nation's
// units and formations to another nation, taking 50 from late years, and giving every unit
// its summer icon for winter and desert. Nothing here writes a file; the changes reach one
// only when the user saves.
#pragma once

#include <cstdint>
#include <string>

#include "Types.h"

namespace tavrix {

/// How many unit and formation slots a tool changed (or counted).
struct SlotCounts {
  int units = 0;
  int formations = 0;
  bool operator==(const SlotCounts&) const = default;
};

/// The renationalise dialog's line naming the loaded file's nation: "Current Tib : 07 - name"
/// (the number with at least two digits).
std::string CurrentTibText(std::uint16_t nation);

/// Gives every unit and formation slot 1..999 whose Nation is `from` the nation `to` and
/// counts them. Slots not in use are compared like the others; from == to only counts.
SlotCounts RenumberNation(OrderOfBattleData& oob, std::uint8_t from, std::uint8_t to);
/// The same from the dialog's two texts, each cleaned and clamped to 0..99. Throws
/// ConversionError, before any slot changes, when either text is no number.
SlotCounts RenumberNation(OrderOfBattleData& oob, const std::string& fromText, const std::string& toText);

/// What the renumbering reports before it counts anything.
inline constexpr char kRenumberStartText[] = "Processed : 0";
/// "Processed : 12 Units, 3 Formations".
std::string RenumberText(const SlotCounts& counts);

/// The year from which FixYears takes the offset (a year of 50 becomes 0).
inline constexpr std::uint8_t kYearFixOffset = 50;
/// Takes 50 from every first and last year of 50 or more, of units (FirstYearAvail,
/// LastYearAvail) and formations (AvailFromYear, AvailToYear), slots 1..999 in use or not.
/// Counts the slots whose first year changed; months stay.
SlotCounts FixYears(OrderOfBattleData& oob);
/// "** Processed : 4 Units, 2 Formations to deduct 50 from dates".
std::string YearFixText(const SlotCounts& counts);

/// Sets WinterIconId and DesertIconId of every unit slot 1..999 to its IconId.
void InitialiseIcons(OrderOfBattleData& oob);

}  // namespace tavrix
