/*
 * Turns a hex's terrain flag bits into its description text and its minimap colours. TerrainText
 * joins three parts: a cover part (tree or building), one ground part picked by a fixed order of
 * rules, and the shell-hole and slope suffixes. MiniMapColours starts from a colour for the height
 * band and lets each matching flag in a fixed list overwrite it. BuildMiniMap paints every hex as
 * a 2 x 2 block from those colours.
 */
#include "Terrain.h"

#include <array>

namespace vrkmap {
namespace {
using namespace terrain;

bool has(std::uint32_t flags, std::uint32_t bit) { return (flags & bit) != 0; }

const char* coverText(std::uint32_t f) {
  // The tree wins over buildings, so a hex with both the tree and the stone building bits reads
  // "Tree ".
  if (has(f, kTree)) return "Tree ";
  if (has(f, kStoneBuilding)) return "S. Building ";
  if (has(f, kWoodBuilding)) return "W. Building ";
  return "";
}

// The wood-bridge wording is passed in because tramline and railway bridges spell it differently.
// A stone bridge reads the same for both.
const char* railText(std::uint32_t f, const char* woodBridge, const char* plain) {
  if (has(f, kWoodBridge)) return woodBridge;
  if (has(f, kStoneBridge)) return "S. Rail Bridge ";
  return plain;
}

/// The ground part: the first rule that applies.
const char* groundText(std::uint32_t f, int height, int fieldCode) {
  // This is an equality test, not a bit test, so only a bare lake is "Lake ". With kLake|kSlope no
  // ground rule matches, and the text is "Clear Slope ".
  if (f == kLake) return "Lake ";
  if (has(f, kDirtRoad)) return "D. Road ";
  if (has(f, kPavedRoad)) return "P. Road ";
  if (has(f, kTramlines)) return railText(f, "w. Rail Bridge ", "Tramlines ");
  if (has(f, kRailway)) return railText(f, "W. Rail Bridge ", "Railway ");
  if (has(f, kWoodBridge)) return "W. Bridge";
  if (has(f, kStoneBridge)) return "S. Bridge";
  // Field codes 230 to 245 inclusive are paddies. Code 229 or 246 gives "Field ".
  if (has(f, kField)) return fieldCode >= 230 && fieldCode <= 245 ? "Paddies " : "Field ";
  // A height of -1 turns a river hex into a ford.
  if (has(f, kRiver)) return height == -1 ? "Ford " : "River ";
  static constexpr struct {
    std::uint32_t bit;
    const char* text;
  } kGrounds[] = {
      {kSwamp, "Swamp "},          {kImpassable, "Impassable "},
      {kMud, "Mud "},              {kSnowdrifts, "Snowdrifts "},
      {kSoftSand, "Soft Sand "},   {kRough, "Rough "},
      {kHedgerow, "Hedgerow "},    {kTrench, "Trench "},
      {kVolcanicSand, "Volcanic Sand "}, {kFrozenGround, "Frozen ground "},
      {kTallGrass, "Tall grass "}, {kPavedClear, "Paved Clear "},
  };
  // The table order is the priority. Swamp and mud together give "Swamp ".
  for (const auto& g : kGrounds)
    if (has(f, g.bit)) return g.text;
  return "Clear ";
}

shp::Rgb heightBandColour(int height) {
  static constexpr std::array<shp::Rgb, 9> kBands = {{
      kMiniMapStartColour, {195, 155, 107}, {159, 135, 75}, {151, 123, 63}, {171, 111, 67},
      {167, 99, 59}, {143, 87, 55}, {135, 87, 51}, {131, 103, 51},
  }};
  if (height <= 0) return kMiniMapStartColour;
  // The band is the height in tens. Height 35 gives band 3, {151, 123, 63}. Heights 90 to 159 give
  // bands 9 to 15 and the dark colour. Heights of 160 and above fall back to the start colour.
  const int band = height / 10;
  if (band < 9) return kBands[static_cast<std::size_t>(band)];
  if (band <= 15) return {91, 67, 35};
  return kMiniMapStartColour;
}

}  // namespace

std::string TerrainText(std::uint32_t flags, int height, int fieldCode) {
  std::string text = coverText(flags);
  text += groundText(flags, height, fieldCode);
  if (has(flags, kShellHole)) text += "Shell Hole ";
  if (has(flags, kSlope)) text += "Slope ";
  return text;
}

std::string TerrainText(const MapArrays& map, int x, int y) {
  const HexRecord hex = map.Hex(x, y);
  return TerrainText(hex.Flags, hex.Height, map.FieldCode(x, y));
}

MiniMapHexColours MiniMapColours(int height, std::uint32_t flags) {
  // Tested in this order; the last flag that applies gives the colour. The tree flag keeps
  // the colour and switches the tree diagonal on.
  static constexpr struct {
    std::uint32_t bit;
    shp::Rgb colour;
  } kFlagColours[] = {
      {kRough, {192, 192, 0}},      {kStoneBuilding, {0, 0, 0}}, {kWoodBuilding, {48, 0, 0}},
      {kSwamp, {149, 7, 134}},      {kRiver, {0, 0, 255}},       {kLake, {0, 0, 160}},
      {kTree, {}},                  {kPavedRoad, {160, 160, 160}},
      {kStoneBridge, {255, 255, 255}}, {kDirtRoad, {113, 73, 0}}, {kWoodBridge, {255, 255, 255}},
      {kRailway, {32, 32, 32}},     {kTramlines, {32, 32, 32}},  {kImpassable, {255, 48, 0}},
  };
  MiniMapHexColours c{heightBandColour(height), false};
  // Every matching entry overwrites the colour, so a later entry wins. A paved road across a river
  // (kRiver|kPavedRoad) shows grey, because kPavedRoad comes after kRiver.
  for (const auto& f : kFlagColours) {
    if (!has(flags, f.bit)) continue;
    if (f.bit == kTree) c.Tree = true;
    else c.Main = f.colour;
  }
  return c;
}

RgbImage BuildMiniMap(const MapArrays& map, int width, int height) {
  // The image is twice the map size in each direction. Pixels (0,0) and (1,1) of each block form
  // the diagonal.
  RgbImage image(2 * width, 2 * height, kMiniMapStartColour);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      // Hex takes the column first and the row second.
      const HexRecord hex = map.Hex(c, r);
      const MiniMapHexColours colours = MiniMapColours(hex.Height, hex.Flags);
      const shp::Rgb diagonal = colours.Tree ? kMiniMapTreeColour : colours.Main;
      image.SetPixel(2 * c, 2 * r, diagonal);
      image.SetPixel(2 * c + 1, 2 * r, colours.Main);
      image.SetPixel(2 * c, 2 * r + 1, colours.Main);
      image.SetPixel(2 * c + 1, 2 * r + 1, diagonal);
    }
  return image;
}

}  // namespace vrkmap
