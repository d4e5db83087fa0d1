// The view state: zoom geometry, scroll limits, the even anchor row and the status texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TempDir.h"
#include "ViewState.h"

namespace {
using namespace vrkmap;

TEST(ViewState, ZoomLevelsTakeTheirGeometry) {
  const struct {
    int level, hexWidth, rowHeight, halfHex, originX, originY;
  } levels[] = {{4, 52, 44, 26, -27, -12}, {3, 47, 36, 24, -25, -10}, {2, 35, 27, 18, -19, -7},
                {1, 23, 18, 12, -13, -4}};
  ViewState v;  // starts at zoom level 4
  for (const auto& z : levels) {
    // Level 4 is the starting zoom, so its row checks the default geometry without calling
    // SetZoom.
    if (z.level != 4) v.SetZoom(z.level);
    EXPECT_EQ(v.ZoomLevel, z.level);
    EXPECT_EQ(std::vector<int>({v.HexWidth, v.RowHeight, v.HalfHex, v.OriginX, v.OriginY}),
              std::vector<int>({z.hexWidth, z.rowHeight, z.halfHex, z.originX, z.originY}))
        << "zoom " << z.level;
  }
  const ViewState start;
  // 702 = 14 * 52 - 26 and 517 = 12 * 44 - 11, so the starting view is 14 columns by 12 rows.
  EXPECT_EQ(start.ViewColumns * start.HexWidth - start.HalfHex, 702);
  EXPECT_EQ(start.ViewRows * start.RowHeight - 11, 517);
}

TEST(IconScaleFor, HexWidthOverFiftyTwoInSinglePrecision) {
  EXPECT_EQ(IconScaleFor(4), 1.0f);
  EXPECT_EQ(IconScaleFor(3), static_cast<float>(47.0L / 52.0L));
  EXPECT_EQ(IconScaleFor(2), static_cast<float>(35.0L / 52.0L));
  EXPECT_EQ(IconScaleFor(1), static_cast<float>(23.0L / 52.0L));
  // 40 * (47 / 52) is about 36.15, and the cast to int truncates it to 36.
  EXPECT_EQ(static_cast<int>(40 * IconScaleFor(3)), 36);
}

TEST(ScrollMaximum, OneWhenTheMapFitsTheView) {
  // 160 - 16 + 1 = 145. A map no larger than the view, even an empty one, still gets a maximum of
  // 1.
  EXPECT_EQ(ScrollMaximum(160, 16), 145);
  EXPECT_EQ(ScrollMaximum(17, 16), 2);
  EXPECT_EQ(ScrollMaximum(16, 16), 1);
  EXPECT_EQ(ScrollMaximum(10, 16), 1);
  EXPECT_EQ(ScrollMaximum(0, 16), 1);
}

TEST(EvenAnchorRow, OddRowsMoveOnToTheNextEvenRow) {
  const struct {
    int position, row;
  } cases[] = {{0, 0}, {1, 2}, {6, 6}, {187, 188}, {189, 190}};
  // An odd position moves up to the next even row, so 187 gives 188; even positions stay as they
  // are.
  for (const auto& c : cases) EXPECT_EQ(EvenAnchorRow(c.position), c.row) << c.position;
}

TEST(ClampMapDimension, HeldToTheArrays) {
  // Values are held between 0 and the limit given as the second argument.
  EXPECT_EQ(ClampMapDimension(300, 160), 160);
  EXPECT_EQ(ClampMapDimension(160, 160), 160);
  EXPECT_EQ(ClampMapDimension(45, 200), 45);
  EXPECT_EQ(ClampMapDimension(-5, 200), 0);
}

TEST(StatusTexts, MapSizeAndAnchor) {
  EXPECT_EQ(MapSizeText(160, 200), "Map Size X = 160 Y = 200");
  EXPECT_EQ(AnchorText(4, 10), " Anchor 004:010");
  EXPECT_EQ(AnchorText(145, 188), " Anchor 145:188");
}

// The scenario and shape directories are found with whatever letter case they have on disk, here
// SCEN and shp, while the trace file's name is fixed.
TEST(MakeViewerPaths, DirectoriesBesideTheProgramInAnyCase) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir / "SCEN");
  std::filesystem::create_directory(dir / "shp");
  const ViewerPaths p = MakeViewerPaths(dir.path());
  EXPECT_EQ(p.ProgramDir, dir.path());
  EXPECT_EQ(p.ScenDir, dir / "SCEN");
  EXPECT_EQ(p.ShpDir, dir / "shp");
  EXPECT_EQ(p.TracePath, dir / "DebugText.Txt");
}

}  // namespace
