// Opening inputs: only regular files within the reader's size limit are read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "InputFile.h"
#include "OddFiles.h"
#include "TempDir.h"

namespace {
using testsupport::TempDir;
namespace fs = std::filesystem;

// The limit counts as allowed: a file of exactly 4096 bytes is still read.
constexpr std::uint64_t kLimit = 4096;

TEST(InputFile, ARegularFileUpToTheLimitIsReadWhole) {
  TempDir dir;
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"an empty file", ""},
      {"a short file", "0123456789"},
      {"a file of the limit", std::string(kLimit, 'x')},
  };
  for (const auto& c : cases) {
    testsupport::writeAll(dir / "f", c.content);
    // The output starts as "previous" so that each check shows it was replaced by the file's
    // content, even when the file is empty.
    std::string text = "previous";
    ASSERT_TRUE(files::readFile(dir / "f", text, kLimit)) << c.what;
    EXPECT_EQ(text, c.content) << c.what;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(files::readFile(dir / "f", bytes, kLimit)) << c.what;
    EXPECT_EQ(bytes.size(), c.content.size()) << c.what;
    std::uint64_t size = 0;
    // openRegularInput gives a descriptor of 0 or more and reports the file's size through the
    // pointer. The caller has to close the descriptor.
    const int fd = files::openRegularInput(dir / "f", kLimit, &size);
    ASSERT_GE(fd, 0) << c.what;
    EXPECT_EQ(size, c.content.size()) << c.what;
    ::close(fd);
  }
}

TEST(InputFile, AnythingButARegularFileWithinTheLimitIsRefusedUnread) {
  // For every odd input kind, each of the three openers refuses, and the output the reader was
  // given is left as it was.
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    TempDir dir;
    const fs::path path = dir / "input";
    testsupport::makeOddInput(kind, path, kLimit);
    std::string text = "previous";
    EXPECT_FALSE(files::readFile(path, text, kLimit)) << describe(kind);
    EXPECT_EQ(text, "previous") << describe(kind);
    EXPECT_EQ(files::openRegularInput(path, kLimit), -1) << describe(kind);
    EXPECT_EQ(files::openRegularInputStream(path, kLimit), nullptr) << describe(kind);
  }
  std::string text;
  // The overload without a limit refuses a path that does not exist.
  EXPECT_FALSE(files::readFile("/nonexistent/input", text));
}

TEST(InputFile, AFileOfThreeGibibytesIsRefusedByItsSize) {
  TempDir dir;
  // A sparse file reports a size of 3 GiB without taking that much disk space.
  testsupport::makeSparseFile(dir / "huge", testsupport::kThreeGiB);
  std::vector<std::uint8_t> bytes{1, 2};
  // The refused read leaves the vector's two earlier elements in place.
  EXPECT_FALSE(files::readFile(dir / "huge", bytes, files::kMaxOrderOfBattleFileSize));
  EXPECT_EQ(bytes.size(), 2u);
  std::uint64_t size = 0;
  // With kNoSizeLimit the file opens, and its size comes back exactly in the 64-bit value.
  const int fd = files::openRegularInput(dir / "huge", files::kNoSizeLimit, &size);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(size, testsupport::kThreeGiB) << "a size past 32 bits is kept whole";
  ::close(fd);
}

TEST(InputFile, AStreamReadsTheFile) {
  TempDir dir;
  testsupport::writeAll(dir / "f", "abc");
  // The stream belongs to the caller, who must fclose it.
  std::FILE* in = files::openRegularInputStream(dir / "f", kLimit);
  ASSERT_NE(in, nullptr);
  char buffer[8] = {};
  // Only 3 of the 8 requested bytes exist. The zeroed buffer is what lets EXPECT_STREQ treat the
  // result as a terminated string.
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, in), 3u);
  EXPECT_STREQ(buffer, "abc");
  std::fclose(in);
}

}  // namespace
