// A set run whose output name is not a regular file: that file's write fails in the log and
// the thing is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConvertSetRun.h"
#include "OddFiles.h"
#include "SampleData.h"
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

}  // namespace
