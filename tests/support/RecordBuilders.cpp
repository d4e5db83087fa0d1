/*
 * Builds orders of battle from named slots and encodes them into whole file images for the
 * editor's tests.
 */
#include "RecordBuilders.h"

#include "ObLayout.h"
#include "TibIO.h"

namespace testsupport {

tavrix::OrderOfBattleData orderOfBattle(NamedSlots units, NamedSlots weapons, NamedSlots formations) {
  tavrix::OrderOfBattleData oob;
  fill(oob).units(units).weapons(weapons).formations(formations);
  return oob;
}

std::vector<std::uint8_t> fileImage(const tavrix::OrderOfBattleData& oob, std::uint8_t filler) {
  // Sized to the current layout's whole file and prefilled, so every byte the encoder leaves alone
  // holds filler.
  std::vector<std::uint8_t> image(ob::kBigLayout.fileSize(), filler);
  tavrix::EncodeOrderOfBattle(oob, image);
  return image;
}

}  // namespace testsupport
