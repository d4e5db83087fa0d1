// Small helpers every sample writer uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "ObLayout.h"
#include "Types.h"

namespace sample {

/// Writes a sample file; a failure ends the generator with its reason. The disk is flushed
/// once, after the whole set (files::flushFileSystem in make_sample_data), not per file.
inline void writeOrThrow(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (const files::WriteResult r = files::writeFileAtomic(path, bytes, files::Flush::WithBatch); !r)
    throw std::runtime_error(r.error);
}

inline void writeOrThrow(const std::filesystem::path& path, std::string_view text) {
  if (const files::WriteResult r = files::writeFileAtomic(path, text, files::Flush::WithBatch); !r)
    throw std::runtime_error(r.error);
}

/// A record name: the stem and the slot number, cut to the 15 characters a name holds.
inline std::string numberedName(const char* stem, int n) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s %d", stem, n);
  return std::string(buf).substr(0, tavrix::kMaxName);
}

/// An order-of-battle file name of either edition: "kvob" or "obat", then at least three digits.
inline std::string editionFileName(bool modern, int number) {
  if (!modern) return ob::ww2FileName(number);
  char buf[32];
  std::snprintf(buf, sizeof buf, "obat%03d.obf", number);
  return buf;
}

}  // namespace sample
