/*
 * Converts between integers, floating-point values and the text the grids hold. FloatToStr rounds
 * to 15 significant digits through a locale-independent scientific form, then lays the digits out
 * in plain or E notation; the parsers accept only a whole text after leading blanks, and either
 * throw ConversionError or return nothing for anything else.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vrk {

std::string IntToStr(long long value) { return std::to_string(value); }

namespace {

/// Digits of |value| rounded to 15 significant digits and the decimal exponent of the first.
struct Digits {
  std::string digits;  // 15 characters, no point
  int exponent = 0;    // value = 0.d1d2... x 10^(exponent + 1)
};

Digits roundTo15(double magnitude) {
  char buf[64];
  // d.dddddddddddddde±XX, whatever the process's locale
  const auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14).ptr;
  *end = '\0';
  Digits d;
  d.digits.push_back(buf[0]);
  d.digits.append(buf + 2, 14);
  d.exponent = std::atoi(buf + 17);
  return d;
}

std::string trimZeros(std::string s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

}  // namespace

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  const Digits d = roundTo15(std::fabs(value));
  const std::string significant = trimZeros(d.digits);
  std::string out = value < 0 ? "-" : "";
  // 0.00001 has exponent -5 and stays plain as "0.00001"; 1E15 has exponent 15 and prints as
  // "1E15".
  if (d.exponent >= 15 || d.exponent < -5) {
    out += significant.substr(0, 1);
    if (significant.size() > 1) out += "." + significant.substr(1);
    out += "E" + std::to_string(d.exponent);
    return out;
  }
  if (d.exponent < 0) {
    // Exponent -3 with digits "125" gives "0.00125": the point, then two zeros.
    out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + significant;
    return out;
  }
  const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
  // 1200 has the digits "12" and four whole places, so two zeros are padded on to give "1200".
  if (significant.size() <= whole) return out + significant + std::string(whole - significant.size(), '0');
  return out + significant.substr(0, whole) + "." + significant.substr(whole);
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A text of only blanks, or only a sign, holds no digits and gives nothing.
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The bound of 2^31 admits "-2147483648" and stops long long overflow; a positive 2147483648
    // is rejected after the sign is applied.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
  if (auto v = TryStrToInt(text)) return *v;
  throw ConversionError::notAnInteger(text);
}

long double StrToFloat(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  // from_chars takes neither leading blanks nor '+', so both are stripped; any trailing character
  // still throws.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  long double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw ConversionError::notAFloat(text);
  return v;
}

}  // namespace vrk
