/*
 * Works out which shape-file image shows a unit and loads it. A class table built at compile time
 * sorts each class into a kind, and only kinds 4 and 5 get crew icons. CrewIconImage combines the
 * kind, the crew count and the nation's icon set into one image number. LoadUnitIcon and
 * LoadCrewIcon split that number into a file name and an index inside the file, then decode it
 * through the shape reader. Each load sets the shared ShpPath and ShpImageIndex globals just
 * before the decode.
 */
#include "UnitIcons.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "ByteStream.h"
#include "FileLookup.h"
#include "Globals.h"
#include "Shp.h"
#include "TibIO.h"

namespace tavrix {
namespace {

// An inclusive range of class numbers: both first and last belong to it.
struct ClassRange {
  std::uint8_t first;
  std::uint8_t last;
};

/// The infantry-type classes: kind 4 (crew icons by the number of men) and kind 5 (teams).
constexpr ClassRange kKind4[] = {
    {1, 1},     {3, 3},     {20, 20},   {40, 40},   {45, 45},   {49, 49},   {51, 51},
    {54, 55},   {58, 58},   {63, 101},  {110, 119}, {140, 150}, {160, 164}, {166, 166},
    {168, 174}, {176, 179}, {185, 192}, {195, 195}, {203, 216}, {218, 223}, {225, 229},
    {234, 236}, {239, 239}, {245, 251}};
constexpr ClassRange kKind5[] = {{2, 2}, {4, 4}, {165, 165}, {193, 194}, {217, 217}, {241, 241}};
/// Aircraft (kind 6) and off-map classes (kind 7); guns and teams (kind 3), soft vehicles
/// (kind 2); every other class is an armoured vehicle (kind 1).
constexpr ClassRange kKind6[] = {{44, 44}, {47, 47}, {50, 50}, {53, 53}, {60, 62}, {243, 244}, {255, 255}};
constexpr ClassRange kKind7[] = {{10, 10}, {31, 31}, {155, 156}};
constexpr ClassRange kKind3[] = {{5, 9}, {21, 30}, {102, 109}, {151, 154}, {157, 159}};
constexpr ClassRange kKind2[] = {{11, 19}, {32, 39}, {41, 43}, {120, 139}};

// Every class starts as kind 1, and the lists are then marked in order, so a class listed twice
// keeps the last mark; the kind 4 and 5 lists are marked last and win. For example, class 150
// falls in {140, 150} of kKind4 and gets 4.
constexpr std::array<std::uint8_t, 256> makeClassKindTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(1);
  auto mark = [&table](const auto& ranges, std::uint8_t kind) {
    for (const ClassRange& r : ranges)
      for (int c = r.first; c <= r.last; ++c) table[static_cast<std::size_t>(c)] = kind;
  };
  mark(kKind2, 2);
  mark(kKind3, 3);
  mark(kKind6, 6);
  mark(kKind7, 7);
  mark(kKind4, 4);
  mark(kKind5, 5);
  return table;
}

bool isOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// Equals CrewIconOffset's size, so every crew count clamped to it has an offset.
constexpr int kMaxCrew = 13;
// A kind 4 class that CrewIconImage still refuses a crew icon.
constexpr int kClassWithoutCrewIcon = 49;

/// The image of image number m when its shape file exists in the shape folder.
bool loadIconImage(IconPicture& picture, int imageNumber) {
  // ShpPath is set before the lookup, so it changes even when the file turns out to be missing.
  ShpPath = JoinDir(DefaultDir, "shp");
  const auto shpDir = files::resolveInDirectory(DefaultDir, "shp", files::Kind::Directory);
  const auto file = files::findInDirectory(shpDir, IconFileName(imageNumber));
  // A missing file returns before the picture is touched, so the caller's bytes stay as they were.
  if (!file) return false;
  // The shape reader decodes the image named by this global, so it must be set right before
  // LoadFromStream and not earlier.
  ShpImageIndex = IconImageIndex(imageNumber);
  picture = TShpBitMap::LoadFromStream(ReadPictureFile(*file));
  return true;
}

}  // namespace

const std::array<std::uint8_t, 256> ClassKindTable = makeClassKindTable();

// Indexed by nation; the set (0..3) picks a block of 100 image numbers in CrewIconImage.
const std::array<std::uint8_t, 44> NationIconSet = {
    0, 2, 1, 2, 1, 3, 1, 1, 2, 2, 2, 2, 1, 1, 2, 1, 0, 2, 1, 2, 1, 1,
    2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 2, 1, 1, 2, 2, 0, 2};

// The offset falls by 3 for each extra man: one man gives 36 and 13 men give 0.
const std::array<std::int8_t, 13> CrewIconOffset = {36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 0};

std::uint8_t ClassKind(int unitClass) {
  // A class outside 0..255 reads as kind 1, so it never gets a crew icon.
  if (unitClass < 0 || unitClass > 255) return 1;
  return ClassKindTable[static_cast<std::size_t>(unitClass)];
}

std::uint8_t IconSetOfNation(int nation) {
  const int last = static_cast<int>(NationIconSet.size()) - 1;
  // Clamped to the table, so nation -5 reads as 0 and nation 60 as 43.
  return NationIconSet[static_cast<std::size_t>(std::clamp(nation, 0, last))];
}

std::optional<int> CrewIconImage(int unitClass, int crew, int nation) {
  const std::uint8_t kind = ClassKind(unitClass);
  if (unitClass == kClassWithoutCrewIcon || (kind != 4 && kind != 5)) return std::nullopt;
  // Crews above 13 share the 13-man icon, for example 20 becomes 13; zero or a negative crew gives
  // no icon.
  const int c = std::min(crew, kMaxCrew);
  if (c <= 0) return std::nullopt;
  // Each icon set owns 100 image numbers from 1000 up; set 2 gives base 1200.
  const int base = 1000 + 100 * IconSetOfNation(nation);
  if (isOneOf(unitClass, {2, 142, 146, 165, 217})) return base + 42;
  if (isOneOf(unitClass, {4, 144, 193, 194, 241})) return base + 60;
  // Each full group of four men lowers the image by 3, at most twice: 3 men give 57, 5 men give
  // 54, and 8 or 13 men give 51.
  if (isOneOf(unitClass, {3, 148, 149, 150, 211, 227, 228, 229})) return base + 57 - 3 * std::min(c / 4, 2);
  // For example, 4 men read index 3, offset 27, so base + 27.
  return base + CrewIconOffset[static_cast<std::size_t>(c - 1)];
}

std::string IconFileName(int imageNumber) {
  char name[32];
  // The hundreds of the image number, padded to at least four digits: image 1242 is in
  // "Icon0012.shp".
  std::snprintf(name, sizeof name, "Icon%.4d.shp", imageNumber / 100);
  return name;
}

// For example, 1242 gives index 43.
std::uint8_t IconImageIndex(int imageNumber) { return static_cast<std::uint8_t>(imageNumber % 100 + 1); }

bool LoadUnitIcon(IconPicture& picture, std::uint16_t iconId, std::uint8_t part) {
  // Icon numbers above the table's last entry use that entry. Part 0 picks the hull and any other
  // part the turret.
  const IconPair& pair = IconPairTable[std::min(iconId, kMaxIconId)];
  return loadIconImage(picture, part == 0 ? pair.hull : pair.turret);
}

bool LoadCrewIcon(IconPicture& picture, int unitClass, int crew, int nation) {
  const std::optional<int> image = CrewIconImage(unitClass, crew, nation);
  // When there is no crew icon, this returns false before the file system is looked at.
  return image && loadIconImage(picture, *image);
}

}  // namespace tavrix
