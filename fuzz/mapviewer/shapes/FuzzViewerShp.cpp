// The viewer's shape reading over any bytes: the first input byte picks the image and whether
// it is read as a tile or an icon; the rest is the file. Decoding must stay inside its buffer
// and the bitmap must have the size the rules give it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ViewerShp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int image = data[0] & 0x7F;
  const bool icon = (data[0] & 0x80) != 0;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
  if (!file) return 0;
  vrkmap::ShpImage out;
  if (vrkmap::LoadShpImage(file, image, icon, out) == vrkmap::ShpResult::Loaded) {
    const vrkmap::RgbImage& b = out.Bitmap;
    if (b.Width < 0 || b.Width > vrkmap::kShpBufferColumns || b.Height < 0 ||
        b.Height > vrkmap::kShpBufferRows ||
        b.Pixels.size() != static_cast<std::size_t>(b.Width) * static_cast<std::size_t>(b.Height) * 3)
      std::abort();
    // A tile no larger than 60 x 60 is always made exactly 60 x 60.
    const bool small = b.Width <= vrkmap::kTileSize && b.Height <= vrkmap::kTileSize;
    if (!icon && small && (b.Width != vrkmap::kTileSize || b.Height != vrkmap::kTileSize)) std::abort();
  }
  std::fclose(file);
  return 0;
}
