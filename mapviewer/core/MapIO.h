// Reading the game's sectioned save format into the map arrays.
//
// A map file is a header with a magic text, then sections until the end of the file. Each
// section is a 9-byte header (id, signed 32-bit; length, signed 32-bit, whose absolute value
// counts the data bytes; packed flag, one byte) followed by its data, stored plain or
// run-length packed. `SectionTable` says where each id's data goes; a section list says
// which ids a read keeps. Every read appends what it did to the load trace; its lines end in
// a line feed alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "MapArrays.h"

namespace vrkmap {

inline constexpr char kSaveMagic[] = "VRKTS_SAVE_V100";  // followed by a zero byte
inline constexpr char kSavePrefix[] = "VRKTS_SAVE_";
inline constexpr int kMaxSections = 54;

/// Where a section's data goes.
enum class SectionTarget : std::uint8_t {
  Empty,  // a row that never matches
  Section1, TileLayer2, TileLayer3, TileLayer4, TileLayer5, TileLayer6, TileLayer7,
  HexRecords, Section9, ScratchSink, Section16, DamageList, Section20, OverlayLists,
  FieldCodes, MapWidth, MapHeight, Recorder, Section52, MapTexts,
};

struct SectionRow {
  std::int32_t Id;
  SectionTarget Target;
  std::int32_t Size;  // bytes the destination holds
};

namespace detail {
constexpr SectionRow rowFor(std::int32_t id) {
  switch (id) {
    case 1: return {id, SectionTarget::Section1, 261000};
    case 2: return {id, SectionTarget::TileLayer2, 64000};
    case 3: return {id, SectionTarget::TileLayer3, 64000};
    case 4: return {id, SectionTarget::TileLayer4, 64000};
    case 5: return {id, SectionTarget::TileLayer5, 64000};
    case 6: return {id, SectionTarget::TileLayer6, 64000};
    case 7: return {id, SectionTarget::TileLayer7, 64000};
    case 8: return {id, SectionTarget::HexRecords, 480000};
    case 9: return {id, SectionTarget::Section9, 32000};
    case 16: return {id, SectionTarget::Section16, 1};
    case 17: return {id, SectionTarget::DamageList, 608000};
    case 20: return {id, SectionTarget::Section20, 1};
    case 28: return {id, SectionTarget::OverlayLists, 416000};
    case 29: return {id, SectionTarget::FieldCodes, 64000};
    case 38: return {id, SectionTarget::MapWidth, 4};
    case 39: return {id, SectionTarget::MapHeight, 4};
    case 49:
    case 50: return {id, SectionTarget::Recorder, 0};
    case 52: return {id, SectionTarget::Section52, 32000};
    case 54: return {id, SectionTarget::MapTexts, 6400};
    default: return {id, SectionTarget::ScratchSink, 1020};
  }
}

constexpr std::array<SectionRow, kMaxSections> makeSectionTable() {
  std::array<SectionRow, kMaxSections> table{};
  std::size_t row = 0;
  for (std::int32_t id = 1; id <= 43; ++id) table[row++] = rowFor(id);
  for (std::int32_t id = 48; id <= 54; ++id) table[row++] = rowFor(id);
  while (row < table.size()) table[row++] = {0, SectionTarget::Empty, 0};
  return table;
}
}  // namespace detail

/// Section ids in row order (1..43, 48..54, then four empty rows) with their destinations.
/// Ids 44 to 47 and ids above 54 have no row.
inline constexpr std::array<SectionRow, kMaxSections> SectionTable = detail::makeSectionTable();

/// 54 section ids; an entry 0 never matches.
using SectionList = std::array<std::int32_t, kMaxSections>;

/// The sections the viewer's Load command reads.
inline constexpr SectionList ViewerSectionList = {2,  3,  4,  5,  6,  7,  8,  16, 17,
                                                  20, 28, 29, 38, 39, 47, 48, 54};
/// The list used when none is given: 1 to 43 and 51 to 54.
inline constexpr SectionList DefaultSectionList = [] {
  SectionList list{};
  std::size_t i = 0;
  for (std::int32_t id = 1; id <= 43; ++id) list[i++] = id;
  for (std::int32_t id = 51; id <= 54; ++id) list[i++] = id;
  return list;
}();

/// The destination bytes of `target` inside `arrays` (empty for Empty and Recorder).
std::span<std::uint8_t> DestinationOf(MapArrays& arrays, SectionTarget target);

/// The row of `SectionTable` whose id equals `id`, or -1; ids of 0 or less give -1.
int FindSection(std::int32_t id);

/// Whether `id` is one of the list's entries; false for 0.
bool SectionInList(std::int32_t id, const SectionList& list);

/// Unpacks run-length packed data into `destination`; returns the bytes written. A control
/// byte c of 128 or more repeats the next byte c - 128 times; below 128 the next c bytes are
/// copied. Stops when the data is used up, the destination is full, or a run's bytes would lie
/// past the end of the data.
std::size_t UnpackSection(std::span<const std::uint8_t> data, std::span<std::uint8_t> destination);

/// The map file reader. It fills the arrays it was given and writes its trace to `tracePath`.
class TMapIO {
 public:
  TMapIO(MapArrays& arrays, std::filesystem::path tracePath);

  /// Reads the map file into the arrays, keeping the sections whose ids are in `list`
  /// (DefaultSectionList when null). Once the header shows a map file, every byte of the arrays
  /// that the file does not fill ends up zero, and a section whose id the table does not know is
  /// skipped. True when the end of the file
  /// or the 54-section limit ended the reading; false when the file is no map file or reading
  /// stopped at a fault (Failure() says which). Whatever was read before a fault stays.
  bool ReadSections(const std::filesystem::path& path, const SectionList* list = nullptr);
  /// What stopped the last ReadSections that returned false, as a phrase for a message.
  const std::string& Failure() const { return failure_; }

  /// The header length: 20, 12, or -1 when the file cannot be opened or is no map file.
  static int CheckSaveHeader(const std::filesystem::path& path);

  /// Empties the load trace.
  void ClearDebugLog() const;
  /// Appends one printf-formatted message to the load trace; no line break is added.
  void DebugLog(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  const std::filesystem::path& TracePath() const { return tracePath_; }

 private:
  class Source;
  enum class SectionOutcome { Continue, EndOfFile, Fault };
  SectionOutcome ReadOneSection(Source& file, const SectionList& list);
  SectionOutcome Drop(Source& file, std::int32_t id, std::uint64_t length);
  /// Both keep what fits of the section in `destination` and say how many bytes that was.
  SectionOutcome KeepPlain(Source& file, std::int32_t id, std::uint64_t length,
                           std::span<std::uint8_t> destination, std::size_t& kept);
  SectionOutcome KeepPacked(Source& file, std::int32_t id, std::uint64_t length,
                            std::span<std::uint8_t> destination, std::size_t& kept);
  bool ReadAllSections(Source& file, const SectionList& wanted);
  /// Notes that the first `bytes` of `target`'s array hold this read's data.
  void Fill(SectionTarget target, std::size_t bytes);
  /// Zeroes every byte of the arrays that this read did not fill.
  void ClearUnfilled();
  bool Failed(std::string what);
  SectionOutcome Fault(std::string what);
  SectionOutcome PastTheEnd(std::int32_t id, std::uint64_t length, std::uint64_t got);

  MapArrays& arrays_;
  std::filesystem::path tracePath_;
  class ReadTrace;
  mutable bool tracing_ = false;  // a read is under way, with traceFd_ its trace or none
  mutable int traceFd_ = -1;
  mutable std::string traceText_;  // the read's lines, written when it ends
  // Per SectionTarget, how many bytes at the start of its array the current read has filled.
  std::array<std::size_t, static_cast<std::size_t>(SectionTarget::MapTexts) + 1> filled_{};
  std::vector<std::uint8_t> scratch_;  // a packed or dropped section's data, reused from read to read
  std::string failure_;
};

}  // namespace vrkmap
