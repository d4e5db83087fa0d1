// Order-of-battle file bytes through the decoder and the encoder. The first input bytes fill
// every field of units 1 and 2, weapons 1 and 2 and formations 1 and 2, so that short inputs
// already reach the save corrections; the rest overlays the image from its start. Saving the
// decoded records, reading that back and saving again must give the first save's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FieldBytes.h"
#include "Globals.h"
#include "TibIO.h"

namespace {
void check(bool condition) {
  if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 300000) return 0;
  static auto decoded = std::make_unique<tavrix::OrderOfBattleData>();
  static std::vector<std::uint8_t> image(tavrix::kObFileBufferSize);
  static std::vector<std::uint8_t> firstSave;

  fuzzsupport::InputBytes in(data, size);
  fuzzsupport::layInputOver(image, in);

  tavrix::DecodeOrderOfBattle(image, *decoded);
  firstSave = image;
  tavrix::EncodeOrderOfBattle(*decoded, firstSave);
  tavrix::DecodeOrderOfBattle(firstSave, *decoded);
  tavrix::EncodeOrderOfBattle(*decoded, image);
  check(image == firstSave);
  return 0;
}
