/*
 * Derives values from the zoom table and the view position, formats the status panel texts, and
 * finds the viewer's directories beside the program.
 */
#include "ViewState.h"

#include <algorithm>
#include <cstdio>

#include "FileLookup.h"

namespace vrkmap {

float IconScaleFor(int zoomLevel) {
  // Only levels 1 to 3 are scaled. Level 3 gives 47/52, about 0.904, computed in long double and
  // then rounded to float.
  if (zoomLevel >= kMaxZoom || zoomLevel < kMinZoom) return 1.0f;
  return static_cast<float>(
      static_cast<long double>(ZoomTable[static_cast<std::size_t>(zoomLevel)].HexWidth) * (1.0L / 52.0L));
}

void ViewState::SetZoom(int level) {
  // The level is clamped, so SetZoom(9) gives level 4 and SetZoom(0) gives level 1; entry 0 is
  // never read.
  ZoomLevel = std::clamp(level, kMinZoom, kMaxZoom);
  const ZoomGeometry& g = ZoomTable[static_cast<std::size_t>(ZoomLevel)];
  HexWidth = g.HexWidth;
  RowHeight = g.RowHeight;
  HalfHex = g.HalfHex;
  OriginX = g.OriginX;
  OriginY = g.OriginY;
}

int ScrollMaximum(int mapSize, int viewCount) {
  // With 200 map rows and a 12-row view the maximum is 189. With 10 rows it is 1.
  return mapSize - viewCount <= 0 ? 1 : mapSize - viewCount + 1;
}

int ClampMapDimension(int value, int limit) { return std::clamp(value, 0, limit); }

int EvenAnchorRow(int position) { return position % 2 == 0 ? position : position + 1; }

std::string MapSizeText(int width, int height) {
  return "Map Size X = " + std::to_string(width) + " Y = " + std::to_string(height);
}

std::string AnchorText(int column, int row) {
  char text[48];
  // %3.3d pads each value to three digits, so (4, 10) gives " Anchor 004:010".
  std::snprintf(text, sizeof text, " Anchor %3.3d:%3.3d", column, row);
  return text;
}

ViewerPaths MakeViewerPaths(const std::filesystem::path& programDir) {
  using files::Kind;
  ViewerPaths p;
  p.ProgramDir = programDir;
  p.ShpDir = files::resolveInDirectory(programDir, "Shp", Kind::Directory);
  p.ScenDir = files::resolveInDirectory(programDir, "Scen", Kind::Directory);
  p.TracePath = files::resolveInDirectory(programDir, "DebugText.Txt", Kind::File);
  return p;
}

}  // namespace vrkmap
