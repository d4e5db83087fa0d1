// Everything the calculator knows per unit class, per edition: the class names, the category
// (movement and body), the cost routine, the class extras and the class rules, the infantry
// classes, and the file numbers of the World War 2 set. Each table covers all 256 classes.
#pragma once

#include <array>
#include <bitset>
#include <string_view>

namespace vrk {

enum class Edition { Modern, WW2 };

/// A set of unit classes 0..255.
using ClassSet = std::bitset<256>;

/// Parses "0-10, 16, 20" into a set; malformed text throws std::invalid_argument.
ClassSet ParseClassSet(std::string_view list);

/// The 256 class names of each edition.
extern const std::array<std::string_view, 256> ModernClassNames;
extern const std::array<std::string_view, 256> WW2ClassNames;
std::string_view ClassName(Edition edition, int cls);

/// Categories: 0 foot, towed and static; 1 soft vehicles; 2 wheeled armour; 3 tracked armour;
/// 4 boats; 5 assault boat; 6 amphibians; 7 aircraft and helicopters; 8 the error class.
inline constexpr int kAircraftCategory = 7;
int ClassCategoryOf(Edition edition, int cls);

/// The routine that prices a class.
enum class Routine {
  Mortar, AAA, OnMapArty, StrikePlane, TransportPlane, OFFMapArty, Spotter, Helicopter, Others
};
Routine RoutineOf(Edition edition, int cls);

/// A class extra: N times the scale, with its trace text.
struct ClassExtra {
  int units = 0;
  std::string_view text;
};
/// The class's extra, or nullptr when it has none.
const ClassExtra* ClassExtraOf(Edition edition, int cls);

bool IsEliteClass(Edition edition, int cls);
bool IsFortClass(Edition edition, int cls);
/// Scouts that earn one scale more when their size is 0 (both editions).
bool IsSizeZeroScoutClass(int cls);
/// Crews and assault boats: always zero cost.
bool IsZeroCostClass(int cls);
inline constexpr int kHeadquartersClass = 55;
/// On-map and off-map artillery classes whose sum is multiplied by 1.1.
bool IsOnMapArtyBoostClass(int cls);
bool IsOffMapArtyBoostClass(int cls);
/// Classes whose weapon slots earn infantry extras (both editions).
bool IsInfantryClass(int cls);
/// Classes whose lift capacity counts as aircraft lift (no edition test).
bool IsAirLiftClass(int cls);

/// The World War 2 set's file numbers in batch order, ended by 999.
inline constexpr std::array<int, 31> WW2BatchNumbers = {
    2,  5,  6,  7,  11, 12, 13, 14, 15, 16, 18, 19, 20, 27, 28, 29,
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 999};

}  // namespace vrk
