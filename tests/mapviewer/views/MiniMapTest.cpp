// The minimap window: its menu item's check and enable rules, its size, rebuilding only when
// the main window marks it dirty, and recentring the main view by a click.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "MapImage.h"
#include "Terrain.h"
#include "ViewFixtures.h"

namespace {
using namespace mapviewertest;
using namespace vrkmap::terrain;

// The fixture supplies form, strat, load and rgbAt, and this class adds nothing to it; each test
// starts from a fresh fixture.
class MiniMapTest : public ViewerFixture {};

TEST_F(MiniMapTest, ShowingAndClosingSetTheMenuItems) {
  EXPECT_EQ(strat.windowTitle(), "MiniMap");
  EXPECT_TRUE(strat.windowFlags() & Qt::WindowStaysOnTopHint);
  // Opening through the menu has to set three things at once: the form's MiniMapOpen flag, the
  // check on StratMap1, and the disabling of both menu items. Closing the window itself must undo
  // all three, so the close path has to reach the main form's state.
  form->StratMap1Click();
  EXPECT_TRUE(strat.isVisible());
  EXPECT_TRUE(form->CurrentState().MiniMapOpen);
  EXPECT_TRUE(form->StratMap1->isChecked());
  EXPECT_FALSE(form->StratMap1->isEnabled());
  EXPECT_FALSE(form->StratMap2->isEnabled());
  strat.close();
  EXPECT_FALSE(form->CurrentState().MiniMapOpen);
  EXPECT_FALSE(form->StratMap1->isChecked());
  EXPECT_TRUE(form->StratMap1->isEnabled());
  EXPECT_TRUE(form->StratMap2->isEnabled());
}

// The sizes follow from two pixels per hex on each axis. A map of 100 x 80 hexes gives 200 x 160
// for the bitmap, the image widget and the central widget.
TEST_F(MiniMapTest, TwoPixelsAHexAndTheWindowFollowsTheMapsSize) {
  sample::MapContent content(100, 80);
  content.SetHex(0, 0, 35, 0);
  content.SetHex(99, 79, 35, kTree | kPavedRoad);
  load(content);
  form->StratMap1Click();
  EXPECT_EQ(strat.MiniMapBitmap.size(), QSize(200, 160));
  EXPECT_EQ(strat.StratImg->size(), QSize(200, 160));
  EXPECT_EQ(strat.centralWidget()->size(), QSize(200, 160));
  EXPECT_EQ(rgbAt(strat.MiniMapBitmap, 0, 0), qRgb(151, 123, 63));
  // Hex (99, 79) covers pixels x 198 to 199 and y 158 to 159. The expected colours differ between
  // x 198 and x 199, so the two pixel columns of one hex are not always drawn alike.
  EXPECT_EQ(rgbAt(strat.MiniMapBitmap, 198, 158), qRgb(0, 176, 0));
  EXPECT_EQ(rgbAt(strat.MiniMapBitmap, 199, 158), qRgb(160, 160, 160));

  // With the minimap open, a load rebuilds it at once: 40 x 30 hexes give 80 x 60 pixels.
  load(40, 30);  // open: rebuilt at once
  EXPECT_EQ(strat.MiniMapBitmap.size(), QSize(80, 60));
  EXPECT_EQ(strat.StratImg->size(), QSize(80, 60));
}

TEST_F(MiniMapTest, ActivatingAgainWithoutALoadDoesNotRebuild) {
  load(40, 30);
  form->StratMap1Click();
  const QImage first = strat.MiniMapBitmap;
  // Writing the record directly changes the map without marking the minimap dirty. Neither
  // FormActivate nor closing and showing it again may rebuild it.
  vrkmap::TheMapArrays().HexRecords[7] = static_cast<std::uint8_t>(kRiver);  // hex (0, 0) turns to river
  strat.FormActivate();
  EXPECT_EQ(strat.MiniMapBitmap, first);
  strat.close();
  strat.show();
  EXPECT_EQ(strat.MiniMapBitmap, first);
  strat.close();
  sample::MapContent river(40, 30);
  river.SetHex(0, 0, 0, kRiver);
  load(river);  // a load marks the minimap dirty; closed, it waits for its next activation
  strat.FormActivate();
  // The activation after the load has redrawn hex (0, 0) with the river and cleared the dirty
  // flag.
  EXPECT_EQ(rgbAt(strat.MiniMapBitmap, 0, 0), qRgb(0, 0, 255));
  EXPECT_FALSE(form->CurrentState().View.MiniMapDirty);
}

TEST_F(MiniMapTest, AClickRecentresTheMainView) {
  load(100, 80);
  form->StratMap1Click();
  form->HMapSB->setValue(30);
  form->VMapSB->setValue(20);
  ASSERT_EQ(form->CurrentState().View.AnchorColumn, 30);
  // Pixel (5, 5) is hex (2, 2). The anchor expected for it is 0 on both axes, the map's top-left
  // corner, rather than a value that centres that hex.
  QTest::mouseClick(strat.StratImg, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form->CurrentState().View.AnchorColumn, 0);
  EXPECT_EQ(form->CurrentState().View.AnchorRow, 0);
  EXPECT_EQ(form->HMapSB->value(), 0);

  // Pixel (100, 86) is hex (50, 43). The column anchor is 50 minus half the view's columns. The
  // row anchor is 43 minus half the rows, then rounded up to an even number: with 13 rows, 43 - 6
  // = 37 becomes 38.
  QTest::mouseClick(strat.StratImg, Qt::LeftButton, {}, QPoint(100, 86));
  const int columns = form->CurrentState().View.ViewColumns, rows = form->CurrentState().View.ViewRows;
  int row = 43 - rows / 2;
  row += row % 2;
  EXPECT_EQ(form->CurrentState().View.AnchorColumn, 50 - columns / 2);
  EXPECT_EQ(form->CurrentState().View.AnchorRow, row);
  // Status field 1 must show the new anchor as AnchorText formats it.
  EXPECT_EQ(form->StatusText(1).toStdString(), vrkmap::AnchorText(50 - columns / 2, row));
}

}  // namespace
