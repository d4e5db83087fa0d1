#include "Lbm.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Planes to indices. Eight plane bytes hold the bits of eight neighbouring pixels, as an 8 x 8
// matrix of bits: byte k is plane k, its most significant bit the leftmost pixel. The pixels'
// indices are that matrix turned a quarter: byte i of the result is pixel i, its bit k from
// plane k. With the plane bytes in a 64-bit word in reverse order (plane 7 in the lowest byte),
// the turn is a transpose about the anti-diagonal: three exchanges of bit blocks (4 x 4,
// 2 x 2, 1 x 1).

/// Exchanges the bits of `x` in `mask` with those `distance` places above them.
constexpr std::uint64_t exchangeBits(std::uint64_t x, std::uint64_t mask, int distance) {
  const std::uint64_t t = ((x >> distance) ^ x) & mask;
  return x ^ t ^ (t << distance);
}
constexpr std::uint64_t kBlocks4 = 0x000000000F0F0F0Full;
constexpr std::uint64_t kBlocks2 = 0x0000333300003333ull;
constexpr std::uint64_t kBlocks1 = 0x0055005500550055ull;

/// The palette indices of eight neighbouring pixels, the leftmost in the lowest byte, from the
/// byte of each of the 8 plane rows that holds their bits.
std::uint64_t eightIndices(const std::uint8_t* planes, std::size_t planeBytes) {
  std::uint64_t x = 0;
  for (int k = 0; k < kPlanes; ++k) x |= std::uint64_t{planes[k * planeBytes]} << (8 * (kPlanes - 1 - k));
  x = exchangeBits(x, kBlocks4, 36);
  x = exchangeBits(x, kBlocks2, 18);
  return exchangeBits(x, kBlocks1, 9);
}

#if defined(__SSE2__)
/// The exchanges of eightIndices done on 16 groups at once, before the plane bytes are put
/// together: each exchanges bits between the bytes of two planes, `low` holding the word's
/// lower byte. `mask` (one byte, repeated) marks the bits of `low` that are exchanged.
template <int shift>
void exchangePlaneBits(__m128i& low, __m128i& high, std::uint8_t mask) {
  const __m128i m = _mm_set1_epi8(static_cast<char>(mask));
  const __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi16(high, shift), low), m);
  low = _mm_xor_si128(low, t);
  high = _mm_xor_si128(high, _mm_slli_epi16(t, shift));
}

/// eightIndices for 16 neighbouring groups of eight pixels (128 pixels), from 16 bytes of each
/// plane row. Word byte j is plane 7 - j: the 4 x 4 exchange pairs planes 7-3, 6-2, 5-1, 4-0;
/// the 2 x 2 one 7-5, 6-4, 3-1, 2-0; the 1 x 1 one 7-6, 5-4, 3-2, 1-0.
void sixteenGroupsOfIndices(const std::uint8_t* planes, std::size_t planeBytes, std::uint8_t* out) {
  __m128i p[kPlanes];
  for (int k = 0; k < kPlanes; ++k)
    p[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes + k * planeBytes));
  // Written out one by one: with the plane numbers constant, the planes stay in registers.
  exchangePlaneBits<4>(p[7], p[3], 0x0F);
  exchangePlaneBits<4>(p[6], p[2], 0x0F);
  exchangePlaneBits<4>(p[5], p[1], 0x0F);
  exchangePlaneBits<4>(p[4], p[0], 0x0F);
  exchangePlaneBits<2>(p[7], p[5], 0x33);
  exchangePlaneBits<2>(p[6], p[4], 0x33);
  exchangePlaneBits<2>(p[3], p[1], 0x33);
  exchangePlaneBits<2>(p[2], p[0], 0x33);
  exchangePlaneBits<1>(p[7], p[6], 0x55);
  exchangePlaneBits<1>(p[5], p[4], 0x55);
  exchangePlaneBits<1>(p[3], p[2], 0x55);
  exchangePlaneBits<1>(p[1], p[0], 0x55);
  // Pairs of planes (7 6, 5 4, 3 2, 1 0) per group: groups 0-7, then 8-15.
  const __m128i a0 = _mm_unpacklo_epi8(p[7], p[6]), a1 = _mm_unpackhi_epi8(p[7], p[6]);
  const __m128i a2 = _mm_unpacklo_epi8(p[5], p[4]), a3 = _mm_unpackhi_epi8(p[5], p[4]);
  const __m128i a4 = _mm_unpacklo_epi8(p[3], p[2]), a5 = _mm_unpackhi_epi8(p[3], p[2]);
  const __m128i a6 = _mm_unpacklo_epi8(p[1], p[0]), a7 = _mm_unpackhi_epi8(p[1], p[0]);
  // Planes 7-4 and 3-0 per group: groups 0-3, 4-7, 8-11, 12-15.
  const __m128i b0 = _mm_unpacklo_epi16(a0, a2), b1 = _mm_unpackhi_epi16(a0, a2);
  const __m128i b2 = _mm_unpacklo_epi16(a1, a3), b3 = _mm_unpackhi_epi16(a1, a3);
  const __m128i b4 = _mm_unpacklo_epi16(a4, a6), b5 = _mm_unpackhi_epi16(a4, a6);
  const __m128i b6 = _mm_unpacklo_epi16(a5, a7), b7 = _mm_unpackhi_epi16(a5, a7);
  // All eight planes per group, two groups a register, in order: the indices.
  const __m128i words[8] = {_mm_unpacklo_epi32(b0, b4), _mm_unpackhi_epi32(b0, b4),
                            _mm_unpacklo_epi32(b1, b5), _mm_unpackhi_epi32(b1, b5),
                            _mm_unpacklo_epi32(b2, b6), _mm_unpackhi_epi32(b2, b6),
                            _mm_unpacklo_epi32(b3, b7), _mm_unpackhi_epi32(b3, b7)};
  for (int i = 0; i < 8; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), words[i]);
}
#endif

/// Turns one ILBM row (8 plane rows of `planeBytes` each) into one palette index per pixel.
void planesToIndices(const std::uint8_t* planes, std::size_t planeBytes, std::span<std::uint8_t> out) {
  const std::size_t whole = out.size() / 8;  // groups of eight pixels
  std::size_t group = 0;
#if defined(__SSE2__)
  for (; group + 16 <= whole; group += 16)
    sixteenGroupsOfIndices(planes + group, planeBytes, out.data() + 8 * group);
#endif
  for (; group < whole; ++group) {
    std::uint64_t eight = eightIndices(planes + group, planeBytes);
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    std::memcpy(out.data() + 8 * group, &eight, 8);
  }
  if (const std::size_t rest = out.size() % 8) {
    const std::uint64_t eight = eightIndices(planes + whole, planeBytes);
    for (std::size_t i = 0; i < rest; ++i) out[8 * whole + i] = static_cast<std::uint8_t>(eight >> (8 * i));
  }
}

/// Packed data that would run past its input or its output turns the whole output to 255.
std::nullopt_t overrun(std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{255});
  return std::nullopt;
}

// A run is at most 129 bytes: copied eight bytes at a time, the last eight overlapping the
// ones before where the count is not a multiple of eight, faster than a library call per run.

void copyRun(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  if (count < 8) {
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    return;
  }
  for (std::size_t i = 0; i + 8 <= count; i += 8) std::memcpy(to + i, from + i, 8);
  std::memcpy(to + count - 8, from + count - 8, 8);
}

void repeatRun(std::uint8_t* to, std::uint8_t value, std::size_t count) {
  if (count < 8) {
    for (std::size_t i = 0; i < count; ++i) to[i] = value;
    return;
  }
  const std::uint64_t eight = value * 0x0101010101010101ull;
  for (std::size_t i = 0; i + 8 <= count; i += 8) std::memcpy(to + i, &eight, 8);
  std::memcpy(to + count - 8, &eight, 8);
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
      repeatRun(out.data() + o, in[p++], count);
      o += count;
    } else {
      const std::size_t count = static_cast<std::size_t>(c) + 1;
      if (count > in.size() - p || count > out.size() - o) return overrun(out);
      copyRun(out.data() + o, in.data() + p, count);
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
  const RowLayout padded = planarLayout(h.width, true);
  if (padded.rowBytes == planarLayout(h.width, false).rowBytes) return padded;  // nothing to decide
  const std::size_t paddedSize = padded.rowBytes * h.height;
  const std::size_t available =
      h.compression == kUncompressed ? picture.body.size() : unpackedLength(picture.body, paddedSize);
  return planarLayout(h.width, available >= paddedSize);
}

/// The picture's data as stored in the file, unpacked into `size` bytes (zero where the BODY
/// gives none). Left uninitialised first: every byte is then written once.
std::unique_ptr<std::uint8_t[]> unpackBody(const IffParts& picture, std::size_t size) {
  auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  const std::span<std::uint8_t> out(rows.get(), size);
  std::size_t given = 0;
  if (picture.header.compression == kUncompressed) {
    given = std::min(size, picture.body.size());
    if (given) std::memcpy(out.data(), picture.body.data(), given);
  } else {
    given = unpackRuns(picture.body, out).value_or(size);  // an overrun is all 255
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(given), out.end(), std::uint8_t{0});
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
  const std::unique_ptr<std::uint8_t[]> rows = unpackBody(picture, unpackLimit);
  for (std::size_t r = 0; r < h.height; ++r) {
    const std::uint8_t* stored = rows.get() + r * layout.rowBytes;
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
