// A set run whose output name is not a regular file: that file's write fails in the log and
// the thing is left as it was. A set run whose output is a file of a shared desktop writes it
// keeping owner, group and mode, or fails in the log with the old file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConvertSetRun.h"
#include "OddFiles.h"
#include "SampleData.h"
#include "SaveSituations.h"
#include "TempDir.h"

namespace {
namespace fs = std::filesystem;

TEST(ConverterSaveTargets, AnOutputThatIsAFifoOrALinkToOneIsAnErrorAndStaysAFifo) {
  testsupport::TempDir dir;
  const testsupport::CurrentDir here(dir.path());
  testsupport::writeBytes(dir / "Kvob000.obf", sample::oldLayoutImage(0, false));
  testsupport::writeBytes(dir / "Kvob001.obf", sample::oldLayoutImage(1, false));
  testsupport::writeBytes(dir / "Kvob002.obf", sample::oldLayoutImage(2, false));
  fs::create_directories(dir / "out");
  const testsupport::FifoAndLink linked(dir / "out", "Kvob000.obf");
  ASSERT_TRUE(testsupport::makeOddTarget(testsupport::OddTarget::Fifo, dir / "out" / "Kvob001.obf"));
  const testsupport::FileIdentity direct = testsupport::identityOf(dir / "out" / "Kvob001.obf");

  const auto converter = std::make_unique<tallyconv::OobConverter>();  // large images: not on the stack
  const auto log = tallyconv::ConvertSet(*converter, tallyconv::kWW2Set);
  ASSERT_GT(log.size(), 7u);
  EXPECT_EQ(log[3], "ERROR witing file Kvob000.obf");
  EXPECT_EQ(log[5], "ERROR witing file Kvob001.obf");
  EXPECT_EQ(log[7], "Kvob002.obf written OK");
  EXPECT_TRUE(linked.leftAlone());
  EXPECT_EQ(testsupport::identityOf(dir / "out" / "Kvob001.obf"), direct);
}

/// Converts the WW2 set in `dir`, whose only input is file 0, into `dir`/out, acting as the
/// saver of `folder` (none: as root); the log line of that file.
std::string convertFileZero(const fs::path& dir, const testsupport::SaveFolder* folder) {
  const testsupport::CurrentDir here(dir);
  const auto converter = std::make_unique<tallyconv::OobConverter>();  // large images: not on the stack
  const auto acting = folder ? folder->saving() : nullptr;
  const auto log = tallyconv::ConvertSet(*converter, tallyconv::kWW2Set);
  return log.size() > 3 ? log[3] : "(no line)";
}

TEST(ConverterSaveTargets, AnOutputOfASharedDesktopIsWrittenKeepingTheFileOrLeftWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  testsupport::TempDir fresh;
  testsupport::writeBytes(fresh / "Kvob000.obf", sample::oldLayoutImage(0, false));
  ASSERT_EQ(convertFileZero(fresh.path(), nullptr), "Kvob000.obf written OK");
  const std::vector<std::uint8_t> converted = testsupport::readBytes(fresh / "out" / "Kvob000.obf");
  testsupport::TempDir dir;
  testsupport::letOthersIn(dir.path());
  const std::string notTried = testsupport::forEachSaveCase(
      dir.path(), "out", [&](const testsupport::SaveCase& c, testsupport::SaveFolder& out) {
        const fs::path run = out.path().parent_path();
        testsupport::writeBytes(run / "Kvob000.obf", sample::oldLayoutImage(0, false));
        if (testsupport::takesNewFiles(c)) {
          EXPECT_EQ(convertFileZero(run, &out), "Kvob000.obf written OK");
          EXPECT_TRUE(out.newFileAsExpected("Kvob000.obf", converted));
          fs::remove(out / "Kvob000.obf");
        }
        out.place("Kvob000.obf", "an older conversion");
        if (c.situation == testsupport::SaveSituation::FullDisk) out.fill();
        EXPECT_EQ(convertFileZero(run, &out),
                  c.saves ? "Kvob000.obf written OK" : "ERROR witing file Kvob000.obf");
        EXPECT_TRUE(out.savedAsExpected("Kvob000.obf", converted));
      });
  if (!notTried.empty()) GTEST_SKIP() << "not tried: " << notTried;
}

// Under a file size limit smaller than a converted file, the conversion logs the error and leaves
// the old output as it was, on either route; nothing ends the program.
TEST(ConverterSaveTargets, AnOutputLargerThanTheFileSizeLimitIsNotWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  testsupport::TempDir dir;
  testsupport::letOthersIn(dir.path());
  testsupport::forEachSaveCase(
      dir.path(), "out",
      [&](const testsupport::SaveCase&, testsupport::SaveFolder& out) {
        const fs::path run = out.path().parent_path();
        testsupport::writeBytes(run / "Kvob000.obf", sample::oldLayoutImage(0, false));
        out.place("Kvob000.obf", "an older conversion");
        EXPECT_EQ(convertFileZero(run, &out), "ERROR witing file Kvob000.obf");
        EXPECT_TRUE(out.savedAsExpected("Kvob000.obf", std::vector<std::uint8_t>{}));
      },
      testsupport::kSizeLimitCases);
}

}  // namespace
