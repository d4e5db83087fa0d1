/*
 * Decodes single elements of the map arrays, which hold the file's raw little-endian bytes.
 * element() cuts one fixed-size element out of an array by index, field() reads an integer at a
 * byte offset in it, and each accessor joins the two through HexIndex. An index outside an array
 * gives element() an empty span, and the accessors turn that into the all-zero result the header
 * promises.
 */
#include "MapArrays.h"

#include <cstring>

#include "LittleEndian.h"

namespace vrkmap {
namespace {

/// The little-endian T at byte `at` of a record.
template <le::FileInteger T>
T field(std::span<const std::uint8_t> record, std::size_t at) {
  return le::readPadded<T>(record, at);
}

/// Element `index` of an array of `size`-byte elements; empty outside it.
std::span<const std::uint8_t> element(std::span<const std::uint8_t> array, int index, std::size_t size) {
  // Dividing the size by the element size leaves out any partial element at the end; HexIndex's -1
  // also fails here.
  if (index < 0 || static_cast<std::size_t>(index) >= array.size() / size) return {};
  return array.subspan(static_cast<std::size_t>(index) * size, size);
}

}  // namespace

int HexIndex(int column, int row) {
  if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) return -1;
  // Column-major: (0,1) is 1, (1,0) is 200, and (159,199) is 31999.
  return column * kMaxRows + row;
}

std::span<std::uint8_t> MapArrays::TileLayer(int layer) {
  // Layer 2 is TileLayers[0] and layer 7 is TileLayers[5].
  if (layer < kFirstTileLayer || layer > kLastTileLayer) return {};
  return TileLayers[static_cast<std::size_t>(layer - kFirstTileLayer)];
}

std::span<const std::uint8_t> MapArrays::TileLayer(int layer) const {
  // The const overload reuses the range test of the other one and hands its span back as const.
  return const_cast<MapArrays*>(this)->TileLayer(layer);
}

std::uint16_t MapArrays::TileCode(int layer, int column, int row) const {
  return field<std::uint16_t>(element(TileLayer(layer), HexIndex(column, row), 2), 0);
}

HexRecord MapArrays::Hex(int column, int row) const {
  HexRecord r;
  const auto p = element(HexRecords, HexIndex(column, row), kHexRecordSize);
  if (!p.empty()) {
    r.Height = field<std::int16_t>(p, 0);
    r.SecondValue = field<std::int16_t>(p, 2);
    // Height takes bytes 0-1, SecondValue bytes 2-3, Flags bytes 7-10 (unaligned) and the text
    // index byte 14; bytes 4-6 and 11-13 are not decoded.
    r.Flags = field<std::uint32_t>(p, 7);
    r.MapTextIndex = p[14];
  }
  return r;
}

DamageRecord MapArrays::Damage(int index) const {
  DamageRecord r;
  const auto p = element(DamageList, index, kDamageRecordSize);
  if (!p.empty()) {
    r.Column = field<std::int16_t>(p, 0);
    r.Row = field<std::int16_t>(p, 2);
    // Bytes 4-5 and 14-18 of the record are not decoded.
    r.FirstCode = field<std::int16_t>(p, 6);
    r.SecondCode = field<std::int16_t>(p, 8);
    r.FirstValue = field<std::int16_t>(p, 10);
    r.SecondValue = field<std::int16_t>(p, 12);
  }
  return r;
}

OverlayList MapArrays::Overlay(int column, int row) const {
  OverlayList r;
  const auto p = element(OverlayLists, HexIndex(column, row), kOverlayListSize);
  if (!p.empty()) {
    r.Count = p[0];
    // The codes start at byte 1, two bytes each (offsets 1, 3, ..., 11), and all six are read
    // whatever Count says.
    for (std::size_t i = 0; i < r.Codes.size(); ++i) r.Codes[i] = field<std::int16_t>(p, 1 + 2 * i);
  }
  return r;
}

std::int16_t MapArrays::FieldCode(int column, int row) const {
  return field<std::int16_t>(element(FieldCodes, HexIndex(column, row), 2), 0);
}

std::int32_t MapArrays::MapWidth() const {
  return field<std::int32_t>(MapWidthBytes, 0);
}

std::int32_t MapArrays::MapHeight() const {
  return field<std::int32_t>(MapHeightBytes, 0);
}

std::string_view MapArrays::MapText(int index) const {
  const auto p = element(MapTexts, index, kMapTextSize);
  if (p.empty()) return {};
  const char* text = reinterpret_cast<const char*>(p.data());
  // strnlen stops at 64, so an entry without a zero byte gives all of its 64 bytes.
  return std::string_view(text, strnlen(text, kMapTextSize));
}

MapArrays& TheMapArrays() {
  // A function-local static is zero-initialised and created at the first call, which keeps its 2.3
  // MB off the stack.
  static MapArrays arrays;
  return arrays;
}

}  // namespace vrkmap
