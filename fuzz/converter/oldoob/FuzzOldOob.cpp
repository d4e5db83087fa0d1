// Feeds arbitrary bytes to the converter as an older-layout file. The read must accept exactly
// the inputs that fill an image. Short inputs are then repeated to fill one, so that every run
// also converts: whatever the input holds, each carried field must arrive unchanged, and the
// slots and bytes the older layout lacks must stay zero.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "OobConversion.h"

namespace {
constexpr const ob::FileGeometry& kOld = ob::kOldLayout;
constexpr const ob::FileGeometry& kBig = ob::kBigLayout;

void check(bool condition) {
  if (!condition) std::abort();
}

bool readThrough(tallyconv::OobConverter& c, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return false;
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!in) return false;
  const bool whole = c.ReadOldOob(in);
  std::fclose(in);
  return whole;
}

bool isName(const ob::Field& f) { return f.schemaOffset == 0; }
bool isWeaponSounds(const ob::Field& f) {
  return f.table == ob::Table::Units && f.schemaOffset == ob::unit::WeaponSound.schemaOffset;
}

/// A name field holds the old name's bytes up to its first zero, then zeros.
void checkName(const tallyconv::OldImage& old, const tallyconv::BigImage& big,
               const ob::Field& f, std::size_t slot) {
  bool ended = false;
  for (std::size_t b = 0; b < f.width; ++b) {
    const std::uint8_t was = old[ob::address(kOld, f, slot, b)];
    ended = ended || was == 0;
    check(big[ob::address(kBig, f, slot, b)] == (ended ? 0 : was));
  }
}

bool allZero(const std::uint8_t* from, const std::uint8_t* to) {
  return std::all_of(from, to, [](std::uint8_t b) { return b == 0; });
}

template <std::size_t N>
void checkTable(const tallyconv::OldImage& old, const tallyconv::BigImage& big,
                const std::array<ob::Field, N>& fields) {
  for (const ob::Field& f : fields) {
    const std::uint8_t* plane = big.data() + ob::planeStart(kBig, f);
    const std::uint8_t* planeEnd = plane + ob::planeLength(kBig, f);
    if (!tallyconv::IsCarriedField(f)) {
      check(allZero(plane, planeEnd));
      continue;
    }
    // Slots the older layout lacks are free.
    const std::size_t oldLength = ob::planeLength(kOld, f);
    check(allZero(plane + oldLength, planeEnd));
    if (isName(f)) {
      for (std::size_t slot = 0; slot < kOld.table(f.table).slotCount; ++slot) checkName(old, big, f, slot);
    } else if (isWeaponSounds(f)) {
      // The plane arrives three bytes further on; its first three bytes are zero.
      check(allZero(plane, plane + 3));
      check(std::equal(plane + 3, plane + oldLength, old.data() + ob::planeStart(kOld, f)));
    } else {
      check(std::equal(plane, plane + oldLength, old.data() + ob::planeStart(kOld, f)));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto converter = std::make_unique<tallyconv::OobConverter>();
  static auto tiled = std::make_unique<tallyconv::OldImage>();
  static auto before = std::make_unique<tallyconv::OldImage>();

  const bool whole = readThrough(*converter, data, size);
  check(whole == (size >= tallyconv::kOldOobSize));
  if (!whole) {
    if (size == 0) return 0;
    for (std::size_t i = 0; i < tiled->size(); ++i) (*tiled)[i] = data[i % size];
    check(readThrough(*converter, tiled->data(), tiled->size()));
  }
  *before = converter->OldOobImage;
  converter->BuildBigOob();
  checkTable(*before, converter->BigOobImage, ob::unit::All);
  checkTable(*before, converter->BigOobImage, ob::formation::All);
  check(std::equal(before->begin() + kOld.weapons.start, before->begin() + kOld.weapons.end(),
                   converter->BigOobImage.begin() + kBig.weapons.start));
  return 0;
}
