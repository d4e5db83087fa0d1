// Order-of-battle files for the window tests, built and read without Qt in the way (the file
// layout's names clash with Qt's keywords).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Types.h"

namespace frametest {

/// A whole current-layout file holding `oob`.
std::vector<std::uint8_t> encodedFile(const tavrix::OrderOfBattleData& oob);
/// The order of battle in the file at `path`; fails the test when the file has the wrong size.
tavrix::OrderOfBattleData decodedFile(const std::filesystem::path& path);

}  // namespace frametest
