// Feeds arbitrary bytes to the converter as an older-layout file: the read must accept exactly
// the inputs that fill an image, and a conversion must leave the slots and bytes the older
// layout lacks at zero, whatever the input holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "OobConversion.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool allZero(const tallyconv::BigImage& big, const ob::Field& field, std::size_t fromSlot) {
  const std::size_t slots = ob::kBigLayout.table(field.table).slots;
  for (std::size_t slot = fromSlot; slot < slots; ++slot)
    for (std::size_t b = 0; b < field.width; ++b)
      if (big[ob::address(ob::kBigLayout, field, slot, b)] != 0) return false;
  return true;
}

template <std::size_t N>
void checkTable(const tallyconv::BigImage& big, const std::array<ob::Field, N>& fields) {
  for (const ob::Field& f : fields) {
    const std::size_t firstFree =
        tallyconv::IsCarriedField(f) ? ob::kOldLayout.table(f.table).slots : 0;
    check(allZero(big, f, firstFree));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto converter = std::make_unique<tallyconv::OobConverter>();
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!in) return 0;
  const bool whole = converter->ReadOldOob(in);
  std::fclose(in);
  check(whole == (size >= tallyconv::kOldOobSize));
  if (!whole) return 0;
  converter->BuildBigOob();
  checkTable(converter->BigOobImage, ob::unit::All);
  checkTable(converter->BigOobImage, ob::formation::All);
  return 0;
}
