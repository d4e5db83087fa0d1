// The contents of the pick list for each of its nine kinds: caption, lines and the value a
// chosen line stands for. Free of Qt; the dialog that shows them is TPickForm (Picker.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Types.h"

namespace tavrix {

/// The kinds of pick list; the numbers are what callers pass to Pick.
enum PickKind : std::uint8_t {
  PickUnit = 0,
  PickFormation = 1,
  PickMoveClass = 2,
  PickFormationType = 3,
  PickNationality = 4,
  PickUnitClass = 5,
  PickUnitWeapon = 6,
  PickWeaponClass = 7,
  PickPurchasePage = 8,
};

inline constexpr int kPickKinds = 9;

/// What Pick returns when the list was cancelled.
inline constexpr std::int32_t kPickCancelled = -2;

/// The window caption of a kind: "Pick List : Unit" and so on.
std::string PickCaption(std::uint8_t kind);

/// The lines of a kind in ascending value order, as raw Windows-1252 text:
/// "042 - Name" for units, formations and weapons, "05 - Name" for the codes.
std::vector<std::string> PickLines(const OrderOfBattleData& oob, std::uint8_t kind);

/// The 256 lines "05 - Class name" of the unit class list, shared with the finders' lists.
std::vector<std::string> UnitClassPickLines();

/// The value the line at `position` stands for: the position itself, except in the
/// nationality list, whose positions 44.. stand for the nations 70.. .
std::int32_t PickedValue(std::uint8_t kind, int position);

}  // namespace tavrix
