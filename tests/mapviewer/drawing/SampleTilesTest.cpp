// The sample terrain: every tile and icon the sample maps name loads at every zoom level, small
// enough for the image list, and the blank tile that empty layer codes name draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "DamageIndex.h"
#include "MapIO.h"
#include "SampleData.h"
#include "TempDir.h"
#include "ViewState.h"
#include "ViewerShp.h"

namespace {
using namespace vrkmap;

// True only when every pixel is the transparent tile colour; an image with no pixels counts as
// transparent.
bool transparent(const RgbImage& image) {
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      if (!(image.Pixel(x, y) == TileTransparentColour)) return false;
  return true;
}

TEST(SampleTiles, EveryCodeOfTheSampleMapsLoadsAtEveryZoom) {
  testsupport::TempDir dir;
  const auto scen = sample::writeMapFiles(dir.path());
  sample::writeTerrainTiles(dir.path());
  auto map = std::make_unique<MapArrays>();
  TMapIO reader(*map, dir / "trace.txt");
  ASSERT_TRUE(reader.ReadSections(scen / "Kvmap01.dat", &ViewerSectionList));

  // The codes set collects every tile layer and the usable overlay codes of each hex. The icons
  // set collects the damage codes that name icons.
  std::set<int> codes, icons;
  for (int c = 0; c < map->MapWidth(); ++c)
    for (int r = 0; r < map->MapHeight(); ++r) {
      for (int layer = kFirstTileLayer; layer <= kLastTileLayer; ++layer)
        codes.insert(map->TileCode(layer, c, r));
      const OverlayList overlay = map->Overlay(c, r);
      for (int i = 0; i < std::min<int>(overlay.Count, kOverlayCodes); ++i)
        if (overlay.Codes[static_cast<std::size_t>(i)] >= 0)
          codes.insert(overlay.Codes[static_cast<std::size_t>(i)]);
    }
  for (int i = 0; i < kDamageRecords; ++i)
    for (int code : {map->Damage(i).FirstCode, map->Damage(i).SecondCode})
      if (IsDamageIconCode(code)) icons.insert(DamageIconNumber(code));
  // The sample map must name enough tiles and icons for the loading checks below to mean
  // something.
  EXPECT_GT(codes.size(), 40u);
  EXPECT_GT(icons.size(), 10u);

  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    for (int code : codes) {
      ShpImage tile;
      // code / 250 picks the tile file for the zoom and code % 250 the picture in it, so code 501
      // is picture 1 of file 2.
      ASSERT_EQ(LoadShpImage(dir / "Shp" / TileFileName(code / 250, zoom), code % 250, false, tile),
                ShpResult::Loaded)
          << "code " << code << " zoom " << zoom;
      EXPECT_EQ(tile.Bitmap.Width, kTileSize) << "code " << code << " zoom " << zoom;
      // Only code 0, the blank tile, is all transparent; every other tile must draw something.
      EXPECT_EQ(transparent(tile.Bitmap), code == 0) << "code " << code << " zoom " << zoom;
    }
  }
  for (int icon : icons) {
    ShpImage image;
    ASSERT_EQ(LoadShpImage(dir / "Shp" / kIconFileName, icon, true, image), ShpResult::Loaded) << icon;
    EXPECT_TRUE(image.Bitmap.Pixel(0, 0) == TileTransparentColour) << icon;
    // An icon must be no wider than 52 pixels, the hex width at zoom 4, and its corner pixel must
    // be transparent.
    EXPECT_LE(image.Bitmap.Width, 52) << icon;
  }
}

}  // namespace
