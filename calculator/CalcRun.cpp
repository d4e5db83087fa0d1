/*
 * Runs one whole calculation. It opens the trace when DebugText is set, rebuilds the weapon table,
 * clears the cost grid, then fills the row of each unit 1..999. Units with blank names are marked
 * UNUSED; the others go to the routine of the loaded edition. The trace is closed at the end only
 * if DebugText is still set.
 */
#include "CalcRun.h"

#include "FileLookup.h"
#include "NumberText.h"
#include "UnitCost.h"
#include "WeaponTable.h"

namespace vrk {

namespace {

// Clears columns Id through Class for the header row and every unit row, then writes the eleven
// headers. The Nation column's unit rows are not cleared here.
void clearCostGrid(StringGrid& g) {
  for (int row = 0; row <= kUnitCount; ++row)
    for (int c = costcol::Id; c <= costcol::Class; ++c) g.SetCell(c, row, "");
  static const char* const kHeaders[] = {"ID",     "Name",           "Base",
                                         "Ammo",   "Cost",           "Extras",
                                         "Total",  "*Scaled Value*", "Old OOB Points",
                                         "Class",  "Nation"};
  // One header for each costcol column, 0 (Id) to 10 (Nation).
  for (int c = 0; c < 11; ++c) g.SetCell(c, 0, kHeaders[c]);
}

// An unused row shows zero Base and old points, and empty Class and Nation. Its other columns keep
// what clearCostGrid left.
void showUnused(StringGrid& g, int unit) {
  g.SetCell(costcol::Base, unit, "0");
  g.SetCell(costcol::Name, unit, "UNUSED");
  g.SetCell(costcol::OldPoints, unit, "0");
  g.SetCell(costcol::Class, unit, "");
  g.SetCell(costcol::Nation, unit, "");
}

}  // namespace

bool UnitUnused(const CalcState& state, int unit) { return NameIsBlank(state.UnitName(unit)); }

void RunCalc(CalcState& state) {
  if (state.DebugText)
    state.DebugHandle.Open(files::resolveInDirectory(state.ProgramDir, kTraceFileName));
  state.DebugLine("== Start Run ==");
  // The weapon table is rebuilt before any unit row is filled.
  BuildWeaponTable(state);
  StringGrid& g = state.StringGridCosts;
  clearCostGrid(g);
  for (int u = 1; u <= kUnitCount; ++u) {
    g.SetCell(costcol::Id, u, IntToStr(u));
    g.SetCell(costcol::Name, u, state.UnitName(u));
    // The class byte is read even for unused units, but it is passed on only to the edition's
    // routine.
    const int cls = state.UnitByte(ob::unit::ClassId, u);
    if (UnitUnused(state, u))
      showUnused(g, u);
    else if (state.IsWW2)
      ProcessUnitWW2(state, u, cls);
    else
      ProcessUnitKVM(state, u, cls);
  }
  state.DebugLine("== End Run ==");
  if (state.DebugText) state.DebugHandle.Close();
}

}  // namespace vrk
