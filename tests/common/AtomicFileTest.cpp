#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "AtomicFile.h"
#include "OddFiles.h"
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
  EXPECT_TRUE(files::flushFileSystem(dir.path()));
  EXPECT_EQ(testsupport::readAll(dir / "t2"), "tile");
  EXPECT_EQ(entriesIn(dir.path()), 3u);
}

TEST(AtomicFile, AMissingDirectoryIsReported) {
  TempDir dir;
  const files::WriteResult r = files::writeFileAtomic(dir / "no" / "such.bin", std::string_view("x"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST(AtomicFile, AFailedFlushIsReportedNamingTheDirectory) {
  TempDir dir;
  ASSERT_TRUE(files::writeFileAtomic(dir / "t", std::string_view("tile"), files::Flush::WithBatch));
  {
    const testsupport::FailingFlushes failing;
    const files::WriteResult r = files::flushFileSystem(dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Cannot flush the files written to " + dir.path().string() + ": Input/output error");
  }
  const files::WriteResult missing = files::flushFileSystem(dir / "missing");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("missing"), std::string::npos) << missing.error;
}

/// A link made in a test: where it is and what it holds.
struct LinkCase {
  const char* what;
  const char* link;    // relative to the test's folder
  const char* holds;   // the link's text
  const char* target;  // the file the save must write, relative to the test's folder
};

TEST(AtomicFile, ASaveThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
  const LinkCase cases[] = {
      {"a relative link", "link.obf", "real.obf", "real.obf"},
      {"a link into another folder", "link.obf", "other/real.obf", "other/real.obf"},
      {"a link in a folder to a file above it", "sub/link.obf", "../real.obf", "real.obf"},
      {"a chain of two links", "link.obf", "middle.obf", "real.obf"},
      {"a link to a file not yet there", "link.obf", "new.obf", "new.obf"},
  };
  for (const LinkCase& c : cases) {
    TempDir dir;
    fs::create_directories(dir / "other");
    fs::create_directories(dir / "sub");
    testsupport::writeAll(dir / "real.obf", "old");
    testsupport::writeAll(dir / "other" / "real.obf", "old");
    fs::create_symlink("real.obf", dir / "middle.obf");
    fs::create_symlink(c.holds, dir / c.link);

    const files::WriteResult r = files::writeFileAtomic(dir / c.link, std::string_view("new"));
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.what;
    EXPECT_EQ(fs::read_symlink(dir / c.link), c.holds) << c.what;
    EXPECT_EQ(testsupport::readAll(dir / c.target), "new") << c.what;
    EXPECT_EQ(testsupport::readAll(dir / c.link), "new") << c.what;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      EXPECT_NE(e.path().filename().string().front(), '.') << c.what << ": " << e.path();
  }
}

TEST(AtomicFile, ALoopOfLinksIsRefused) {
  TempDir dir;
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  const files::WriteResult r = files::writeFileAtomic(dir / "a", std::string_view("x"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Too many levels of symbolic links"), std::string::npos) << r.error;
  EXPECT_TRUE(fs::is_symlink(dir / "a"));
  EXPECT_EQ(entriesIn(dir.path()), 2u);
}

// The tests run as root, for whom access() says every file may be written: the refusal must
// come from the permission bits.
TEST(AtomicFile, AFileWithoutWritePermissionIsNeverReplaced) {
  TempDir dir;
  const fs::path target = dir / "locked.obf";
  testsupport::writeAll(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("locked.obf", dir / "link.obf");
  for (const fs::path& name : {target, dir / "link.obf"}) {
    const files::WriteResult r = files::writeFileAtomic(name, std::string_view("new"));
    EXPECT_FALSE(r.ok) << name;
    EXPECT_EQ(r.error, "Cannot write " + name.string() + ": Permission denied");
  }
  EXPECT_EQ(testsupport::readAll(target), "old");
  EXPECT_EQ(entriesIn(dir.path()), 2u);
  // One write bit, for anyone, is enough.
  fs::permissions(target, fs::perms::others_write, fs::perm_options::add);
  EXPECT_TRUE(files::writeFileAtomic(target, std::string_view("new")));
  EXPECT_EQ(testsupport::readAll(target), "new");
}

// Replacing such a thing would, say, turn a data file linked to /dev/null into a new
// /dev/null for everyone, or empty a FIFO another program reads from.
TEST(AtomicFile, ATargetThatIsNotARegularFileIsRefusedAndLeftAlone) {
  for (const testsupport::OddTarget kind : testsupport::kOddTargets) {
    TempDir dir;
    if (!testsupport::makeOddTarget(kind, dir / "thing")) {
      if (::geteuid() == 0) ADD_FAILURE() << "cannot make " << describe(kind);
      continue;  // device nodes are root's to make
    }
    fs::create_symlink("thing", dir / "link.obf");
    fs::create_symlink("link.obf", dir / "chain.obf");
    const testsupport::FileIdentity before = testsupport::identityOf(dir / "thing");
    for (const char* name : {"thing", "link.obf", "chain.obf"}) {
      for (const files::Flush flush : {files::Flush::Now, files::Flush::WithBatch}) {
        const files::WriteResult r = files::writeFileAtomic(dir / name, std::string_view("new"), flush);
        EXPECT_FALSE(r.ok) << describe(kind) << " as " << name;
        EXPECT_EQ(r.error, "Cannot write " + (dir / name).string() + ": not a regular file");
      }
    }
    EXPECT_EQ(testsupport::identityOf(dir / "thing"), before) << describe(kind);
    EXPECT_TRUE(fs::is_symlink(dir / "link.obf"));
    EXPECT_EQ(entriesIn(dir.path()), 3u) << describe(kind) << ": nothing created";
  }
}

/// While it lives, this process acts as the user "nobody" (its group stays root's).
class ActingAsNobody {
 public:
  ActingAsNobody() { ok_ = ::seteuid(kNobody) == 0; }
  ~ActingAsNobody() {
    if (ok_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  bool ok() const { return ok_; }
  static constexpr uid_t kNobody = 65534;

 private:
  bool ok_ = false;
};

TEST(AtomicFile, ASaveKeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may hand a file to another user";
  TempDir dir;
  const fs::path target = dir / "theirs.obf";
  testsupport::writeAll(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs::create_symlink("theirs.obf", dir / "link.obf");
  for (const fs::path& name : {target, dir / "link.obf"}) {
    ASSERT_TRUE(files::writeFileAtomic(name, std::string_view("new")));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u) << name;
    EXPECT_EQ(st.st_gid, 8765u) << name;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
  }
  EXPECT_EQ(testsupport::readAll(target), "new");
}

TEST(AtomicFile, ASaveThatCannotKeepTheOwnerSaysSoAndReplacesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "the test acts as another user";
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  const fs::path target = dir / "roots.obf";
  testsupport::writeAll(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);  // anyone may write it
  {
    const ActingAsNobody nobody;
    ASSERT_TRUE(nobody.ok());
    const files::WriteResult r = files::writeFileAtomic(target, std::string_view("new"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Cannot keep the owner and group of " + target.string() + ": Operation not permitted");
    // A new file is simply the saver's.
    EXPECT_TRUE(files::writeFileAtomic(dir / "mine.obf", std::string_view("mine")));
  }
  EXPECT_EQ(testsupport::readAll(target), "old");
  EXPECT_EQ(fs::status(target).type(), fs::file_type::regular);
  EXPECT_EQ(entriesIn(dir.path()), 2u);  // the old file and the new one, no temporary file
}

// A save never writes into the old file, so its other hard links keep what it held.
TEST(AtomicFile, AFileWithAnotherHardLinkGetsANewFileUnderTheNameSaved) {
  TempDir dir;
  testsupport::writeAll(dir / "a.obf", "old");
  fs::create_hard_link(dir / "a.obf", dir / "b.obf");
  ASSERT_TRUE(files::writeFileAtomic(dir / "a.obf", std::string_view("new")));
  EXPECT_EQ(testsupport::readAll(dir / "a.obf"), "new");
  EXPECT_EQ(testsupport::readAll(dir / "b.obf"), "old");
}

TEST(AtomicFile, NamesAsLongAsTheFileSystemAllowsCanBeSaved) {
  TempDir dir;
  for (std::size_t length : {250u, 255u}) {
    const fs::path target = dir / std::string(length, 'n');
    const files::WriteResult r = files::writeFileAtomic(target, std::string_view("long"));
    ASSERT_TRUE(r.ok) << length << ": " << r.error;
    EXPECT_EQ(testsupport::readAll(target), "long");
    fs::remove(target);
  }
  EXPECT_EQ(entriesIn(dir.path()), 0u);
}

}  // namespace
