/*
 * Indexes the map's damage list by hex with a counting sort, so a hex's drawable records lie side
 * by side in one flat vector. Build counts the records of each hex, turns the counts into start
 * offsets and places each record in its slot. At then returns the slice from a hex's start up to
 * the next hex's start. Before the first Build every start is zero, so every hex reads as empty.
 */
#include "DamageIndex.h"

namespace vrkmap {

// Positive codes in the 1400s only: 1407 names icon 7, while 0, negatives and 1507 name none.
bool IsDamageIconCode(int code) { return code > 0 && code / 100 == kDamageIconFile; }

int DamageIconNumber(int code) { return code % 100; }

DamageIndex::DamageIndex() : starts_(kHexCount + 1, 0) {}

void DamageIndex::Build(const MapArrays& map) {
  // Counting sort by hex keeps the list order within each hex.
  std::vector<DamageRecord> drawn;
  std::vector<int> hexOf;
  // Each count sits one place after its hex, so after the running sum counts[hex] is where that
  // hex's records begin.
  std::vector<std::int32_t> counts(kHexCount + 1, 0);
  for (int i = 0; i < kDamageRecords; ++i) {
    const DamageRecord d = map.Damage(i);
    const int hex = HexIndex(d.Column, d.Row);
    // A record stays when at least one of its two codes names an icon; records placed off the 160
    // x 200 grid are dropped.
    if (hex < 0 || (!IsDamageIconCode(d.FirstCode) && !IsDamageIconCode(d.SecondCode))) continue;
    drawn.push_back(d);
    hexOf.push_back(hex);
    ++counts[static_cast<std::size_t>(hex) + 1];
  }
  // Counts 0,2,0,1 become 0,2,2,3: hex 0 has none, hex 1 starts at 0 and hex 2 starts at 2.
  for (std::size_t h = 1; h < counts.size(); ++h) counts[h] += counts[h - 1];
  starts_ = counts;
  records_.assign(drawn.size(), DamageRecord{});
  for (std::size_t i = 0; i < drawn.size(); ++i)
    records_[static_cast<std::size_t>(counts[static_cast<std::size_t>(hexOf[i])]++)] = drawn[i];
}

std::span<const DamageRecord> DamageIndex::At(int column, int row) const {
  const int hex = HexIndex(column, row);
  if (hex < 0) return {};
  const auto begin = static_cast<std::size_t>(starts_[static_cast<std::size_t>(hex)]);
  const auto end = static_cast<std::size_t>(starts_[static_cast<std::size_t>(hex) + 1]);
  return std::span<const DamageRecord>(records_).subspan(begin, end - begin);
}

}  // namespace vrkmap
