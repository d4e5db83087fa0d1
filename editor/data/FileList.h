// The list of the 44 order-of-battle files of the current directory, as the Load/Save page
// shows it, and the texts that name a loaded file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrix {

/// The file's short label: "kvob0" + n below 10, else "kvob" + n (the file itself has three
/// digits, so kvob05 stands for kvob005.obf).
std::string FileLabel(std::int32_t nation);

/// The list line of nation n: label, " - ", nation name; " ? " in front when the file is
/// missing. Raw Windows-1252 bytes.
std::string FileListLine(std::int32_t nation, bool exists);

struct FileListing {
  std::vector<std::string> lines;  // 44 lines, or none when no file exists
  int firstExisting = -1;          // the line to select
};

/// The lines for nations 0..43 from the files of the current directory.
FileListing ListOrderOfBattleFiles();

/// Starts reading `dir` on another thread, so that the first listing made of it at start-up
/// finds its names read while the windows were being built. Nothing for an empty `dir`.
void PrefetchListing(const std::string& dir);

/// Where the loaded file is saved and dumped: DefaultDir, or the current directory (the one
/// the file was opened from) while no data directory has been chosen.
std::string DataDirectory();

}  // namespace tavrix
