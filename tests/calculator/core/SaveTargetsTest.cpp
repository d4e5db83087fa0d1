// The calculator's writers meet a name that is not a regular file: the write-back of the
// costs and the scale-set save fail and leave the thing as it was.
#include <gtest/gtest.h>

#include <cctype>

#include "CalcFixture.h"
#include "CalcRun.h"
#include "OddFiles.h"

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

TEST_F(SaveTargetsTest, TheScaleSetSaveFailsOnAFifoNamedDirectlyOrThroughALink) {
  for (const char* name : {"fifo", "link"}) {
    const std::string path = (dir_ / name).string();
    calc().SaveScaleSetFile(path);
    std::string shown = path;  // the status shows the name lower-cased
    for (char& c : shown) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(host_.status(), "ScaleSet " + shown + " SAVE FAILED!");
    EXPECT_TRUE(fifo_.leftAlone()) << path;
  }
}

}  // namespace
}  // namespace vrktest
