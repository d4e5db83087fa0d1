// The calculator's write-back of the costs meets a name that is not a regular file: it fails
// and leaves the thing as it was (the scale-set save's case is with the scale tests).
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vrktest
