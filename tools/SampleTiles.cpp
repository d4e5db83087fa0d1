// The map viewer's sample terrain: tile sets "Ter%02dz%d.shp" at all four zoom levels and the
// damage icons "ICON0014.shp", in <data>/Shp. The sets are the ones the sample maps use:
// 0 the blank tile (image 0, which every empty layer code names) and ground by height, 1 trees, 2 roads,
// railway and bridge, 3 river, 4 buildings and town overlays, 5 shell holes, 6 crop fields, 7 water. Each
// tile is drawn for the hex it covers: its canvas starts at the hex's left side and top corner, as the viewer
// places it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../mapviewer/core/ViewState.h"
#include "FileLookup.h"
#include "SampleCanvas.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "SampleShpWriter.h"

namespace sample {
namespace {
namespace fs = std::filesystem;

/// The outline of one hex at a zoom level, in tile pixels.
struct Hex {
  int width;   // left side to the next hex's left side
  int half;    // to the top and bottom corners
  int slant;   // height of the slanted sides
  int side;    // height of the upright sides
  double scale;  // of zoom level 4

  explicit Hex(int zoom) {
    const vrkmap::ZoomGeometry& g = vrkmap::ZoomTable[static_cast<std::size_t>(zoom)];
    width = g.HexWidth;
    half = g.HalfHex;
    slant = g.GridSlant;
    side = g.GridSide;
    scale = g.HexWidth / 52.0;
  }
  /// One row more than the outline: the next row starts a pixel below this one's lower sides.
  int height() const { return 2 * slant + side + 1; }
  int centreY() const { return slant + side / 2; }
  /// The columns row y covers, one pixel wider than the hex so that neighbours overlap.
  std::pair<int, int> span(int y) const {
    double inset = 0;
    if (y < slant) inset = half * (1.0 - static_cast<double>(y) / slant);
    else if (y > slant + side + 1) inset = half * static_cast<double>(y - slant - side - 1) / slant;
    return {static_cast<int>(std::floor(inset)), static_cast<int>(std::ceil(width - inset))};
  }
  bool inside(int x, int y) const {
    if (y < 0 || y > height()) return false;
    const auto [left, right] = span(y);
    return x >= left && x <= right;
  }
  int px(double v) const { return static_cast<int>(std::lround(v * scale)); }
};

IndexCanvas blankTile(const Hex& h) {
  return IndexCanvas(static_cast<std::uint16_t>(h.width + 1), static_cast<std::uint16_t>(h.height() + 1));
}

std::uint32_t noise(int x, int y, std::uint32_t salt) {
  std::uint32_t n = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    salt * 2246822519u;
  n = (n ^ (n >> 13)) * 1274126177u;
  return n ^ (n >> 16);
}

/// Fills the hex with `base`, sprinkled with `speck` on about one pixel in `every`.
void fillHex(IndexCanvas& c, const Hex& h, int base, int speck, int every, std::uint32_t salt) {
  for (int y = 0; y <= h.height(); ++y)
    for (int x = 0; x <= h.width; ++x)
      if (h.inside(x, y))
        c.set(x, y, noise(x, y, salt) % static_cast<std::uint32_t>(every) == 0 ? speck : base);
}

/// A thick line from (x0, y0) to (x1, y1), clipped to the hex.
void band(IndexCanvas& c, const Hex& h, double x0, double y0, double x1, double y1, double thickness,
          int value) {
  const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
  for (int y = 0; y <= h.height(); ++y)
    for (int x = 0; x <= h.width; ++x) {
      if (!h.inside(x, y)) continue;
      const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0);
      const double ex = x0 + t * dx - x, ey = y0 + t * dy - y;
      if (ex * ex + ey * ey <= thickness * thickness / 4) c.set(x, y, value);
    }
}

// Palette indexes (the viewer's palette).
constexpr int kGrass[] = {98, 97, 96, 95, 94, 26, 25, 31, 32, 33};
constexpr int kLeaves = 56, kLeavesDark = 54, kLeavesLight = 58;
constexpr int kDirt = 39, kDirtDark = 41, kTarmac = 7, kTarmacEdge = 5, kBallast = 3, kSleeper = 42;
constexpr int kPlank = 28, kPlankDark = 37;
constexpr int kWater = 118, kWaterDeep = 117, kFoam = 100;
constexpr int kRoofs[] = {15, 35, 6, 36, 34};
constexpr int kWall = 77, kShadow = 1, kGarden = 57, kHedge = 55;
constexpr int kMud = 47, kMudRim = 43;
constexpr int kCrops[] = {14, 40, 66, 27, 65};

/// Image 0 is blank; images 1 to 10 are the ground of heights 0-4, 5-9 and so on.
IndexCanvas groundTile(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  if (image == 0) return c;
  const int band = image - 1;
  fillHex(c, h, kGrass[band], kGrass[band > 0 ? band - 1 : 1], 7, static_cast<std::uint32_t>(image));
  return c;
}

/// One of `count` things scattered over an image: its size and place (at zoom level 4) drawn
/// from the noise of its number, the image and the set's salt.
struct Spot {
  std::uint32_t n;  // the noise, for further choices
  int x, y;
};
template <typename Draw>
void scatter(int count, int image, std::uint32_t salt, int left, int top, int spread, Draw draw) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t n = noise(i, image, salt);
    draw(Spot{n, left + static_cast<int>((n >> 8) % static_cast<std::uint32_t>(spread)),
              top + static_cast<int>((n >> 16) % static_cast<std::uint32_t>(spread))});
  }
}

IndexCanvas treeTile(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  scatter(3 + image % 4, image, 77, 6, 8, 28, [&](Spot s) {
    const int d = h.px(12 + s.n % 8), x = h.px(s.x), y = h.px(s.y);
    c.fillEllipse(x + 2, y + 2, d, d, kLeavesDark);
    c.fillEllipse(x, y, d, d, kLeaves);
    c.fillEllipse(x + d / 4, y + d / 4, d / 3 + 1, d / 3 + 1, kLeavesLight);
  });
  return c;
}

IndexCanvas roadTile(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  const double cx = h.width / 2.0, cy = h.centreY();
  const double upper = h.slant / 2.0, lower = h.height() - h.slant / 2.0;
  switch (image) {
    case 0:  // dirt road, along the row
      band(c, h, 0, cy, h.width, cy, h.px(9), kDirtDark);
      band(c, h, 0, cy, h.width, cy, h.px(6), kDirt);
      break;
    case 1:  // paved road, across the rows
      for (const auto& [w, v] : {std::pair{h.px(10), kTarmacEdge}, std::pair{h.px(7), kTarmac}}) {
        band(c, h, h.half / 2.0, upper, h.width - h.half / 2.0, lower, w, v);
        band(c, h, h.width - h.half / 2.0, upper, h.half / 2.0, lower, w, v);
      }
      break;
    case 2:  // railway, along the row
      band(c, h, 0, cy, h.width, cy, h.px(8), kBallast);
      for (int x = 1; x < h.width; x += h.px(6) + 1)
        c.fillRect(x, static_cast<int>(cy) - h.px(4), std::max(1, h.px(2)), h.px(8), kSleeper);
      band(c, h, 0, cy - h.px(2), h.width, cy - h.px(2), 1, kTarmac);
      band(c, h, 0, cy + h.px(2), h.width, cy + h.px(2), 1, kTarmac);
      break;
    default:  // a wooden bridge
      c.fillRect(static_cast<int>(cx) - h.px(14), static_cast<int>(cy) - h.px(6), h.px(28), h.px(12), kPlank);
      for (int x = static_cast<int>(cx) - h.px(14); x < cx + h.px(14); x += h.px(4) + 1)
        c.fillRect(x, static_cast<int>(cy) - h.px(6), 1, h.px(12), kPlankDark);
      break;
  }
  return c;
}

/// Even rows turn to the right-hand neighbours, odd rows to the left-hand ones, so a river
/// down one column runs on unbroken.
IndexCanvas riverTile(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  const double cx = h.width / 2.0, cy = h.centreY();
  const double edgeX = image == 0 ? h.width - h.half / 2.0 : h.half / 2.0;
  for (const auto& [w, v] : {std::pair{h.px(14), kWaterDeep}, std::pair{h.px(10), kWater}}) {
    band(c, h, cx, cy, edgeX, h.slant / 2.0, w, v);
    band(c, h, cx, cy, edgeX, h.height() - h.slant / 2.0, w, v);
  }
  return c;
}

IndexCanvas house(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  int roof = image;
  scatter(1 + image % 3, image, 5, 8, 12, 18, [&](Spot s) {
    const int w = h.px(12 + s.n % 8), d = h.px(10 + (s.n >> 4) % 6), x = h.px(s.x), y = h.px(s.y);
    c.fillRect(x + 2, y + 2, w, d, kShadow);
    c.fillRect(x, y, w, d, kRoofs[roof++ % 5]);
    c.fillRect(x, y + d / 2, w, 1, kWall);  // the ridge
  });
  return c;
}

IndexCanvas buildingTile(const Hex& h, int image) {
  if (image < 10) return house(h, image);
  IndexCanvas c = blankTile(h);
  const int k = image % 10;
  if (image >= 10 && image < 14) {  // gardens
    c.fillRect(h.px(4 + 6 * k), h.px(32), h.px(14), h.px(10), kGarden);
    c.fillRect(h.px(4 + 6 * k), h.px(32), h.px(14), 1, kHedge);
  } else if (image >= 20 && image < 24) {  // walls along the hex
    c.fillRect(h.px(6), h.px(10 + 8 * k), h.px(40), std::max(1, h.px(2)), kWall);
  }
  return c;
}

IndexCanvas craterTile(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  scatter(image + 1, image, 9, 10, 12, 22, [&](Spot s) {
    const int d = h.px(10 + s.n % 6), x = h.px(s.x), y = h.px(s.y);
    c.fillEllipse(x, y, d, d, kMudRim);
    c.fillEllipse(x + 1, y + 1, d - 2, d - 2, kMud);
  });
  return c;
}

IndexCanvas cropTile(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  const int stripe = std::max(2, h.px(4));
  for (int y = 0; y <= h.height(); ++y) {
    if ((y / stripe) % 2 == 0) continue;  // furrows show the ground
    const auto [left, right] = h.span(y);
    for (int x = left + 1; x < right; ++x) c.set(x, y, kCrops[image]);
  }
  return c;
}

IndexCanvas waterTile(const Hex& h, int image) {
  IndexCanvas c = blankTile(h);
  fillHex(c, h, kWater, kWaterDeep, 5, static_cast<std::uint32_t>(image) + 40);
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t n = noise(i, image, 13);
    const int x = h.px(8 + n % 28), y = h.px(16 + (n >> 8) % 24);
    c.fillRect(x, y, h.px(8), 1, kFoam);
  }
  return c;
}

struct TileSet {
  int number;
  int images;
  std::function<IndexCanvas(const Hex&, int)> draw;
};

// The damage icons: ruins, fires, smoke, wrecks, craters and obstacles.
constexpr int kIconCount = 16;
constexpr int kIconWidth = 36, kIconHeight = 30;

IndexCanvas damageIcon(int icon) {
  IndexCanvas c(kIconWidth, kIconHeight);
  const std::uint32_t n = noise(icon, 0, 21);
  if (icon < 4) {  // ruins: broken walls and rubble
    for (int i = 0; i < 6; ++i)
      c.fillRect(3 + (static_cast<int>(noise(i, icon, 1) % 26)), 8 + static_cast<int>(noise(i, icon, 2) % 16),
                 6, 4, i % 2 ? 6 : 79);
    c.fillRect(4, 4, 3, 20, 5);
    c.fillRect(26, 6 + icon, 3, 16, 5);
  } else if (icon < 8) {  // fire
    c.fillEllipse(6, 8, 24, 20, 15);
    c.fillEllipse(10, 4 + icon % 3, 16, 18, 241);
    c.fillEllipse(14, 12, 8, 10, 14);
  } else if (icon < 10) {  // smoke
    for (int i = 0; i < 4; ++i) c.fillEllipse(4 + 6 * i, 14 - 3 * i, 14, 12, i % 2 ? 8 : 6);
  } else if (icon < 12) {  // a burnt-out wreck
    c.fillRect(6, 9, 24, 13, 1);
    c.fillRect(12, 5, 10, 8, 2);
    c.fillRect(20, 7, 12, 2, 2);
    c.fillEllipse(14, 10, 6, 6, static_cast<int>(240 + n % 3));
  } else if (icon < 15) {  // craters
    c.fillEllipse(4, 6, 28, 20, kMudRim);
    c.fillEllipse(8, 9, 20, 14, kMud);
  } else {  // tank traps
    for (int i = 0; i < 3; ++i) {
      const int x = 4 + 11 * i;
      for (int d = 0; d < 8; ++d) {
        c.set(x + d, 10 + d, 2);
        c.set(x + 7 - d, 10 + d, 2);
      }
    }
  }
  return c;
}

/// Clears the top-left corner of the icon's drawn area until it is transparent: the viewer
/// takes that pixel's colour as the transparent colour of an icon it scales.
void clearDrawnCorner(IndexCanvas& c) {
  for (;;) {
    int x0 = c.width, y0 = c.height;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (c.at(x, y) != kTransparentPixel) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
        }
    if (x0 == c.width || c.at(x0, y0) == kTransparentPixel) return;
    c.set(x0, y0, kTransparentPixel);
  }
}

void writeShape(const fs::path& path, const std::vector<IndexCanvas>& images) {
  writeOrThrow(path, encodeShpFile(images));
}

}  // namespace

void writeTerrainTiles(const fs::path& dataDir) {
  const fs::path dir = files::resolveInDirectory(dataDir, "Shp", files::Kind::Directory);
  fs::create_directories(dir);
  const std::vector<TileSet> sets = {
      {0, 11, groundTile}, {1, 8, treeTile},  {2, 4, roadTile},  {3, 2, riverTile},
      {4, 24, buildingTile}, {5, 3, craterTile}, {6, 5, cropTile}, {7, 4, waterTile},
  };
  for (int zoom = vrkmap::kMinZoom; zoom <= vrkmap::kMaxZoom; ++zoom) {
    const Hex hex(zoom);
    for (const TileSet& set : sets) {
      std::vector<IndexCanvas> images;
      for (int i = 0; i < set.images; ++i) images.push_back(set.draw(hex, i));
      char name[32];
      std::snprintf(name, sizeof name, "Ter%02dz%d.shp", set.number, zoom);
      writeShape(dir / name, images);
    }
  }
  std::vector<IndexCanvas> icons;
  for (int i = 0; i < kIconCount; ++i) {
    icons.push_back(damageIcon(i));
    clearDrawnCorner(icons.back());
  }
  writeShape(dir / "ICON0014.shp", icons);
}

}  // namespace sample
