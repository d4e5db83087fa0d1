// The damage list by hex: each hex's drawable records in list order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DamageIndex.h"

namespace {
using namespace vrkmap;

void putDamage(MapArrays& map, int index, std::int16_t column, std::int16_t row, std::int16_t first,
               std::int16_t second) {
  std::uint8_t* p = map.DamageList.data() + static_cast<std::size_t>(index) * kDamageRecordSize;
  for (const auto& [offset, value] : {std::pair{0, column}, {2, row}, {6, first}, {8, second}}) {
    p[offset] = static_cast<std::uint8_t>(value);
    p[offset + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
  }
}

std::vector<int> firstCodes(std::span<const DamageRecord> records) {
  std::vector<int> codes;
  for (const DamageRecord& d : records) codes.push_back(d.FirstCode);
  return codes;
}

TEST(IsDamageIconCode, OnlyCodesOfFileFourteen) {
  for (int code : {1400, 1401, 1499}) EXPECT_TRUE(IsDamageIconCode(code)) << code;
  for (int code : {0, -1400, 1399, 1500, 14, 140}) EXPECT_FALSE(IsDamageIconCode(code)) << code;
  EXPECT_EQ(DamageIconNumber(1415), 15);
}

TEST(DamageIndex, EachHexHasItsDrawableRecordsInListOrder) {
  auto map = std::make_unique<MapArrays>();
  putDamage(*map, 0, 3, 4, 1402, 0);
  putDamage(*map, 5, 7, 7, 1405, 1406);
  putDamage(*map, 9, 3, 4, 0, 1407);       // only the second code draws: kept
  putDamage(*map, 12, 3, 4, 900, 0);       // nothing to draw
  putDamage(*map, 31999, 3, 4, 1411, 0);   // the last record
  putDamage(*map, 20, 160, 4, 1401, 0);    // outside the arrays
  putDamage(*map, 21, -1, 0, 1401, 0);
  DamageIndex index;
  index.Build(*map);
  EXPECT_EQ(firstCodes(index.At(3, 4)), (std::vector<int>{1402, 0, 1411}));
  EXPECT_EQ(index.At(3, 4)[1].SecondCode, 1407);
  EXPECT_EQ(firstCodes(index.At(7, 7)), (std::vector<int>{1405}));
  EXPECT_TRUE(index.At(0, 0).empty());  // the unused records at (0, 0) draw nothing
  EXPECT_TRUE(index.At(-1, 0).empty());
  EXPECT_TRUE(index.At(159, 199).empty());

  putDamage(*map, 5, 0, 0, 1401, 0);  // a new load rebuilds the index
  index.Build(*map);
  EXPECT_TRUE(index.At(7, 7).empty());
  EXPECT_EQ(firstCodes(index.At(0, 0)), (std::vector<int>{1401}));
}

}  // namespace
