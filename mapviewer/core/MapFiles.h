// The files around a map: opening one for reading, the first-line test of the Load command,
// description files and the list of map files a directory holds.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "InputFile.h"

namespace vrkmap {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

/// Opens a regular file of at most `maxBytes` for binary reading; null when it does not exist,
/// cannot be read, is not a regular file (a directory, a FIFO, a device) or is larger.
FilePtr OpenForReading(const std::filesystem::path& path, std::uint64_t maxBytes = files::kMaxMapFileSize);

/// What the Load command's first-line test found.
enum class MagicCheck { CannotOpen, NotMapFile, MapFile };

/// Reads the first line (at most 30 bytes, ending after a line feed) and tests that the text
/// up to its first zero byte is exactly "VRKTS_SAVE_V100". Stricter than the reader's own
/// header test, which also takes other versions.
MagicCheck CheckMapMagic(const std::filesystem::path& path);

inline constexpr std::size_t kDescriptionSize = 200;
inline constexpr std::string_view kNoDescription = "No .cmt file!";

/// The first 200 bytes of a description file (fewer when it is shorter), cut at the first
/// zero byte, as raw Windows-1252 bytes; "No .cmt file!" when it cannot be opened or is not a
/// regular file.
std::string ReadDescription(const std::filesystem::path& path);

/// The description file of a map file: its name up to and including the last "." followed by
/// "cmt", found in the map's directory in any case.
std::filesystem::path DescriptionPathFor(const std::filesystem::path& mapPath);

inline constexpr int kLastMapNumber = 999;

/// "Kvmap%2.2d.dat" and "Kvmap%2.2d.cmt" of map number n.
std::string MapFileName(int number);
std::string DescriptionFileName(int number);

/// One listed map file: its name as it is on disk and its description.
struct MapFileEntry {
  std::string FileName;
  std::string Description;  // raw Windows-1252 bytes
  /// The chooser's line: file name, "  --  ", description.
  std::string Line() const;
};

/// Every map file numbered 0 to 999 in `directory`, in ascending number, names matched in any
/// case. A directory that does not exist lists nothing.
std::vector<MapFileEntry> ListMapFiles(const std::filesystem::path& directory);

}  // namespace vrkmap
