#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "AtomicFile.h"
#include "TempDir.h"

namespace {
using testsupport::TempDir;
namespace fs = std::filesystem;

std::size_t entriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(AtomicFile, WritesAndReplacesAFileKeepingItsPermissions) {
  TempDir dir;
  const fs::path target = dir / "a.bin";
  ASSERT_TRUE(files::writeFileAtomic(target, std::string_view("first")));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(files::writeFileAtomic(target, std::string_view("second")));
  EXPECT_EQ(testsupport::readAll(target), "second");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entriesIn(dir.path()), 1u);  // no temporary file left behind
}

TEST(AtomicFile, AFailedWriteReportsAndLeavesTheOldFileIntact) {
  for (const files::Flush flush : {files::Flush::Now, files::Flush::WithBatch}) {
    TempDir dir;
    const fs::path target = dir / "keep.bin";
    testsupport::writeAll(target, "old contents");

    // A file-size limit makes the write fail part-way, as a full disk would.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    const files::WriteResult r = files::writeFileAtomic(target, std::string(5000, 'x'), flush);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("keep.bin"), std::string::npos) << r.error;
    EXPECT_EQ(testsupport::readAll(target), "old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
  }
}

TEST(AtomicFile, ABatchOfWritesIsFlushedOnceAtItsEnd) {
  TempDir dir;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(files::writeFileAtomic(dir / ("t" + std::to_string(i)), std::string_view("tile"),
                                       files::Flush::WithBatch));
  files::flushFileSystem(dir.path());
  files::flushFileSystem(dir / "missing");  // nothing to flush, no harm
  EXPECT_EQ(testsupport::readAll(dir / "t2"), "tile");
  EXPECT_EQ(entriesIn(dir.path()), 3u);
}

TEST(AtomicFile, AMissingDirectoryIsReported) {
  TempDir dir;
  const files::WriteResult r = files::writeFileAtomic(dir / "no" / "such.bin", std::string_view("x"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST(AtomicFile, ReadFileHonoursItsLimitAndRefusesDirectories) {
  TempDir dir;
  testsupport::writeAll(dir / "f", "0123456789");
  std::string out;
  ASSERT_TRUE(files::readFile(dir / "f", out, 4));
  EXPECT_EQ(out, "0123");
  ASSERT_TRUE(files::readFile(dir / "f", out));
  EXPECT_EQ(out, "0123456789");
  EXPECT_FALSE(files::readFile(dir.path(), out));
  EXPECT_FALSE(files::readFile(dir / "missing", out));
}

}  // namespace
