// The main window's drawing: the hex under the pointer in the status bar, redraws from the
// caches, and the caches emptied by each load.
#include <gtest/gtest.h>

#include "HexGeometry.h"
#include "MapImage.h"
#include "ViewFixtures.h"

namespace {
using namespace mapviewertest;
using namespace vrkmap::terrain;

class ViewerWindowTest : public ViewerFixture {};

TEST_F(ViewerWindowTest, ThePointersHexAndItsTerrainShowInTheStatusBar) {
  form->MapImgMouseMove(300, 300);
  EXPECT_EQ(form->StatusText(2), "");  // nothing before a load

  sample::MapContent content(40, 30);
  content.SetHex(0, 0, 7, kTree | kRough | kSlope);
  content.SetHex(1, 0, 12, kRiver);
  content.SetHex(39, 3, -1, kRiver);
  load(content);
  form->MapImgMouseMove(20, 20);
  EXPECT_EQ(form->StatusText(2), "Hex 000,000 Height 07 -- Tree Rough Slope ");
  form->MapImgMouseMove(25, 20);  // five pixels: ignored, although it is the next hex
  EXPECT_EQ(form->StatusText(2), "Hex 000,000 Height 07 -- Tree Rough Slope ");
  form->MapImgMouseMove(26, 20);
  EXPECT_EQ(form->StatusText(2), "Hex 001,000 Height 12 -- River ");
  EXPECT_EQ(form->CurrentState().HexX, 1);
  form->VMapSB->setValue(2);
  form->MapImgMouseMove(5000, 50);  // right of the last column, row 1 of the view
  EXPECT_EQ(form->StatusText(2), "Hex 039,003 Height -01 -- Ford ");
}

TEST_F(ViewerWindowTest, MouseMovesOverTheImageReachTheHandler) {
  load(40, 30);
  QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), QPointF(80, 60), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(form->MapImg, &move);
  EXPECT_EQ(form->StatusText(2), "Hex 001,001 Height 00 -- Clear ");
}

TEST_F(ViewerWindowTest, EachLoadEmptiesTheCaches) {
  load(40, 30);
  const QPoint inside(30, 30);
  EXPECT_NE(rgbAt(form->CurrentState().ViewBitmap, inside.x(), inside.y()), qRgb(0, 0, 0));
  const QRgb before = rgbAt(form->CurrentState().ViewBitmap, inside.x(), inside.y());
  EXPECT_GT(form->Caches().TileILCount(), 0);

  writeShape(shp() / "Ter00z4.shp", {block(52, 44, 15)});  // the ground turns red
  form->ZoomLevel41Click();  // a redraw uses the cache: unchanged
  EXPECT_EQ(rgbAt(form->CurrentState().ViewBitmap, inside.x(), inside.y()), before);
  load(40, 30);
  EXPECT_EQ(rgbAt(form->CurrentState().ViewBitmap, inside.x(), inside.y()), qRgb(227, 0, 0));
}

TEST_F(ViewerWindowTest, ZoomLevelsDrawFromTheirOwnTiles) {
  writeShape(shp() / "Ter00z1.shp", {block(23, 18, 11)});
  load(40, 30);
  form->ZoomLevel11Click();
  EXPECT_EQ(rgbAt(form->CurrentState().ViewBitmap, 5, 5), qRgb(255, 255, 255));
  form->ZoomLevel41Click();
  EXPECT_EQ(rgbAt(form->CurrentState().ViewBitmap, 5, 5), qRgb(79, 135, 7));
  EXPECT_EQ(form->CurrentState().ViewBitmap.size(), form->MapImg->size());
}

}  // namespace
