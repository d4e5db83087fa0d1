// Conversion of one order-of-battle file from the older layout (600 unit and 400 formation
// slots, 106,680 bytes) into the current layout (1000 and 1000 slots, 191,080 bytes).
//
// The converter keeps both file images whole and reuses them for every file of a run, so
// nothing is allocated per file. Every field is copied slot for slot at the addresses the
// shared layout table gives for each layout; values are not renumbered or validated.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AtomicFile.h"
#include "DirectoryIndex.h"
#include "ObLayout.h"

namespace tallyconv {

inline constexpr std::size_t kOldOobSize = ob::kOldLayout.fileSize();
inline constexpr std::size_t kBigOobSize = ob::kBigLayout.fileSize();

using OldImage = std::array<std::uint8_t, kOldOobSize>;
using BigImage = std::array<std::uint8_t, kBigOobSize>;

/// Whether the conversion carries `field` into the current layout. The reserved ranges and
/// the winter and desert icon numbers are not carried and come out as zero.
bool IsCarriedField(const ob::Field& field);

/// One file's conversion: the input and output names and the two images.
class OobConverter {
 public:
  OldImage OldOobImage{};
  BigImage BigOobImage{};
  std::string InFileName;   // relative to the current directory, looked up in any case
  std::string OutFileName;  // likewise; its directory is created when missing
  /// While set, names are looked up in these indexes, each directory read once: a set run
  /// converts many files of one directory into another.
  files::DirectoryIndexes* Lookups = nullptr;

  /// Reads the file named by InFileName into OldOobImage. True when a whole older-layout
  /// image was read; a longer file passes (its surplus is ignored), a shorter one fails and
  /// leaves the bytes it held in the image. Anything but a regular file of at most 16 MiB
  /// fails without being read.
  bool LoadOldOob();

  /// Reads up to one image's worth of bytes from `in` into OldOobImage; true when the
  /// image was filled.
  bool ReadOldOob(std::FILE* in);

  /// Shifts the unit table's weapon-sound plane by three bytes toward its end, in place:
  /// the files of the older layout were stored with that plane three bytes early.
  void RealignUnitQuads();

  /// Builds BigOobImage from OldOobImage (realigning OldOobImage's sound plane first).
  void BuildBigOob();

  /// Builds BigOobImage and writes it to OutFileName atomically: a failed write leaves no
  /// partial file under that name. True when the whole image was written.
  bool WriteBigOob();
  /// Flushes the files WriteBigOob wrote to disk; a set run calls it once at its end.
  files::WriteResult FlushOutputs() const;

 private:
  /// `relative` found below the current directory in any case.
  std::filesystem::path resolved(const std::filesystem::path& relative) const;
  /// The directory part of `name` as found in any case, created when it does not exist.
  std::filesystem::path outputDirectoryFor(const std::filesystem::path& name) const;
};

}  // namespace tallyconv
