#include "Lbm.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

#include "Bmp8.h"
#include "ByteStream.h"

namespace tavrix {
namespace {

constexpr std::size_t kFormHeaderSize = 12;
constexpr std::size_t kBmhdChunkSize = 8 + 20;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr int kPlanes = 8;
constexpr std::size_t kMaxColours = 256;

enum Compression : std::uint8_t { kUncompressed = 0, kByteRun1 = 1 };

struct BitmapHeader {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t compression = 0;
};

/// The parts of the file the picture is made of.
struct IffParts {
  bool planar = false;  // form type ILBM
  BitmapHeader header;
  std::span<const std::uint8_t> colours;  // CMAP data
  std::span<const std::uint8_t> body;     // BODY data; empty when there is none
};

/// IFF chunks start on even offsets: odd-length data is followed by a pad byte.
void skipPadByte(ByteStream& stream) {
  if (stream.position() % 2 != 0) stream.skip(1);
}

/// Chunk lengths are taken whole (32 bits); a BODY longer than the file gives what is there.
IffParts readChunks(std::span<const std::uint8_t> file) {
  ByteStream stream(file);
  IffParts picture;
  const auto form = stream.read(kFormHeaderSize);
  if (!HasId(form, "FORM")) throw ELBMexception("Invalid file");
  picture.planar = HasId(form.subspan(8), "ILBM");

  const auto bmhd = stream.read(kBmhdChunkSize);
  if (!HasId(bmhd, "BMHD")) throw ELBMexception("Invalid file");
  if (bmhd[16] != kPlanes) throw ELBMexception("Only supports 8 bit planes");
  picture.header = {Be16(bmhd, 8), Be16(bmhd, 10), bmhd[18]};

  const auto cmap = stream.read(kChunkHeaderSize);
  if (!HasId(cmap, "CMAP")) throw ELBMexception("Invalid file");
  picture.colours = stream.read(Be32(cmap, 4));
  skipPadByte(stream);

  while (!stream.atEnd()) {
    const auto chunk = stream.read(kChunkHeaderSize);
    const std::uint32_t length = Be32(chunk, 4);
    if (HasId(chunk, "BODY")) {
      picture.body = stream.readUpTo(length);
      break;
    }
    stream.skip(length);
    skipPadByte(stream);
  }
  return picture;
}

/// Colour i of the CMAP for the colours it holds (at most 256), black for the rest.
void setColourTable(Bmp8& bmp, std::span<const std::uint8_t> cmap) {
  const std::size_t count = std::min(cmap.size() / 3, kMaxColours);
  for (std::size_t i = 0; i < count; ++i) bmp.setColour(i, {cmap[3 * i], cmap[3 * i + 1], cmap[3 * i + 2]});
}

/// Bytes of one plane row of an ILBM picture: whole 16-bit words as IFF writers store them,
/// or whole bytes as the game's own pictures may. Unpadded plane rows of a width that is not a
/// multiple of 8 (12, 20) still take whole bytes, ceil(width / 8) of them, the last one's low
/// bits unused: every plane row starts on a byte.
std::size_t planeRowBytes(std::size_t width, bool padded) {
  return padded ? ((width + 15) / 16) * 2 : (width + 7) / 8;
}

/// Where the stored rows lie in the unpacked data.
struct RowLayout {
  std::size_t rowBytes = 0;    // one stored row
  std::size_t planeBytes = 0;  // one plane row of an ILBM row; 0 for PBM
};

RowLayout planarLayout(std::size_t width, bool padded) {
  return {kPlanes * planeRowBytes(width, padded), planeRowBytes(width, padded)};
}

/// For each byte value, eight bytes of 0 or 1, one per bit, the most significant bit first
/// (in the lowest byte): one plane's contribution to eight neighbouring pixels.
constexpr std::array<std::uint64_t, 256> makeBitSpreadTable() {
  std::array<std::uint64_t, 256> table{};
  for (unsigned v = 0; v < 256; ++v)
    for (unsigned bit = 0; bit < 8; ++bit)
      if (v & (0x80u >> bit)) table[v] |= std::uint64_t{1} << (8 * bit);
  return table;
}
constexpr auto kBitSpread = makeBitSpreadTable();

/// Turns one ILBM row (8 plane rows of `planeBytes` each) into one palette index per pixel:
/// bit k of a pixel's index comes from plane k.
void planesToIndices(const std::uint8_t* planes, std::size_t planeBytes, std::span<std::uint8_t> out) {
  for (std::size_t column = 0; column * 8 < out.size(); ++column) {
    std::uint64_t eight = 0;
    for (int k = 0; k < kPlanes; ++k) eight |= kBitSpread[planes[k * planeBytes + column]] << k;
    const std::size_t n = std::min<std::size_t>(8, out.size() - column * 8);
    for (std::size_t i = 0; i < n; ++i) out[column * 8 + i] = static_cast<std::uint8_t>(eight >> (8 * i));
  }
}

/// Packed data that would run past its input or its output turns the whole output to 255.
std::nullopt_t overrun(std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{255});
  return std::nullopt;
}

/// ByteRun1 unpacking as UnpackByteRun1 does it; the number of bytes written, none after an
/// overrun.
std::optional<std::size_t> unpackRuns(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
  std::size_t p = 0;
  std::size_t o = 0;
  while (p < in.size()) {
    const auto c = static_cast<std::int8_t>(in[p++]);
    if (p == in.size() || o >= out.size()) break;
    if (c < 0) {
      const std::size_t count = static_cast<std::size_t>(1 - c);
      if (count > out.size() - o) return overrun(out);
      std::memset(out.data() + o, in[p++], count);
      o += count;
    } else {
      const std::size_t count = static_cast<std::size_t>(c) + 1;
      if (count > in.size() - p || count > out.size() - o) return overrun(out);
      std::memcpy(out.data() + o, in.data() + p, count);
      p += count;
      o += count;
    }
  }
  return o;
}

/// How many bytes ByteRun1 data unpacks to, counting no further than `enough`: the runs
/// unpackRuns would write without a limit, up to the first one that passes the input's end.
std::size_t unpackedLength(std::span<const std::uint8_t> in, std::size_t enough) {
  std::size_t p = 0;
  std::size_t length = 0;
  while (p + 1 < in.size() && length < enough) {
    const auto c = static_cast<std::int8_t>(in[p++]);
    const std::size_t count = c < 0 ? static_cast<std::size_t>(1 - c) : static_cast<std::size_t>(c) + 1;
    const std::size_t taken = c < 0 ? 1 : count;
    if (taken > in.size() - p) break;
    p += taken;
    length += count;
  }
  return length;
}

/// IFF writers pad ILBM plane rows to 16-bit words; the game's own pictures may not. A body
/// whose data is too short for padded rows holds unpadded ones. Decided before the data is
/// unpacked, so that it is unpacked with its own layout's size as the limit.
RowLayout rowLayoutOf(const IffParts& picture) {
  const BitmapHeader& h = picture.header;
  if (!picture.planar) return {h.width, 0};
  const std::size_t paddedSize = planarLayout(h.width, true).rowBytes * h.height;
  const std::size_t available =
      h.compression == kUncompressed ? picture.body.size() : unpackedLength(picture.body, paddedSize);
  return planarLayout(h.width, available >= paddedSize);
}

/// The picture's data as stored in the file, unpacked into `size` bytes (zero where the BODY
/// gives none).
std::vector<std::uint8_t> unpackBody(const IffParts& picture, std::size_t size) {
  std::vector<std::uint8_t> rows(size, 0);
  if (picture.header.compression == kUncompressed) {
    const std::size_t given = std::min(size, picture.body.size());
    if (given) std::memcpy(rows.data(), picture.body.data(), given);
  } else {
    unpackRuns(picture.body, rows);  // an overrun is all 255
  }
  return rows;
}

}  // namespace

bool UnpackByteRun1(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
  return unpackRuns(in, out).has_value();
}

std::vector<std::uint8_t> DecodeLbmPicture(std::span<const std::uint8_t> file) {
  const IffParts picture = readChunks(file);
  const BitmapHeader& h = picture.header;
  if (h.compression != kUncompressed && h.compression != kByteRun1)
    throw ELBMexception("unsupported compression algorithm");
  if (!Bmp8::Fits(h.width, h.height)) throw ELBMexception("Image too large");

  Bmp8 bmp(h.width, h.height, 0);
  setColourTable(bmp, picture.colours);
  const RowLayout layout = rowLayoutOf(picture);
  // Packed data may fill the whole pixel area (rows padded to 4 bytes) before it overruns,
  // even where the rows it is read as are narrower; where they are wider (8 plane rows of
  // whole bytes or words), it may fill those rows and no more.
  const std::size_t unpackLimit = std::max(layout.rowBytes, bmp.stride()) * h.height;
  const std::vector<std::uint8_t> rows = unpackBody(picture, unpackLimit);
  for (std::size_t r = 0; r < h.height; ++r) {
    const std::uint8_t* stored = rows.data() + r * layout.rowBytes;
    const auto pixels = bmp.row(r).first(h.width);
    if (picture.planar)
      planesToIndices(stored, layout.planeBytes, pixels);
    else if (!pixels.empty())
      std::memcpy(pixels.data(), stored, pixels.size());
  }
  return bmp.take();
}

std::string PictureFileName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Pm%.5d.lbm", number);
  return name;
}

std::vector<std::uint8_t> TLBMBitMap::LoadFromStream(std::span<const std::uint8_t> stream) {
  return DecodeLbmPicture(stream);
}

}  // namespace tavrix
