/*
 * Serializes map files. MapFileBuilder appends header, section and raw bytes to one buffer in call
 * order. MapContent keeps the fixed-size game arrays, filled hex by hex through its setters, until
 * Build turns them into a builder with every section in sequence. A section either copies its data
 * plain or packs it with PackRuns, and in that case its length field counts the packed bytes.
 * Integers are little-endian, and WriteTo turns a failed atomic write into an exception.
 */
#include "SampleMapWriter.h"

#include <algorithm>
#include <stdexcept>

#include "AtomicFile.h"

namespace sample {
namespace {
// Repeat and literal counts are both capped at 127, so a literal control stays below 128 and a
// repeat control (128 + count) stays at or below 255.
constexpr std::size_t kLongestRun = 127;
constexpr std::size_t kShortestRepeat = 3;

// Counts how many bytes from `at` onwards equal bytes[at]; the result is at least 1 and at most
// kLongestRun.
std::size_t repeatLength(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::size_t n = 1;
  while (at + n < bytes.size() && n < kLongestRun && bytes[at + n] == bytes[at]) ++n;
  return n;
}
}  // namespace

std::vector<std::uint8_t> PackRuns(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t repeat = repeatLength(bytes, at);
    if (repeat >= kShortestRepeat) {
      // Five equal bytes give control 133 followed by the byte itself.
      out.push_back(static_cast<std::uint8_t>(128 + repeat));
      out.push_back(bytes[at]);
      at += repeat;
      continue;
    }
    // A literal run reaches up to the next repeat worth packing.
    std::size_t end = at;
    while (end < bytes.size() && end - at < kLongestRun && repeatLength(bytes, end) < kShortestRepeat) ++end;
    // Keeps a literal run at least one byte long.
    end = std::max(end, at + 1);
    out.push_back(static_cast<std::uint8_t>(end - at));
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
               bytes.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  return out;
}

std::vector<std::uint8_t> Int32Bytes(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

MapFileBuilder& MapFileBuilder::Header(std::string_view magic) {
  std::vector<std::uint8_t> header(20, 0);
  // A magic longer than 16 bytes is cut, and a shorter one is zero-padded; bytes 17 to 19 stay
  // zero.
  std::copy_n(magic.begin(), std::min<std::size_t>(magic.size(), 16), header.begin());
  header[16] = 1;  // the game's own bytes after the magic; the viewer does not read them
  return Bytes(header);
}

MapFileBuilder& MapFileBuilder::Plain(std::int32_t id, std::span<const std::uint8_t> data) {
  // Flag 0 means the length equals the stored data's size.
  return Section(id, static_cast<std::int32_t>(data.size()), 0, data);
}

MapFileBuilder& MapFileBuilder::Packed(std::int32_t id, std::span<const std::uint8_t> unpacked) {
  const std::vector<std::uint8_t> packed = PackRuns(unpacked);
  // Flag 1, and the length is the packed size, not the size of the unpacked data.
  return Section(id, static_cast<std::int32_t>(packed.size()), 1, packed);
}

MapFileBuilder& MapFileBuilder::Section(std::int32_t id, std::int32_t length,
                                        std::uint8_t packedFlag,
                                        std::span<const std::uint8_t> data) {
  appendI32(id);
  appendI32(length);
  bytes_.push_back(packedFlag);
  return Bytes(data);
}

MapFileBuilder& MapFileBuilder::Bytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

MapFileBuilder& MapFileBuilder::Text(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

void MapFileBuilder::WriteTo(const std::filesystem::path& path) const {
  if (const files::WriteResult r = files::writeFileAtomic(path, bytes_); !r)
    throw std::runtime_error(r.error);
}

namespace {
constexpr std::size_t kHexRecordSize = 15;
constexpr std::size_t kDamageRecordSize = 19;
constexpr std::size_t kOverlayListSize = 13;
constexpr std::size_t kDamageRecords = 32000;
constexpr std::size_t kMapTexts = 100;
constexpr std::size_t kMapTextSize = 64;
constexpr std::size_t kHexes = MapContent::kColumns * MapContent::kRows;

// bytes.at throws std::out_of_range when a write would run past the array.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

// Every array is sized for the full 160 x 200 grid whatever width and height are; width_ and
// height_ reach the file only as sections 38 and 39.
MapContent::MapContent(int width, int height)
    : width_(width),
      height_(height),
      layers_(6, std::vector<std::uint8_t>(2 * kHexes)),
      hexes_(kHexRecordSize * kHexes),
      damage_(kDamageRecordSize * kDamageRecords),
      overlays_(kOverlayListSize * kHexes),
      fieldCodes_(2 * kHexes),
      texts_(kMapTexts * kMapTextSize) {}

std::size_t MapContent::hexOffset(int column, int row, std::size_t elementSize) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
    throw std::out_of_range("hex outside the map arrays");
  // The arrays are column-major: column 1, row 0 with 2-byte elements sits at (1 x 200 + 0) x 2 =
  // 400.
  return (static_cast<std::size_t>(column) * kRows + static_cast<std::size_t>(row)) * elementSize;
}

void MapContent::SetTile(int layer, int column, int row, std::uint16_t code) {
  // Layer 2 maps to layers_[0]; a layer outside 2..7 makes at throw std::out_of_range.
  put16(layers_.at(static_cast<std::size_t>(layer - 2)), hexOffset(column, row, 2), code);
}

void MapContent::SetHex(int column, int row, std::int16_t height, std::uint32_t flags,
                        std::uint8_t mapTextIndex) {
  const std::size_t at = hexOffset(column, row, kHexRecordSize);
  put16(hexes_, at, height);
  // Each 15-byte hex record holds the height in bytes 0-1, the flags in bytes 7-10 and the text
  // index in byte 14; the other bytes stay zero.
  put32(hexes_, at + 7, flags);
  hexes_.at(at + 14) = mapTextIndex;
}

void MapContent::SetOverlay(int column, int row, std::uint8_t count,
                            std::span<const std::int16_t> codes) {
  const std::size_t at = hexOffset(column, row, kOverlayListSize);
  overlays_.at(at) = count;
  // At most six codes are stored, and the count byte is written as given, whatever the number of
  // codes passed.
  for (std::size_t i = 0; i < codes.size() && i < 6; ++i) put16(overlays_, at + 1 + 2 * i, codes[i]);
}

void MapContent::SetFieldCode(int column, int row, std::int16_t code) {
  put16(fieldCodes_, hexOffset(column, row, 2), code);
}

bool MapContent::AddDamage(std::int16_t column, std::int16_t row, std::int16_t firstCode,
                           std::int16_t secondCode) {
  // Records are filled in order and never removed. Once all 32,000 are used, a call returns false
  // and writes nothing.
  if (damageCount_ >= kDamageRecords) return false;
  const std::size_t at = damageCount_++ * kDamageRecordSize;
  put16(damage_, at, column);
  put16(damage_, at + 2, row);
  put16(damage_, at + 6, firstCode);
  put16(damage_, at + 8, secondCode);
  return true;
}

void MapContent::SetMapText(int index, std::string_view text) {
  const std::size_t at = static_cast<std::size_t>(index) * kMapTextSize;
  // The slot is cleared first so a shorter text leaves no bytes of an earlier one; a 64-byte text
  // has no terminating zero.
  std::fill_n(texts_.begin() + static_cast<std::ptrdiff_t>(at), kMapTextSize, 0);
  std::copy_n(text.begin(), std::min(text.size(), kMapTextSize),
              texts_.begin() + static_cast<std::ptrdiff_t>(at));
}

MapFileBuilder MapContent::Build(bool packLarge) const {
  MapFileBuilder file;
  // Only the large arrays follow packLarge; the sections written directly below keep their fixed
  // storage.
  auto large = [&](std::int32_t id, const std::vector<std::uint8_t>& data) {
    if (packLarge) file.Packed(id, data);
    else file.Plain(id, data);
  };
  const std::vector<std::uint8_t> unused(32, 0);  // sections the viewer drops or never keeps
  file.Header();
  // Section 1 is always packed zeros, whatever packLarge says.
  file.Packed(1, std::vector<std::uint8_t>(261000, 0));
  // The layer arrays go out as sections 2 to 7, in layer order.
  for (int layer = 2; layer <= 7; ++layer) large(layer, layers_[static_cast<std::size_t>(layer - 2)]);
  large(8, hexes_);
  file.Plain(9, unused);
  file.Plain(10, unused);
  file.Plain(16, std::vector<std::uint8_t>{1});
  large(17, damage_);
  file.Plain(20, std::vector<std::uint8_t>{0});
  large(28, overlays_);
  large(29, fieldCodes_);
  // Only here do the map's own width and height enter the file, each as a plain four-byte section.
  file.Plain(38, Int32Bytes(width_));
  file.Plain(39, Int32Bytes(height_));
  file.Plain(48, unused);
  file.Plain(52, unused);
  file.Packed(54, texts_);
  return file;
}

// Section ids and lengths use the same little-endian encoding as Int32Bytes.
void MapFileBuilder::appendI32(std::int32_t value) {
  const std::vector<std::uint8_t> b = Int32Bytes(value);
  bytes_.insert(bytes_.end(), b.begin(), b.end());
}

}  // namespace sample
