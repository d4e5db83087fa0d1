// Where hexes, tiles, icons, texts and grid lines land in the view, and which hex lies under
// a point of it. The map's hexes lie in offset rows: every odd row is shifted right by half a
// hex. View positions are map positions minus the anchor; the anchor row is even, so a view
// row and its map row have the same parity.
#pragma once

#include <array>
#include <string>

#include "ViewState.h"

namespace vrkmap {

struct Point {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Line {
  Point From;
  Point To;  // not itself drawn
};

/// Whether 0 <= x < MapWidth and 0 <= y < MapHeight.
bool HexInMap(const ViewState& view, int x, int y);

/// The map hex under view pixel (x, y), held to the map.
Point MouseToHex(const ViewState& view, int x, int y);

/// The top left of an image drawn for view hex (vc, vr) with the image's own offsets.
Point TilePoint(const ViewState& view, int vc, int vr, int xOffset, int yOffset);

/// The top left of a damage icon or map text of view hex (vc, vr).
Point IconPoint(const ViewState& view, int vc, int vr);

/// The left side and the two left slanted sides of view hex (c, r); the neighbours draw the
/// rest of its outline.
std::array<Line, 3> HexGridSides(const ViewState& view, int c, int r);

/// The column a map text of `column` is drawn at in the view: never right of MapWidth - 4.
int MapTextColumn(int column, int mapWidth);

/// Status panel 2: "Hex 012,034 Height 25 -- " and the terrain description.
std::string HexStatusText(int x, int y, int height, const std::string& terrain);

/// Mouse moves of 5 pixels or less in both directions from the last one taken are ignored.
class MouseMoveFilter {
 public:
  /// True (and the position remembered) when the move is far enough to be processed.
  bool Take(int x, int y);

 private:
  int lastX_ = 0;
  int lastY_ = 0;
};

/// The map hex under the minimap pixel (x, y): the minimap draws each hex as 2 x 2 pixels.
Point MiniMapHexAt(int x, int y);

/// The anchor that centres the view on `hex`: an even row, held to 0 and the scroll bars'
/// maxima.
Point RecentredAnchor(Point hex, int viewColumns, int viewRows, int maxColumn, int maxRow);

}  // namespace vrkmap
