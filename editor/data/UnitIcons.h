// Which shape-file image shows a unit on the map.
//
// A unit holds an icon number; IconPairTable turns it into image numbers for the hull (or
// the whole unit) and the turret. Infantry-type units show a crew icon instead, chosen from
// the unit class, the number of men and the nation. Image number m is image (m mod 100) + 1
// of the file "Icon" + (m div 100, four digits) + ".shp" in the data directory's "shp".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrix {

/// The two image numbers of an icon: hull (or whole unit) and turret, -1 for no turret.
struct IconPair {
  std::int16_t hull;
  std::int16_t turret;
};

inline constexpr std::uint16_t kMaxIconId = 4697;

/// Indexed by icon number 0..4697.
extern const std::array<IconPair, kMaxIconId + 1> IconPairTable;
/// Unit class -> kind 1..7; kinds 4 and 5 are the infantry-type classes that get crew icons.
extern const std::array<std::uint8_t, 256> ClassKindTable;
/// Nation 0..43 -> crew icon set 0..3.
extern const std::array<std::uint8_t, 44> NationIconSet;
/// Crew 1..13 (at index crew - 1) -> image offset of the crew icon within its set.
extern const std::array<std::int8_t, 13> CrewIconOffset;

/// ClassKindTable's kind of a class; 1 for a number outside 0..255.
std::uint8_t ClassKind(int unitClass);

/// The crew icon set of a nation. Nations beyond the table take the set of the nearest
/// nation in it (above 43: nation 43's), as the Units page clamps the nation it shows.
std::uint8_t IconSetOfNation(int nation);

/// The image number of a unit's crew icon, or nothing when the unit gets none (a class that
/// is not infantry-type, class 49, or no crew). Crews above 13 count as 13.
std::optional<int> CrewIconImage(int unitClass, int crew, int nation);

/// The shape file that holds image number m: "Icon" + m div 100 (at least four digits) + ".shp".
std::string IconFileName(int imageNumber);
/// The index of image number m inside its file: (m mod 100) + 1, truncating toward zero, so
/// -1 gives 0.
std::uint8_t IconImageIndex(int imageNumber);

/// The BMP bytes of an icon; a load that answers false leaves them as they were.
using IconPicture = std::vector<std::uint8_t>;

/// Loads the hull (part 0) or turret (any other part) image of icon `iconId` (above 4697:
/// 4697). False when its shape file does not exist. Errors of the shape reader pass through.
bool LoadUnitIcon(IconPicture& picture, std::uint16_t iconId, std::uint8_t part);

/// Loads the crew icon of a unit. False when the unit gets none or its shape file does not
/// exist. Errors of the shape reader pass through.
bool LoadCrewIcon(IconPicture& picture, int unitClass, int crew, int nation);

}  // namespace tavrix
