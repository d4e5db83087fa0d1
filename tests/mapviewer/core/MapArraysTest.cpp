// Typed access to the map arrays: element layouts, column-major order, and coordinates
// outside the arrays.
#include <gtest/gtest.h>

#include <memory>

#include "MapArrays.h"

namespace {
using namespace vrkmap;

template <std::size_t N>
void put(std::array<std::uint8_t, N>& bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
  // Writes consecutive bytes from `at`; .at throws if they run past the array.
  for (std::uint8_t v : values) bytes.at(at++) = v;
}

TEST(MapArrays, ElementsAreStoredColumnAfterColumn) {
  // Index = column * 200 + row for 160 columns of 200 rows. Any coordinate outside them gives -1.
  EXPECT_EQ(HexIndex(0, 0), 0);
  EXPECT_EQ(HexIndex(0, 199), 199);
  EXPECT_EQ(HexIndex(1, 0), 200);
  EXPECT_EQ(HexIndex(159, 199), 31999);
  EXPECT_EQ(HexIndex(160, 0), -1);
  EXPECT_EQ(HexIndex(0, 200), -1);
  EXPECT_EQ(HexIndex(-1, 5), -1);
}

TEST(MapArrays, TypedFieldsReadTheirBytes) {
  auto a = std::make_unique<MapArrays>();
  // Column 3, row 4 is element 604. Hex records are 15 bytes each, tile and field codes 2, overlay
  // lists 13, damage entries 19 and texts 64.
  const std::size_t hex = 3 * 200 + 4;
  put(a->HexRecords, hex * 15, {0xFF, 0xFF, 0x10, 0x00, 1, 2, 3, 0x04, 0x08, 0x00, 0x40, 9, 9, 9, 42});
  // TileLayers[5] holds layer 7, so the layer number is the array position plus 2. The bytes 0x9A,
  // 0x60 read little-endian as 0x609A.
  put(a->TileLayers[5], hex * 2, {0x9A, 0x60});  // layer 7
  put(a->FieldCodes, hex * 2, {0xE6, 0x00});
  put(a->OverlayLists, hex * 13, {9, 1, 0, 2, 0, 0xFF, 0xFF, 4, 0, 5, 0, 6, 0});
  put(a->DamageList, 31999 * 19, {5, 0, 7, 0, 0, 0, 0x7A, 0x05, 0x7F, 0x05, 1, 0, 2, 0});
  put(a->MapWidthBytes, 0, {0x2C, 0x01, 0, 0});
  put(a->MapTexts, 2 * 64, {'H', 'i', 'l', 'l', 0, 'x'});
  std::fill_n(a->MapTexts.begin() + 99 * 64, 64, 'z');

  const HexRecord r = a->Hex(3, 4);
  EXPECT_EQ(r.Height, -1);
  EXPECT_EQ(r.SecondValue, 16);
  // Flags come from record bytes 7 to 10 read little-endian: 04 08 00 40 gives 0x40000804. Bytes 0
  // to 1, 0xFFFF, read as the signed height -1.
  EXPECT_EQ(r.Flags, 0x40000804u);
  EXPECT_EQ(r.MapTextIndex, 42);
  EXPECT_EQ(a->TileCode(7, 3, 4), 0x609A);
  EXPECT_EQ(a->TileCode(2, 3, 4), 0);
  EXPECT_EQ(a->FieldCode(3, 4), 230);
  const OverlayList o = a->Overlay(3, 4);
  EXPECT_EQ(o.Count, 9);
  EXPECT_EQ(o.Codes, (std::array<std::int16_t, 6>{1, 2, -1, 4, 5, 6}));
  const DamageRecord d = a->Damage(31999);
  EXPECT_EQ(d.Column, 5);
  EXPECT_EQ(d.Row, 7);
  // Damage codes are little-endian 16-bit: 0x057A is 1402 and 0x057F is 1407.
  EXPECT_EQ(d.FirstCode, 1402);
  EXPECT_EQ(d.SecondCode, 1407);
  EXPECT_EQ(d.FirstValue, 1);
  EXPECT_EQ(d.SecondValue, 2);
  EXPECT_EQ(a->MapWidth(), 300);
  EXPECT_EQ(a->MapText(2), "Hill");
  // A text ends at its first zero byte. Text 99 has none, so all 64 bytes are returned.
  EXPECT_EQ(a->MapText(99), std::string(64, 'z'));
}

TEST(MapArrays, OutsideTheArraysReadsZero) {
  auto a = std::make_unique<MapArrays>();
  // The arrays are filled with nonzero bytes, so any zero read below must come from the range
  // check, not from the data.
  a->HexRecords.fill(0xFF);
  a->TileLayers[0].fill(0xFF);
  a->DamageList.fill(0xFF);
  a->MapTexts.fill('a');
  EXPECT_EQ(a->Hex(160, 0).Flags, 0u);
  EXPECT_EQ(a->Hex(-1, 0).Height, 0);
  EXPECT_EQ(a->TileCode(2, 0, 200), 0);
  // Only layers 2 to 7 exist. Layers 1 and 8 read 0, and TileLayer(1) is an empty view.
  EXPECT_EQ(a->TileCode(1, 0, 0), 0);  // no layer 1
  EXPECT_EQ(a->TileCode(8, 0, 0), 0);
  EXPECT_EQ(a->Damage(32000).FirstCode, 0);
  EXPECT_EQ(a->Damage(-1).Column, 0);
  EXPECT_EQ(a->MapText(100), "");
  EXPECT_TRUE(a->TileLayer(1).empty());
}

}  // namespace
