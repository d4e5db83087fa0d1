#include "ObFiles.h"

#include <gtest/gtest.h>

#include "ObLayout.h"
#include "TempDir.h"
#include "TibIO.h"

namespace frametest {

std::vector<std::uint8_t> encodedFile(const tavrix::OrderOfBattleData& oob) {
  std::vector<std::uint8_t> image(ob::kBigLayout.fileSize());
  tavrix::EncodeOrderOfBattle(oob, image);
  return image;
}

tavrix::OrderOfBattleData decodedFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = testsupport::readBytes(path);
  EXPECT_EQ(bytes.size(), ob::kBigLayout.fileSize()) << path;
  tavrix::OrderOfBattleData oob;
  tavrix::DecodeOrderOfBattle(bytes, oob);
  return oob;
}

}  // namespace frametest
