/*
 * Assembles an 8-bit BMP in one byte vector. The constructor writes both headers and the pixel
 * fill, setColour and setPalette fill the colour table, and row maps top-down row numbers onto the
 * bottom-up stored rows.
 */
#include "Bmp8.h"

#include <algorithm>
#include <cassert>

namespace tavrix {
namespace {

void putLe16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void putLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  putLe16(b, at, v & 0xFFFF);
  putLe16(b, at + 2, v >> 16);
}

}  // namespace

Bmp8::Bmp8(std::uint16_t width, std::uint16_t height, std::uint8_t fill)
    : width_(width), height_(height) {
  assert(Fits(width, height));
  // For example, width 10 gives stride 12, so a 10 x 5 picture has 60 pixel bytes in a 1138-byte
  // file.
  const std::size_t imageSize = stride() * height;
  bytes_.assign(kPixelOffset + imageSize, fill);
  // Zeroing after the fill leaves the colour table black and every unset header field zero.
  std::fill_n(bytes_.begin(), kPixelOffset, std::uint8_t{0});
  // File header.
  bytes_[0] = 'B';
  bytes_[1] = 'M';
  putLe32(bytes_, 2, static_cast<std::uint32_t>(bytes_.size()));
  putLe32(bytes_, 10, kPixelOffset);
  // Info header: rows stored bottom-up (positive height), one plane, 8 bits, no compression,
  // no resolution, colours used and important left 0 (all 256).
  putLe32(bytes_, 14, kInfoHeaderSize);
  putLe32(bytes_, 18, width);
  putLe32(bytes_, 22, height);
  putLe16(bytes_, 26, 1);
  putLe16(bytes_, 28, 8);
  putLe32(bytes_, 34, static_cast<std::uint32_t>(imageSize));
}

void Bmp8::setColour(std::size_t index, shp::Rgb colour) {
  // Entries follow both headers at 4 bytes each, stored blue, green, red, zero; entry 255 ends at
  // offset 1078.
  const std::size_t at = kFileHeaderSize + kInfoHeaderSize + 4 * index;
  bytes_[at] = colour.blue;
  bytes_[at + 1] = colour.green;
  bytes_[at + 2] = colour.red;
  bytes_[at + 3] = 0;
}

void Bmp8::setPalette(const shp::Palette& palette) {
  for (std::size_t i = 0; i < palette.size(); ++i) setColour(i, palette[i]);
}

std::span<std::uint8_t> Bmp8::row(std::size_t row) {
  // Row 0 is the last stored row: with height 5 and stride 12 it starts 48 bytes into the pixels.
  return pixels().subspan((height_ - 1 - row) * stride(), stride());
}

std::span<std::uint8_t> Bmp8::pixels() {
  return std::span<std::uint8_t>(bytes_).subspan(kPixelOffset);
}

}  // namespace tavrix
