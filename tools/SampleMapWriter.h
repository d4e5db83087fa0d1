// Writing map files in the game's sectioned save format: a 20-byte header, then sections of
// a 9-byte header (id, length, packed flag) and their data, plain or run-length packed.
// The sample maps, the map reader's tests and its benchmark build their files with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace sample {

/// Run-length packs `bytes`: runs of three or more equal bytes become repeat runs (control
/// 128 + count, then the value), everything else literal runs (control count, then the
/// bytes); no run is longer than 127.
std::vector<std::uint8_t> PackRuns(std::span<const std::uint8_t> bytes);

/// A map file built byte by byte. Besides well-formed sections it can write any header
/// and section bytes, so damaged files can be made as easily as good ones.
class MapFileBuilder {
 public:
  /// The full 20-byte header: `magic` padded with zero bytes to 16, then 4 bytes.
  MapFileBuilder& Header(std::string_view magic = "VRKTS_SAVE_V100");
  /// A section stored plain: its length is the data's size.
  MapFileBuilder& Plain(std::int32_t id, std::span<const std::uint8_t> data);
  /// A section packed with PackRuns.
  MapFileBuilder& Packed(std::int32_t id, std::span<const std::uint8_t> unpacked);
  /// A section with the given header fields and data, whatever they say.
  MapFileBuilder& Section(std::int32_t id, std::int32_t length, std::uint8_t packedFlag,
                          std::span<const std::uint8_t> data);
  /// Any bytes.
  MapFileBuilder& Bytes(std::span<const std::uint8_t> bytes);
  MapFileBuilder& Text(std::string_view text);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  /// Writes the file; throws std::runtime_error when it cannot be written.
  void WriteTo(const std::filesystem::path& path) const;

 private:
  void appendI32(std::int32_t value);
  std::vector<std::uint8_t> bytes_;
};

/// The sections of one map as the game lays them out: two-dimensional arrays column after
/// column, 200 rows a column, for 160 columns, whatever the map's own size.
class MapContent {
 public:
  static constexpr int kColumns = 160;
  static constexpr int kRows = 200;

  MapContent(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void SetTile(int layer, int column, int row, std::uint16_t code);  // layers 2..7
  void SetHex(int column, int row, std::int16_t height, std::uint32_t flags,
              std::uint8_t mapTextIndex = 0);
  void SetOverlay(int column, int row, std::uint8_t count, std::span<const std::int16_t> codes);
  void SetFieldCode(int column, int row, std::int16_t code);
  /// Fills the next damage record; false when all 32,000 are used.
  bool AddDamage(std::int16_t column, std::int16_t row, std::int16_t firstCode,
                 std::int16_t secondCode);
  void SetMapText(int index, std::string_view text);  // 0..99, at most 64 bytes kept

  /// The whole file: header and every section the game writes that the viewer can read, in
  /// ascending id. The large arrays are packed when `packLarge` is set, else stored plain.
  MapFileBuilder Build(bool packLarge) const;

 private:
  std::size_t hexOffset(int column, int row, std::size_t elementSize) const;

  int width_;
  int height_;
  std::vector<std::vector<std::uint8_t>> layers_;  // layers 2..7
  std::vector<std::uint8_t> hexes_, damage_, overlays_, fieldCodes_, texts_;
  std::size_t damageCount_ = 0;
};

/// The little-endian bytes of a 32-bit value (the map width and height sections).
std::vector<std::uint8_t> Int32Bytes(std::int32_t value);

}  // namespace sample
