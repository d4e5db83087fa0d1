/*
 * Any bytes through the LBM decoder: a returned bitmap must pass checkBmp; LBM and read errors are
 * ignored.
 */
#include <cstdint>
#include <span>

#include "BmpCheck.h"
#include "ByteStream.h"
#include "Lbm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    checkBmp(tavrix::DecodeLbmPicture(std::span(data, size)));
  } catch (const tavrix::ELBMexception&) {
  } catch (const tavrix::EReadError&) {
  }
  return 0;
}
