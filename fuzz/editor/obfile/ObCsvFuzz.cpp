// The CSV dump of records made from the input: the first byte picks the nation, the next ones
// fill every field of units 1 and 2, weapons 1 and 2 and formations 1 and 2 (so weapon and
// subunit numbers point anywhere), the rest overlays the file image from its start. Every
// text must end its last line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CsvDump.h"
#include "FieldBytes.h"
#include "Globals.h"
#include "TibIO.h"

namespace {
void checkText(const std::string& text) {
  if (!text.ends_with("\r\n")) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 300000) return 0;
  static std::vector<std::uint8_t> image(tavrix::kObFileBufferSize);
  fuzzsupport::InputBytes in(data, size);
  tavrix::CurrentNation = in.next();
  fuzzsupport::layInputOver(image, in);
  tavrix::DecodeOrderOfBattle(image, tavrix::OrderOfBattle);
  checkText(tavrix::UnitCsv());
  checkText(tavrix::WeaponCsv());
  checkText(tavrix::FormationCsv());
  return 0;
}
