// The finders of the database checks window: who uses a unit, a platoon, a weapon or a class,
// what a company holds, and which units belong to another nation. The Fill functions give
// the lines of a candidate list (line position p stands for record p + 1, or for class p in
// the unit class list); the Show functions give the lines of a result memo.
//
// Like the formation checks, the texts stay exactly as maintainers know them.
#pragma once

#include <cstdint>
#include <string_view>

#include "CheckTerms.h"

namespace tavrix {

/// The 256 unit class lines "05 - Class name" of the Check Unit Class and Find Units lists.
ReportLines UnitClassLines();

/// Lines "007 - Name" of every unit, marked " - Template Unit " when a formation slot holds
/// it and then " (X3!)" when it also has an X3 radio code.
ReportLines FillTemplateUnitList(const OrderOfBattleData& oob);
ReportLines ShowTemplateUnitUsers(const OrderOfBattleData& oob, int unit);

/// Formations of type 0, 1 or 4; any other line reads "007 - *INVALID*".
ReportLines FillPlatoonList(const OrderOfBattleData& oob, std::uint16_t currentNation);
ReportLines ShowPlatoonUsers(const OrderOfBattleData& oob, int platoon);

/// Formations of type 2 or 3; any other line reads "007 - *INVALID*".
ReportLines FillCompanyList(const OrderOfBattleData& oob, std::uint16_t currentNation);
ReportLines ShowCompanyMembers(const OrderOfBattleData& oob, std::uint16_t currentNation, int company);

/// A platoon or company line that cannot be chosen: its upper-cased text holds "*INVALID*"
/// (also when a formation's own name does).
bool IsInvalidLine(std::string_view line);

ReportLines ShowUnitsOfClass(const OrderOfBattleData& oob, int unitClass);
ReportLines ShowForeignUnits(const OrderOfBattleData& oob, std::uint16_t currentNation);

ReportLines FillWeaponList(const OrderOfBattleData& oob);
ReportLines ShowWeaponUsers(const OrderOfBattleData& oob, int weapon);

/// Weapon classes 1..18; the classes from 19 on are not offered.
ReportLines FillWeaponClassList();
ReportLines ShowWeaponsOfClass(const OrderOfBattleData& oob, int weaponClass);

}  // namespace tavrix
