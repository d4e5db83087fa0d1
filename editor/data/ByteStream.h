// Reading a picture file held in memory the way the picture readers read a stream: front to
// back, every read checked against the end of the data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "LittleEndian.h"

namespace tavrix {

/// Raised when a file ends before the data its own headers promise.
class EReadError : public std::runtime_error {
 public:
  EReadError() : std::runtime_error("Stream read error") {}
};

/// Raised when a picture file cannot be opened or read at all.
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::filesystem::path& path)
      : std::runtime_error("Cannot open file \"" + path.string() + "\"") {}
};

/// The whole content of a picture or shape file; throws EFOpenError when it cannot be read or
/// is not a regular file of at most 64 MiB.
std::vector<std::uint8_t> ReadPictureFile(const std::filesystem::path& path);

/// A read position over bytes in memory. The position may move past the end (as a seek on a
/// file may); reads there fail.
class ByteStream {
 public:
  explicit ByteStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  /// The next `n` bytes; throws EReadError, consuming nothing, when fewer remain.
  std::span<const std::uint8_t> read(std::uint64_t n) {
    if (n > remaining()) throw EReadError();
    return take(n);
  }
  /// The next `n` bytes, or as many as remain when the data ends first.
  std::span<const std::uint8_t> readUpTo(std::uint64_t n) { return take(std::min(n, remaining())); }
  /// Everything from the position to the end.
  std::span<const std::uint8_t> readRest() { return take(remaining()); }

  void seek(std::uint64_t position) { position_ = position; }
  void skip(std::uint64_t n) { position_ += std::min(n, kFarEnd - position_); }

  std::uint64_t position() const { return position_; }
  std::uint64_t remaining() const {
    return position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  }
  bool atEnd() const { return remaining() == 0; }

 private:
  static constexpr std::uint64_t kFarEnd = std::uint64_t{1} << 62;

  std::span<const std::uint8_t> take(std::uint64_t n) {
    const auto out = bytes_.subspan(static_cast<std::size_t>(position_), static_cast<std::size_t>(n));
    position_ += n;
    return out;
  }

  std::span<const std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

/// Whether `bytes` start with the four characters of `id` (an IFF chunk id or a file tag).
inline bool HasId(std::span<const std::uint8_t> bytes, std::string_view id) {
  return bytes.size() >= id.size() &&
         std::equal(id.begin(), id.end(), bytes.begin(),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

/// The little-endian value at `at` of bytes already read; throws EReadError when it does not
/// lie wholly inside them.
template <le::FileInteger T>
T LeAt(std::span<const std::uint8_t> b, std::size_t at) {
  if (const std::optional<T> v = le::read<T>(b, at)) return *v;
  throw EReadError();
}
inline std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return LeAt<std::uint16_t>(b, at);
}
inline std::int32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return LeAt<std::int32_t>(b, at);
}
inline std::uint16_t Be16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
inline std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

}  // namespace tavrix
