// Numbers as the calculator's grids hold them: text. Costs, scales and weapon values pass
// between the cost routines as cell text, so the conversions here decide what a routine
// computes with (a weapon value is the one rounded to 15 significant digits, say).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ConversionError.h"

namespace vrk {

/// A text that should hold a number but does not; the message is the one the user sees.
using convert::ConversionError;

/// Decimal text of an integer.
std::string IntToStr(long long value);

/// General floating-point text: at most 15 significant digits, trailing zeros dropped, "0"
/// for zero; scientific form ("1E20", "1.5E-6") only below 0.00001 or from 1E15 on.
std::string FloatToStr(double value);

/// A decimal integer text (leading blanks, an optional sign, digits) within signed 32 bits;
/// nothing otherwise.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

/// As TryStrToInt, but a text that is not such an integer throws ConversionError
/// "'text' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

/// A floating-point text read back in extended precision; throws ConversionError
/// "'text' is not a valid floating point value" for anything else.
long double StrToFloat(std::string_view text);

}  // namespace vrk
