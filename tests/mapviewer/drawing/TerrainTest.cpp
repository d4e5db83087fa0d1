// Terrain descriptions and minimap colours over tables of flags and heights.
#include <gtest/gtest.h>

#include <memory>

#include "Terrain.h"

namespace {
using namespace vrkmap;
using namespace vrkmap::terrain;

// Lake counts only when it is the sole bit, so with Slope it reads "Clear Slope ". Field reads
// "Paddies " for field codes 230 to 245 and "Field " outside them, and it wins over River. River
// reads "Ford " at height -1. Between two competing flags, the text shows the one the description
// checks first, such as Swamp over Impassable. Slope is added after the rest.
TEST(TerrainText, FlagCombinations) {
  const struct {
    std::uint32_t flags;
    int height, fieldCode;
    const char* text;
  } cases[] = {
      {0, 10, 0, "Clear "},
      {kLake, 0, 0, "Lake "},
      {kLake | kField, 0, 100, "Field "},  // the lake needs its bit alone
      {kLake | kSlope, 0, 0, "Clear Slope "},
      {kField, 5, 230, "Paddies "},
      {kField, 5, 245, "Paddies "},
      {kField, 5, 229, "Field "},
      {kField, 5, 246, "Field "},
      {kTree | kWoodBridge | kTramlines, 0, 0, "Tree w. Rail Bridge "},
      {kTree | kStoneBridge | kRailway, 0, 0, "Tree S. Rail Bridge "},
      {kWoodBridge | kRailway, 0, 0, "W. Rail Bridge "},
      {kStoneBridge | kTramlines, 0, 0, "S. Rail Bridge "},
      {kTramlines | kRailway, 0, 0, "Tramlines "},
      {kRailway, 0, 0, "Railway "},
      {kWoodBridge, 0, 0, "W. Bridge"},
      {kStoneBridge | kShellHole, 0, 0, "S. BridgeShell Hole "},
      {kRough | kSlope, 0, 0, "Rough Slope "},
      {kRiver, -1, 0, "Ford "},
      {kRiver, 0, 0, "River "},
      {kRiver | kField, -1, 0, "Field "},
      {kDirtRoad | kPavedRoad | kPavedClear, 0, 0, "D. Road "},
      {kPavedRoad | kPavedClear, 0, 0, "P. Road "},
      {kPavedClear, 0, 0, "Paved Clear "},
      {kStoneBuilding | kWoodBuilding, 0, 0, "S. Building Clear "},
      {kWoodBuilding | kDirtRoad, 0, 0, "W. Building D. Road "},
      {kTree | kStoneBuilding | kSwamp | kShellHole | kSlope, 0, 0, "Tree Swamp Shell Hole Slope "},
      {kSwamp | kImpassable, 0, 0, "Swamp "},
      {kImpassable | kMud, 0, 0, "Impassable "},
      {kMud | kSnowdrifts, 0, 0, "Mud "},
      {kSnowdrifts | kSoftSand, 0, 0, "Snowdrifts "},
      {kSoftSand | kRough, 0, 0, "Soft Sand "},
      {kRough | kHedgerow, 0, 0, "Rough "},
      {kHedgerow | kTrench, 0, 0, "Hedgerow "},
      {kTrench | kVolcanicSand, 0, 0, "Trench "},
      {kVolcanicSand | kFrozenGround, 0, 0, "Volcanic Sand "},
      {kFrozenGround | kTallGrass, 0, 0, "Frozen ground "},
      {kTallGrass | kPavedClear, 0, 0, "Tall grass "},
      {0x4000 | 0x20000000 | 0x80000000, 0, 0, "Clear "},  // bits the description does not read
  };
  // A building bit puts its name before the ground's text, as in "W. Building D. Road ". A tree
  // leaves the building out, as the case with Tree and Stone Building shows.
  for (const auto& c : cases)
    EXPECT_EQ(TerrainText(c.flags, c.height, c.fieldCode), c.text) << std::hex << "flags 0x" << c.flags;
}

TEST(TerrainText, ReadsTheHexAndItsFieldCode) {
  auto map = std::make_unique<MapArrays>();
  // The arrays' bytes as a map file stores them.
  auto put = [&](int c, int r, std::int16_t height, std::uint32_t flags) {
    // A hex's record starts at HexIndex(c, r) * kHexRecordSize. Height is a little-endian 16-bit
    // value in bytes 0 and 1, and the flags are a little-endian 32-bit value in bytes 7 to 10.
    std::uint8_t* p = map->HexRecords.data() + static_cast<std::size_t>(HexIndex(c, r)) * kHexRecordSize;
    p[0] = static_cast<std::uint8_t>(height);
    p[1] = static_cast<std::uint8_t>(height >> 8);
    for (int i = 0; i < 4; ++i) p[7 + i] = static_cast<std::uint8_t>(flags >> (8 * i));
  };
  put(3, 4, 12, kField | kSlope);
  // The field code is read from FieldCodes at twice the hex index. 238 lies in the paddy range 230
  // to 245, so Field becomes "Paddies ".
  const int field = HexIndex(3, 4) * 2;
  map->FieldCodes[static_cast<std::size_t>(field)] = 238;
  put(5, 5, -1, kRiver);
  EXPECT_EQ(TerrainText(*map, 3, 4), "Paddies Slope ");
  EXPECT_EQ(TerrainText(*map, 5, 5), "Ford ");
  // A zeroed record has height 0 and no flags, which gives "Clear ".
  EXPECT_EQ(TerrainText(*map, 0, 0), "Clear ");
}

// Heights up to 5, negatives included, share one colour with heights from 160 up, and between them
// each height band has its own colour. Lake makes the hex blue even with River or Field. Tree sets
// the Tree mark and keeps the colour from the other flags or, with none, from the height band. In
// each pair the flag checked first settles the colour, as Stone Building's black does over Rough.
TEST(MiniMapColours, HeightBandsThenFlagsInOrder) {
  const struct {
    int height;
    std::uint32_t flags;
    shp::Rgb main;
    bool tree;
  } cases[] = {
      {0, 0, {179, 159, 103}, false},     {-1, 0, {179, 159, 103}, false},
      {5, 0, {179, 159, 103}, false},     {10, 0, {195, 155, 107}, false},
      {29, 0, {159, 135, 75}, false},     {35, 0, {151, 123, 63}, false},
      {45, 0, {171, 111, 67}, false},     {55, 0, {167, 99, 59}, false},
      {65, 0, {143, 87, 55}, false},      {75, 0, {135, 87, 51}, false},
      {85, 0, {131, 103, 51}, false},     {90, 0, {91, 67, 35}, false},
      {159, 0, {91, 67, 35}, false},      {160, 0, {179, 159, 103}, false},
      {170, 0, {179, 159, 103}, false},
      {35, kRiver | kLake, {0, 0, 160}, false},
      {35, kLake | kField, {0, 0, 160}, false},
      {35, kTree | kPavedRoad, {160, 160, 160}, true},
      {35, kTree, {151, 123, 63}, true},
      {35, kRough | kStoneBuilding, {0, 0, 0}, false},
      {35, kWoodBuilding | kSwamp, {149, 7, 134}, false},
      {35, kStoneBridge | kDirtRoad, {113, 73, 0}, false},
      {35, kDirtRoad | kWoodBridge, {255, 255, 255}, false},
      {35, kWoodBridge | kRailway, {32, 32, 32}, false},
      {35, kTramlines | kImpassable | kRough, {255, 48, 0}, false},
      {35, kRough, {192, 192, 0}, false},
      {35, kWoodBuilding, {48, 0, 0}, false},
      {35, kShellHole | kSlope | kMud, {151, 123, 63}, false},  // bits the minimap does not read
  };
  for (const auto& c : cases) {
    const MiniMapHexColours colours = MiniMapColours(c.height, c.flags);
    EXPECT_EQ(colours.Main, c.main) << "height " << c.height << std::hex << " flags 0x" << c.flags;
    EXPECT_EQ(colours.Tree, c.tree) << "height " << c.height << std::hex << " flags 0x" << c.flags;
  }
}

// Each hex takes two by two pixels, so a 100 by 80 map gives 200 by 160. Hex (99, 79) covers x 198
// to 199 and y 158 to 159, with its tree colour on the top-left and bottom-right pixels and its
// main colour on the other two.
TEST(BuildMiniMap, TwoPixelsAHexWithTheTreeOnTheDiagonal) {
  auto map = std::make_unique<MapArrays>();
  std::uint8_t* hex = map->HexRecords.data() + static_cast<std::size_t>(HexIndex(99, 79)) * kHexRecordSize;
  hex[0] = 35;
  // The cast keeps only the low byte of the flags, and the grey expected shows that Tree and Paved
  // Road both lie in it.
  hex[7] = static_cast<std::uint8_t>(kTree | kPavedRoad);
  const RgbImage minimap = BuildMiniMap(*map, 100, 80);
  EXPECT_EQ(minimap.Width, 200);
  EXPECT_EQ(minimap.Height, 160);
  const shp::Rgb grey{160, 160, 160};
  EXPECT_EQ(minimap.Pixel(198, 158), kMiniMapTreeColour);
  EXPECT_EQ(minimap.Pixel(199, 159), kMiniMapTreeColour);
  EXPECT_EQ(minimap.Pixel(199, 158), grey);
  EXPECT_EQ(minimap.Pixel(198, 159), grey);
  // Hex (98, 79) has a zeroed record and, like (0, 0), shows kMiniMapStartColour.
  EXPECT_EQ(minimap.Pixel(197, 158), kMiniMapStartColour);
  EXPECT_EQ(minimap.Pixel(0, 0), kMiniMapStartColour);
}

}  // namespace
