// The scratchpad's text files and its printer-font caption. A scratchpad file is 8-bit
// (Windows-1252) text; its bytes are kept exactly, only line breaks are read and written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFile.h"

namespace tavrix {

/// The lines of a text: a line ends at CR LF, LF or CR; a break at the very end starts no
/// further line.
std::vector<std::string> SplitTextLines(std::string_view text);
/// Every line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

/// The largest scratchpad file loaded; anything bigger is no note to keep by hand.
inline constexpr std::uintmax_t kMaxScratchpadBytes = 16u << 20;

/// The lines of a scratchpad file, or nothing when it is no regular file of a sane size or
/// cannot be read.
std::optional<std::vector<std::string>> ReadScratchpadFile(const std::filesystem::path& path);
/// What the user is told when ReadScratchpadFile gives nothing.
std::string ScratchpadOpenError(const std::filesystem::path& path);
/// Replaces `path` with the lines in one step, so a failed save leaves the old file whole.
files::WriteResult WriteScratchpadFile(const std::filesystem::path& path,
                                       const std::vector<std::string>& lines);

/// "Printer Font <name> <size> pt", then " Bold" and " Italic" when the font is so.
std::string PrinterFontCaption(const std::string& family, int pointSize, bool bold, bool italic);

}  // namespace tavrix
