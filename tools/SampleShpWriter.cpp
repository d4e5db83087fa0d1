/*
 * Turns IndexCanvas images into the bytes of a shape file. encodeShpImage finds each canvas' box
 * of non-transparent pixels and codes each of its rows with encodeRow. assembleShpFile writes a
 * 4-byte tag, the image count and an offset table, then each image's header and codes, filling in
 * its table entry as it goes. encodeShpFile runs both in order.
 */
#include "SampleShpWriter.h"

#include <algorithm>

namespace sample {
namespace {

// Literal and repeat codes store twice the count, plus one for literals, in one byte, so 127 is
// the largest count: 2 * 127 + 1 = 255.
constexpr int kMaxRun = 127;         // pixels of one repeat or literal code
constexpr int kMaxTransparent = 255;  // pixels of one transparent code
constexpr int kMinRepeat = 3;         // shorter repeats go into literal runs

// Only the low 16 bits of v are written, low byte first.
void putLe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putLe32(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  putLe16(out, u & 0xFFFF);
  putLe16(out, u >> 16);
}
// Overwrites four bytes that must already exist in out; the offset table is reserved before any
// image is appended.
void putLe32At(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

/// Length of the run of equal pixels starting at x (at most `limit`).
int runLength(const std::vector<int>& row, int x, int end, int limit) {
  int n = 1;
  while (x + n < end && n < limit && row[x + n] == row[x]) ++n;
  return n;
}

void encodeRow(const std::vector<int>& row, int from, int to, std::vector<std::uint8_t>& out) {
  // Trailing transparent pixels need no code: the row ends anyway.
  while (to > from && row[to - 1] == kTransparentPixel) --to;
  int x = from;
  while (x < to) {
    // Row codes: 0 ends the row, 1 n skips n transparent pixels, an even byte 2n then a value
    // repeats it n times, an odd byte 2n+1 is followed by n literal values.
    if (row[x] == kTransparentPixel) {
      const int n = runLength(row, x, to, kMaxTransparent);
      out.push_back(1);
      out.push_back(static_cast<std::uint8_t>(n));
      x += n;
      continue;
    }
    const int repeat = runLength(row, x, to, kMaxRun);
    if (repeat >= kMinRepeat) {
      out.push_back(static_cast<std::uint8_t>(2 * repeat));
      out.push_back(static_cast<std::uint8_t>(row[x]));
      x += repeat;
      continue;
    }
    // A literal run up to the next transparent pixel or worthwhile repeat.
    int end = x;
    // Stops before a pixel that starts three or more equal ones, so that run gets a repeat code.
    // For 7, 8, 5, 5, 5, 5 the codes are 5 7 8, then 8 5, then 0.
    while (end < to && end - x < kMaxRun && row[end] != kTransparentPixel &&
           runLength(row, end, to, kMinRepeat) < kMinRepeat)
      ++end;
    out.push_back(static_cast<std::uint8_t>(2 * (end - x) + 1));
    for (int i = x; i < end; ++i) out.push_back(static_cast<std::uint8_t>(row[i]));
    x = end;
  }
  out.push_back(0);
}

}  // namespace

ShpCodedImage encodeShpImage(const IndexCanvas& canvas) {
  // The box starts inverted, so the first visible pixel sets all four bounds; x1 still at -1 means
  // none was found.
  int x0 = canvas.width, y0 = canvas.height, x1 = -1, y1 = -1;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      if (canvas.at(x, y) != kTransparentPixel) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  ShpCodedImage image;
  image.header.width = canvas.width;
  image.header.height = canvas.height;
  if (x1 < 0) {  // nothing visible
    image.codes = {0};
    return image;
  }
  image.header.x0 = x0;
  image.header.y0 = y0;
  image.header.x1 = x1;
  image.header.y1 = y1;
  std::vector<int> row(canvas.width);
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x < canvas.width; ++x) row[static_cast<std::size_t>(x)] = canvas.at(x, y);
    // Rows are copied at full width, so encodeRow's indexes are canvas columns from x0 to x1.
    encodeRow(row, x0, x1 + 1, image.codes);
  }
  return image;
}

std::vector<std::uint8_t> assembleShpFile(const std::vector<ShpCodedImage>& images, const std::string& tag) {
  std::vector<std::uint8_t> out(tag.begin(), tag.end());
  // Longer tags are cut to four bytes, shorter ones padded with spaces.
  out.resize(4, ' ');
  putLe32(out, static_cast<std::int32_t>(images.size()));
  const std::size_t table = out.size();
  // Eight bytes per image; only the first four receive the image's offset, the rest stay zero.
  out.resize(table + 8 * images.size(), 0);
  for (std::size_t i = 0; i < images.size(); ++i) {
    putLe32At(out, table + 8 * i, static_cast<std::int32_t>(out.size()));
    const tavrix::ShpImageHeader& h = images[i].header;
    putLe16(out, h.height);
    putLe16(out, h.width);
    // The header is 24 bytes: height, width, four zero bytes, then the box corners.
    putLe32(out, 0);
    putLe32(out, h.x0);
    putLe32(out, h.y0);
    putLe32(out, h.x1);
    putLe32(out, h.y1);
    out.insert(out.end(), images[i].codes.begin(), images[i].codes.end());
  }
  return out;
}

std::vector<std::uint8_t> encodeShpFile(const std::vector<IndexCanvas>& images) {
  std::vector<ShpCodedImage> coded;
  coded.reserve(images.size());
  for (const IndexCanvas& c : images) coded.push_back(encodeShpImage(c));
  return assembleShpFile(coded);
}

}  // namespace sample
