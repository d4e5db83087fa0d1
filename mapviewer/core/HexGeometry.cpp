/*
 * Converts between view pixels and hex positions for rows offset by half a hex, using the origin,
 * anchor and hex sizes held in ViewState. Every odd row adds HalfHex to x, whether a tile, an icon
 * or a grid side is being placed. The file also builds the status text, picks minimap hexes, thins
 * out mouse moves and works out the anchor for recentring.
 */
#include "HexGeometry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vrkmap {
namespace {
int halfShift(const ViewState& view, int viewRow) { return viewRow % 2 != 0 ? view.HalfHex : 0; }
}  // namespace

bool HexInMap(const ViewState& view, int x, int y) {
  return x >= 0 && x < view.MapWidth && y >= 0 && y < view.MapHeight;
}

Point MouseToHex(const ViewState& view, int x, int y) {
  // The row comes first because the half-hex shift of x depends on its parity; the map row can be
  // tested because the anchor row is even.
  const int hexY = (y - view.OriginY) / view.RowHeight + view.AnchorRow;
  const int shift = hexY % 2 != 0 ? view.HalfHex : 0;
  const int hexX = (x - view.OriginX - shift) / view.HexWidth + view.AnchorColumn;
  // The max with 0 keeps the upper bound at least 0 for an empty map, as std::clamp needs a low
  // bound no higher than the high one.
  return {std::clamp(hexX, 0, std::max(view.MapWidth - 1, 0)),
          std::clamp(hexY, 0, std::max(view.MapHeight - 1, 0))};
}

Point TilePoint(const ViewState& view, int vc, int vr, int xOffset, int yOffset) {
  return {xOffset + view.OriginX + view.HexWidth * vc + halfShift(view, vr),
          yOffset + view.OriginY + view.RowHeight * vr};
}

Point IconPoint(const ViewState& view, int vc, int vr) {
  // The icon starts half a hex left of its column and is held at 0: with HexWidth 40, column 0
  // gives 0 and column 3 gives 100.
  const int x = std::max(view.HexWidth * vc - view.HexWidth / 2, 0);
  return {x + halfShift(view, vr), view.RowHeight * vr};
}

std::array<Line, 3> HexGridSides(const ViewState& view, int c, int r) {
  const ZoomGeometry& g = ZoomTable[static_cast<std::size_t>(view.ZoomLevel)];
  const int x = c * view.HexWidth + view.OriginX + halfShift(view, r);
  // The left side begins GridSlant below the row's top, so the upper slanted side can rise back up
  // to it.
  const int top = r * view.RowHeight + g.GridSlant + view.OriginY;
  const int bottom = top + g.GridSide;
  return {{{{x, top}, {x, bottom}},
           {{x, top}, {x + view.HalfHex, top - g.GridSlant}},
           {{x, bottom}, {x + view.HalfHex, bottom + g.GridSlant}}}};
}

// With a map 80 wide, a text at column 78 is drawn at column 76.
int MapTextColumn(int column, int mapWidth) { return std::min(column, mapWidth - 4); }

std::string HexStatusText(int x, int y, int height, const std::string& terrain) {
  char text[64];
  std::snprintf(text, sizeof text, "Hex %3.3d,%3.3d Height %2.2d -- ", x, y, height);
  return text + terrain;
}

bool MouseMoveFilter::Take(int x, int y) {
  // After (100,100), a move to (104,95) is ignored but one to (106,100) is taken; the remembered
  // position starts at (0,0).
  if (std::abs(x - lastX_) <= 5 && std::abs(y - lastY_) <= 5) return false;
  lastX_ = x;
  lastY_ = y;
  return true;
}

Point MiniMapHexAt(int x, int y) { return {x / 2, y / 2}; }

Point RecentredAnchor(Point hex, int viewColumns, int viewRows, int maxColumn, int maxRow) {
  int column = hex.X - viewColumns / 2;
  int row = hex.Y - viewRows / 2;
  // An odd row is rounded up to the next even one, keeping view rows and map rows of the same
  // parity.
  if (row % 2 != 0) ++row;
  column = std::min(std::max(column, 0), maxColumn);
  row = std::min(std::max(row, 0), maxRow);
  return {column, row};
}

}  // namespace vrkmap
