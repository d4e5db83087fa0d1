// Run-length unpacking: runs, their limits, and data that ends inside a run.
#include <gtest/gtest.h>

#include <vector>

#include "MapIO.h"
#include "SampleMapWriter.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// One table row: the packed input, the size of a destination prefilled with 0xEE, and the bytes
// expected at its start. The count UnpackSection returns must equal the length of that prefix.
struct UnpackCase {
  const char* name;
  Bytes packed;
  std::size_t destinationSize;
  Bytes expected;  // the destination's first bytes; the rest stays 0xEE
};

void PrintTo(const UnpackCase& c, std::ostream* os) { *os << c.name; }

class UnpackSectionTest : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackSectionTest, WritesTheRunsWithinBothBuffers) {
  const UnpackCase& c = GetParam();
  Bytes destination(c.destinationSize, 0xEE);
  const std::size_t written = vrkmap::UnpackSection(c.packed, destination);
  EXPECT_EQ(written, c.expected.size());
  Bytes expected = c.expected;
  // Padding the expected bytes with 0xEE to the destination's size makes any stray write past the
  // prefix fail the comparison.
  expected.resize(c.destinationSize, 0xEE);
  EXPECT_EQ(destination, expected);
}

// A control byte n below 128 copies the next n bytes, and 128 + n repeats the next byte n times.
// In Mixed, 2 copies 1, 2; 131 gives three 5s; 1 copies 7. A run that passes the end of the data
// writes nothing, while one that passes the end of the destination is cut to fit.
INSTANTIATE_TEST_SUITE_P(
    Runs, UnpackSectionTest,
    ::testing::Values(
        UnpackCase{"Literal", {3, 'a', 'b', 'c'}, 8, {'a', 'b', 'c'}},
        UnpackCase{"Repeat", {128 + 4, 9}, 8, {9, 9, 9, 9}},
        UnpackCase{"Mixed", {2, 1, 2, 128 + 3, 5, 1, 7}, 8, {1, 2, 5, 5, 5, 7}},
        UnpackCase{"ControlZeroCopiesNothing", {0, 2, 1, 2}, 8, {1, 2}},
        UnpackCase{"Control128RepeatsNothing", {128, 4, 1, 6}, 8, {6}},
        UnpackCase{"RepeatClippedByTheDestination", {128 + 100, 3, 1, 4}, 5, {3, 3, 3, 3, 3}},
        UnpackCase{"LiteralClippedByTheDestination", {5, 1, 2, 3, 4, 5}, 3, {1, 2, 3}},
        UnpackCase{"LiteralPastTheData", {1, 4, 5, 1, 2}, 8, {4}},
        UnpackCase{"RepeatWithoutItsValue", {1, 4, 128 + 3}, 8, {4}},
        UnpackCase{"EmptyData", {}, 4, {}},
        UnpackCase{"EmptyDestination", {2, 1, 2}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackRuns, UnpacksToTheSameBytes) {
  Bytes original;
  // Positions with i % 7 below 4 hold 42, so runs of four alternate with three varied bytes. The
  // 400 trailing zeros make one long repeat, and both let packing shrink the data.
  for (int i = 0; i < 3000; ++i) original.push_back(static_cast<std::uint8_t>(i % 7 < 4 ? 42 : i * 31));
  original.insert(original.end(), 400, 0);
  const Bytes packed = sample::PackRuns(original);
  EXPECT_LT(packed.size(), original.size());
  Bytes unpacked(original.size());
  EXPECT_EQ(vrkmap::UnpackSection(packed, unpacked), original.size());
  EXPECT_EQ(unpacked, original);
}

}  // namespace
