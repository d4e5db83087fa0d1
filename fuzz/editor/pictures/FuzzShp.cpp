// Input: the image index, then the shape file.
#include <cstdint>
#include <span>

#include "BmpCheck.h"
#include "ByteStream.h"
#include "Shp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  try {
    checkBmp(tavrix::DecodeShpImage(std::span(data + 1, size - 1), data[0], 240));
  } catch (const tavrix::EShpexception&) {
  } catch (const tavrix::EReadError&) {
  }
  return 0;
}
