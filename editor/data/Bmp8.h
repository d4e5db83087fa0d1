// The 8-bit Windows BMP that both picture readers build in memory and hand to the picture
// framework: a 14-byte file header, a 40-byte info header, a 256-entry colour table and the
// pixel rows, bottom row first, each padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "ShpPalette.h"

namespace tavrix {

class Bmp8 {
 public:
  static constexpr std::size_t kFileHeaderSize = 14;
  static constexpr std::size_t kInfoHeaderSize = 40;
  static constexpr std::size_t kColourTableSize = 256 * 4;
  /// Where the pixels start: 1078.
  static constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kColourTableSize;
  /// The largest pixel area the readers build (16 MiB, a 4096 x 4096 picture); a header
  /// asking for more is refused rather than trusted with the memory.
  static constexpr std::size_t kMaxPixelBytes = std::size_t{16} << 20;

  /// Bytes per stored row: `width` rounded up to a multiple of 4.
  static constexpr std::size_t StrideOf(std::size_t width) { return (width + 3) & ~std::size_t{3}; }
  /// Whether a picture of this size stays within kMaxPixelBytes.
  static constexpr bool Fits(std::size_t width, std::size_t height) {
    return StrideOf(width) * height <= kMaxPixelBytes;
  }

  /// A width x height picture with every pixel (padding included) set to `fill` and an
  /// all-black colour table. The size must Fit.
  Bmp8(std::uint16_t width, std::uint16_t height, std::uint8_t fill);

  std::uint16_t width() const { return width_; }
  std::uint16_t height() const { return height_; }
  std::size_t stride() const { return StrideOf(width_); }

  void setColour(std::size_t index, shp::Rgb colour);
  void setPalette(const shp::Palette& palette);

  /// The stored pixels of picture row `row` (0 = top): stride() bytes.
  std::span<std::uint8_t> row(std::size_t row);
  /// The whole pixel area as stored (bottom row first).
  std::span<std::uint8_t> pixels();

  /// The finished file; the object is left empty.
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::uint16_t width_;
  std::uint16_t height_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tavrix
