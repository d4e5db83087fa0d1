// The renderer on a small generated map, compared pixel for pixel with pictures composed
// from the same decoded tiles and icons; the pass orders of the view and of the export
// tiles, the grid lines and the map texts.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "DamageIndex.h"
#include "HexGeometry.h"
#include "MapRenderer.h"
#include "ScriptedDialogs.h"
#include "ViewFixtures.h"

namespace {
using namespace mapviewertest;
using vrkmap::Point;
using vrkmap::ViewState;

constexpr int kSet98 = 98 * 250;

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : content(5, 4) {
    // Zoom 4 tiles of set 0 (image 0 blank, as every empty layer code names it; 1 the ground),
    // 1 and 98, and two icons.
    writeShape(dir / "Ter00z4.shp", {sample::IndexCanvas(4, 4), block(52, 44, 97), block(8, 8, 15, 10, 10),
                                     block(12, 6, 14, 20, 30)});
    writeShape(dir / "Ter01z4.shp", {block(61, 12, 40, 0, 20), block(10, 10, 118, 14, 14)});
    std::vector<sample::IndexCanvas> set98(4, block(2, 2, 11));
    set98[3] = block(6, 6, 241, 30, 2);
    writeShape(dir / "Ter98z4.shp", set98);
    writeShape(dir / "ICON0014.shp",
               {block(1, 1, 0), block(1, 1, 0), block(20, 16, 5), block(10, 10, 13, 2, 2)});

    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 4; ++r) content.SetTile(2, c, r, 1);  // ground everywhere
    content.SetTile(2, 4, 3, 24750);  // set 99: nothing, the hex stays black
    content.SetTile(6, 2, 1, 250);    // a wide bar of its own bitmap, reaching the neighbours
    content.SetTile(3, 2, 1, 251);
    content.SetTile(3, 3, 2, 24750);
    content.SetTile(5, 0, 2, static_cast<std::uint16_t>(kSet98 + 3));
    content.SetTile(7, 2, 1, 3);
    const std::int16_t overlay[] = {2, 251, kSet98 + 3, -1, 24750, 3};
    content.SetOverlay(3, 0, 9, overlay);  // count 9: its six codes
    content.AddDamage(1, 1, 1402, 1403);
    content.AddDamage(3, 2, 900, 1403);
    content.AddDamage(1, 1, 1403, 0);
    content.AddDamage(7, 7, 1402, 0);  // outside the map
    readInto(*map, content, dir.path());
    damage.Build(*map);

    view.MapWidth = 5;
    view.MapHeight = 4;
    view.ViewColumns = 6;
    view.ViewRows = 5;
    options.ShowMapText = false;
  }

  /// Draws the decoded image of `file` at `at`, its transparent pixels left out.
  void stamp(QImage& picture, const std::string& file, int image, bool icon, int vc, int vr,
             bool atIconPoint) {
    vrkmap::ShpImage decoded;
    if (vrkmap::LoadShpImage(dir / file, image, icon, decoded) != vrkmap::ShpResult::Loaded) return;
    const Point at = atIconPoint ? vrkmap::IconPoint(view, vc, vr)
                                 : vrkmap::TilePoint(view, vc, vr, decoded.XOffset, decoded.YOffset);
    for (int y = 0; y < decoded.Bitmap.Height; ++y)
      for (int x = 0; x < decoded.Bitmap.Width; ++x) {
        const shp::Rgb c = decoded.Bitmap.Pixel(x, y);
        if (c == vrkmap::TileTransparentColour) continue;
        if (picture.rect().contains(at.X + x, at.Y + y))
          picture.setPixel(at.X + x, at.Y + y, qRgb(c.red, c.green, c.blue));
      }
  }
  void stampCode(QImage& picture, int code, int vc, int vr) {
    if (code < 0 || code >= 99 * 250) return;
    char name[32];
    std::snprintf(name, sizeof name, "Ter%02dz4.shp", code / 250);
    stamp(picture, name, code % 250, false, vc, vr, false);
  }

  /// The expected picture: passes of layers (0 = the overlay lists, 1 = damage) over the map's
  /// hexes, rows outer, columns inner, as the renderer's description gives them.
  QImage expected(QSize size, std::initializer_list<int> passes, int firstColumn, int firstRow, int columns,
                  int rows) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int pass : passes)
      for (int r = firstRow; r < firstRow + rows; ++r)
        for (int c = firstColumn; c < firstColumn + columns; ++c) {
          if (c >= view.MapWidth || r >= view.MapHeight) continue;
          const int vc = c - firstColumn, vr = r - firstRow;
          if (pass == 0) {
            const vrkmap::OverlayList o = map->Overlay(c, r);
            for (int i = 0; i < std::min<int>(o.Count, 6); ++i)
              stampCode(picture, o.Codes[static_cast<std::size_t>(i)], vc, vr);
          } else if (pass == 1) {
            for (int i = 0; i < vrkmap::kDamageRecords; ++i) {
              const vrkmap::DamageRecord d = map->Damage(i);
              if (d.Column != c || d.Row != r) continue;
              for (int code : {d.FirstCode, d.SecondCode})
                if (code / 100 == 14 && code > 0)
                  stamp(picture, "ICON0014.shp", code % 100, true, vc, vr, true);
            }
          } else {
            stampCode(picture, map->TileCode(pass, c, r), vc, vr);
          }
        }
    return picture;
  }

  void expectSamePicture(const QImage& actual, const QImage& wanted) {
    ASSERT_EQ(actual.size(), wanted.size());
    int differing = 0;
    for (int y = 0; y < wanted.height(); ++y)
      for (int x = 0; x < wanted.width(); ++x)
        if (rgbAt(actual, x, y) != rgbAt(wanted, x, y) && differing++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << rgbAt(actual, x, y)
                        << " instead of " << rgbAt(wanted, x, y);
    EXPECT_EQ(differing, 0);
  }

  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  sample::MapContent content;
  std::unique_ptr<vrkmap::MapArrays> map = std::make_unique<vrkmap::MapArrays>();
  vrkmap::DamageIndex damage;
  TShpCaches caches{dir.path()};
  TMapRenderer renderer{*map, caches, damage};
  ViewState view;
  RenderOptions options;
};

TEST_F(RendererTest, TheViewIsTheTilesInTheirPassOrderWithDamageIcons) {
  const QSize size(300, 220);
  const QImage wanted = expected(size, {2, 0, 6, 3, 4, 5, 7, 1}, 0, 0, 6, 5);
  expectSamePicture(renderer.RenderView(view, size, options), wanted);
  // Drawn again from the caches: the same picture.
  expectSamePicture(renderer.RenderView(view, size, options), wanted);
  // The set-99 hex stays black.
  ASSERT_EQ(map->TileCode(2, 4, 3), 24750);
  const Point inside = vrkmap::TilePoint(view, 4, 3, 26, 22);
  EXPECT_EQ(rgbAt(renderer.RenderView(view, size, options), inside.X, inside.Y), qRgb(0, 0, 0));
}

TEST_F(RendererTest, NoDamageLeavesTheIconsOut) {
  options.NoDamage = true;
  const QSize size(300, 220);
  const QImage withoutIcons = expected(size, {2, 0, 6, 3, 4, 5, 7}, 0, 0, 6, 5);
  expectSamePicture(renderer.RenderView(view, size, options), withoutIcons);
}

TEST_F(RendererTest, TheViewStartsAtTheAnchor) {
  view.AnchorColumn = 1;
  view.AnchorRow = 2;
  const QSize size(200, 120);
  expectSamePicture(renderer.RenderView(view, size, options),
                    expected(size, {2, 0, 6, 3, 4, 5, 7, 1}, 1, 2, 6, 5));
}

TEST_F(RendererTest, ExportTilesDrawLayersThreeToSevenInOrderAndNoDamage) {
  const QImage tile = renderer.RenderTile(view, 0, 0, options);
  EXPECT_EQ(tile.size(), QSize(1040, 880));
  expectSamePicture(tile, expected(tile.size(), {2, 0, 3, 4, 5, 6, 7}, 0, 0, 20, 20));
  // Layer 6 over layer 3 on the tile, under it in the view.
  const Point overlap = vrkmap::TilePoint(view, 2, 1, 15, 21);
  const QImage onScreen = renderer.RenderView(view, QSize(300, 220), options);
  EXPECT_NE(rgbAt(tile, overlap.X, overlap.Y), rgbAt(onScreen, overlap.X, overlap.Y));
}

TEST_F(RendererTest, GridLinesAtZoomOne) {
  TShpCaches none{dir / "empty"};
  TMapRenderer bare(*map, none, damage);
  view.SetZoom(1);
  options.ShowHexes = true;
  options.HexColour = QColor(192, 192, 192);
  const QImage picture = bare.RenderView(view, QSize(120, 80), options);
  const QRgb grid = qRgb(192, 192, 192), black = qRgb(0, 0, 0);
  // Row 1, column 1: left side x = 23 - 13 + 12 = 22 from y 19 to 31; the upper slant ends at
  // the top corner (34, 14), which is not drawn.
  for (int y = 19; y < 31; ++y) EXPECT_EQ(rgbAt(picture, 22, y), grid) << y;
  EXPECT_EQ(rgbAt(picture, 21, 25), black);
  EXPECT_EQ(rgbAt(picture, 23, 25), black);
  EXPECT_EQ(rgbAt(picture, 34, 14), black);
  EXPECT_EQ(rgbAt(picture, 33, 14), grid);
  EXPECT_EQ(rgbAt(picture, 22, 31), grid);  // the lower slant starts at the side's end
  // Without the grid the picture is black (no tiles are found).
  options.ShowHexes = false;
  EXPECT_EQ(rgbAt(bare.RenderView(view, QSize(120, 80), options), 22, 25), black);
}

TEST_F(RendererTest, MapTextsAreKeptOffTheRightEdgeAndHighIndexesShowNothing) {
  TShpCaches none{dir / "empty"};
  TMapRenderer bare(*map, none, damage);
  view.MapWidth = 8;
  view.ViewColumns = 9;
  options.ShowMapText = true;
  options.MapTextFont.setPixelSize(14);
  auto render = [&](int column, std::uint8_t index) {
    sample::MapContent texts(8, 4);
    texts.SetMapText(3, "Dunmere");
    texts.SetHex(column, 2, 0, 0, index);
    readInto(*map, texts, dir.path());
    return bare.RenderView(view, QSize(480, 200), options);
  };
  const QImage blank = render(0, 0);
  const QImage shifted = render(7, 3);  // the last column: drawn at column 4
  EXPECT_NE(shifted, blank);
  EXPECT_EQ(shifted, render(4, 3));
  EXPECT_EQ(render(7, 150), blank);
  EXPECT_EQ(render(7, 100), blank);
  // The export tile draws the text at its own hex.
  sample::MapContent texts(8, 4);
  texts.SetMapText(3, "Dunmere");
  texts.SetHex(7, 2, 0, 0, 3);
  readInto(*map, texts, dir.path());
  const QImage atOwnHex = bare.RenderTile(view, 0, 0, options);
  texts.SetHex(7, 2, 0, 0, 0);
  texts.SetHex(4, 2, 0, 0, 3);
  readInto(*map, texts, dir.path());
  EXPECT_NE(bare.RenderTile(view, 0, 0, options), atOwnHex);
}

}  // namespace
