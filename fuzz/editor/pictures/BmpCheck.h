// What every bitmap a picture reader returns must satisfy, whatever its input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

inline void checkBmp(const std::vector<std::uint8_t>& bmp) {
  auto u32 = [&](std::size_t at) {
    return std::uint32_t{bmp[at]} | (std::uint32_t{bmp[at + 1]} << 8) | (std::uint32_t{bmp[at + 2]} << 16) |
           (std::uint32_t{bmp[at + 3]} << 24);
  };
  if (bmp.size() < 1078 || bmp[0] != 'B' || bmp[1] != 'M') std::abort();
  const std::size_t stride = (u32(18) + 3) & ~std::size_t{3};
  if (u32(2) != bmp.size() || bmp.size() != 1078 + stride * u32(22)) std::abort();
}
