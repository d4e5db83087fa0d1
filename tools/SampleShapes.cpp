// The sample unit icons: one shape file per hundred image numbers in the data directory's
// "shp" folder. Files 10 to 13 hold the crew icons of the four nation icon sets; every other
// file holds the hull, turret and whole-unit images that IconPairTable names.
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "SampleCanvas.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "SampleShpWriter.h"
#include "UnitIcons.h"

namespace sample {
namespace {
namespace fs = std::filesystem;

constexpr int kIconSize = 48;
constexpr int kImagesPerFile = 100;
constexpr int kFirstCrewFile = 10;
constexpr int kLastCrewFile = 13;
constexpr int kLastIconFile = 122;

enum class Role { Unused, Hull, Turret, Whole };

/// Body, shadow and highlight palette indices of one colour scheme.
struct Scheme {
  int body, dark, light;
};
constexpr std::array<Scheme, 5> kSchemes = {{
    {64, 60, 67},    // olive
    {6, 3, 8},       // grey
    {24, 33, 20},    // sand
    {57, 54, 58},    // green
    {104, 108, 101}, // blue-grey
}};
constexpr int kBlack = 0;

/// What each image number of the icon files shows, from the icon pair table.
std::vector<Role> rolesOfImages() {
  std::vector<Role> roles((kLastIconFile + 1) * kImagesPerFile, Role::Unused);
  for (const tavrix::IconPair& pair : tavrix::IconPairTable)
    if (pair.turret >= 0) roles[static_cast<std::size_t>(pair.turret)] = Role::Turret;
  // An image that serves as both (image 0) is drawn as the hull.
  for (const tavrix::IconPair& pair : tavrix::IconPairTable)
    roles[static_cast<std::size_t>(pair.hull)] = pair.turret >= 0 ? Role::Hull : Role::Whole;
  return roles;
}

void drawHull(IndexCanvas& c, const Scheme& s) {
  c.fillRect(12, 6, 24, 36, s.body);
  c.fillRect(12, 6, 5, 36, s.dark);   // tracks
  c.fillRect(31, 6, 5, 36, s.dark);
  c.fillRect(17, 8, 14, 3, s.light);  // glacis
  c.fillRect(17, 38, 14, 2, kBlack);  // engine deck
}

/// Drawn 3 pixels left of and below the hull's middle: the editor shows the turret that much
/// right of and above the hull.
void drawTurret(IndexCanvas& c, const Scheme& s) {
  c.fillRect(20, 5, 3, 16, s.dark);  // gun barrel
  c.fillEllipse(13, 17, 16, 18, s.body);
  c.fillRect(18, 23, 6, 4, s.light);  // hatch
}

void drawTruck(IndexCanvas& c, const Scheme& s) {
  c.fillRect(16, 6, 16, 10, s.light);  // cab
  c.fillRect(15, 17, 18, 25, s.body);  // cargo bed
  for (int y : {9, 22, 35}) {
    c.fillRect(13, y, 2, 6, kBlack);
    c.fillRect(33, y, 2, 6, kBlack);
  }
}

void drawAircraft(IndexCanvas& c, const Scheme& s) {
  c.fillRect(22, 4, 4, 40, s.body);   // fuselage
  c.fillRect(4, 16, 40, 6, s.body);   // wings
  c.fillRect(14, 38, 20, 4, s.body);  // tail plane
  c.fillRect(22, 4, 4, 3, s.light);   // nose
  c.fillRect(4, 16, 3, 6, s.dark);
  c.fillRect(41, 16, 3, 6, s.dark);
}

void drawGun(IndexCanvas& c, const Scheme& s) {
  c.fillRect(23, 4, 2, 26, s.dark);  // barrel
  c.fillRect(16, 26, 16, 6, s.body);  // shield
  c.fillRect(15, 32, 3, 12, s.dark);  // trails
  c.fillRect(30, 32, 3, 12, s.dark);
}

bool isAircraftImage(int imageNumber) { return imageNumber % 3 == 0; }

IndexCanvas unitImage(int imageNumber, Role role) {
  IndexCanvas c(kIconSize, kIconSize);
  const Scheme& s = kSchemes[static_cast<std::size_t>(imageNumber / kImagesPerFile) % kSchemes.size()];
  switch (role) {
    case Role::Unused: break;
    case Role::Hull: drawHull(c, s); break;
    case Role::Turret: drawTurret(c, s); break;
    case Role::Whole:
      if (isAircraftImage(imageNumber)) drawAircraft(c, s);
      else if (imageNumber % 3 == 1) drawTruck(c, s);
      else drawGun(c, s);
      break;
  }
  return c;
}

/// `men` small soldiers in rows of five, with an optional support weapon below them.
IndexCanvas crewImage(int men, int uniform, bool withWeapon) {
  IndexCanvas c(kIconSize, kIconSize);
  for (int i = 0; i < men; ++i) {
    const int x = 4 + (i % 5) * 8, y = 4 + (i / 5) * 11;
    c.fillRect(x + 1, y, 3, 3, 19);        // face
    c.fillRect(x, y + 3, 5, 5, uniform);   // body
    c.fillRect(x, y + 8, 2, 2, kBlack);    // boots
    c.fillRect(x + 3, y + 8, 2, 2, kBlack);
  }
  if (withWeapon) c.fillRect(8, 38, 30, 3, 3);
  return c;
}

/// The image of the crew file of icon set `set` at image offset `offset` (0..99).
IndexCanvas crewFileImage(int set, int offset) {
  static constexpr std::array<int, 4> kUniforms = {26, 63, 81, 121};
  const int uniform = kUniforms[static_cast<std::size_t>(set)];
  if (offset == 42) return crewImage(2, uniform, true);  // weapon teams
  if (offset == 60) return crewImage(3, uniform, true);  // heavy weapon crews
  if (offset == 57) return crewImage(3, uniform, false);    // the three sizes of squad
  if (offset == 54) return crewImage(6, uniform, false);
  if (offset == 51) return crewImage(10, uniform, false);
  if (offset <= 36 && offset % 3 == 0) return crewImage((39 - offset) / 3, uniform, false);
  return IndexCanvas(kIconSize, kIconSize);
}

/// Image 0 of each file is reached by no image number (but -1's): it stays empty.
std::vector<IndexCanvas> iconFile(int file, const std::vector<Role>& roles) {
  std::vector<IndexCanvas> images{IndexCanvas(kIconSize, kIconSize)};
  for (int offset = 0; offset < kImagesPerFile; ++offset) {
    const int m = file * kImagesPerFile + offset;
    if (file >= kFirstCrewFile && file <= kLastCrewFile)
      images.push_back(crewFileImage(file - kFirstCrewFile, offset));
    else
      images.push_back(unitImage(m, roles[static_cast<std::size_t>(m)]));
  }
  return images;
}

}  // namespace

std::uint16_t aircraftIcon(int n) {
  static const std::vector<std::uint16_t> icons = [] {
    std::vector<std::uint16_t> found;
    for (std::uint16_t id = 0; id <= tavrix::kMaxIconId; ++id) {
      const tavrix::IconPair& pair = tavrix::IconPairTable[id];
      if (pair.turret < 0 && isAircraftImage(pair.hull) && pair.hull / kImagesPerFile != kMissingIconFile)
        found.push_back(id);
    }
    return found;
  }();
  return icons[static_cast<std::size_t>(n) % icons.size()];
}

void writeUnitIcons(const std::filesystem::path& dataDir) {
  const fs::path dir = dataDir / "shp";
  fs::create_directories(dir);
  const std::vector<Role> roles = rolesOfImages();
  for (int file = 0; file <= kLastIconFile; ++file) {
    if (file == kMissingIconFile) continue;
    const fs::path path = dir / tavrix::IconFileName(file * kImagesPerFile);
    writeOrThrow(path, encodeShpFile(iconFile(file, roles)));
  }
}

}  // namespace sample
