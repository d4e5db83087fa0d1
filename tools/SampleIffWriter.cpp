/*
 * Builds IFF picture files byte by byte. encodeIffPicture assembles a BMHD header, a CMAP from the
 * colours, any extra chunks and a BODY from iffRows, and packs each stored row with packByteRun1
 * when asked. It then wraps everything with iffForm, which is itself one iffChunk named FORM. All
 * multi-byte numbers go out big-endian through putBe16 and putBe32.
 */
#include "SampleIffWriter.h"

#include <algorithm>

namespace sample {
namespace {

// Every picture is written with eight planes, so any pixel index from 0 to 255 fits.
constexpr int kPlanes = 8;

void putBe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putBe16(out, v >> 16);
  putBe16(out, v & 0xFFFF);
}

// Plane rows are padded to whole 16-bit words: width 20 gives (20 + 15) / 16 = 2 words, which is 4
// bytes.
std::size_t planeRowBytes(std::size_t width) { return ((width + 15) / 16) * 2; }

std::size_t rowBytes(IffForm form, std::size_t width) {
  // An ILBM row holds its eight plane rows one after another, while a PBM row is one byte per
  // pixel with no padding.
  return form == IffForm::Ilbm ? kPlanes * planeRowBytes(width) : width;
}

}  // namespace

std::vector<std::uint8_t> iffChunk(const std::string& id, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out(id.begin(), id.end());
  putBe32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  // The pad byte is not counted in the length written above.
  if (data.size() % 2) out.push_back(0);
  return out;
}

std::vector<std::uint8_t> iffForm(const std::string& type,
                                  const std::vector<std::vector<std::uint8_t>>& chunks) {
  std::vector<std::uint8_t> content(type.begin(), type.end());
  for (const auto& chunk : chunks) content.insert(content.end(), chunk.begin(), chunk.end());
  // The FORM length covers the four type characters plus every chunk, including their pad bytes.
  return iffChunk("FORM", content);
}

std::vector<std::uint8_t> iffBitmapHeader(std::uint16_t width, std::uint16_t height, std::uint8_t planes,
                                          std::uint8_t compression) {
  std::vector<std::uint8_t> h;
  putBe16(h, width);
  putBe16(h, height);
  putBe32(h, 0);  // x, y origin
  h.push_back(planes);
  h.push_back(0);  // no mask
  h.push_back(compression);
  h.push_back(0);  // pad
  putBe16(h, 0);   // transparent colour
  h.push_back(1);  // aspect x
  h.push_back(1);  // aspect y
  putBe16(h, width);  // page size
  putBe16(h, height);
  return h;
}

std::vector<std::uint8_t> iffRows(const IffPicture& picture, IffForm form) {
  const std::size_t stride = rowBytes(form, picture.width);
  std::vector<std::uint8_t> rows(stride * picture.height, 0);
  for (std::size_t y = 0; y < picture.height; ++y) {
    // pixels must hold at least width x height indices, since rows are read at y * width without a
    // check.
    const std::uint8_t* src = picture.pixels.data() + y * picture.width;
    std::uint8_t* dst = rows.data() + y * stride;
    if (form == IffForm::Pbm) {
      std::copy(src, src + picture.width, dst);
      continue;
    }
    const std::size_t planeBytes = planeRowBytes(picture.width);
    for (std::size_t x = 0; x < picture.width; ++x)
      for (int k = 0; k < kPlanes; ++k)
        if (src[x] & (1u << k)) dst[k * planeBytes + x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
  return rows;
}

std::vector<std::uint8_t> packByteRun1(const std::uint8_t* row, std::size_t size) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < size) {
    std::size_t repeat = 1;
    while (i + repeat < size && repeat < 128 && row[i + repeat] == row[i]) ++repeat;
    if (repeat >= 3) {
      // A repeat of 3 gives control 254, read as signed -2, which a reader expands to 1 - (-2) = 3
      // copies.
      out.push_back(static_cast<std::uint8_t>(257 - repeat));  // -(repeat - 1)
      out.push_back(row[i]);
      i += repeat;
      continue;
    }
    // A literal run up to the next repeat of three or 128 bytes.
    std::size_t end = i;
    // A literal stops where three equal bytes begin, so they can become a repeat, or at 128 bytes.
    // It always takes at least one byte, because the byte at i starts no repeat of three.
    while (end < size && end - i < 128 &&
           !(end + 2 < size && row[end] == row[end + 1] && row[end] == row[end + 2]))
      ++end;
    // Control n means n + 1 literal bytes follow, so it stays within 0..127.
    out.push_back(static_cast<std::uint8_t>(end - i - 1));
    out.insert(out.end(), row + i, row + end);
    i = end;
  }
  return out;
}

std::vector<std::uint8_t> encodeIffPicture(const IffPicture& picture, const IffOptions& options) {
  std::vector<std::uint8_t> cmap;
  for (const shp::Rgb& c : picture.colours) cmap.insert(cmap.end(), {c.red, c.green, c.blue});
  std::vector<std::vector<std::uint8_t>> chunks = {
      iffChunk("BMHD", iffBitmapHeader(picture.width, picture.height, kPlanes, options.compress ? 1 : 0)),
      iffChunk("CMAP", cmap)};
  for (const auto& [id, text] : options.extraChunks)
    chunks.push_back(iffChunk(id, {text.begin(), text.end()}));

  const std::vector<std::uint8_t> rows = iffRows(picture, options.form);
  std::vector<std::uint8_t> body;
  if (!options.compress) {
    body = rows;
  } else {
    // The packing unit is one plane row in ILBM, so each of a row's eight planes is packed
    // separately, and one whole row in PBM.
    const std::size_t perRow = options.form == IffForm::Ilbm ? planeRowBytes(picture.width) : picture.width;
    // Each plane row (or chunky row) is packed on its own, as IFF readers expect.
    for (std::size_t at = 0; at < rows.size(); at += perRow) {
      const auto packed = packByteRun1(rows.data() + at, perRow);
      body.insert(body.end(), packed.begin(), packed.end());
    }
  }
  chunks.push_back(iffChunk("BODY", body));
  return iffForm(options.form == IffForm::Ilbm ? "ILBM" : "PBM ", chunks);
}

}  // namespace sample
