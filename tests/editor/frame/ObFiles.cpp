/*
 * Reads a written order-of-battle file back into its data, checking first that the file has the
 * big layout's full size.
 */
#include "ObFiles.h"

#include <gtest/gtest.h>

#include "ObLayout.h"
#include "TempDir.h"
#include "TibIO.h"

namespace frametest {

tavrix::OrderOfBattleData decodedFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = testsupport::readBytes(path);
  EXPECT_EQ(bytes.size(), ob::kBigLayout.fileSize()) << path;
  tavrix::OrderOfBattleData oob;
  tavrix::DecodeOrderOfBattle(bytes, oob);
  return oob;
}

}  // namespace frametest
