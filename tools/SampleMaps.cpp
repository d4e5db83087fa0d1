// Invented scenario maps for the map viewer: a Scen directory with map files of several
// sizes, stored plain and packed, and their description files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "FileLookup.h"
#include "SampleData.h"
#include "SampleMapWriter.h"

namespace sample {
namespace {
namespace fs = std::filesystem;

// Terrain flags.
constexpr std::uint32_t kField = 0x1, kSlope = 0x2, kTree = 0x4, kRiver = 0x8,
                        kStoneBuilding = 0x10, kWoodBuilding = 0x20, kDirtRoad = 0x40,
                        kPavedRoad = 0x80, kWoodBridge = 0x100, kSwamp = 0x400, kLake = 0x800,
                        kRough = 0x1000, kShellHole = 0x2000, kRailway = 0x8000000;

// Tile sets: a code is set x 250 + image.
constexpr int kGroundSet = 0, kTreeSet = 1, kRoadSet = 2, kRiverSet = 3, kBuildingSet = 4,
              kCraterSet = 5, kCropSet = 6, kWaterSet = 7;

// A tile code is set x 250 + image: set 4 with image 12 gives 1012.
std::uint16_t tile(int set, int image) { return static_cast<std::uint16_t>(set * 250 + image); }
// Overlay lists hold signed 16-bit codes. The sets used here (0 to 7) give codes below 2000, so
// the cast keeps the value.
std::int16_t overlayTile(int set, int image) { return static_cast<std::int16_t>(tile(set, image)); }

/// A deterministic hash of a hex, for scattering features.
std::uint32_t scatter(int column, int row, std::uint32_t salt) {
  // The same column, row and salt always give the same value, so every run writes identical maps.
  std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^
                    static_cast<std::uint32_t>(row) * 19349663u ^ salt * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

struct Town {
  int column, row, radius;
  const char* name;  // Windows-1252
};

struct MapPlan {
  int number;
  int width, height;
  bool packed;
  std::uint32_t seed;
  std::vector<Town> towns;
  std::string description;  // empty: no description file
};

int groundHeight(int c, int r, std::uint32_t seed) {
  // seed % 17 shifts the phase so different seeds give different hills. The sum ranges from -6 to
  // 50, and negative values are clamped to 0.
  const double phase = static_cast<double>(seed % 17);
  const double h = 22 + 16 * std::sin(c * 0.11 + phase) + 12 * std::cos(r * 0.07 + c * 0.03);
  return h < 0 ? 0 : static_cast<int>(h);
}

int riverColumn(const MapPlan& p, int r) {
  // The river winds within five columns of 62% of the width: on a 160-wide map it stays near
  // columns 94 to 104.
  return static_cast<int>(p.width * 0.62 + 5 * std::sin(r * 0.09 + p.seed));
}

bool inLake(const MapPlan& p, int c, int r) {
  // An ellipse with half-axes of 4 columns and 6 rows, centred at a quarter of the width and three
  // quarters of the height; on map 2 (40 x 30) that centre is at 10, 22.5.
  const double dx = (c - p.width * 0.25) / 4.0, dy = (r - p.height * 0.75) / 6.0;
  return dx * dx + dy * dy <= 1.0;
}

void placeHex(MapContent& map, const MapPlan& p, int c, int r) {
  const std::int16_t height = static_cast<std::int16_t>(groundHeight(c, r, p.seed));
  std::uint32_t flags = 0;
  const std::uint32_t noise = scatter(c, r, p.seed);
  // Image 0 of set 0 is the blank tile that every empty layer code (0) names.
  map.SetTile(2, c, r, tile(kGroundSet, 1 + std::min(height / 5, 9)));

  // Lake hexes get a water tile, height 0 and the lake flag alone, and skip every other feature.
  if (inLake(p, c, r)) {
    map.SetTile(2, c, r, tile(kWaterSet, static_cast<int>(noise % 4)));
    map.SetHex(c, r, 0, kLake);
    return;
  }
  // The slope flag compares each hex with its right neighbour; a difference of 2 or more sets it.
  if (std::abs(groundHeight(c + 1, r, p.seed) - height) >= 2) flags |= kSlope;
  const bool river = c == riverColumn(p, r);
  const bool dirtRoad = r == p.height / 2 + static_cast<int>(3 * std::sin(c * 0.05));
  const bool pavedRoad = c == p.width / 5;
  const bool railway = r == p.height / 5 && c > 2;
  if (river) {
    flags |= kRiver;
    map.SetTile(4, c, r, tile(kRiverSet, r % 2));
  }
  // Dirt road, paved road and railway share layer 3, so where they cross the later one's tile
  // wins: paved over dirt, and railway over both.
  if (dirtRoad) { flags |= kDirtRoad; map.SetTile(3, c, r, tile(kRoadSet, 0)); }
  if (pavedRoad) { flags |= kPavedRoad; map.SetTile(3, c, r, tile(kRoadSet, 1)); }
  if (railway) { flags |= kRailway; map.SetTile(3, c, r, tile(kRoadSet, 2)); }
  // A bridge on layer 5 marks every hex where the river meets a road or the railway.
  if (river && (dirtRoad || pavedRoad || railway)) {
    flags |= kWoodBridge;
    map.SetTile(5, c, r, tile(kRoadSet, 3));
  }
  if (!river && !dirtRoad && !pavedRoad && !railway) {
    // noise % 100 sorts free hexes into bands: below 28 woods (above height 12), below 40 fields,
    // below 44 rough, below 46 swamp (below height 12). A woods-band hex on low ground becomes a
    // field instead.
    if (noise % 100 < 28 && height > 12) {
      flags |= kTree;
      map.SetTile(6, c, r, tile(kTreeSet, static_cast<int>(noise % 8)));
    } else if (noise % 100 < 40) {
      flags |= kField;
      // Both codes are written, but the count of 1 says only the crop tile is in use.
      const std::int16_t crops[] = {overlayTile(kCropSet, static_cast<int>(noise % 5)), -1};
      map.SetOverlay(c, r, 1, crops);
      // Field codes 230 to 245 appear only in the leftmost sixth of the map.
      if (c < p.width / 6) map.SetFieldCode(c, r, static_cast<std::int16_t>(230 + noise % 16));
    } else if (noise % 100 < 44) {
      flags |= kRough;
    } else if (noise % 100 < 46 && height < 12) {
      flags |= kSwamp;
    }
  }
  // Hexes whose hash leaves 7 modulo 211 get a shell hole, on top of any other feature.
  if (noise % 211 == 7) {
    flags |= kShellHole;
    map.SetTile(7, c, r, tile(kCraterSet, static_cast<int>(noise % 3)));
  }
  // A ford where the river runs shallow.
  const bool ford = river && r % 23 == 11;
  // A ford's height is stored as -1 instead of its ground height.
  map.SetHex(c, r, ford ? std::int16_t{-1} : height, flags);
}

// Towns are placed after every hex, so within their square, clipped to the map, SetHex replaces
// the terrain record and layer 5 replaces any bridge tile. The overlay count of 0 to 2 decides how
// many of the two extras are used.
void placeTown(MapContent& map, const MapPlan& p, const Town& t, std::uint8_t textIndex) {
  map.SetMapText(textIndex, t.name);
  for (int c = t.column - t.radius; c <= t.column + t.radius; ++c) {
    for (int r = t.row - t.radius; r <= t.row + t.radius; ++r) {
      if (c < 0 || r < 0 || c >= p.width || r >= p.height) continue;
      const std::uint32_t noise = scatter(c, r, p.seed + 1);
      // One building in three, by hash, is wood and the rest stone.
      const std::uint32_t building = noise % 3 == 0 ? kWoodBuilding : kStoneBuilding;
      const bool centre = c == t.column && r == t.row;
      const std::int16_t extras[] = {overlayTile(kBuildingSet, static_cast<int>(10 + noise % 4)),
                                     overlayTile(kBuildingSet, static_cast<int>(20 + noise % 4))};
      map.SetTile(5, c, r, tile(kBuildingSet, static_cast<int>(noise % 10)));
      map.SetOverlay(c, r, static_cast<std::uint8_t>(noise % 3), extras);
      map.SetHex(c, r, static_cast<std::int16_t>(groundHeight(c, r, p.seed)),
                 building | (centre ? kPavedRoad : 0u), centre ? textIndex : 0);
      if (noise % 5 == 0)  // ruins and burning houses from the ICON0014 set
        map.AddDamage(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r),
                      static_cast<std::int16_t>(1400 + noise % 12),
                      noise % 2 ? std::int16_t{1415} : std::int16_t{0});
    }
  }
}

std::string mapFileName(int number, const char* extension) {
  char name[32];
  // %2.2d pads to two digits, so map 5 gives Kvmap05.dat.
  std::snprintf(name, sizeof name, "Kvmap%2.2d.%s", number, extension);
  return name;
}

MapContent buildMap(const MapPlan& p) {
  MapContent map(p.width, p.height);
  for (int c = 0; c < p.width; ++c)
    for (int r = 0; r < p.height; ++r) placeHex(map, p, c, r);
  // Index 0 is left for the hexes without a name; towns take 1, 2 and so on in list order.
  std::uint8_t textIndex = 1;
  for (const Town& t : p.towns) placeTown(map, p, t, textIndex++);
  return map;
}

std::vector<MapPlan> plans() {
  std::string longBriefing =
      "Operation Greyheath, day two. The bridgehead over the Vell must be held until the "
      "armoured column arrives from the south; the woods east of Harrowby hide a battalion of "
      "assault guns, and the railway embankment is the only cover on the open fields. This "
      "text runs past two hundred bytes, so the viewer shows only its start.";
  // Each plan lists number, width, height, packed, seed, towns and description. Town names carry
  // single Windows-1252 bytes for the accented letters, and map 12's empty description means it
  // gets no .cmt file.
  return {
      {1, 160, 200, false, 11,
       {{30, 40, 3, "Harrowby"}, {90, 120, 4, "Vellmoor"}, {140, 30, 2, "Ch\xE2teau Orle"},
        {60, 170, 3, "Kessel Junction"}},
       "Greyheath - the full 160 x 200 campaign map"},
      {2, 40, 30, false, 23, {{12, 10, 2, "Dunmere"}}, "Dunmere crossroads (small, plain)"},
      {5, 100, 80, true, 37, {{20, 20, 3, "Ostbruck"}, {70, 50, 3, "Sankt M\xFCller"}},
       longBriefing},
      {12, 64, 48, true, 41, {{30, 24, 2, "Lone Farm"}}, ""},
  };
}

}  // namespace

fs::path writeMapFiles(const fs::path& dataDir) {
  const fs::path scen = files::resolveInDirectory(dataDir, "Scen", files::Kind::Directory);
  fs::create_directories(scen);
  for (const MapPlan& plan : plans()) {
    // Each map file is written as soon as it is built, so a failed write throws and the later maps
    // are not written.
    buildMap(plan).Build(plan.packed).WriteTo(scen / mapFileName(plan.number, "dat"));
    if (plan.description.empty()) continue;
    if (const files::WriteResult r =
            files::writeFileAtomic(scen / mapFileName(plan.number, "cmt"), plan.description);
        !r)
      throw std::runtime_error(r.error);
  }
  return scen;
}

}  // namespace sample
