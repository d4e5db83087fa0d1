// A plain 24-bit picture: rows of red, green and blue bytes from the top. The shape-file
// decoder, the minimap and the JPEG writer exchange pictures in this form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ShpPalette.h"

namespace vrkmap {

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 3 bytes

  RgbImage() = default;
  RgbImage(int width, int height, shp::Rgb fill);

  shp::Rgb Pixel(int x, int y) const {
    const std::uint8_t* p = &Pixels[offset(x, y)];
    return {p[0], p[1], p[2]};
  }
  void SetPixel(int x, int y, shp::Rgb colour) {
    std::uint8_t* p = &Pixels[offset(x, y)];
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
  }
  std::size_t Stride() const { return static_cast<std::size_t>(Width) * 3; }

 private:
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 3;
  }
};

}  // namespace vrkmap
