/*
 * Works out, directly on the bytes of an order-of-battle file image, what the editor's whole-file
 * tools should leave behind, so a test can compare the editor's result with it. Every byte is
 * found through `ob::address` in the big layout. `setYears` prepares the input years, and
 * `afterTools` then applies the renumbering, the year fix and the icon initialisation in a single
 * pass over unit and formation slots 1..999.
 */
#include "ToolBytes.h"

#include "ObLayout.h"

namespace frametest {
namespace {

// `at` throws `std::out_of_range` when the computed address lies past the end of the image, so a
// short image fails loudly instead of writing out of bounds.
std::uint8_t& byteOf(std::vector<std::uint8_t>& image, const ob::Field& field, int slot, int byte = 0) {
  return image.at(
      ob::address(ob::kBigLayout, field, static_cast<std::size_t>(slot), static_cast<std::size_t>(byte)));
}

// Years of 50 or more are brought down by 50 (73 becomes 23); years below 50 are left as they are.
void fixYear(std::uint8_t& year) {
  if (year >= 50) year = static_cast<std::uint8_t>(year - 50);
}

}  // namespace

void setYears(std::vector<std::uint8_t>& image, int unit, std::uint8_t first, std::uint8_t last,
              int formation, std::uint8_t formationLast) {
  byteOf(image, ob::unit::FirstYearAvail, unit) = first;
  byteOf(image, ob::unit::LastYearAvail, unit) = last;
  byteOf(image, ob::formation::AvailToYear, formation) = formationLast;
}

std::vector<std::uint8_t> afterTools(std::vector<std::uint8_t> image, std::uint8_t from, std::uint8_t to,
                                     int& renumberedUnits) {
  // Reset first, because only unit nations are counted here: formations are renumbered too, but
  // they are not counted.
  renumberedUnits = 0;
  for (int u = 1; u <= 999; ++u) {
    if (byteOf(image, ob::unit::Nation, u) == from) {
      byteOf(image, ob::unit::Nation, u) = to;
      ++renumberedUnits;
    }
    fixYear(byteOf(image, ob::unit::FirstYearAvail, u));
    fixYear(byteOf(image, ob::unit::LastYearAvail, u));
    // Each icon id takes two bytes, and both summer bytes are copied to the winter and the desert
    // icon.
    for (int b = 0; b < 2; ++b) {
      const std::uint8_t summer = byteOf(image, ob::unit::IconId, u, b);
      byteOf(image, ob::unit::WinterIconId, u, b) = summer;
      byteOf(image, ob::unit::DesertIconId, u, b) = summer;
    }
  }
  for (int f = 1; f <= 999; ++f) {
    if (byteOf(image, ob::formation::Nation, f) == from) byteOf(image, ob::formation::Nation, f) = to;
    fixYear(byteOf(image, ob::formation::AvailFromYear, f));
    fixYear(byteOf(image, ob::formation::AvailToYear, f));
  }
  return image;
}

}  // namespace frametest
