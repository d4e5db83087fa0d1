/*
 * Runs whole-file tools on an order of battle held in memory and builds the status lines they
 * report. Each tool walks unit slots 1..kUnitSlots and formation slots 1..kFormationSlots, leaving
 * index 0 alone. It adds what it changed to a SlotCounts, which RenumberText and YearFixText
 * format.
 */
#include "WholeFileTools.h"

#include "Globals.h"
#include "RecordNavigation.h"

namespace tavrix {

namespace {

// The range both renumber texts are clamped to.
constexpr std::int32_t kHighestNationNumber = 99;

/// Takes the offset from a year at or above it; answers whether it did.
bool deductYearOffset(std::uint8_t& year) {
  // Years below the offset stay as they are, so the uint8_t cannot wrap: 43 stays 43 and 94
  // becomes 44.
  if (year < kYearFixOffset) return false;
  year = static_cast<std::uint8_t>(year - kYearFixOffset);
  return true;
}

std::string countsText(const SlotCounts& counts) {
  return std::to_string(counts.units) + " Units, " + std::to_string(counts.formations) + " Formations";
}

}  // namespace

std::string CurrentTibText(std::uint16_t nation) {
  return "Current Tib : " + ZeroPadded(nation, 2) + " - " + NationName(nation);
}

SlotCounts RenumberNation(OrderOfBattleData& oob, std::uint8_t from, std::uint8_t to) {
  SlotCounts counts;
  for (int u = 1; u <= kUnitSlots; ++u) {
    if (oob.Units[u].Nation != from) continue;
    oob.Units[u].Nation = to;
    ++counts.units;
  }
  for (int f = 1; f <= kFormationSlots; ++f) {
    if (oob.Formations[f].Nation != from) continue;
    oob.Formations[f].Nation = to;
    ++counts.formations;
  }
  return counts;
}

SlotCounts RenumberNation(OrderOfBattleData& oob, const std::string& fromText, const std::string& toText) {
  // Both texts are converted before the slots are walked, so a ConversionError leaves the data
  // unchanged.
  const auto from = static_cast<std::uint8_t>(ClampValue(0, kHighestNationNumber, fromText));
  const auto to = static_cast<std::uint8_t>(ClampValue(0, kHighestNationNumber, toText));
  return RenumberNation(oob, from, to);
}

std::string RenumberText(const SlotCounts& counts) { return "Processed : " + countsText(counts); }

SlotCounts FixYears(OrderOfBattleData& oob) {
  SlotCounts counts;
  for (int u = 1; u <= kUnitSlots; ++u) {
    UnitRecord& unit = oob.Units[u];
    // Only a change to the first year is counted; the last year is lowered on its own and not
    // counted.
    if (deductYearOffset(unit.FirstYearAvail)) ++counts.units;
    deductYearOffset(unit.LastYearAvail);
  }
  for (int f = 1; f <= kFormationSlots; ++f) {
    FormationRecord& formation = oob.Formations[f];
    if (deductYearOffset(formation.AvailFromYear)) ++counts.formations;
    deductYearOffset(formation.AvailToYear);
  }
  return counts;
}

std::string YearFixText(const SlotCounts& counts) {
  return "** Processed : " + countsText(counts) + " to deduct 50 from dates";
}

void InitialiseIcons(OrderOfBattleData& oob) {
  for (int u = 1; u <= kUnitSlots; ++u) {
    UnitRecord& unit = oob.Units[u];
    // Both seasonal icons copy the summer icon, whatever they held before.
    unit.WinterIconId = unit.IconId;
    unit.DesertIconId = unit.IconId;
  }
}

}  // namespace tavrix
