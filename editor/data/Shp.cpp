#include "Shp.h"

#include <algorithm>
#include <cstring>

#include "Bmp8.h"
#include "ByteStream.h"
#include "Globals.h"
#include "ShpPalette.h"

namespace tavrix {
namespace {

constexpr std::int32_t kMaxImages = 255;
constexpr std::size_t kFileHeaderSize = 8;
constexpr std::size_t kTableEntrySize = 8;
constexpr std::size_t kImageHeaderSize = 24;

ShpImageHeader parseImageHeader(std::span<const std::uint8_t> b) {
  ShpImageHeader h;
  h.height = Le16(b, 0);
  h.width = Le16(b, 2);
  h.x0 = Le32(b, 8);
  h.y0 = Le32(b, 12);
  h.x1 = Le32(b, 16);
  h.y1 = Le32(b, 20);
  return h;
}

/// Draws coded rows into the canvas, clipping every run at the canvas' edges.
///
/// Rows y0..y1 are drawn, or, when y0 lies outside the canvas, rows 0..(y1 - y0); the last
/// row is cut to the canvas. Every row starts at x0, or at 0 when x0 lies left of the canvas
/// or beyond its width. A literal run cut at the row's end is skipped whole, so the codes
/// after it are read where its writer put them.
class RowPainter {
 public:
  RowPainter(Bmp8& canvas, const ShpImageHeader& h, std::uint8_t transparent)
      : canvas_(canvas), transparent_(transparent) {
    const std::int64_t height = h.height;
    row_ = h.y0;
    lastRow_ = h.y1;
    if (h.y0 < 0 || h.y0 >= height) {
      row_ = 0;
      lastRow_ = std::int64_t{h.y1} - h.y0;
    }
    if (lastRow_ < 0 || lastRow_ >= height) lastRow_ = height - 1;
    rowStart_ = (h.x0 < 0 || h.x0 > h.width) ? 0 : h.x0;
    column_ = rowStart_;
  }

  void paint(std::span<const std::uint8_t> codes) {
    std::size_t p = 0;
    // A control byte that is the data's last byte starts nothing.
    while (p + 1 < codes.size()) {
      const std::uint8_t c = codes[p++];
      if (c == 0) {
        ++row_;
        column_ = rowStart_;
      } else if (c == 1) {
        fill(transparent_, codes[p++]);
      } else if (c % 2 == 0) {
        fill(codes[p++], c / 2);
      } else {
        const std::size_t n = std::min<std::size_t>(c / 2, codes.size() - p);
        copy(codes.subspan(p, n));
        p += n;
      }
      if (row_ > lastRow_) return;
    }
  }

 private:
  /// The part of the current row that `count` pixels from the current column may cover;
  /// the column moves on by `count` either way.
  std::span<std::uint8_t> claim(std::size_t count) {
    const std::int64_t from = column_;
    column_ += static_cast<std::int64_t>(count);
    if (row_ < 0 || row_ >= canvas_.height() || from >= canvas_.width()) return {};
    const std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(canvas_.width() - from));
    return canvas_.row(static_cast<std::size_t>(row_)).subspan(static_cast<std::size_t>(from), n);
  }
  void fill(std::uint8_t index, std::size_t count) {
    const auto target = claim(count);
    std::fill(target.begin(), target.end(), index);
  }
  void copy(std::span<const std::uint8_t> indices) {
    const auto target = claim(indices.size());
    if (!target.empty()) std::memcpy(target.data(), indices.data(), target.size());
  }

  Bmp8& canvas_;
  std::uint8_t transparent_;
  std::int64_t row_ = 0;
  std::int64_t lastRow_ = 0;
  std::int64_t rowStart_ = 0;
  std::int64_t column_ = 0;
};

}  // namespace

std::vector<std::uint8_t> DecodeShpImage(std::span<const std::uint8_t> file,
                                         std::uint8_t imageIndex, std::uint8_t transparentIndex) {
  ByteStream stream(file);
  const auto header = stream.read(kFileHeaderSize);
  if (!HasId(header, "1.10")) throw EShpexception("Invalid file");
  const std::int32_t count = Le32(header, 4);
  if (count < 0) throw EReadError();
  const std::int32_t imageCount = std::min(count, kMaxImages);
  const auto table = stream.read(kTableEntrySize * static_cast<std::uint32_t>(imageCount));
  if (imageIndex >= imageCount) throw EShpexception("required icon not available");

  const std::int32_t offset = Le32(table, kTableEntrySize * imageIndex);
  if (offset < 0) throw EReadError();
  stream.seek(static_cast<std::uint32_t>(offset));
  const ShpImageHeader image = parseImageHeader(stream.read(kImageHeaderSize));
  const auto codes = stream.readRest();

  if (!Bmp8::Fits(image.width, image.height)) throw EShpexception("Image too large");
  Bmp8 canvas(image.width, image.height, transparentIndex);
  canvas.setPalette(shp::ShpPalette);
  if (!codes.empty()) RowPainter(canvas, image, transparentIndex).paint(codes);
  return canvas.take();
}

std::vector<std::uint8_t> TShpBitMap::LoadFromStream(std::span<const std::uint8_t> stream) {
  return DecodeShpImage(stream, ShpImageIndex, static_cast<std::uint8_t>(TransparentColour & 0xFF));
}

}  // namespace tavrix
