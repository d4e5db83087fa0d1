// The batch over an edition's set of files.
#include <gmock/gmock.h>

#include "CalcFixture.h"
#include "ScriptedDialogs.h"

namespace vrktest {
namespace {
using namespace vrk;
using ::testing::ElementsAre;
using testsupport::readBytes;
using testsupport::ScriptedDialogs;
using testsupport::writeBytes;

class BatchTest : public CalcFixture {
 protected:
  /// A file whose unit 1 is a tank with the stored cost 500.
  std::vector<std::uint8_t> oneUnitFile() {
    std::fill(s().BigOobImage.begin(), s().BigOobImage.end(), 0);
    setUnit(1, {.name = "Tank", .cls = 13, .crew = 4, .speed = 30, .cost = 500});
    return {s().BigOobImage.begin(), s().BigOobImage.end()};
  }
  int storedCost(const std::string& name) {
    const auto bytes = readBytes(dir_ / name);
    return ob::ImageReader(bytes, ob::kBigLayout).u16(ob::unit::Cost, 1);
  }
  ScriptedDialogs dialogs_;
};

TEST_F(BatchTest, WW2SetStopsAtTheFirstMissingFile) {
  const auto file = oneUnitFile();
  for (const char* name : {"kvob000.obf", "KVOB002.OBF", "Kvob005.obf", "kvob006.obf", "kvob007.obf",
                           "kvob012.obf", "kvob044.obf"})
    writeBytes(dir_ / name, file);
  s().IsWW2 = true;
  s().OBDir = dir_.path().string() + "/";
  s().StringGridScales.SetCell(scalecol::Scale, 13, "1");
  dialogs_.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
  calc().RunBatch();
  for (const char* name : {"KVOB002.OBF", "Kvob005.obf", "kvob006.obf", "kvob007.obf"})
    EXPECT_EQ(storedCost(name), 7) << name << " rewritten with scale 40";
  for (const char* name : {"kvob000.obf", "kvob012.obf", "kvob044.obf"})
    EXPECT_EQ(storedCost(name), 500) << name << " never touched";
  EXPECT_THAT(dialogs_.log(),
              ElementsAre("messageDlg|Error|Could not Load", "showMessage||Couldn't load " + s().OBDir +
                                                                 "Kvob011.obf - batch operation aborted"));
  EXPECT_EQ(host_.statuses.front(), "WW2 OOB batch Calculation started");
  EXPECT_EQ(host_.status(), "OOB Batch Calculation - Job Complete");
  EXPECT_NE(std::find(host_.statuses.begin(), host_.statuses.end(), "WW2 OOB Kvob007.obf loaded"),
            host_.statuses.end());
  EXPECT_EQ(host_.fileName, "WW2 OOB Kvob007.obf");
  EXPECT_EQ(s().OBFilePath, (dir_ / "kvob007.obf").string()) << "the last file loaded stays";
  EXPECT_GT(host_.messagesProcessed, 4 * 3);
}

TEST_F(BatchTest, ModernSetRunsFromOneUntilANumberIsMissing) {
  const auto file = oneUnitFile();
  for (int n = 1; n <= 3; ++n) writeBytes(dir_ / BatchFileName(false, n), file);
  writeBytes(dir_ / "obat005.obf", file);
  s().OBDir = dir_.path().string() + "/";
  dialogs_.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
  calc().RunBatch();
  EXPECT_EQ(storedCost("Obat003.obf"), 7);
  EXPECT_EQ(storedCost("obat005.obf"), 500);
  EXPECT_EQ(dialogs_.log().back(),
            "showMessage||Couldn't load " + s().OBDir + "Obat004.obf - batch operation aborted");
  EXPECT_EQ(host_.statuses.front(), "KVM OOB batch Calculation started");
}

TEST_F(BatchTest, WriteFailureAbortsTheBatch) {
  const auto sub = dir_ / "set";
  std::filesystem::create_directory(sub);
  writeBytes(sub / "obat001.obf", oneUnitFile());
  s().OBDir = sub.string() + "/";
  // The directory disappears while the window processes messages between load and write.
  host_.onProcessMessages = [&] { std::filesystem::remove_all(sub); };
  dialogs_.answer(dialogs::Button::Ok);
  EXPECT_FALSE(calc().BatchOne(1));
  EXPECT_THAT(dialogs_.log(), ElementsAre("messageDlg|Error|FILE WRITE ERROR!! - batch operation aborted"));
  EXPECT_EQ(host_.status(), "KVM OOB Obat001.obf loaded") << "never \"OB File Written OK\"";
}

TEST(BatchFileName, ThreeDigitsAtLeast) {
  EXPECT_EQ(BatchFileName(true, 2), "Kvob002.obf");
  EXPECT_EQ(BatchFileName(false, 99), "Obat099.obf");
  EXPECT_EQ(BatchFileName(false, 1234), "Obat1234.obf");
}

}  // namespace
}  // namespace vrktest
