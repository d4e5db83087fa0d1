// The formation checks of the database checks window: which formations use a unit class,
// broken links between formations and what they hold, and X3 radio units whose dates do not
// cover their formation's. Each returns the lines of its result memo; none changes a record.
//
// The report texts are compared by maintainers between runs and between files, so their
// wording, spacing and spelling stay exactly as they are.
#pragma once

#include <cstdint>
#include <string>

#include "CheckTerms.h"

namespace tavrix {

/// Formations that hold a unit of `selectedClass` directly in a slot (sub-formations are not
/// followed), then the line "<count> formations found using UC <class>".
ReportLines RunUnitClassCheck(const OrderOfBattleData& oob, std::int32_t selectedClass);

/// The Broken Links report: "Started at " + `startedAt`, the problems of every named formation
/// in formation order, "Run completed". Nationality is compared with `currentNation`, the
/// nation of the file, not with a parent formation's.
ReportLines RunBrokenLinksCheck(const OrderOfBattleData& oob, std::uint16_t currentNation,
                                const std::string& startedAt);

/// Formations holding a unit with an X3 radio code that is not available from the
/// formation's first month to its last: two lines per such slot, the slot and the findings.
ReportLines RunX3DatesCheck(const OrderOfBattleData& oob);

}  // namespace tavrix
