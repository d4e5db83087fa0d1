// The number texts of the grids and the extended-precision arithmetic of the costs.
#include <gtest/gtest.h>

#include "ExtendedMath.h"
#include "NumberText.h"

namespace {
using namespace vrk;

// Fifteen significant digits: 1/3 prints fifteen threes and 2/3 rounds its last digit up to 7,
// while 0.1 + 0.2 prints 0.3 because its binary error lies beyond fifteen digits. 0.00001 stays
// plain but 0.000001 turns to "1E-6". The fifteen-digit 123456789012345 stays plain, while 1e15
// prints as "1E15", with no plus sign or leading zeros in the exponent.
TEST(FloatToStr, GeneralTextWithFifteenSignificantDigits) {
  const struct { double value; const char* text; } cases[] = {
      {0.0, "0"},           {7.0, "7"},           {0.2992, "0.2992"},   {0.3216, "0.3216"},
      {0.0004, "0.0004"},   {10.75, "10.75"},     {-2.5, "-2.5"},       {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"}, {123456.0, "123456"}, {0.00001, "0.00001"},
      {0.000001, "1E-6"},   {1e15, "1E15"},       {123456789012345.0, "123456789012345"},
      {1.5e20, "1.5E20"},   {0.1 + 0.2, "0.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(FloatToStr, ValueReadBackIsTheOneRoundedToFifteenDigits) {
  // 1/3 comes back as 0.333333333333333, so three of them stay below 1.
  const long double back = StrToFloat(FloatToStr(1.0 / 3));
  EXPECT_LT(back * 3, 1.0L);
  // 0.25 is exact in binary, so eight of it equal 2 exactly.
  EXPECT_EQ(StrToFloat("0.25") * 8, 2.0L);
}

// A leading space and a leading zero are accepted, while a trailing space, hex, fractions and
// anything beyond 32 bits are rejected. The minimum is written as -2147483647 - 1 because the
// literal 2147483648 does not fit an int.
TEST(StrToInt, SignedDecimalWithinThirtyTwoBits) {
  const struct { const char* text; std::optional<std::int32_t> value; } cases[] = {
      {"40", 40},      {"040", 40},   {"+7", 7},         {"-5", -5},       {" 12", 12},
      {"", {}},        {"-", {}},     {"4x", {}},        {"x", {}},        {"12 ", {}},
      {"1-2", {}},     {"2147483647", 2147483647},       {"-2147483648", -2147483647 - 1},
      {"2147483648", {}}, {"99999999999999999999", {}},  {"0x10", {}},     {"1.5", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TryStrToInt(c.text), c.value) << '"' << c.text << '"';
  EXPECT_THROW(StrToInt("abc"), ConversionError);
  try {
    StrToInt("abc");
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST(StrToFloat, RejectsWhatIsNotANumber) {
  EXPECT_THROW(StrToFloat(""), ConversionError);
  EXPECT_THROW(StrToFloat("1.5x"), ConversionError);
  EXPECT_EQ(StrToFloat("1E-6"), 1e-6L);
}

// Results truncate toward zero. 0.3 as a double lies just below 0.3, so 100 x 0.3 gives 29, while
// 1.1 lies just above 1.1, so 100 x 1.1 gives 110. 1001 x 0.3 is about 300.3 and gives 300, and -7
// x 0.5 = -3.5 gives -3.
TEST(ExtendedMath, ProductsOfIntegersWithDoubleConstantsTruncate) {
  const struct { int i; double f; int expected; } cases[] = {
      {100, 0.3, 29},  {1000, 0.3, 299}, {1001, 0.3, 300}, {20, 1.95, 38},  {100, 1.1, 110},
      {1000, 1.1, 1100}, {40, 1.33, 53}, {40, 1.5, 60},    {187, 1.0, 187}, {150, 1.25, 187},
      {-7, 0.5, -3},   {30, 0.666, 19},  {1000, 0.66666, 666},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncMul(c.i, c.f), c.expected) << c.i << " x " << c.f;
}

// A value too large for 32 bits becomes the int32 minimum, and -0.9 becomes 0. IntDiv truncates
// toward zero (-119 / 40 gives -2), returns 0 for a zero divisor, and returns the minimum for
// minimum / -1, so none of these trap.
TEST(ExtendedMath, OutOfRangeAndDivisionNeverTrap) {
  EXPECT_EQ(TruncToInt(3e10L), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(TruncToInt(-0.9L), 0);
  EXPECT_EQ(IntDiv(119, 40), 2);
  EXPECT_EQ(IntDiv(-400, -40), 10);
  EXPECT_EQ(IntDiv(-119, 40), -2);
  EXPECT_EQ(IntDiv(5, 0), 0);
  EXPECT_EQ(IntDiv(std::numeric_limits<std::int32_t>::min(), -1), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
