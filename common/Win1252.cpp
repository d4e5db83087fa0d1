/*
 * Converts between Windows-1252 bytes and UTF-8. Going out, each byte becomes a code point through
 * toCodePoint, using kHigh for 0x80..0x9F and its own value otherwise, and appendUtf8 encodes that
 * code point. Coming back, decodeOne reads one UTF-8 sequence at a time and byteOf maps it to a
 * byte, using a reverse of kHigh. Anything with no byte becomes '?'.
 */
#include "Win1252.h"

#include <array>
#include <unordered_map>

namespace cp1252 {
namespace {

// Code points of bytes 0x80..0x9F; undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Byte count follows the code-point range. For example, 0x20AC is at least 0x800, so it takes
// three bytes: 0xE2, 0x82, 0xAC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Built once, on the first call, as a function-local static. The five undefined bytes map their
// own C1 values back to themselves.
const std::unordered_map<char32_t, unsigned char>& reverseHigh() {
  static const auto map = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (unsigned i = 0; i < kHigh.size(); ++i) m[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
    return m;
  }();
  return map;
}

unsigned char byteOf(char32_t cp) {
  // Only 0x80..0x9F differ between byte and code point, so only those need the map.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  const auto& m = reverseHigh();
  const auto it = m.find(cp);
  // This includes the U+FFFD that decodeOne returns for malformed input.
  return it == m.end() ? '?' : it->second;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for a malformed one.
char32_t decodeOne(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // A truncated sequence or a non-continuation byte is not consumed, so the next call starts on
    // it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

char32_t toCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  // Only a size hint: code points from kHigh take three UTF-8 bytes.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) appendUtf8(out, toCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) out.push_back(static_cast<char>(byteOf(decodeOne(utf8, i))));
  return out;
}

}  // namespace cp1252
