#include "SaveSituations.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "TempDir.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {
/// Who owns the folder and the files placed in it, with which modes, and who saves.
struct Ownership {
  uid_t dirUser;
  gid_t dirGroup;
  mode_t dirMode;
  uid_t fileUser;
  gid_t fileGroup;
  mode_t fileMode;
  uid_t saver;
  gid_t saverGroup;
  std::vector<gid_t> saverGroups;
};

Ownership ownershipIn(SaveSituation situation) {
  switch (situation) {
    case SaveSituation::OwnFolder:
      return {kNobody, kNoGroup, 0755, kNobody, kNoGroup, 0644, kNobody, kNoGroup, {}};
    case SaveSituation::OwnFileForeignGroup:
      return {kNobody, kNoGroup, 0755, kNobody, 0, 0644, kNobody, kNoGroup, {}};
    case SaveSituation::TeamFolder:
      return {0, kTeam, 02775, kOtherUser, kTeam, 0664, kNobody, kNoGroup, {kTeam}};
    case SaveSituation::FolderRefusesNewFiles:
    case SaveSituation::FullDisk:
      return {0, 0, 0755, kNobody, kNoGroup, 0644, kNobody, kNoGroup, {}};
    case SaveSituation::OthersFileSavedByRoot:
      return {0, 0, 0755, kOtherUser, kTeam, 0640, 0, 0, {}};
  }
  throw std::logic_error("unknown save situation");
}

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }
}  // namespace

std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.what; }

ActingAs::ActingAs(uid_t user, gid_t group, std::vector<gid_t> groups) {
  previousGroups_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  previousGroups_.resize(static_cast<std::size_t>(
      std::max(::getgroups(static_cast<int>(previousGroups_.size()), previousGroups_.data()), 0)));
  ok_ = ::setgroups(groups.size(), groups.data()) == 0 && ::setegid(group) == 0 && ::seteuid(user) == 0;
}

ActingAs::~ActingAs() {
  const bool back = ::seteuid(0) == 0 && ::setegid(0) == 0 &&
                    ::setgroups(previousGroups_.size(), previousGroups_.data()) == 0;
  EXPECT_TRUE(back) << "cannot act as root again";
}

std::string forEachSaveCase(const fs::path& parent, std::string_view folderName,
                            const std::function<void(const SaveCase&, SaveFolder&)>& body) {
  std::string unavailable;
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(c.what);
    const fs::path own = parent / ("case" + std::to_string(static_cast<int>(c.situation)));
    fs::create_directory(own);
    letOthersIn(own);
    SaveFolder folder(c, own / std::string(folderName));
    if (folder.unavailable().empty())
      body(c, folder);
    else
      unavailable = folder.unavailable();
  }
  return unavailable;
}

void letOthersIn(const fs::path& dir) {
  fs::permissions(
      dir, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
      fs::perm_options::add);
}

SaveFolder::SaveFolder(const SaveCase& c, fs::path dir) : case_(c), dir_(std::move(dir)) {
  fs::create_directories(dir_);
  if (c.situation == SaveSituation::FullDisk) {
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
      unavailable_ = std::string("a small tmpfs cannot be mounted here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  const Ownership own = ownershipIn(c.situation);
  check(::chown(dir_.c_str(), own.dirUser, own.dirGroup) == 0, "chown " + dir_.string());
  check(::chmod(dir_.c_str(), own.dirMode) == 0, "chmod " + dir_.string());
}

SaveFolder::~SaveFolder() {
  for (const Placed& p : placed_) ::close(p.held);
  if (mounted_) {
    EXPECT_EQ(::umount2(dir_.c_str(), MNT_DETACH), 0) << std::strerror(errno);
  }
}

void SaveFolder::place(std::string_view name, const std::vector<std::uint8_t>& oldBytes) {
  writeBytes(dir_ / std::string(name), oldBytes);
  own(name, oldBytes);
}

void SaveFolder::placeSparse(std::string_view name, std::uint64_t size) {
  makeSparseFile(dir_ / std::string(name), size);
  own(name, std::vector<std::uint8_t>(size, 0));
}

void SaveFolder::own(std::string_view name, const std::vector<std::uint8_t>& oldBytes) {
  const fs::path file = dir_ / std::string(name);
  const Ownership own = ownershipIn(case_.situation);
  check(::chown(file.c_str(), own.fileUser, own.fileGroup) == 0, "chown " + file.string());
  check(::chmod(file.c_str(), own.fileMode) == 0, "chmod " + file.string());
  const int held = ::open(file.c_str(), O_PATH | O_CLOEXEC);
  check(held >= 0, "open " + file.string());
  placed_.push_back({std::string(name), oldBytes, held});
}

void SaveFolder::place(std::string_view name, std::string_view oldBytes) { place(name, bytesOf(oldBytes)); }

void SaveFolder::fill() {
  const fs::path filler = dir_ / "filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  check(fd >= 0, "open " + filler.string());
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  const int err = errno;
  ::close(fd);
  if (err != ENOSPC) throw std::runtime_error("the disk did not fill: " + std::string(std::strerror(err)));
}

std::unique_ptr<ActingAs> SaveFolder::saving() const {
  const Ownership own = ownershipIn(case_.situation);
  if (own.saver == 0) return nullptr;
  auto acting = std::make_unique<ActingAs>(own.saver, own.saverGroup, own.saverGroups);
  if (!acting->ok())
    throw std::runtime_error("cannot act as the saver: " + std::string(std::strerror(errno)));
  return acting;
}

const SaveFolder::Placed* SaveFolder::placed(std::string_view name) const {
  for (const Placed& p : placed_)
    if (p.name == name) return &p;
  return nullptr;
}

::testing::AssertionResult SaveFolder::savedAsExpected(std::string_view name,
                                                       const std::vector<std::uint8_t>& expected) const {
  const Placed* old = placed(name);
  if (!old) return ::testing::AssertionFailure() << name << " was not placed";
  const fs::path file = dir_ / std::string(name);
  const std::vector<std::uint8_t> now = readBytes(file);
  if (now != (case_.saves ? expected : old->oldBytes))
    return ::testing::AssertionFailure() << name << " holds " << now.size() << " bytes that are not the "
                                         << (case_.saves ? "saved ones" : "old ones");
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return ::testing::AssertionFailure() << "no " << file;
  const Ownership own = ownershipIn(case_.situation);
  if (st.st_uid != own.fileUser || st.st_gid != own.fileGroup || (st.st_mode & 07777) != own.fileMode)
    return ::testing::AssertionFailure() << name << " is now " << st.st_uid << ":" << st.st_gid << " mode "
                                         << std::oct << (st.st_mode & 07777);
  struct stat held {};
  if (::fstat(old->held, &held) != 0) return ::testing::AssertionFailure() << "lost hold of " << file;
  const bool sameFile = st.st_dev == held.st_dev && st.st_ino == held.st_ino;
  const bool expectSameFile = case_.route == Route::InPlace || !case_.saves;
  if (sameFile != expectSameFile)
    return ::testing::AssertionFailure() << name << (sameFile ? " was rewritten in place" : " was replaced");
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path().filename().string().starts_with(".save."))
      return ::testing::AssertionFailure() << "left behind: " << entry.path();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SaveFolder::savedAsExpected(std::string_view name,
                                                       std::string_view expected) const {
  return savedAsExpected(name, bytesOf(expected));
}

}  // namespace testsupport
