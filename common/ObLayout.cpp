/*
 * Out-of-line helpers of the order-of-battle layout: text-field reading and nation file names.
 */
#include "ObLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ob {

std::string ImageReader::text(std::size_t offset, std::size_t width) const {
  std::string s;
  for (std::size_t i = 0; i < width; ++i) {
    const std::uint8_t c = byteAt(offset + i);
    if (c == 0) break;
    s.push_back(static_cast<char>(c));
  }
  return s;
}

std::string ww2FileName(int nation) {
  char buf[32];
  // %03d pads to three digits: nation 7 gives "kvob007.obf" and 1234 gives "kvob1234.obf".
  std::snprintf(buf, sizeof buf, "kvob%03d.obf", nation);
  return buf;
}

}  // namespace ob
