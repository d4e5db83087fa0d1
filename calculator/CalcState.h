// What every part of the calculation reads and writes: the order-of-battle file held whole in
// memory, the three grids that are the working store, the edition, and the trace. The window
// owns one of these; the cost routines are free functions over it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ClassTables.h"
#include "DebugTrace.h"
#include "ObLayout.h"
#include "StringGrid.h"

namespace vrk {

inline constexpr std::size_t kOobFileSize = ob::kBigLayout.fileSize();  // 191,080 bytes
inline constexpr int kUnitCount = 999;    // units 1..999
inline constexpr int kWeaponCount = 249;  // weapons 1..249

/// Columns of the cost grid.
namespace costcol {
inline constexpr int Id = 0, Name = 1, Base = 2, Ammo = 3, Cost = 4, Extras = 5, Total = 6,
                     Scaled = 7, OldPoints = 8, Class = 9, Nation = 10;
}
/// Columns of the weapon value grid.
namespace wpncol {
inline constexpr int Id = 0, Name = 1, OnMapHE = 2, OffMapHE = 3, AP = 4, Sabot = 5, HEAT = 6,
                     Special = 7, SCode = 8;
}
/// Columns of the scale grid.
namespace scalecol {
inline constexpr int Id = 0, Name = 1, Scale = 2;
}

/// A name is blank when nothing is left after removing blanks and control characters
/// (codes 0..32) at both ends.
bool NameIsBlank(std::string_view name);

struct CalcState {
  std::string OBFilePath;  // the file whose bytes BigOobImage holds; empty until a load
  std::string ProgramDir;  // the executable's directory, without a trailing separator
  std::string OBDir;       // directory of the file last chosen, with its trailing separator
  bool IsWW2 = false;      // World War 2 edition, else modern
  bool DebugText = false;  // write the trace during runs
  std::array<std::uint8_t, kOobFileSize> BigOobImage{};

  StringGrid StringGridWpns{9, 256};
  StringGrid StringGridCosts{11, 1000};
  StringGrid StringGridScales{3, 256};

  DebugTrace DebugHandle;

  Edition edition() const { return IsWW2 ? Edition::WW2 : Edition::Modern; }

  /// Writes one trace line when the setting asks for a trace.
  void DebugLine(std::string_view text) {
    if (DebugText) DebugHandle.Line(text);
  }

  // Unit fields of units 0..999 (byte `byte` of a multi-byte field).
  int UnitByte(const ob::Field& field, int unit, int byte = 0) const;
  int UnitWord(const ob::Field& field, int unit) const;
  std::string UnitName(int unit) const;

  /// Weapon fields of weapons 0..249; a weapon number outside the table reads as 0 or "",
  /// so it names no weapon and nothing beyond the table is read.
  int WeaponByte(const ob::Field& field, int weapon, int byte = 0) const;
  std::string WeaponName(int weapon) const;
  static bool InWeaponTable(int weapon) { return weapon >= 0 && weapon <= kWeaponCount; }

  ob::ImageReader Reader() const { return ob::ImageReader(BigOobImage, ob::kBigLayout); }
};

}  // namespace vrk
