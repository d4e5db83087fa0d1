#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "AtomicFile.h"
#include "OddFiles.h"
#include "SaveSituations.h"
#include "TempDir.h"

namespace {
std::atomic<bool> allocationUnsupported{false};
std::atomic<int> umaskCalls{0};

/// While it lives, the file system does not allocate room ahead (fallocate fails with
/// EOPNOTSUPP), as on some network and FUSE file systems.
struct NoAllocationAhead {
  NoAllocationAhead() { allocationUnsupported = true; }
  ~NoAllocationAhead() { allocationUnsupported = false; }
};
}  // namespace

// Stand in for the C library's functions in this test program.
extern "C" int fallocate(int fd, int mode, off_t offset, off_t len) {
  if (allocationUnsupported) {
    errno = EOPNOTSUPP;
    return -1;
  }
  using Fallocate = int (*)(int, int, off_t, off_t);
  static const auto real = reinterpret_cast<Fallocate>(::dlsym(RTLD_NEXT, "fallocate"));
  return real(fd, mode, offset, len);
}

namespace {
/// A file to put in place of another while a save goes from examining it to writing it: the
/// moment the replacing route gives up and removes its temporary file.
struct SwapWhileSaving {
  std::filesystem::path replacement, target;
};
std::optional<SwapWhileSaving> swapWhileSaving;
}  // namespace

extern "C" int unlink(const char* path) noexcept {
  if (swapWhileSaving && std::string_view(path).find("/.save.") != std::string_view::npos) {
    ::rename(swapWhileSaving->replacement.c_str(), swapWhileSaving->target.c_str());
    swapWhileSaving.reset();
  }
  using Unlink = int (*)(const char*);
  static const auto real = reinterpret_cast<Unlink>(::dlsym(RTLD_NEXT, "unlink"));
  return real(path);
}

extern "C" mode_t umask(mode_t mask) noexcept {
  ++umaskCalls;
  using Umask = mode_t (*)(mode_t);
  static const auto real = reinterpret_cast<Umask>(::dlsym(RTLD_NEXT, "umask"));
  return real(mask);
}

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

    // Content beyond the file size limit is refused.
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

// The user's own folder would let a new file take the old one's name, and a refused owner
// would send the save to the in-place route: neither may write a file the user may not write.
TEST(AtomicFile, AnotherUsersFileThatThisUserMayNotWriteIsRefusedInAFolderOfHis) {
  if (::geteuid() != 0) GTEST_SKIP() << "the test acts as another user";
  TempDir dir;
  testsupport::letOthersIn(dir.path());
  const testsupport::SaveCase own{testsupport::SaveSituation::OwnFolder, "", testsupport::Route::Replaced,
                                  true};
  testsupport::SaveFolder folder(own, dir / "mine");
  const fs::path target = folder / "roots.obf";
  testsupport::writeAll(target, "old");
  files::WriteResult r;
  {
    const auto saver = folder.saving();
    r = files::writeFileAtomic(target, std::string_view("new"));
  }
  EXPECT_EQ(r.error, "Cannot write " + target.string() + ": Permission denied");
  EXPECT_EQ(testsupport::readAll(target), "old");
  EXPECT_EQ(entriesIn(folder.path()), 1u);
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

std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
  return bytes;
}

/// What a save of `bytes` to a file that did not exist leaves on the disk.
std::vector<std::uint8_t> freshSaveOf(const std::vector<std::uint8_t>& bytes) {
  TempDir fresh;
  EXPECT_TRUE(files::writeFileAtomic(fresh / "fresh.obf", bytes));
  return testsupport::readBytes(fresh / "fresh.obf");
}

// Each situation is saved as its user: a new file where the user may add one; then a file placed
// there, through a link, growing it, and under its own name, to the same size and shrinking it.
// Where the save is refused, the first save says why and changes nothing.
TEST(AtomicFile, EachSaveSituationTakesItsRouteAndKeepsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  TempDir dir;
  testsupport::letOthersIn(dir.path());
  const std::string notTried = testsupport::forEachSaveCase(
      dir.path(), "data", [](const testsupport::SaveCase& c, testsupport::SaveFolder& folder) {
        if (testsupport::takesNewFiles(c)) {
          files::WriteResult made;
          {
            const auto saver = folder.saving();
            made = files::writeFileAtomic(folder / "new.obf", pattern(300, 4));
          }
          EXPECT_TRUE(made.ok) << made.error;
          EXPECT_TRUE(folder.newFileAsExpected("new.obf", pattern(300, 4)));
        }
        folder.place("theirs.obf", pattern(300, 1));
        if (c.situation == testsupport::SaveSituation::FullDisk) folder.fill();
        const fs::path link = folder.path().parent_path() / "link.obf";
        fs::create_symlink("data/theirs.obf", link);

        const std::vector<std::uint8_t> grown = pattern(20000, 2);
        const std::vector<std::uint8_t> sameSize = pattern(20000, 5);
        const std::vector<std::uint8_t> shrunk = pattern(50, 3);
        files::WriteResult viaLink, same, direct;
        {
          const auto saver = folder.saving();
          viaLink = files::writeFileAtomic(link, grown);
          if (c.saves) {
            same = files::writeFileAtomic(folder / "theirs.obf", sameSize);
            direct = files::writeFileAtomic(folder / "theirs.obf", shrunk, files::Flush::WithBatch);
          }
        }
        EXPECT_TRUE(fs::is_symlink(link));
        if (!c.saves) {
          EXPECT_EQ(viaLink.error, "Cannot write " + link.string() + ": " + c.reason);
          EXPECT_TRUE(folder.savedAsExpected("theirs.obf", grown));
          return;
        }
        EXPECT_TRUE(viaLink.ok) << viaLink.error;
        EXPECT_TRUE(same.ok) << same.error;
        EXPECT_TRUE(direct.ok) << direct.error;
        EXPECT_TRUE(folder.savedAsExpected("theirs.obf", freshSaveOf(shrunk)));
      });
  if (!notTried.empty()) GTEST_SKIP() << "not tried: " << notTried;
}

/// Runs `save` in a child process; what it returned, or why the child did not return it.
std::string inChildProcess(const std::function<std::string()>& save) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::string said = save();
    const bool told = ::write(pipeFds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(told ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "the child ended by signal " + std::to_string(WTERMSIG(status));
  return said;
}

// The saver's process has SIGXFSZ at its default, as a program has that does not guard against it:
// a save larger than the limit is refused before any byte is written, so the process lives on, the
// old file stays whole and nothing is left beside it. A new file is not made either.
TEST(AtomicFile, ASaveLargerThanTheFileSizeLimitIsRefusedBeforeAnythingIsWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  TempDir dir;
  testsupport::letOthersIn(dir.path());
  testsupport::forEachSaveCase(
      dir.path(), "data",
      [](const testsupport::SaveCase& c, testsupport::SaveFolder& folder) {
        folder.place("theirs.obf", pattern(300, 1));
        const std::string said = inChildProcess([&] {
          const auto saver = folder.saving();
          return files::writeFileAtomic(folder / "theirs.obf", pattern(70000, 2)).error + "|" +
                 files::writeFileAtomic(folder / "new.obf", pattern(70000, 2)).error;
        });
        EXPECT_EQ(said, "Cannot write " + (folder / "theirs.obf").string() + ": " + c.reason +
                            "|Cannot write " + (folder / "new.obf").string() + ": " + c.reason);
        EXPECT_TRUE(folder.savedAsExpected("theirs.obf", std::vector<std::uint8_t>{}));
        EXPECT_FALSE(fs::exists(folder / "new.obf"));
      },
      testsupport::kSizeLimitCases);
}

// What each program does as it starts: past the limit a write then fails with its reason.
TEST(AtomicFile, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  TempDir dir;
  const std::string said = inChildProcess([&] {
    const testsupport::FileSizeLimit limit(65536, SIG_DFL);
    files::keepRunningPastFileSizeLimit();
    const int fd = ::open((dir / "big").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::vector<char> block(70000, 'x');
    const ssize_t first = ::write(fd, block.data(), block.size());
    const ssize_t second = ::write(fd, block.data(), block.size());
    const int err = errno;
    ::close(fd);
    return std::to_string(first) + " " + std::to_string(second) + " " + std::strerror(err);
  });
  EXPECT_EQ(said, "65536 -1 File too large");
}

/// A way an in-place save finds no room for its new bytes.
struct NoRoomCase {
  const char* what;
  testsupport::SaveSituation situation;
  bool allocatesAhead;
  rlim_t sizeLimit;  // 0: none
  const char* reason;
};

// The old file has 300 bytes and the new content 20000: the room is missing before any old
// byte would be overwritten, so the old file stays whole.
TEST(AtomicFile, AnInPlaceSaveWithoutRoomIsRefusedAndTheOldFileStaysWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as another user";
  const NoRoomCase cases[] = {
      {"a full disk", testsupport::SaveSituation::FullDisk, true, 0, "No space left on device"},
      {"a full disk that cannot allocate ahead", testsupport::SaveSituation::FullDisk, false, 0,
       "No space left on device"},
      {"a file size limit", testsupport::SaveSituation::FolderRefusesNewFiles, true, 8192, "File too large"},
  };
  for (const NoRoomCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    testsupport::letOthersIn(dir.path());
    const testsupport::SaveCase refused{c.situation, c.what, testsupport::Route::InPlace, false};
    testsupport::SaveFolder folder(refused, dir / "data");
    if (!folder.unavailable().empty())
      GTEST_SKIP() << "the full disk cannot be made: " << folder.unavailable();
    folder.place("theirs.obf", pattern(300, 1));
    if (c.situation == testsupport::SaveSituation::FullDisk) folder.fill();
    files::WriteResult r;
    {
      const auto saver = folder.saving();
      std::optional<NoAllocationAhead> noAllocation;
      if (!c.allocatesAhead) noAllocation.emplace();
      std::optional<testsupport::FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      r = files::writeFileAtomic(folder / "theirs.obf", pattern(20000, 2));
    }
    EXPECT_EQ(r.error, "Cannot write " + (folder / "theirs.obf").string() + ": " + c.reason);
    EXPECT_TRUE(folder.savedAsExpected("theirs.obf", std::string_view()));
  }
}

// Past the reservation nothing can keep the old bytes: a write that fails there says so. Here the
// old file is all holes on a full disk that cannot allocate ahead, so overwriting it needs room.
TEST(AtomicFile, AnInPlaceSaveThatFailsWhileWritingSaysTheFileMayBeIncomplete) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situation is made as root and saved as another user";
  TempDir dir;
  testsupport::letOthersIn(dir.path());
  const testsupport::SaveCase c{testsupport::SaveSituation::FullDisk, "", testsupport::Route::InPlace, false};
  testsupport::SaveFolder folder(c, dir / "data");
  if (!folder.unavailable().empty()) GTEST_SKIP() << "the full disk cannot be made: " << folder.unavailable();
  folder.placeSparse("mine.obf", 200000);
  folder.fill();
  files::WriteResult r;
  {
    const auto saver = folder.saving();
    const NoAllocationAhead noAllocation;
    r = files::writeFileAtomic(folder / "mine.obf", pattern(150000, 2));
  }
  EXPECT_EQ(r.error, "Cannot write " + (folder / "mine.obf").string() +
                         ": No space left on device; the file may be incomplete");
}

// Rewritten in place, a file stays the one file all its names lead to.
TEST(AtomicFile, AnInPlaceSaveKeepsTheHardLinks) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situation is made as root and saved as another user";
  TempDir dir;
  testsupport::letOthersIn(dir.path());
  const testsupport::SaveCase c{testsupport::SaveSituation::OwnFileForeignGroup, "",
                                testsupport::Route::InPlace, true};
  testsupport::SaveFolder folder(c, dir / "data");
  folder.place("a.obf", "old");
  fs::create_hard_link(folder / "a.obf", folder / "b.obf");
  {
    const auto saver = folder.saving();
    ASSERT_TRUE(files::writeFileAtomic(folder / "a.obf", std::string_view("new")));
  }
  EXPECT_TRUE(folder.savedAsExpected("a.obf", "new"));
  EXPECT_EQ(testsupport::readAll(folder / "b.obf"), "new");
  EXPECT_EQ(fs::hard_link_count(folder / "a.obf"), 2u);
}

// Between examining the file and opening it to rewrite it in place, the file is swapped for a
// hard link to another file of the user's: that file is not written, and the save says why.
TEST(AtomicFile, AFileSwappedForAnotherBeforeItIsRewrittenInPlaceIsNotWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situation is made as root and saved as another user";
  TempDir dir;
  testsupport::letOthersIn(dir.path());
  const testsupport::SaveCase c{testsupport::SaveSituation::OwnFileForeignGroup, "",
                                testsupport::Route::InPlace, false};
  testsupport::SaveFolder folder(c, dir / "data");
  folder.place("mine.obf", "old");
  folder.place("other.obf", "other");
  fs::create_hard_link(folder / "other.obf", folder / "swap.obf");
  files::WriteResult r;
  {
    const auto saver = folder.saving();
    swapWhileSaving = SwapWhileSaving{folder / "swap.obf", folder / "mine.obf"};
    r = files::writeFileAtomic(folder / "mine.obf", std::string_view("new"));
  }
  EXPECT_FALSE(swapWhileSaving) << "the save did not take the in-place route";
  EXPECT_EQ(r.error,
            "Cannot write " + (folder / "mine.obf").string() + ": another file took its place meanwhile");
  EXPECT_EQ(testsupport::readAll(folder / "other.obf"), "other");
  EXPECT_EQ(testsupport::readAll(folder / "mine.obf"), "other");
}

/// Who owns a link in a shared folder, and whether a save through it writes the file it names.
struct SharedFolderLink {
  const char* what;
  mode_t folderMode;
  uid_t linkOwner;
  bool followed;
};

// The kernel's rule for links in sticky folders that anyone may write to: a link there is followed
// only for its owner or when it is the folder owner's. Elsewhere every link is followed.
TEST(AtomicFile, ALinkInASharedStickyFolderIsFollowedOnlyWhereTheKernelWouldFollowIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "the links are made as root for other users";
  constexpr uid_t kFolderOwner = 4444;
  const SharedFolderLink cases[] = {
      {"the saver's own link", 01777, testsupport::kNobody, true},
      {"the shared folder owner's link", 01777, kFolderOwner, true},
      {"another user's link", 01777, testsupport::kOtherUser, false},
      {"another user's link in a folder without the sticky bit", 0777, testsupport::kOtherUser, true},
      {"another user's link in a sticky folder only the group may write", 01775, testsupport::kOtherUser,
       true},
  };
  for (const SharedFolderLink& l : cases) {
    SCOPED_TRACE(l.what);
    TempDir dir;
    testsupport::letOthersIn(dir.path());
    const testsupport::SaveCase own{testsupport::SaveSituation::OwnFolder, "", testsupport::Route::Replaced,
                                    true};
    testsupport::SaveFolder saversFolder(own, dir / "mine");
    saversFolder.place("victim.obf", "old");
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, testsupport::kTeam), 0);
    ASSERT_EQ(::chmod(shared.c_str(), l.folderMode), 0);
    fs::create_symlink("../mine/victim.obf", shared / "notes.obf");
    ASSERT_EQ(::lchown((shared / "notes.obf").c_str(), l.linkOwner, testsupport::kTeam), 0);
    files::WriteResult r;
    {
      const auto saver = saversFolder.saving();
      r = files::writeFileAtomic(shared / "notes.obf", std::string_view("new"));
    }
    EXPECT_EQ(r.ok, l.followed) << r.error;
    if (!l.followed) {
      EXPECT_EQ(r.error,
                "Cannot write " + (shared / "notes.obf").string() + ": " + testsupport::kPlantedLink);
    }
    EXPECT_EQ(testsupport::readAll(saversFolder / "victim.obf"), l.followed ? "new" : "old");
    EXPECT_TRUE(fs::is_symlink(shared / "notes.obf"));
  }
}

// The umask is the whole process's: setting it to read it, even for a moment, would give a file
// another thread creates meanwhile the wrong permissions.
TEST(AtomicFile, ANewFileGetsTheUmasksPermissionsWithoutTheUmaskBeingSet) {
  TempDir dir;
  const mode_t previous = ::umask(027);
  umaskCalls = 0;
  const files::WriteResult r = files::writeFileAtomic(dir / "new.obf", std::string_view("new"));
  const int calls = umaskCalls;
  ::umask(previous);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fs::status(dir / "new.obf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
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
