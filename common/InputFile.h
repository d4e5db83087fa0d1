// Opening a file the program reads: only a regular file of a size sane for its kind is read,
// so a FIFO named like an input never blocks a load, a device is never read without end and
// a huge file is never read into memory. A refused file fails like one that cannot be read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace files {

inline constexpr std::uint64_t kMiB = 1024 * 1024;
inline constexpr std::uint64_t kMaxOrderOfBattleFileSize = 16 * kMiB;
inline constexpr std::uint64_t kMaxScaleSetFileSize = 1 * kMiB;
inline constexpr std::uint64_t kMaxPictureFileSize = 64 * kMiB;  // pictures and shape files
inline constexpr std::uint64_t kMaxMapFileSize = 64 * kMiB;
/// For files read only in part or whose size no limit was ever set for (settings files).
inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

/// Opens `path` for reading when it is a regular file of at most `maxBytes` bytes; -1 when it
/// is missing, unreadable, not a regular file or larger. The open never blocks (a FIFO without
/// a writer). `size`, when given, receives the file's size.
int openRegularInput(const std::filesystem::path& path, std::uint64_t maxBytes,
                     std::uint64_t* size = nullptr);

/// openRegularInput() as a stdio stream for binary reading; null when refused.
std::FILE* openRegularInputStream(const std::filesystem::path& path, std::uint64_t maxBytes);

/// Reads a whole regular file of at most `maxBytes` bytes; false when it is refused or cannot
/// be read.
bool readFile(const std::filesystem::path& path, std::string& out, std::uint64_t maxBytes = kNoSizeLimit);
bool readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
              std::uint64_t maxBytes = kNoSizeLimit);

}  // namespace files
