// The 256-colour palette that every image of the game's shape files indexes. The editor's
// shape reader uses it as it is; the map viewer derives its own from it.
#pragma once

#include <array>
#include <cstdint>

namespace shp {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 256>;

/// The shape files' palette, index 0..255.
extern const Palette ShpPalette;

}  // namespace shp
