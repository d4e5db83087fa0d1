// Little-endian integers of 1, 2 or 4 bytes read from bytes in memory. Every read is checked
// against the end of the bytes: a value that does not lie wholly inside them is either no value
// or, for readers whose files count missing bytes as zero, assembled with zeros for them.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace le {

/// The integer types the readers give: signed or unsigned, 1, 2 or 4 bytes wide.
template <class T>
concept FileInteger = std::integral<T> && !std::same_as<T, bool> &&
                      (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);

namespace detail {

/// The value of the first `count` bytes at `p`, the bytes above them zero.
template <FileInteger T>
constexpr T assemble(const std::uint8_t* p, std::size_t count) {
  using U = std::make_unsigned_t<T>;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < count; ++i) v |= std::uint32_t{p[i]} << (8 * i);
  return static_cast<T>(static_cast<U>(v));
}

/// How many of the bytes of a value at `at` lie inside `bytes`.
template <FileInteger T>
constexpr std::size_t bytesInside(std::span<const std::uint8_t> bytes, std::size_t at) {
  return at < bytes.size() ? std::min(sizeof(T), bytes.size() - at) : 0;
}

}  // namespace detail

/// The T at byte `at` of `bytes`, or no value when any of its bytes lies past the end.
template <FileInteger T>
constexpr std::optional<T> read(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (detail::bytesInside<T>(bytes, at) != sizeof(T)) return std::nullopt;
  return detail::assemble<T>(bytes.data() + at, sizeof(T));
}

/// The T at byte `at` of `bytes`, its bytes past the end of `bytes` read as zero.
template <FileInteger T>
constexpr T readPadded(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::size_t inside = detail::bytesInside<T>(bytes, at);
  return inside == 0 ? T{0} : detail::assemble<T>(bytes.data() + at, inside);
}

}  // namespace le
