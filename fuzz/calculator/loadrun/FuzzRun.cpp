// Arbitrary bytes as an order-of-battle file: the first byte picks the edition and a few odd
// scales, the next ones fill every field of unit 1 and of weapons 1 to 4 (so short inputs
// already reach the cost routines), and the rest overlays the whole image. Then a whole run;
// every used unit must get a cost of 0..999.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "CalcRun.h"
#include "FieldBytes.h"
#include "NumberText.h"
#include "Scales.h"
#include "UnitCost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto state = std::make_unique<vrk::CalcState>();
  if (size == 0) return 0;
  vrk::CalcState& s = *state;
  s.IsWW2 = (data[0] & 1) != 0;
  vrk::InitScaleRows(s);
  // Odd scales too: zero, negative, huge, not a number.
  static const char* const kScales[] = {"40", "0", "-7", "2147483647", "x", "", "1", "-2147483648"};
  for (int cls = 0; cls < 256; ++cls)
    s.StringGridScales.SetCell(2, cls, kScales[(data[0] >> 1) % 8 * (cls % 3 == 0)]);
  std::fill(s.BigOobImage.begin(), s.BigOobImage.end(), 0);
  fuzzsupport::InputBytes in(data + 1, size - 1);
  ob::ImageWriter w(s.BigOobImage, ob::kBigLayout);
  const auto fill = [&](const auto& fields, std::size_t slot) {
    fuzzsupport::fillRecord(w, fields, slot, in);
    w.setByte(ob::address(ob::kBigLayout, fields[0], slot), 'A');  // a used slot
  };
  fill(ob::unit::All, 1);
  for (std::size_t weapon = 1; weapon <= 4; ++weapon) fill(ob::weapon::All, weapon);
  std::copy_n(in.rest(), std::min(in.restSize(), s.BigOobImage.size()), s.BigOobImage.begin());
  vrk::RunCalc(s);
  for (int u = 1; u <= vrk::kUnitCount; ++u) {
    if (vrk::UnitUnused(s, u)) continue;
    const int cost = vrk::StrToInt(s.StringGridCosts.Cell(vrk::costcol::Scaled, u));
    if (cost < 0 || cost > vrk::MAX_COST) __builtin_trap();
  }
  return 0;
}
