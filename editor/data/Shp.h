// The game's shape files: a table of run-length coded 8-bit images that share ShpPalette.
// The reader turns one image into the complete in-memory 8-bit BMP that the picture
// framework loads.
//
// File layout (little-endian): the tag "1.10", a signed 32-bit image count, then 8 bytes per
// image (a signed 32-bit offset from the file's start and 4 unread bytes). Each image starts
// with a 24-byte header: canvas height and width (16-bit), two unread 16-bit words, then the
// signed 32-bit x0, y0, x1, y1 of the coded area; the coded rows y0..y1 follow.
//
// Row codes (c = control byte): 0 ends the row; 1 n = n transparent pixels; even c v = c/2
// pixels of index v; odd c = the c/2 bytes that follow, copied as they are.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace tavrix {

/// A shape file the reader refuses ("Invalid file", "required icon not available").
class EShpexception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The header in front of each image's coded rows.
struct ShpImageHeader {
  std::uint16_t height = 0;  // canvas rows
  std::uint16_t width = 0;   // canvas columns
  std::int32_t x0 = 0;       // column where every coded row starts
  std::int32_t y0 = 0;       // first coded canvas row
  std::int32_t x1 = 0;       // last column of the coded area
  std::int32_t y1 = 0;       // last coded canvas row
};

/// Image `imageIndex` of the shape file `file` as an 8-bit BMP with ShpPalette as its colour
/// table. Pixels that no code reaches, and transparent runs, take `transparentIndex`.
/// Throws EShpexception for a wrong tag, an image not in the table (which holds at most
/// 255 images) or a canvas beyond the reader's limit, and EReadError for a file shorter than
/// its header, table or image header claims.
std::vector<std::uint8_t> DecodeShpImage(std::span<const std::uint8_t> file,
                                         std::uint8_t imageIndex, std::uint8_t transparentIndex);

/// The shape-file picture format: decodes image ShpImageIndex, transparent pixels in the low
/// byte of TransparentColour.
class TShpBitMap {
 public:
  static std::vector<std::uint8_t> LoadFromStream(std::span<const std::uint8_t> stream);
};

}  // namespace tavrix
