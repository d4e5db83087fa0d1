// The calculator's debug trace "VRKDebug.txt": plain lines, each ended by one line feed, no
// header or time stamps. It is created anew at the start of each run that asks for it and
// holds that run only.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vrk {

inline constexpr std::string_view kTraceFileName = "VRKDebug.txt";

class DebugTrace {
 public:
  DebugTrace() = default;
  ~DebugTrace() { Close(); }
  DebugTrace(const DebugTrace&) = delete;
  DebugTrace& operator=(const DebugTrace&) = delete;

  /// Creates (or empties) the file; false when it cannot be created, and then every line
  /// written until the next Open is lost.
  bool Open(const std::filesystem::path& path);
  void Close();
  /// Appends the text and one line feed; a failed write is ignored.
  void Line(std::string_view text);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace vrk
