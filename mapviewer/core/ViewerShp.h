// The viewer's own reading of the game's shape files (terrain tiles and damage icons).
//
// It reads the same file layout as the editor's reader but differently: the version text is
// not checked, only the first 250 images are read, images are numbered from 0, and an image has
// no canvas: its size is its coded area, (x1 - x0 + 1) by (y1 - y0 + 1) pixels, and x0/y0
// become drawing offsets. Rows are decoded from column 0 into a 215 x 200 buffer and coloured
// through the viewer's own palette; transparent pixels take TileTransparentColour.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "RgbImage.h"
#include "ShpPalette.h"

namespace vrkmap {

inline constexpr int kShpBufferColumns = 215;
inline constexpr int kShpBufferRows = 200;
inline constexpr std::int16_t kTransparentMarker = 1000;
inline constexpr int kMaxShpImages = 250;
/// Tiles no larger than this in both directions are made exactly this size.
inline constexpr int kTileSize = 60;

/// Transparent pixels are painted in this colour, and it is every tile's transparent colour.
inline constexpr shp::Rgb TileTransparentColour{255, 225, 225};

/// The shape files' palette with the viewer's 24 brighter terrain colours.
extern const shp::Palette ViewerPalette;

/// The decoder's output: palette indexes, or kTransparentMarker where nothing was drawn.
using ShpPixelBuffer = std::array<std::array<std::int16_t, kShpBufferColumns>, kShpBufferRows>;

/// Result codes of LoadImage; the numbers are the ones the viewer has always used.
enum class ShpResult : int {
  Loaded = 0,
  CannotOpen = 1,
  NoSuchImage = 100,
  EmptyImage = 102,
};

/// One decoded image with the offsets it is drawn at.
struct ShpImage {
  int XOffset = 0;  // x0 of the image header
  int YOffset = 0;  // y0
  RgbImage Bitmap;  // transparent pixels in TileTransparentColour
};

/// Decodes image `imageNumber` of the shape file at `path` into `out`. A tile (when
/// `ownBitmapOnly` is false) of at most 60 x 60 pixels is made 60 x 60, its pixels at the top
/// left. `out` is changed only when the result is Loaded.
ShpResult LoadShpImage(const std::filesystem::path& path, int imageNumber, bool ownBitmapOnly,
                       ShpImage& out);
/// The same from an open file, read from its start.
ShpResult LoadShpImage(std::FILE* file, int imageNumber, bool ownBitmapOnly, ShpImage& out);

/// "Ter%02dz%d.shp": the tile file of a set at a zoom level.
std::string TileFileName(int set, int zoomLevel);
inline constexpr char kIconFileName[] = "ICON0014.shp";

}  // namespace vrkmap
