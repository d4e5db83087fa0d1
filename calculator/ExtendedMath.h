// The cost arithmetic: signed 32-bit integers, divisions truncated toward zero, and each
// product of an integer with a fractional constant formed with a 64-bit significand and then
// truncated. The extended precision matters: 100 x 0.3 gives 29 here, because the double 0.3
// lies just below 0.3 and the extended product keeps that shortfall, where a double product
// would round it away.
#pragma once

#include <cstdint>
#include <limits>

namespace vrk {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the cost arithmetic needs an extended type with a 64-bit significand");

/// Extended value truncated toward zero into 32 bits; NaN and values outside the range give
/// the x87 "integer indefinite" (the most negative value), never undefined behaviour.
inline std::int32_t TruncToInt(long double v) {
  if (!(v > -2147483649.0L && v < 2147483648.0L)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

/// i x factor, formed in extended precision from the factor's double value, truncated.
inline std::int32_t TruncMul(std::int32_t i, double factor) {
  return TruncToInt(static_cast<long double>(i) * static_cast<long double>(factor));
}

/// a / b truncated toward zero, defined for every pair: a zero divisor gives 0 (callers keep
/// it away) and the one overflowing quotient (most negative / -1) wraps instead of trapping.
inline std::int32_t IntDiv(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
  return a / b;
}

}  // namespace vrk
