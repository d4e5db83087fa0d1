// Order-of-battle files for the window tests, read without Qt in the way.
// testsupport::fileImage (RecordBuilders.h) writes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Types.h"

namespace frametest {

/// The order of battle in the file at `path`; fails the test when the file has the wrong size.
tavrix::OrderOfBattleData decodedFile(const std::filesystem::path& path);

}  // namespace frametest
