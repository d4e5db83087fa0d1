// Windows-1252 texts. The programs keep 8-bit texts as raw bytes; these convert them to UTF-8
// for display and back when the user commits. Every byte value round-trips: the five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// characters of the same value, as Windows itself maps them.
#pragma once

#include <string>
#include <string_view>

namespace cp1252 {

/// Raw Windows-1252 bytes to UTF-8.
std::string toUtf8(std::string_view bytes);

/// UTF-8 to Windows-1252 bytes; a character Windows-1252 cannot hold becomes '?'.
/// Malformed UTF-8 sequences also become '?'.
std::string fromUtf8(std::string_view utf8);

/// Unicode code point of a Windows-1252 byte.
char32_t toCodePoint(unsigned char byte);

}  // namespace cp1252
