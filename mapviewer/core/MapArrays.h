// The map arrays: one fixed-size array per section of a map file the viewer keeps, sized for
// the largest map (160 columns by 200 rows). Each holds its section's bytes exactly as the
// file stores them (little-endian), so the reader copies sections straight in; the typed
// accessors below decode single elements for the renderer, the minimap and the exports.
//
// Two-dimensional arrays are stored column after column: the 200 rows of column 0, then
// column 1, up to column 159.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vrkmap {

inline constexpr int kMaxColumns = 160;
inline constexpr int kMaxRows = 200;
inline constexpr int kHexCount = kMaxColumns * kMaxRows;

inline constexpr int kFirstTileLayer = 2;
inline constexpr int kLastTileLayer = 7;
inline constexpr int kTileLayerCount = kLastTileLayer - kFirstTileLayer + 1;

inline constexpr std::size_t kHexRecordSize = 15;
inline constexpr std::size_t kDamageRecordSize = 19;
inline constexpr std::size_t kOverlayListSize = 13;
inline constexpr int kDamageRecords = 32000;
inline constexpr int kOverlayCodes = 6;
inline constexpr int kMapTextCount = 100;
inline constexpr std::size_t kMapTextSize = 64;

/// Per-hex terrain, decoded from its 15 bytes.
struct HexRecord {
  std::int16_t Height = 0;       // -1 marks a ford on a river hex
  std::int16_t SecondValue = 0;  // read with the height, not used by the viewer
  std::uint32_t Flags = 0;       // terrain flags
  std::uint8_t MapTextIndex = 0; // 0 none, 1..99 an entry of MapTexts
};

/// One damage or feature icon record, decoded from its 19 bytes.
struct DamageRecord {
  std::int16_t Column = 0;
  std::int16_t Row = 0;
  std::int16_t FirstCode = 0;   // 0 or less: none
  std::int16_t SecondCode = 0;
  std::int16_t FirstValue = 0;  // belongs to the first code, not used by the viewer
  std::int16_t SecondValue = 0;
};

/// The extra tile codes of one hex, decoded from its 13 bytes.
struct OverlayList {
  std::uint8_t Count = 0;  // only the first kOverlayCodes are ever drawn
  std::array<std::int16_t, kOverlayCodes> Codes{};
};

/// Every array a map file's sections land in. One instance is the program's map
/// (`TheMapArrays`); tests make their own. About 2.3 MB: allocate it statically or on the heap.
struct MapArrays {
  // Sections the viewer lists.
  std::array<std::array<std::uint8_t, 2 * kHexCount>, kTileLayerCount> TileLayers{};  // 2..7
  std::array<std::uint8_t, kHexRecordSize * kHexCount> HexRecords{};                  // 8
  std::array<std::uint8_t, kDamageRecordSize * kDamageRecords> DamageList{};          // 17
  std::array<std::uint8_t, kOverlayListSize * kHexCount> OverlayLists{};              // 28
  std::array<std::uint8_t, 2 * kHexCount> FieldCodes{};                               // 29
  std::array<std::uint8_t, 4> MapWidthBytes{};                                        // 38
  std::array<std::uint8_t, 4> MapHeightBytes{};                                       // 39
  std::array<std::uint8_t, kMapTextCount * kMapTextSize> MapTexts{};                  // 54
  std::array<std::uint8_t, 1020> ScratchSink{};  // every section the viewer does not use

  // Sections with arrays of their own that the viewer never reads.
  std::array<std::uint8_t, 261000> Section1{};
  std::array<std::uint8_t, 32000> Section9{};
  std::array<std::uint8_t, 1> Section16{};
  std::array<std::uint8_t, 1> Section20{};
  std::array<std::uint8_t, 32000> Section52{};

  /// The bytes of tile layer 2..7; empty for any other number.
  std::span<std::uint8_t> TileLayer(int layer);
  std::span<const std::uint8_t> TileLayer(int layer) const;

  // Typed access. A column or row outside the arrays (or an index outside a list) reads as
  // an all-zero element, so callers need no bounds test of their own.
  std::uint16_t TileCode(int layer, int column, int row) const;
  HexRecord Hex(int column, int row) const;
  DamageRecord Damage(int index) const;
  OverlayList Overlay(int column, int row) const;
  std::int16_t FieldCode(int column, int row) const;
  std::int32_t MapWidth() const;   // as stored; the main window clamps it
  std::int32_t MapHeight() const;
  /// Map text 0..99: its bytes up to the first zero byte, at most 64 (Windows-1252).
  std::string_view MapText(int index) const;
};

/// The element index of (column, row) in a column-major array, or -1 outside 160 x 200.
int HexIndex(int column, int row);

/// The program's map, zero before the first load; each read leaves zero what its file does not fill.
MapArrays& TheMapArrays();

}  // namespace vrkmap
