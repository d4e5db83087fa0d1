// Small orders of battle for the checks and finders: records built with the shared builders,
// with only the fields a case is about, and the class and nation names of EditorStateTest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "RecordBuilders.h"

namespace checkstest {

using Build = std::function<void(tavrix::OrderOfBattleData&)>;
using Lines = std::vector<std::string>;

}  // namespace checkstest
