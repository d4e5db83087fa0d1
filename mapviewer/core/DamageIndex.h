// The damage list by hex. The list holds 32,000 records in no order; drawing a view would
// compare every record with every visible hex. The index is built once per load and gives
// each hex its records in list order, keeping only records with an icon code to draw.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "MapArrays.h"

namespace vrkmap {

/// Damage icon codes c with c / 100 == 14 name icon c mod 100 of "ICON0014.shp".
inline constexpr int kDamageIconFile = 14;
bool IsDamageIconCode(int code);
int DamageIconNumber(int code);

class DamageIndex {
 public:
  DamageIndex();
  /// Rebuilds the index from the map's damage list.
  void Build(const MapArrays& map);
  /// The records of map hex (column, row) that have an icon to draw, in list order.
  std::span<const DamageRecord> At(int column, int row) const;

 private:
  std::vector<std::int32_t> starts_;  // per hex (HexIndex), into records_; one more at the end
  std::vector<DamageRecord> records_;
};

}  // namespace vrkmap
