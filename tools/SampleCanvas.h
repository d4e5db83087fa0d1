// A small palette-index canvas with the few drawing operations the sample icons and pictures
// need. Pixels are palette indices 0..255, or kTransparentPixel where nothing is drawn.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sample {

inline constexpr int kTransparentPixel = -1;

struct IndexCanvas {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<int> pixels;  // row by row from the top

  IndexCanvas() = default;
  IndexCanvas(std::uint16_t w, std::uint16_t h, int fill = kTransparentPixel)
      : width(w), height(h), pixels(std::size_t{w} * h, fill) {}

  int at(int x, int y) const { return pixels[index(x, y)]; }
  /// Sets one pixel; points outside the canvas are ignored.
  void set(int x, int y, int value) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[index(x, y)] = value;
  }

  void fillRect(int x, int y, int w, int h, int value);
  /// The ellipse inside the rectangle x, y, w, h.
  void fillEllipse(int x, int y, int w, int h, int value);
  /// Decimal digits in a 3 x 5 block font, each cell `scale` pixels square.
  void drawNumber(int x, int y, std::string_view digits, int scale, int value);

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
  }
};

}  // namespace sample
