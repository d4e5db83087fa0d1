// JPEG images of the view, the minimap and the map's tiles, compressed with libjpeg: a
// baseline colour JPEG with the library's defaults and the given quality.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtomicFile.h"

namespace vrkmap {

/// How the pixels handed to the encoder are laid out.
enum class PixelLayout {
  Rgb,   // three bytes a pixel: red, green, blue
  Bgrx,  // four bytes a pixel: blue, green, red, unused (a 32-bit 0xffRRGGBB in memory)
};

constexpr std::size_t BytesPerPixel(PixelLayout layout) { return layout == PixelLayout::Rgb ? 3 : 4; }

/// Rows of pixels the encoder reads; `stride` bytes from one row to the next.
struct PixelRows {
  const std::uint8_t* Data = nullptr;
  int Width = 0;
  int Height = 0;
  std::size_t Stride = 0;
  PixelLayout Layout = PixelLayout::Rgb;
};

/// libjpeg refused the picture (an empty picture, say); the message is libjpeg's.
class JpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The JPEG file's bytes. Throws JpegError.
std::vector<std::uint8_t> EncodeJpeg(const PixelRows& pixels, int quality);

/// A picture compressed for a file: its bytes, or why libjpeg refused it (naming the file).
struct EncodedJpeg {
  std::vector<std::uint8_t> Bytes;
  std::string Error;
};
EncodedJpeg EncodeForFile(const std::filesystem::path& path, const PixelRows& pixels, int quality);
/// Writes the compressed picture under `path` through a temporary file; a refused picture
/// fails with its message and writes nothing.
files::WriteResult WriteEncoded(const std::filesystem::path& path, const EncodedJpeg& encoded,
                                files::Flush flush);

/// Compresses the picture and writes it under `path` through a temporary file, so no
/// half-written JPEG stays under that name; the result says why a write failed.
files::WriteResult WriteJpeg(const std::filesystem::path& path, const PixelRows& pixels, int quality,
                             files::Flush flush = files::Flush::Now);

}  // namespace vrkmap
