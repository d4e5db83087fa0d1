/*
 * Draws rectangles, ellipses and digit strings on an IndexCanvas by calling set for each covered
 * pixel, so shapes that run off the canvas are clipped by set rather than here. drawNumber builds
 * each glyph cell out of fillRect.
 */
#include "SampleCanvas.h"

#include <array>

namespace sample {

// A zero or negative w or h draws nothing, and these loops do no clipping of their own.
void IndexCanvas::fillRect(int x, int y, int w, int h, int value) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, value);
}

void IndexCanvas::fillEllipse(int x, int y, int w, int h, int value) {
  // Inside when ((2i + 1 - w) / w)^2 + ((2j + 1 - h) / h)^2 <= 1, in integers.
  const long long ww = static_cast<long long>(w) * w, hh = static_cast<long long>(h) * h;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Doubled offsets from the centre keep the test in integers. With w = 4, i = 0..3 gives dx =
      // -3, -1, 1, 3, so the centre between pixels 1 and 2 is hit exactly.
      const long long dx = 2 * i + 1 - w, dy = 2 * j + 1 - h;
      // The inequality is multiplied through by w^2 h^2, which removes the division.
      if (dx * dx * hh + dy * dy * ww <= ww * hh) set(x + i, y + j, value);
    }
}

void IndexCanvas::drawNumber(int x, int y, std::string_view digits, int scale, int value) {
  // Rows of each digit, three bits each, the left column in the highest bit.
  static constexpr std::array<std::array<std::uint8_t, 5>, 10> kFont = {{
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
  }};
  for (char d : digits) {
    if (d >= '0' && d <= '9') {
      const auto& glyph = kFont[static_cast<std::size_t>(d - '0')];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (glyph[static_cast<std::size_t>(row)] & (4 >> col))
            fillRect(x + col * scale, y + row * scale, scale, scale, value);
    }
    // Every character advances by four cells, three for the glyph and one for the gap, so a
    // non-digit leaves a blank space.
    x += 4 * scale;
  }
}

}  // namespace sample
