// Where hexes, tiles, icons and grid lines land, the hex under a point, mouse-move filtering,
// the status text and the minimap's recentring.
#include <gtest/gtest.h>

#include "HexGeometry.h"

namespace {
using namespace vrkmap;

// Builds a view at the given zoom and anchor over a map of 40 by 30 hexes, unless a size is
// passed.
ViewState viewAt(int zoom, int anchorColumn, int anchorRow, int width = 40, int height = 30) {
  ViewState v;
  v.SetZoom(zoom);
  v.AnchorColumn = anchorColumn;
  v.AnchorRow = anchorRow;
  v.MapWidth = width;
  v.MapHeight = height;
  return v;
}

// The row is (y - OriginY) / RowHeight. The column is (x - OriginX) / HexWidth, with HalfHex taken
// off on odd rows. Both are added to the anchor and held to the map's last column and row, so
// anchor (10, 4) plus hex (1, 1) gives (11, 5).
TEST(MouseToHex, BothRowParitiesAndTheMapsEdges) {
  const struct {
    int zoom, anchorColumn, anchorRow, x, y;
    Point hex;
  } cases[] = {
      // Zoom 4: rows start at y = -12 every 44 pixels; even rows at x = -27, odd at -1.
      {4, 0, 0, 0, 0, {0, 0}},
      {4, 0, 0, 24, 31, {0, 0}},
      {4, 0, 0, 25, 31, {1, 0}},      // (25 + 27) / 52 = 1
      {4, 0, 0, 50, 32, {0, 1}},      // odd row: (50 + 27 - 26) / 52 = 0
      {4, 0, 0, 51, 32, {1, 1}},
      {4, 10, 4, 51, 32, {11, 5}},
      {4, 0, 0, 5000, 10, {39, 0}},   // right of the last column
      {4, 0, 0, 10, 5000, {0, 29}},   // below the last row
      {4, 30, 20, 5000, 5000, {39, 29}},
      {1, 0, 0, 10, 14, {0, 1}},      // zoom 1: row (14 + 4) / 18 = 1, odd: (10 + 13 - 12) / 23 = 0
      {1, 0, 0, 9, 13, {0, 0}},
  };
  for (const auto& c : cases) {
    const Point hex = MouseToHex(viewAt(c.zoom, c.anchorColumn, c.anchorRow), c.x, c.y);
    EXPECT_EQ(hex, c.hex) << "zoom " << c.zoom << " at " << c.x << "," << c.y;
  }
}

TEST(HexInMap, InsideTheMapOnly) {
  const ViewState v = viewAt(4, 0, 0, 45, 61);
  EXPECT_TRUE(HexInMap(v, 0, 0));
  EXPECT_TRUE(HexInMap(v, 44, 60));
  EXPECT_FALSE(HexInMap(v, 45, 0));
  EXPECT_FALSE(HexInMap(v, 0, 61));
  EXPECT_FALSE(HexInMap(v, -1, 0));
}

// Column and row count from the view's top-left, so the anchor (5, 6) does not move the points. x
// is the image's x offset plus OriginX, column * HexWidth and HalfHex on odd rows; y is the y
// offset plus OriginY and row * RowHeight.
TEST(TilePoint, OriginRowShiftAndTheImagesOffsets) {
  const ViewState v = viewAt(4, 5, 6);
  EXPECT_EQ(TilePoint(v, 0, 0, 0, 0), (Point{-27, -12}));
  EXPECT_EQ(TilePoint(v, 2, 0, 3, 4), (Point{3 - 27 + 104, 4 - 12}));
  EXPECT_EQ(TilePoint(v, 2, 1, 0, 0), (Point{-27 + 104 + 26, -12 + 44}));
  const ViewState small = viewAt(1, 0, 0);
  EXPECT_EQ(TilePoint(small, 1, 3, -2, 0), (Point{-2 - 13 + 23 + 12, -4 + 54}));
}

// HexWidth / 2 is taken off column * HexWidth and the result held at 0 before an odd row's HalfHex
// is added. So hex (0, 1) lands at 26 rather than 0, and y is row * RowHeight without the origin.
TEST(IconPoint, HalfAHexLeftOfTheHexNeverLeftOfTheView) {
  const ViewState v = viewAt(4, 0, 0);
  EXPECT_EQ(IconPoint(v, 0, 0), (Point{0, 0}));
  EXPECT_EQ(IconPoint(v, 0, 1), (Point{26, 44}));
  EXPECT_EQ(IconPoint(v, 3, 2), (Point{156 - 26, 88}));
  const ViewState z3 = viewAt(3, 0, 0);
  EXPECT_EQ(IconPoint(z3, 1, 1), (Point{47 - 23 + 24, 36}));  // 47 / 2 truncates to 23
}

TEST(HexGridSides, LeftSideAndTwoSlants) {
  const ViewState v = viewAt(4, 0, 0);
  // Index 0 is the vertical left side. Indexes 1 and 2 slant right by HalfHex, up and down, and
  // index 2 starts at the left side's bottom end.
  const auto even = HexGridSides(v, 1, 0);
  // x = 52 - 27 = 25; top = 13 - 12 = 1; bottom = 31.
  EXPECT_EQ(even[0].From, (Point{25, 1}));
  EXPECT_EQ(even[0].To, (Point{25, 31}));
  EXPECT_EQ(even[1].To, (Point{51, -12}));
  EXPECT_EQ(even[2].From, (Point{25, 31}));
  EXPECT_EQ(even[2].To, (Point{51, 44}));
  const auto odd = HexGridSides(viewAt(1, 0, 0), 0, 1);
  // Zoom 1: x = -13 + 12 = -1; top = 18 + 5 - 4 = 19; bottom = 31.
  EXPECT_EQ(odd[0].From, (Point{-1, 19}));
  EXPECT_EQ(odd[1].To, (Point{11, 14}));
  EXPECT_EQ(odd[2].To, (Point{11, 36}));
}

TEST(MapTextColumn, NeverRightOfFourBeforeTheMapsEnd) {
  // The column is held to width - 4, so column 39 in a 40-column map gives 36.
  EXPECT_EQ(MapTextColumn(39, 40), 36);
  EXPECT_EQ(MapTextColumn(36, 40), 36);
  EXPECT_EQ(MapTextColumn(10, 40), 10);
}

TEST(HexStatusText, ThreeDigitHexesAndTwoDigitHeight) {
  EXPECT_EQ(HexStatusText(5, 17, 3, "Tree Clear "), "Hex 005,017 Height 03 -- Tree Clear ");
  // Height takes at least two digits after any minus sign, so -1 reads -01 and 123 stays whole,
  // while the hex's column and row always take three.
  EXPECT_EQ(HexStatusText(159, 199, -1, "Ford "), "Hex 159,199 Height -01 -- Ford ");
  EXPECT_EQ(HexStatusText(1, 2, 123, ""), "Hex 001,002 Height 123 -- ");
}

TEST(MouseMoveFilter, MovesOfFivePixelsOrLessInBothDirectionsAreIgnored) {
  MouseMoveFilter filter;  // the last processed position starts at (0, 0)
  const struct {
    int x, y;
    bool taken;
  } moves[] = {{5, 5, false}, {6, 0, true}, {11, 5, false}, {1, 5, false}, {12, 0, true},
               {12, 6, true}, {7, 11, false}, {6, 12, true}};
  // Each move is compared with the last taken position, not the last one seen. From (6, 0), both
  // (11, 5) and (1, 5) differ by 5 and are dropped, while (12, 0) differs by 6 in x and is taken.
  for (const auto& m : moves) EXPECT_EQ(filter.Take(m.x, m.y), m.taken) << m.x << "," << m.y;
}

TEST(RecentredAnchor, CentresHeldToTheBarsWithAnEvenRow) {
  const struct {
    int x, y, viewColumns, viewRows, maxColumn, maxRow;
    Point anchor;
  } cases[] = {
      {5, 5, 14, 12, 87, 69, {0, 0}},        // a 100 x 80 map
      {100, 80, 14, 12, 87, 69, {43, 34}},
      {100, 86, 14, 12, 87, 69, {43, 38}},   // row 37 is odd: 38
      {199, 159, 14, 12, 87, 69, {87, 69}},  // held to the maxima
      {40, 30, 14, 12, 87, 69, {13, 10}},    // 15 - 6 = 9 is odd: 10
  };
  // The minimap point is halved to a hex, half the view is taken off, and the result is held
  // between 0 and the maxima, with an odd row moving to the next even one. For example, (100, 80)
  // gives hex (50, 40), and minus (7, 6) that is (43, 34).
  for (const auto& c : cases)
    EXPECT_EQ(RecentredAnchor(MiniMapHexAt(c.x, c.y), c.viewColumns, c.viewRows, c.maxColumn, c.maxRow),
              c.anchor)
        << c.x << "," << c.y;
}

}  // namespace
