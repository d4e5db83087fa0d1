#include "MapArrays.h"

#include <cstring>

namespace vrkmap {
namespace {

std::int16_t readI16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::uint16_t readU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t readU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

/// The bytes of element `index` of an array of `size`-byte elements, or null outside it.
const std::uint8_t* element(std::span<const std::uint8_t> array, int index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) >= array.size() / size) return nullptr;
  return array.data() + static_cast<std::size_t>(index) * size;
}

}  // namespace

int HexIndex(int column, int row) {
  if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) return -1;
  return column * kMaxRows + row;
}

std::span<std::uint8_t> MapArrays::TileLayer(int layer) {
  if (layer < kFirstTileLayer || layer > kLastTileLayer) return {};
  return TileLayers[static_cast<std::size_t>(layer - kFirstTileLayer)];
}

std::span<const std::uint8_t> MapArrays::TileLayer(int layer) const {
  return const_cast<MapArrays*>(this)->TileLayer(layer);
}

std::uint16_t MapArrays::TileCode(int layer, int column, int row) const {
  const std::uint8_t* p = element(TileLayer(layer), HexIndex(column, row), 2);
  return p ? readU16(p) : 0;
}

HexRecord MapArrays::Hex(int column, int row) const {
  HexRecord r;
  if (const std::uint8_t* p = element(HexRecords, HexIndex(column, row), kHexRecordSize)) {
    r.Height = readI16(p);
    r.SecondValue = readI16(p + 2);
    r.Flags = readU32(p + 7);
    r.MapTextIndex = p[14];
  }
  return r;
}

DamageRecord MapArrays::Damage(int index) const {
  DamageRecord r;
  if (const std::uint8_t* p = element(DamageList, index, kDamageRecordSize)) {
    r.Column = readI16(p);
    r.Row = readI16(p + 2);
    r.FirstCode = readI16(p + 6);
    r.SecondCode = readI16(p + 8);
    r.FirstValue = readI16(p + 10);
    r.SecondValue = readI16(p + 12);
  }
  return r;
}

OverlayList MapArrays::Overlay(int column, int row) const {
  OverlayList r;
  if (const std::uint8_t* p = element(OverlayLists, HexIndex(column, row), kOverlayListSize)) {
    r.Count = p[0];
    for (int i = 0; i < kOverlayCodes; ++i) r.Codes[static_cast<std::size_t>(i)] = readI16(p + 1 + 2 * i);
  }
  return r;
}

std::int16_t MapArrays::FieldCode(int column, int row) const {
  const std::uint8_t* p = element(FieldCodes, HexIndex(column, row), 2);
  return p ? readI16(p) : 0;
}

std::int32_t MapArrays::MapWidth() const {
  return static_cast<std::int32_t>(readU32(MapWidthBytes.data()));
}

std::int32_t MapArrays::MapHeight() const {
  return static_cast<std::int32_t>(readU32(MapHeightBytes.data()));
}

std::string_view MapArrays::MapText(int index) const {
  const std::uint8_t* p = element(MapTexts, index, kMapTextSize);
  if (!p) return {};
  const char* text = reinterpret_cast<const char*>(p);
  return std::string_view(text, strnlen(text, kMapTextSize));
}

MapArrays& TheMapArrays() {
  static MapArrays arrays;
  return arrays;
}

}  // namespace vrkmap
