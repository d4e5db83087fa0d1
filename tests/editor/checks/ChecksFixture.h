// Small orders of battle for the checks and finders: records built by number with only the
// fields a case is about, and the class and nation names of EditorStateTest.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "CoreFixture.h"

namespace checkstest {

using Build = std::function<void(tavrix::OrderOfBattleData&)>;
using Lines = std::vector<std::string>;

inline tavrix::UnitRecord& unit(tavrix::OrderOfBattleData& oob, int n, const char* name,
                                std::uint8_t unitClass = 1, std::uint8_t nation = 0) {
  tavrix::UnitRecord& u = oob.Units[n];
  u.Name = name;
  u.ClassId = unitClass;
  u.Nation = nation;
  return u;
}

inline tavrix::FormationRecord& formation(tavrix::OrderOfBattleData& oob, int n, const char* name,
                                          std::initializer_list<std::uint16_t> slots,
                                          std::uint8_t nation = 0) {
  tavrix::FormationRecord& f = oob.Formations[n];
  f.Name = name;
  f.Nation = nation;
  std::copy(slots.begin(), slots.end(), f.Subunit.begin());
  return f;
}

}  // namespace checkstest
