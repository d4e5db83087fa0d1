// The batch over an edition's set of files.
#include <gmock/gmock.h>

#include "CalcFixture.h"
#include "CalcRun.h"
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
  int storedCost(const std::filesystem::path& name) {
    const auto bytes = readBytes(dir_.path() / name);
    return ob::ImageReader(bytes, ob::kBigLayout).u16(ob::unit::Cost, 1);
  }
  /// The cost a calculation gives unit 1 of `file` in the edition.
  int calculatedCost(const std::vector<std::uint8_t>& file, bool ww2) {
    std::copy(file.begin(), file.end(), s().BigOobImage.begin());
    s().IsWW2 = ww2;
    InitScaleRows(s());
    RunCalc(s());
    return std::stoi(cost(costcol::Scaled, 1));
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

// While the batch lets the window take messages, a load of the other edition's file from
// another folder sets the edition and the folder: the batch goes on with the ones it started
// with, in costs, in the files it touches and in its messages.
TEST_F(BatchTest, KeepsTheEditionAndFolderItStartedWith) {
  std::fill(s().BigOobImage.begin(), s().BigOobImage.end(), 0);
  setUnit(1, {.name = "EW Tank", .cls = 13, .crew = 4, .speed = 30, .cost = 500, .ewFactor = 2});
  const std::vector<std::uint8_t> file(s().BigOobImage.begin(), s().BigOobImage.end());
  const int ww2Cost = calculatedCost(file, true);
  ASSERT_NE(ww2Cost, calculatedCost(file, false)) << "the unit must cost differently per edition";
  std::filesystem::create_directory(dir_ / "ww2");
  std::filesystem::create_directory(dir_ / "modern");
  for (int n : {2, 5, 6}) writeBytes(dir_ / "ww2" / BatchFileName(true, n), file);
  for (int n : {1, 2, 3}) writeBytes(dir_ / "modern" / BatchFileName(false, n), file);
  s().IsWW2 = true;
  s().OBDir = (dir_ / "ww2").string() + "/";
  host_.onProcessMessages = [&] {
    s().IsWW2 = false;
    s().OBDir = (dir_ / "modern").string() + "/";
  };
  dialogs_.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
  const BatchResult result = calc().RunBatch();
  EXPECT_EQ(result.written, 3);
  for (int n : {2, 5, 6}) EXPECT_EQ(storedCost(std::filesystem::path("ww2") / BatchFileName(true, n)), ww2Cost) << n;
  for (int n : {1, 2, 3}) EXPECT_EQ(storedCost(std::filesystem::path("modern") / BatchFileName(false, n)), 500) << n;
  EXPECT_EQ(dialogs_.log().back(),
            "showMessage||Couldn't load " + (dir_ / "ww2").string() + "/Kvob007.obf - batch operation aborted");
  EXPECT_NE(std::find(host_.statuses.begin(), host_.statuses.end(), "WW2 OOB Kvob006.obf loaded"),
            host_.statuses.end());
}

// A stop asked for while the window takes messages ends the batch once the file being worked
// on is written; the status tells how many files were.
TEST_F(BatchTest, AStopEndsTheBatchOnceTheFileBeingWorkedOnIsWritten) {
  const auto file = oneUnitFile();
  s().OBDir = dir_.path().string() + "/";
  const auto rewritten = [&] {
    std::vector<int> numbers;
    for (int n = 1; n <= 5; ++n)
      if (storedCost(BatchFileName(false, n)) != 500) numbers.push_back(n);
    return numbers;
  };
  // The window takes messages once at the start, then after each file's load, calculation and
  // write: message 2 comes while file 1 is loaded but not yet written.
  const struct {
    int stopAt;
    int written;
    const char* files;
  } cases[] = {{1, 0, "0 OOB files"}, {2, 1, "1 OOB file"}, {3, 1, "1 OOB file"},
               {4, 1, "1 OOB file"},  {5, 2, "2 OOB files"}, {16, 5, "5 OOB files"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stopAt);
    dialogs_.clear();
    for (int n = 1; n <= 5; ++n) writeBytes(dir_ / BatchFileName(false, n), file);
    host_.messagesProcessed = 0;
    host_.onProcessMessages = [&] {
      if (host_.messagesProcessed == c.stopAt) calc().StopBatch();
    };
    const BatchResult result = calc().RunBatch();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.written, c.written);
    std::vector<int> expected;
    for (int n = 1; n <= c.written; ++n) expected.push_back(n);
    EXPECT_EQ(rewritten(), expected);
    EXPECT_THAT(dialogs_.log(), testing::IsEmpty());
    EXPECT_EQ(host_.status(), std::string("OOB Batch Calculation stopped - ") + c.files + " written");
    EXPECT_EQ(calc().LastBatch().written, c.written);
  }
  // A stop asked for when no batch runs is not kept for the next one.
  host_.onProcessMessages = nullptr;
  for (int n = 1; n <= 5; ++n) writeBytes(dir_ / BatchFileName(false, n), file);
  calc().StopBatch();
  dialogs_.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);  // the set ends at 6
  const BatchResult result = calc().RunBatch();
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.written, 5);
  EXPECT_EQ(host_.status(), "OOB Batch Calculation - Job Complete");
}

TEST(BatchFileName, ThreeDigitsAtLeast) {
  EXPECT_EQ(BatchFileName(true, 2), "Kvob002.obf");
  EXPECT_EQ(BatchFileName(false, 99), "Obat099.obf");
  EXPECT_EQ(BatchFileName(false, 1234), "Obat1234.obf");
}

}  // namespace
}  // namespace vrktest
