/*
 * Reads unit and weapon fields out of the in-memory image. Each call builds a fresh ImageReader
 * over BigOobImage. Weapon reads are first checked against the weapon table's range.
 */
#include "CalcState.h"

namespace vrk {

// Any byte above 32 makes the name non-blank. The unsigned cast counts bytes 128..255 as
// non-blank, and an empty name is blank.
bool NameIsBlank(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

int CalcState::UnitByte(const ob::Field& field, int unit, int byte) const {
  return Reader().u8(field, static_cast<std::size_t>(unit), static_cast<std::size_t>(byte));
}

int CalcState::UnitWord(const ob::Field& field, int unit) const {
  return Reader().u16(field, static_cast<std::size_t>(unit));
}

std::string CalcState::UnitName(int unit) const {
  return Reader().name(ob::unit::Name, static_cast<std::size_t>(unit));
}

int CalcState::WeaponByte(const ob::Field& field, int weapon, int byte) const {
  // A weapon number outside 0..249 returns 0 without reading the image.
  if (!InWeaponTable(weapon)) return 0;
  return Reader().u8(field, static_cast<std::size_t>(weapon), static_cast<std::size_t>(byte));
}

std::string CalcState::WeaponName(int weapon) const {
  if (!InWeaponTable(weapon)) return {};
  return Reader().name(ob::weapon::Name, static_cast<std::size_t>(weapon));
}

}  // namespace vrk
