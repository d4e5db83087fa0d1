// Any bytes (up to 300,000) through the order-of-battle decoder, the encoder and the CSV dump.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "CsvDump.h"
#include "Globals.h"
#include "TibIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 300000) return 0;
  std::vector<std::uint8_t> image(data, data + size);
  if (image.size() < tavrix::kObFileBufferSize) image.resize(tavrix::kObFileBufferSize, 0);
  tavrix::DecodeOrderOfBattle(image, tavrix::OrderOfBattle);
  // The encoder must stay inside the image however short it is.
  std::vector<std::uint8_t> exact(data, data + size);
  tavrix::EncodeOrderOfBattle(tavrix::OrderOfBattle, exact);
  tavrix::EncodeOrderOfBattle(tavrix::OrderOfBattle, image);
  tavrix::CurrentNation = size > 0 ? data[0] : 0;
  volatile std::size_t n = tavrix::UnitCsv().size() + tavrix::FormationCsv().size();
  (void)n;
  return 0;
}
