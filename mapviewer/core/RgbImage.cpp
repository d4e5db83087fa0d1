/*
 * Builds a picture of the given size with every pixel set to one colour; a negative width or
 * height counts as zero.
 */
#include "RgbImage.h"

namespace vrkmap {

RgbImage::RgbImage(int width, int height, shp::Rgb fill)
    : Width(width < 0 ? 0 : width), Height(height < 0 ? 0 : height) {
  // A zero width or height leaves Pixels empty, so the loop below writes nothing.
  Pixels.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 3);
  for (std::size_t i = 0; i < Pixels.size(); i += 3) {
    Pixels[i] = fill.red;
    Pixels[i + 1] = fill.green;
    Pixels[i + 2] = fill.blue;
  }
}

}  // namespace vrkmap
