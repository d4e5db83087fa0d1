// Reads back the fields and pixels of an in-memory 8-bit BMP in tests (holding its own copy).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ShpPalette.h"

namespace picturetest {

class BmpView {
 public:
  explicit BmpView(std::vector<std::uint8_t> bytes) : b_(std::move(bytes)) {}

  std::uint32_t u32(std::size_t at) const {
    return b_[at] | (b_[at + 1] << 8) | (b_[at + 2] << 16) | (std::uint32_t{b_[at + 3]} << 24);
  }
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(b_[at] | (b_[at + 1] << 8)); }

  int width() const { return static_cast<int>(u32(18)); }
  int height() const { return static_cast<int>(u32(22)); }
  std::size_t stride() const { return (static_cast<std::size_t>(width()) + 3) & ~std::size_t{3}; }

  /// Palette index of the pixel in column x of picture row y (0 = top).
  std::uint8_t pixel(int x, int y) const {
    return b_[1078 + static_cast<std::size_t>(height() - 1 - y) * stride() + static_cast<std::size_t>(x)];
  }
  /// The picture's rows, top first, without the stored padding.
  std::vector<std::vector<std::uint8_t>> rows() const {
    std::vector<std::vector<std::uint8_t>> out;
    for (int y = 0; y < height(); ++y) {
      std::vector<std::uint8_t> row;
      for (int x = 0; x < width(); ++x) row.push_back(pixel(x, y));
      out.push_back(row);
    }
    return out;
  }
  shp::Rgb colour(std::size_t index) const {
    const std::size_t at = 54 + 4 * index;
    return {b_[at + 2], b_[at + 1], b_[at]};
  }

 private:
  std::vector<std::uint8_t> b_;
};

}  // namespace picturetest
