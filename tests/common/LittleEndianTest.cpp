// The little-endian reader: every width and signedness, values at the end of the bytes, and
// reads that reach past it (no value, or the missing bytes as zero).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "LittleEndian.h"

namespace {

constexpr std::array<std::uint8_t, 5> kBytes = {0x01, 0x02, 0x83, 0xFF, 0x80};

struct ReadCase {
  int width;
  bool isSigned;
  std::size_t at;
  std::optional<std::int64_t> whole;  // what read gives
  std::int64_t padded;                // what readPadded gives
};

template <class T>
ReadCase readAs(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::optional<T> whole = le::read<T>(bytes, at);
  return {static_cast<int>(sizeof(T)), std::is_signed_v<T>, at,
          whole ? std::optional<std::int64_t>(*whole) : std::nullopt, le::readPadded<T>(bytes, at)};
}

ReadCase readAs(std::span<const std::uint8_t> bytes, int width, bool isSigned, std::size_t at) {
  switch (width * 2 + (isSigned ? 1 : 0)) {
    case 2: return readAs<std::uint8_t>(bytes, at);
    case 3: return readAs<std::int8_t>(bytes, at);
    case 4: return readAs<std::uint16_t>(bytes, at);
    case 5: return readAs<std::int16_t>(bytes, at);
    case 8: return readAs<std::uint32_t>(bytes, at);
    default: return readAs<std::int32_t>(bytes, at);
  }
}

constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();

const std::vector<ReadCase> kCases = {
    {1, false, 0, 1, 1},
    {1, true, 2, -125, -125},
    {1, false, 4, 128, 128},  // the last byte
    {1, true, 4, -128, -128},
    {1, false, 5, std::nullopt, 0},  // one past the end
    {1, true, kFar, std::nullopt, 0},
    {2, false, 0, 513, 513},
    {2, true, 2, -125, -125},
    {2, false, 3, 33023, 33023},  // the last two bytes
    {2, true, 3, -32513, -32513},
    {2, false, 4, std::nullopt, 128},  // one byte past: the missing high byte is zero
    {2, true, 4, std::nullopt, 128},
    {2, true, kFar - 1, std::nullopt, 0},
    {4, false, 0, 4286775809LL, 4286775809LL},
    {4, true, 0, -8191487, -8191487},
    {4, false, 1, 2164228866LL, 2164228866LL},  // the last four bytes
    {4, true, 1, -2130738430, -2130738430},
    {4, false, 2, std::nullopt, 8454019},  // one byte past
    {4, true, 2, std::nullopt, 8454019},
    {4, true, 5, std::nullopt, 0},
    {4, false, kFar - 2, std::nullopt, 0},
};

TEST(LittleEndian, ReadsEveryWidthUpToTheEndAndNothingPastIt) {
  for (const ReadCase& c : kCases) {
    const ReadCase got = readAs(kBytes, c.width, c.isSigned, c.at);
    SCOPED_TRACE(testing::Message() << "width " << c.width << (c.isSigned ? " signed" : " unsigned")
                                    << " at " << c.at);
    EXPECT_EQ(got.whole, c.whole);
    EXPECT_EQ(got.padded, c.padded);
  }
}

TEST(LittleEndian, NothingIsReadFromEmptyBytes) {
  for (int width : {1, 2, 4}) {
    const ReadCase got = readAs({}, width, true, 0);
    EXPECT_EQ(got.whole, std::nullopt) << width;
    EXPECT_EQ(got.padded, 0) << width;
  }
}

TEST(LittleEndian, OnlyTheGivenBytesAreRead) {
  // A view of the first three bytes of a longer buffer: the bytes after it stay unread.
  const std::span<const std::uint8_t> firstThree(kBytes.data(), 3);
  EXPECT_EQ(le::read<std::uint16_t>(firstThree, 1), 0x8302);
  EXPECT_EQ(le::read<std::uint16_t>(firstThree, 2), std::nullopt);
  EXPECT_EQ(le::readPadded<std::uint16_t>(firstThree, 2), 0x83);
  EXPECT_EQ(le::readPadded<std::uint32_t>(firstThree, 0), 0x830201u);
}

}  // namespace
