// The view state: zoom geometry, scroll limits, the even anchor row and the status texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "ViewState.h"

namespace {
using namespace vrkmap;

TEST(ViewState, StartsAtZoomFourWithItsGeometry) {
  const ViewState v;
  EXPECT_EQ(v.ZoomLevel, 4);
  EXPECT_EQ(v.HexWidth, 52);
  EXPECT_EQ(v.RowHeight, 44);
  EXPECT_EQ(v.HalfHex, 26);
  EXPECT_EQ(v.OriginX, -27);
  EXPECT_EQ(v.OriginY, -12);
  EXPECT_EQ(v.ViewColumns * v.HexWidth - v.HalfHex, 702);
  EXPECT_EQ(v.ViewRows * v.RowHeight - 11, 517);
}

TEST(ViewState, SetZoomTakesTheTableRow) {
  ViewState v;
  v.SetZoom(2);
  EXPECT_EQ(v.ZoomLevel, 2);
  EXPECT_EQ(v.HexWidth, 35);
  EXPECT_EQ(v.RowHeight, 27);
  EXPECT_EQ(v.HalfHex, 18);
  EXPECT_EQ(v.OriginX, -19);
  EXPECT_EQ(v.OriginY, -7);
}

TEST(IconScaleFor, HexWidthOverFiftyTwoInSinglePrecision) {
  EXPECT_EQ(IconScaleFor(4), 1.0f);
  EXPECT_EQ(IconScaleFor(3), static_cast<float>(47.0L / 52.0L));
  EXPECT_EQ(IconScaleFor(2), static_cast<float>(35.0L / 52.0L));
  EXPECT_EQ(IconScaleFor(1), static_cast<float>(23.0L / 52.0L));
  EXPECT_EQ(static_cast<int>(40 * IconScaleFor(3)), 36);
}

TEST(ScrollMaximum, OneWhenTheMapFitsTheView) {
  EXPECT_EQ(ScrollMaximum(160, 16), 145);
  EXPECT_EQ(ScrollMaximum(17, 16), 2);
  EXPECT_EQ(ScrollMaximum(16, 16), 1);
  EXPECT_EQ(ScrollMaximum(10, 16), 1);
  EXPECT_EQ(ScrollMaximum(0, 16), 1);
}

TEST(EvenAnchorRow, OddRowsMoveOnToTheNextEvenRow) {
  const struct {
    int position, maximum, row;
  } cases[] = {{0, 188, 0}, {1, 188, 2}, {6, 188, 6}, {187, 188, 188}, {189, 189, 188}, {1, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(EvenAnchorRow(c.position, c.maximum), c.row) << c.position;
}

TEST(ClampMapDimension, HeldToTheArrays) {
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
