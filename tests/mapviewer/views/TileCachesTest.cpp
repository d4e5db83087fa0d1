// The tile and icon caches: the image list of 60 x 60 tiles, own bitmaps, icon scaling, one
// entry per set, image and zoom level, retries and clearing.
#include <gtest/gtest.h>

#include "ReadShp.h"
#include "ScriptedDialogs.h"
#include "ViewFixtures.h"

namespace {
using mapviewertest::block;
using mapviewertest::writeShape;

// Members are built in declaration order, so dir exists before the caches read shape files from
// its path; every test gets an empty folder.
class TileCachesTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  TShpCaches caches{dir.path()};
};

TEST_F(TileCachesTest, SmallTilesGoIntoTheImageListLargerOnesKeepTheirBitmap) {
  // Image 0 fits inside a 60 x 60 cell and goes into the image list at index 0. Image 1 is 61
  // wide, so it keeps its own bitmap and ImageListIndex stays -1.
  writeShape(dir / "Ter00z4.shp", {block(40, 30, 11), block(61, 20, 11)});
  const CacheEntry* small = caches.Tile(0, 0, 4);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->ImageListIndex, 0);
  EXPECT_TRUE(small->Bitmap.isNull());
  const TileImage& tile = caches.TileIL(0);
  EXPECT_EQ(tile.Image.size(), QSize(60, 60));
  // Only the drawn part of the 60 x 60 cell is opaque: pixel (39, 29) has alpha 255, while (40, 0)
  // lies outside Visible and has alpha 0.
  EXPECT_EQ(tile.Visible, QRect(0, 0, 40, 30));
  EXPECT_EQ(qAlpha(tile.Image.pixel(39, 29)), 255);
  EXPECT_EQ(qAlpha(tile.Image.pixel(40, 0)), 0);

  const CacheEntry* wide = caches.Tile(0, 1, 4);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->ImageListIndex, -1);
  EXPECT_EQ(wide->Bitmap.size(), QSize(61, 20));
  EXPECT_EQ(caches.TileILCount(), 1);
}

TEST_F(TileCachesTest, EachSetImageAndZoomHasItsOwnEntry) {
  // Set 4 holds 231 images, so image 230 exists; it is given a size of its own to tell it apart.
  std::vector<sample::IndexCanvas> set4(231, block(4, 4, 11));
  set4[230] = block(5, 5, 15);
  writeShape(dir / "Ter04z4.shp", set4);
  writeShape(dir / "Ter05z4.shp", {block(7, 7, 13)});
  writeShape(dir / "Ter05z3.shp", {block(3, 3, 13)});
  const CacheEntry* a = caches.Tile(4, 230, 4);
  const CacheEntry* b = caches.Tile(5, 0, 4);
  // Entries b and c differ only in zoom level, yet each gets its own entry and its own image list
  // slot.
  const CacheEntry* c = caches.Tile(5, 0, 3);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(caches.TileIL(a->ImageListIndex).Visible.size(), QSize(5, 5));
  EXPECT_EQ(caches.TileIL(b->ImageListIndex).Visible.size(), QSize(7, 7));
  EXPECT_EQ(caches.TileIL(c->ImageListIndex).Visible.size(), QSize(3, 3));
  EXPECT_EQ(caches.Tile(4, 230, 4), a);  // cached: no new image
  EXPECT_EQ(caches.TileILCount(), 3);
  EXPECT_EQ(caches.Tile(99, 0, 4), nullptr);
  EXPECT_EQ(caches.Tile(0, 250, 4), nullptr);
}

TEST_F(TileCachesTest, AFailedLoadIsTriedAgainAndClearingEmptiesEverything) {
  // A failed load leaves no entry, so a later call tries the file again. Here the file is written
  // between the two calls with its name in different letter case.
  EXPECT_EQ(caches.Tile(2, 0, 4), nullptr);  // no file yet
  writeShape(dir / "ter02Z4.SHP", {block(6, 6, 11)});  // found in any case
  const CacheEntry* tile = caches.Tile(2, 0, 4);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(caches.TileILCount(), 1);
  // ClearCaches empties both the image list and the entries; the next Tile call decodes the file
  // anew.
  caches.ClearCaches();
  EXPECT_EQ(caches.TileILCount(), 0);
  EXPECT_TRUE(caches.TileCache(2, 0, 4).Empty());
  EXPECT_NE(caches.Tile(2, 0, 4), nullptr);
}

TEST_F(TileCachesTest, AnImageWithASideOfZeroIsCachedAsEmpty) {
  // The header's x1 of 4 lies below x0 of 5, which gives a width of zero.
  sample::ShpCodedImage noWidth;  // x1 < x0: 0 pixels wide, 100 high
  noWidth.header.height = 1;
  noWidth.header.width = 1;
  noWidth.header.x0 = 5;
  noWidth.header.x1 = 4;
  noWidth.header.y1 = 99;
  noWidth.codes = {0};
  testsupport::writeBytes(dir / "Ter03z4.shp", sample::assembleShpFile({noWidth}));
  const CacheEntry* tile = caches.Tile(3, 0, 4);
  ASSERT_NE(tile, nullptr);
  // Unlike a failed load, a zero-sized image leaves a non-empty entry with no bitmap and index -1.
  // That entry answers later calls until ClearCaches.
  EXPECT_FALSE(tile->Empty());
  EXPECT_TRUE(tile->Bitmap.isNull());
  EXPECT_EQ(tile->ImageListIndex, -1);
  // It is not decoded again: what the file holds now shows only after the caches are cleared.
  writeShape(dir / "Ter03z4.shp", {block(6, 6, 11)});
  EXPECT_TRUE(caches.Tile(3, 0, 4)->Bitmap.isNull());
  EXPECT_EQ(caches.TileILCount(), 0);
  caches.ClearCaches();
  EXPECT_EQ(caches.Tile(3, 0, 4)->ImageListIndex, 0);
}

TEST_F(TileCachesTest, IconsKeepTheirSizeAtZoomFourAndAreScaledBelowIt) {
  // A 40 x 30 icon whose top-left pixel is transparent.
  sample::IndexCanvas icon(40, 30);
  icon.fillRect(1, 0, 39, 30, 13);
  icon.fillRect(0, 1, 1, 29, 13);
  writeShape(dir / "ICON0014.shp", {block(2, 2, 11), icon});
  const struct {
    int zoom;
    QSize size;
  } cases[] = {{4, {40, 30}}, {3, {36, 27}}, {2, {26, 20}}, {1, {17, 13}}};
  for (const auto& c : cases) {
    ASSERT_TRUE(caches.EnsureIcon(1, c.zoom)) << c.zoom;
    const CacheEntry& entry = caches.IconCache(1, c.zoom);
    // For an icon, ImageListIndex holds the icon's image number, 1, even though icons never enter
    // the image list.
    EXPECT_EQ(entry.ImageListIndex, 1);
    EXPECT_EQ(entry.Bitmap.size(), c.size) << "zoom " << c.zoom;
    EXPECT_EQ(qAlpha(entry.Bitmap.pixel(0, 0)), 0) << "zoom " << c.zoom;
    EXPECT_EQ(qAlpha(entry.Bitmap.pixel(c.size.width() - 1, c.size.height() - 1)), 255) << "zoom " << c.zoom;
  }
  EXPECT_EQ(caches.TileILCount(), 0);  // icons never go into the image list
  // Image 2 does not exist in the file, and 100 and -1 are outside it, so all three return false.
  EXPECT_FALSE(caches.EnsureIcon(2, 4));  // no such image
  EXPECT_FALSE(caches.EnsureIcon(100, 4));
  EXPECT_FALSE(caches.EnsureIcon(-1, 4));
}

TEST_F(TileCachesTest, AScaledIconsTopLeftColourBecomesTransparent) {
  // The top-left pixel is drawn: its colour is taken as transparent wherever it appears.
  sample::IndexCanvas icon(20, 20);
  // The icon is fully drawn: colour 11 everywhere, with a 10 x 10 square of colour 13 starting at
  // (5, 5).
  icon.fillRect(0, 0, 20, 20, 11);
  icon.fillRect(5, 5, 10, 10, 13);
  writeShape(dir / "ICON0014.shp", {icon});
  ASSERT_TRUE(caches.EnsureIcon(0, 2));
  const QImage& scaled = caches.IconCache(0, 2).Bitmap;
  // At zoom 2 the 20 x 20 icon becomes 13 x 13. Both corners, (0, 0) and (12, 12), carry the
  // border colour and become transparent. Pixel (6, 6) falls inside the inner square and stays
  // opaque.
  EXPECT_EQ(scaled.size(), QSize(13, 13));
  EXPECT_EQ(qAlpha(scaled.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(scaled.pixel(12, 12)), 0);
  EXPECT_EQ(qAlpha(scaled.pixel(6, 6)), 255);
}

}  // namespace
