// The calculator's write-back of the costs meets a name that is not a regular file: it fails
// and leaves the thing as it was (the scale-set save's case is with the scale tests). The
// write-back and the scale-set save meet the files of a shared desktop: they save them keeping
// owner, group and mode, or refuse with the old bytes whole.
#include <gtest/gtest.h>

#include <cctype>

#include "CalcFixture.h"
#include "CalcRun.h"
#include "OddFiles.h"
#include "SaveSituations.h"

namespace vrktest {
namespace {
namespace fs = std::filesystem;

class SaveTargetsTest : public CalcFixture {
 protected:
  testsupport::FifoAndLink fifo_{dir_.path(), "link"};
};

TEST_F(SaveTargetsTest, TheWriteBackFailsOnAFifoNamedDirectlyOrThroughALink) {
  for (const char* name : {"fifo", "link"}) {
    // The file loaded has become a FIFO, or a link to one, by the time the costs are written.
    const fs::path path = dir_ / (std::string(name) + ".obf");
    testsupport::writeBytes(path, std::vector<std::uint8_t>(191080, 0));
    ASSERT_TRUE(calc().LoadFile(path));
    fs::remove(path);
    fs::create_symlink(name, path);
    setUnit(1, {.name = "Tank", .cls = 13, .size = 2, .crew = 4, .speed = 30});
    RunCalc(s());
    EXPECT_FALSE(calc().WriteOOB()) << name;
    EXPECT_TRUE(fifo_.leftAlone()) << path;
  }
}

/// What the save situations' files hold after the calculator wrote back the costs of one unit
/// and the scale set of a grid with one changed scale, loaded from a file of zeros.
class SharedDesktopTest : public CalcFixture {
 protected:
  static constexpr std::uint64_t kOldScaleSetSize = 2000;

  /// Loads `ob`, computes and writes the costs back, then saves the scales to `scales`, acting
  /// as `saver` (none: as root) for the two saves. Whether the write-back succeeded.
  bool loadAndSave(const fs::path& ob, const fs::path& scales, const testsupport::SaveFolder* saver) {
    EXPECT_TRUE(calc().LoadFile(ob));
    setUnit(1, {.name = "Tank", .cls = 13, .size = 2, .crew = 4, .speed = 30});
    setScale(13, "25");
    RunCalc(s());
    const auto acting = saver ? saver->saving() : nullptr;
    const bool written = calc().WriteOOB();
    calc().SaveScaleSetFile(scales.string());
    return written;
  }
  static std::string lowerCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
};

TEST_F(SharedDesktopTest, TheWriteBackAndTheScaleSetKeepTheFileOrLeaveItWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  testsupport::letOthersIn(dir_.path());
  fs::create_directory(dir_ / "fresh");
  testsupport::makeSparseFile(dir_ / "fresh" / "kvob005.obf", vrk::kOobFileSize);
  ASSERT_TRUE(loadAndSave(dir_ / "fresh" / "kvob005.obf", dir_ / "fresh" / "set.sss", nullptr));
  const auto savedOb = testsupport::readBytes(dir_ / "fresh" / "kvob005.obf");
  const auto savedScales = testsupport::readBytes(dir_ / "fresh" / "set.sss");
  const std::string notTried = testsupport::forEachSaveCase(
      dir_.path(), "data", [&](const testsupport::SaveCase& c, testsupport::SaveFolder& folder) {
        folder.placeSparse("kvob005.obf", vrk::kOobFileSize);
        if (testsupport::takesNewFiles(c)) {
          ASSERT_TRUE(calc().LoadFile(folder / "kvob005.obf"));
          setScale(13, "25");
          {
            const auto saver = folder.saving();
            calc().SaveScaleSetFile((folder / "new.sss").string());
          }
          EXPECT_TRUE(folder.newFileAsExpected("new.sss", savedScales));
        }
        folder.placeSparse("set.sss", kOldScaleSetSize);
        if (c.situation == testsupport::SaveSituation::FullDisk) folder.fill();
        EXPECT_EQ(loadAndSave(folder / "kvob005.obf", folder / "set.sss", &folder), c.saves);
        EXPECT_EQ(host_.status(), "ScaleSet " + lowerCased((folder / "set.sss").string()) +
                                      (c.saves ? " saved OK" : " SAVE FAILED!"));
        EXPECT_TRUE(folder.savedAsExpected("kvob005.obf", savedOb));
        EXPECT_TRUE(folder.savedAsExpected("set.sss", savedScales));
      });
  if (!notTried.empty()) GTEST_SKIP() << "not tried: " << notTried;
}

// Under a file size limit smaller than the file, the write-back fails and leaves the file as it
// was, on either route; nothing ends the program.
TEST_F(SharedDesktopTest, TheWriteBackOfAFileLargerThanTheSizeLimitFails) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  testsupport::letOthersIn(dir_.path());
  testsupport::forEachSaveCase(
      dir_.path(), "data",
      [&](const testsupport::SaveCase&, testsupport::SaveFolder& folder) {
        folder.placeSparse("kvob005.obf", vrk::kOobFileSize);
        ASSERT_TRUE(calc().LoadFile(folder / "kvob005.obf"));
        setUnit(1, {.name = "Tank", .cls = 13, .size = 2, .crew = 4, .speed = 30});
        RunCalc(s());
        {
          const auto saver = folder.saving();
          EXPECT_FALSE(calc().WriteOOB());
        }
        EXPECT_TRUE(folder.savedAsExpected("kvob005.obf", std::vector<std::uint8_t>{}));
      },
      testsupport::kSizeLimitCases);
}

}  // namespace
}  // namespace vrktest
