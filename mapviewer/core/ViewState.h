// The viewer's program-wide view state and the geometry of its zoom levels: plain values
// the main window owns and the renderer, minimap and exports read.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace vrkmap {

/// Pixel geometry of one zoom level, and the item that chooses it in the Options menu.
struct ZoomGeometry {
  int HexWidth;
  int RowHeight;
  int HalfHex;
  int OriginX;
  int OriginY;
  int GridSide;
  int GridSlant;
  const char* MenuText;
};

/// Indexed by zoom level 1..kMaxZoom (entry 0 unused): a zoom level is one row, and the menu,
/// the caches and the geometry all follow the table.
inline constexpr auto ZoomTable = std::to_array<ZoomGeometry>({
    {0, 0, 0, 0, 0, 0, 0, ""},
    {23, 18, 12, -13, -4, 12, 5, "Zoom Level 1 (Min)"},
    {35, 27, 18, -19, -7, 18, 8, "Zoom Level 2"},
    {47, 36, 24, -25, -10, 25, 11, "Zoom Level 3"},
    {52, 44, 26, -27, -12, 30, 13, "Zoom Level 4 (Max)"},
});

inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = static_cast<int>(ZoomTable.size()) - 1;
inline constexpr int kZoomLevels = kMaxZoom - kMinZoom + 1;

/// The damage-icon scale of a zoom level: 1 at the largest level, otherwise HexWidth / 52 rounded to
/// single precision (47/52, 35/52, 23/52).
float IconScaleFor(int zoomLevel);

struct ViewState {
  int ZoomLevel = kMaxZoom;
  int HexWidth = ZoomTable[kMaxZoom].HexWidth;
  int RowHeight = ZoomTable[kMaxZoom].RowHeight;
  int HalfHex = ZoomTable[kMaxZoom].HalfHex;
  int OriginX = ZoomTable[kMaxZoom].OriginX;
  int OriginY = ZoomTable[kMaxZoom].OriginY;
  int ViewColumns = 14;  // hex columns and rows drawn in the view
  int ViewRows = 12;
  int AnchorColumn = 0;  // map column and row at the view's top-left corner; the row is even
  int AnchorRow = 0;
  int MapWidth = 160;    // size of the map in hexes
  int MapHeight = 200;
  bool MiniMapDirty = true;
  bool ClosingDown = false;

  /// Sets ZoomLevel (kMinZoom..kMaxZoom) and the five geometry values from ZoomTable.
  void SetZoom(int level);
};

/// The scroll maximum for a map dimension: mapSize - viewCount + 1, or 1 when the map is no
/// larger than the view.
int ScrollMaximum(int mapSize, int viewCount);

/// A map dimension as the Load command takes it from the file: held to 0..limit.
int ClampMapDimension(int value, int limit);

/// The anchor row for a vertical scroll position: the position when even, else the next even
/// row. That row may lie one past the scroll bar's maximum; the view still starts there, so the
/// map's last row can be scrolled into view.
int EvenAnchorRow(int position);

/// Status panel texts: "Map Size X = 160 Y = 200" and " Anchor 004:010".
std::string MapSizeText(int width, int height);
std::string AnchorText(int column, int row);

/// The view's directories and the load trace, found beside the program in any case.
struct ViewerPaths {
  std::filesystem::path ProgramDir;
  std::filesystem::path ShpDir;    // tile and icon shape files ("Shp")
  std::filesystem::path ScenDir;   // map files ("Scen")
  std::filesystem::path TracePath; // the load trace ("DebugText.Txt")
};
ViewerPaths MakeViewerPaths(const std::filesystem::path& programDir);

}  // namespace vrkmap
