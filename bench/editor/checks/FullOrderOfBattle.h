// The largest order of battle a file holds, for the benchmarks of the checks: all 999 units and
// formations and all 249 weapons in use and every formation slot filled. Formations 1..499
// hold ten units each, formations 500..999 five units and five of those formations, so Broken
// Links follows every sub-formation's ten slots.
#pragma once

#include <cstdint>
#include <memory>

#include "Types.h"

namespace checksbench {

/// The nation of the file: most records belong to it, every 7th unit and 11th formation not.
inline constexpr std::uint16_t kNation = 2;

enum class Nesting { SubFormationsHoldUnits, SubFormationsHoldFormations };

/// Names the unit classes and nations in the editor's globals ("Class 5", "Nation 2").
void nameClassesAndNations();

/// Builds the file's records (and names the unit classes and nations in the globals).
std::unique_ptr<tavrix::OrderOfBattleData> fullOrderOfBattle(Nesting nesting);

/// The file whose sub-formations hold units, built once.
const tavrix::OrderOfBattleData& fullFile();

}  // namespace checksbench
