/*
 * Wraps one C stdio file: Open closes any file already open first, and Line writes nothing while
 * no file is open.
 */
#include "DebugTrace.h"

namespace vrk {

bool DebugTrace::Open(const std::filesystem::path& path) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void DebugTrace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void DebugTrace::Line(std::string_view text) {
  if (!file_) return;
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fputc('\n', file_);
}

}  // namespace vrk
