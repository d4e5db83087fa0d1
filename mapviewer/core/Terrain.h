// What a hex's terrain flags mean to the viewer: the description shown for the hex under the
// pointer and the hex's colours on the minimap.
#pragma once

#include <cstdint>
#include <string>

#include "MapArrays.h"
#include "RgbImage.h"
#include "ShpPalette.h"

namespace vrkmap {

/// Terrain flag bits of HexRecord::Flags.
namespace terrain {
inline constexpr std::uint32_t kField = 0x1, kSlope = 0x2, kTree = 0x4, kRiver = 0x8,
                               kStoneBuilding = 0x10, kWoodBuilding = 0x20, kDirtRoad = 0x40,
                               kPavedRoad = 0x80, kWoodBridge = 0x100, kStoneBridge = 0x200,
                               kSwamp = 0x400, kLake = 0x800, kRough = 0x1000,
                               kShellHole = 0x2000, kMud = 0x10000, kHedgerow = 0x20000,
                               kSnowdrifts = 0x40000, kSoftSand = 0x80000, kTrench = 0x100000,
                               kVolcanicSand = 0x200000, kFrozenGround = 0x400000,
                               kTallGrass = 0x800000, kPavedClear = 0x1000000,
                               kRailway = 0x8000000, kTramlines = 0x10000000,
                               kImpassable = 0x40000000;
}  // namespace terrain

/// The description of a hex with these flags, height and field code: a building or tree
/// part, the ground, then "Shell Hole " and "Slope " where they apply.
std::string TerrainText(std::uint32_t flags, int height, int fieldCode);
/// The description of map hex (x, y).
std::string TerrainText(const MapArrays& map, int x, int y);

/// A hex's minimap colours: the main colour, and the tree colour when it is switched on.
struct MiniMapHexColours {
  shp::Rgb Main;
  bool Tree = false;
};
inline constexpr shp::Rgb kMiniMapStartColour{179, 159, 103};
inline constexpr shp::Rgb kMiniMapTreeColour{0, 176, 0};

/// The main colour from the height band, then replaced by each terrain flag in turn.
MiniMapHexColours MiniMapColours(int height, std::uint32_t flags);

/// The minimap of the map's first `width` x `height` hexes: 2 x 2 pixels a hex, a tree hex
/// with the tree colour on its diagonal from top left to bottom right.
RgbImage BuildMiniMap(const MapArrays& map, int width, int height);

}  // namespace vrkmap
