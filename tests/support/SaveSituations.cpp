/*
 * Builds the folders the save tests save into, one per SaveSituation, and checks what a save left
 * there. A SaveFolder sets the folder's owner and mode from a fixed table, then mounts a small
 * tmpfs, a FAT16 or exFAT image, or a bindfs share, or puts the files behind links; unavailable()
 * is non-empty when the machine cannot provide the case. place() writes old files and holds them
 * open so their inode numbers stay in use, saving() returns a Saver that acts as the saving user
 * for the duration of a save, and savedAsExpected or newFileAsExpected then compares bytes, owner,
 * mode, inode and leftovers. The code uses chown, mount and seteuid, so it runs as root.
 */
#include "SaveSituations.h"

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "TempDir.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {
/// Who owns the folder and the files placed in it, with which modes, and who saves.
struct Ownership {
  // The folder's owner, group and mode come first, then those of each file placed in it, then the
  // effective user, group and supplementary groups the save runs with.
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
      // The saver owns the file, but the file's group is 0, which the saver is not a member of.
      return {kNobody, kNoGroup, 0755, kNobody, 0, 0644, kNobody, kNoGroup, {}};
    case SaveSituation::TeamFolder:
      // The setgid bit in 02775 makes new files take kTeam; the file belongs to another user but
      // is group-writable, and the saver has kTeam only as a supplementary group.
      return {0, kTeam, 02775, kOtherUser, kTeam, 0664, kNobody, kNoGroup, {kTeam}};
    case SaveSituation::FolderRefusesNewFiles:
    case SaveSituation::FullDisk:
      // A root-owned 0755 folder, in which the saver cannot create files.
      return {0, 0, 0755, kNobody, kNoGroup, 0644, kNobody, kNoGroup, {}};
    case SaveSituation::OthersFileSavedByRoot:
      // Root saves over another user's 0640 file, so the owner, group and mode the file had must
      // survive the save.
      return {0, 0, 0755, kOtherUser, kTeam, 0640, 0, 0, {}};
    case SaveSituation::Fat16:
    case SaveSituation::Exfat:
    case SaveSituation::ChmodIgnored:
    case SaveSituation::ChmodRefused:
      // The mount point's; the mount gives the folder and its files their owner and mode.
      return {kNobody, kNoGroup, 0755, kNobody, kNoGroup, 0644, kNobody, kNoGroup, {}};
    case SaveSituation::PlantedLink:
    case SaveSituation::OwnLinkInSharedFolder:
      // The shared folder's; the files behind the links are the saver's.
      return {0, 0, 01777, kNobody, kNoGroup, 0644, kNobody, kNoGroup, {}};
  }
  // Reached only by a value outside the enumerators.
  throw std::logic_error("unknown save situation");
}

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

/// The program `name` in the search path or in the system's administration folders; empty when
/// there is none.
std::string programNamed(const std::string& name) {
  const char* path = std::getenv("PATH");
  // The administration folders are appended so that losetup and the mkfs programs are found even
  // when PATH omits them.
  std::string folders = std::string(path ? path : "/usr/bin:/bin") + ":/usr/sbin:/sbin";
  // Scans the colon-separated folders; end > start skips empty entries, so "/a::/b" tries "/a" and
  // "/b" only.
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

/// Runs a command with its error output discarded; its standard output, or nothing when it could
/// not be started or failed.
std::optional<std::string> run(std::vector<std::string> argv) {
  const std::string program = programNamed(argv.front());
  if (program.empty()) return std::nullopt;
  int out[2];
  // Both ends are close-on-exec; the dup2 action gives the child a copy of the write end as its
  // standard output, and that copy stays open across exec.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // A failed spawn is only acted on here, after the pipe has been drained and both ends closed.
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A command killed by a signal, or one that exits non-zero, yields nullopt, just as one that
  // could not be started does.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

/// Whether something is mounted on `dir`.
bool isMountPoint(const fs::path& dir) {
  struct stat here {
  }, above{};
  // A mount shows up as a device number different from that of the parent folder.
  return ::stat(dir.c_str(), &here) == 0 && ::stat(dir.parent_path().c_str(), &above) == 0 &&
         here.st_dev != above.st_dev;
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.what; }

ActingAs::ActingAs(uid_t user, gid_t group, std::vector<gid_t> groups) {
  previousGroups_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  // getgroups(0, nullptr) gives the count, and the second call fills the vector; an error from
  // either call leaves it empty.
  previousGroups_.resize(static_cast<std::size_t>(
      std::max(::getgroups(static_cast<int>(previousGroups_.size()), previousGroups_.data()), 0)));
  // Groups and group are set before the user because, once the effective user is no longer root,
  // setgroups and setegid would be refused.
  ok_ = ::setgroups(groups.size(), groups.data()) == 0 && ::setegid(group) == 0 && ::seteuid(user) == 0;
}

ActingAs::~ActingAs() {
  // The reverse order: the effective user must be root again before the groups can be restored.
  const bool back = ::seteuid(0) == 0 && ::setegid(0) == 0 &&
                    ::setgroups(previousGroups_.size(), previousGroups_.data()) == 0;
  EXPECT_TRUE(back) << "cannot act as root again";
}

bool takesNewFiles(const SaveCase& c) {
  switch (c.situation) {
    case SaveSituation::FolderRefusesNewFiles:
    case SaveSituation::FullDisk:
    case SaveSituation::PlantedLink:
    case SaveSituation::OwnLinkInSharedFolder:
      return false;
    default:
      // Any other situation takes new files unless the case sets a file-size limit.
      return c.sizeLimit == 0;
  }
}

Saver::Saver(uid_t user, gid_t group, std::vector<gid_t> groups, mode_t umask, rlim_t sizeLimit)
    : previousUmask_(::umask(umask)) {
  // With SIG_DFL, a write past the limit ends the process, as it would for a program that does not
  // guard against it.
  if (sizeLimit) sizeLimit_.emplace(sizeLimit, SIG_DFL);
  // A root saver acts as itself, so no ActingAs is made.
  if (user == 0) return;
  acting_.emplace(user, group, std::move(groups));
  if (!acting_->ok())
    throw std::runtime_error("cannot act as the saver: " + std::string(std::strerror(errno)));
}

Saver::~Saver() {
  // Undone in reverse order of setup: back to root, then the size limit, then the umask.
  acting_.reset();
  sizeLimit_.reset();
  ::umask(previousUmask_);
}

std::string forEachSaveCase(const fs::path& parent, std::string_view folderName,
                            const std::function<void(const SaveCase&, SaveFolder&)>& body,
                            std::span<const SaveCase> cases) {
  std::string unavailable;
  int number = 0;
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own numbered folder (case0, case1, …) under parent, so cases never share
    // files or mounts.
    const fs::path own = parent / ("case" + std::to_string(number++));
    fs::create_directory(own);
    // The saver is usually not the owner of parent, so it needs read and search rights on the case
    // folder to reach the save folder.
    letOthersIn(own);
    SaveFolder folder(c, own / std::string(folderName));
    // Cases the machine cannot provide are skipped and collected as "what: reason", joined by ";
    // ".
    if (folder.unavailable().empty())
      body(c, folder);
    else
      unavailable += (unavailable.empty() ? "" : "; ") + std::string(c.what) + ": " + folder.unavailable();
  }
  return unavailable;
}

void letOthersIn(const fs::path& dir) {
  // perm_options::add keeps the bits already set and only adds group and other read and search.
  fs::permissions(
      dir, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
      fs::perm_options::add);
}

SaveFolder::SaveFolder(const SaveCase& c, fs::path dir) : case_(c), dir_(std::move(dir)) {
  fs::create_directories(dir_);
  const Ownership own = ownershipIn(c.situation);
  // Applied before any mount; in the mounted cases the mount then covers this folder with its own
  // owner and mode.
  check(::chown(dir_.c_str(), own.dirUser, own.dirGroup) == 0, "chown " + dir_.string());
  check(::chmod(dir_.c_str(), own.dirMode) == 0, "chmod " + dir_.string());
  if (c.situation == SaveSituation::FullDisk) {
    // A 64 KiB tmpfs lets fill() run out of space after a few writes.
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
      unavailable_ = std::string("a small tmpfs cannot be mounted here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  } else if (isStickOrShare()) {
    unavailable_ = mountStickOrShare();
    // Taken from the folder itself, so a mount that appeared before a later step failed is still
    // unmounted.
    mounted_ = isMountPoint(dir_);
  } else if (isLink()) {
    // In the link cases the real files live in a sibling ".own" folder owned by the files' owner,
    // and dir_ holds only links to them.
    const fs::path saversOwn = saversOwnFolder();
    fs::create_directory(saversOwn);
    check(::chown(saversOwn.c_str(), own.fileUser, own.fileGroup) == 0, "chown " + saversOwn.string());
    check(::chmod(saversOwn.c_str(), 0755) == 0, "chmod " + saversOwn.string());
  }
}

SaveFolder::~SaveFolder() {
  // The held descriptors are closed first so the mounted file systems are no longer kept busy by
  // them.
  for (const Placed& p : placed_)
    for (const int fd : p.held) ::close(fd);
  if (mounted_) {
    // MNT_DETACH unmounts even if something still has the mount open.
    EXPECT_EQ(::umount2(dir_.c_str(), MNT_DETACH), 0) << std::strerror(errno);
  }
  // The loop device is detached only after the exFAT mount on it is gone.
  if (!loopDevice_.empty()) run({"losetup", "--detach", loopDevice_});
}

bool SaveFolder::isStickOrShare() const {
  switch (case_.situation) {
    case SaveSituation::Fat16:
    case SaveSituation::Exfat:
      return true;
    default:
      return isShare();
  }
}

bool SaveFolder::isShare() const {
  return case_.situation == SaveSituation::ChmodIgnored || case_.situation == SaveSituation::ChmodRefused;
}

fs::path SaveFolder::saversOwnFolder() const { return dir_.string() + ".own"; }

fs::path SaveFolder::sharedFolder() const { return dir_.string() + ".shared"; }

bool SaveFolder::isLink() const {
  return case_.situation == SaveSituation::PlantedLink ||
         case_.situation == SaveSituation::OwnLinkInSharedFolder;
}

std::string SaveFolder::mountStickOrShare() {
  // Each of the three mount programs is FUSE-based and needs /dev/fuse.
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "this machine has no /dev/fuse";
  // Mounted by root for the saver, as a desktop mounts a stick for the user at it.
  const std::string forTheSaver =
      "allow_other,uid=" + std::to_string(kNobody) + ",gid=" + std::to_string(kNoGroup);
  const std::string image = dir_.string() + ".img";
  const auto makeImage = [&](const char* mkfs, std::vector<std::string> options) {
    const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // 32 << 20 makes a 32 MiB image file.
    const bool sized = fd >= 0 && ::ftruncate(fd, 32 << 20) == 0;
    if (fd >= 0) ::close(fd);
    options.insert(options.begin(), mkfs);
    options.push_back(image);
    // The mkfs program goes first and the image last, for example {"mkfs.fat", "-F", "16", image}.
    return sized && run(options);
  };
  switch (case_.situation) {
    case SaveSituation::Fat16:
      if (!makeImage("mkfs.fat", {"-F", "16"})) return "no FAT16 image can be made (dosfstools)";
      // umask=022 makes the files on the stick appear with mode 0644, owned by the saver through
      // uid and gid.
      if (!run({"fusefat", "-o", "rw+," + forTheSaver + ",umask=022", image, dir_.string()}))
        return "fusefat cannot mount a FAT16 image";
      break;
    case SaveSituation::Exfat: {
      if (!makeImage("mkfs.exfat", {})) return "no exFAT image can be made (exfatprogs)";
      // Run by root, exfat-fuse mounts only block devices.
      const std::optional<std::string> loop = run({"losetup", "--find", "--show", image});
      if (!loop || loop->empty()) return "no loop device for the exFAT image";
      // losetup --show prints the device's name followed by a newline; only the first line is
      // kept.
      loopDevice_ = loop->substr(0, loop->find('\n'));
      if (!run({"mount.exfat-fuse", "-o", forTheSaver, loopDevice_, dir_.string()}))
        return "exfat-fuse cannot mount an exFAT image";
      break;
    }
    case SaveSituation::ChmodIgnored:
    case SaveSituation::ChmodRefused: {
      const fs::path shared = sharedFolder();
      fs::create_directory(shared);
      check(::chown(shared.c_str(), kNobody, kNoGroup) == 0, "chown " + shared.string());
      const char* chmodRule =
          case_.situation == SaveSituation::ChmodIgnored ? "--chmod-ignore" : "--chmod-deny";
      // bindfs shows the shared folder at dir_ owned by the saver with modes 0644 and a+X, and the
      // chmod rule either ignores or refuses a save's chmod.
      if (!run({"bindfs", "-u", std::to_string(kNobody), "-g", std::to_string(kNoGroup), "-p", "0644,a+X",
                chmodRule, "-o", "allow_other", shared.string(), dir_.string()}))
        return "bindfs cannot mount a folder";
      break;
    }
    default:
      break;
  }
  // Each mount program may exit successfully without a mount appearing, so the result is checked
  // here.
  if (!isMountPoint(dir_)) return "the mount did not appear on " + dir_.string();
  return {};
}

fs::path SaveFolder::fileOf(std::string_view name) const {
  // In the link cases the name in dir_ is the link, and this returns the file it points to.
  return (isLink() ? saversOwnFolder() : dir_) / std::string(name);
}

void SaveFolder::place(std::string_view name, const std::vector<std::uint8_t>& oldBytes) {
  writeBytes(fileOf(name), oldBytes);
  own(name, oldBytes);
}

void SaveFolder::placeSparse(std::string_view name, std::uint64_t size) {
  std::vector<std::uint8_t> zeros(size, 0);
  if (isStickOrShare())
    writeBytes(fileOf(name), zeros);  // FAT cannot leave holes, and fusefat cannot lengthen a file
  else
    makeSparseFile(fileOf(name), size);
  own(name, zeros);
}

void SaveFolder::own(std::string_view name, const std::vector<std::uint8_t>& oldBytes) {
  const fs::path file = fileOf(name);
  const Ownership own = ownershipIn(case_.situation);
  // On a stick or share the mount sets every file's owner and mode, so chown and chmod are
  // skipped.
  if (!isStickOrShare()) {
    check(::chown(file.c_str(), own.fileUser, own.fileGroup) == 0, "chown " + file.string());
    check(::chmod(file.c_str(), own.fileMode) == 0, "chmod " + file.string());
  }
  if (isLink()) {
    const fs::path link = dir_ / std::string(name);
    // The relative target "../<folder>.own/<name>" keeps the link valid wherever the case folder
    // lies.
    fs::create_symlink(fs::path("..") / file.parent_path().filename() / std::string(name), link);
    // A planted link belongs to another user, while the saver owns its own link.
    const uid_t linkOwner = case_.situation == SaveSituation::PlantedLink ? kOtherUser : own.fileUser;
    check(::lchown(link.c_str(), linkOwner, kTeam) == 0, "lchown " + link.string());
  }
  Placed p{std::string(name), oldBytes, {}, {}};
  // O_PATH needs no read permission; holding the file keeps its inode in use, so a file that
  // replaces it cannot be given the same number.
  p.held.push_back(::open(file.c_str(), O_PATH | O_CLOEXEC));
  check(p.held.back() >= 0, "open " + file.string());
  // The owner, mode and inode are recorded before the save, for savedAsExpected to compare with.
  check(::fstat(p.held.back(), &p.st) == 0, "stat " + file.string());
  // A share shows the numbers of the files it shares, which only holding those keeps in use.
  if (isShare()) {
    const fs::path shared = sharedFolder() / std::string(name);
    p.held.push_back(::open(shared.c_str(), O_PATH | O_CLOEXEC));
    check(p.held.back() >= 0, "open " + shared.string());
  }
  placed_.push_back(std::move(p));
}

void SaveFolder::place(std::string_view name, std::string_view oldBytes) { place(name, bytesOf(oldBytes)); }

void SaveFolder::fill() {
  const fs::path filler = dir_ / "filler";
  // O_EXCL fails if a filler is already there; 4 KiB blocks are written until a write fails, and
  // only ENOSPC counts as a full disk.
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  check(fd >= 0, "open " + filler.string());
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  const int err = errno;
  ::close(fd);
  if (err != ENOSPC) throw std::runtime_error("the disk did not fill: " + std::string(std::strerror(err)));
}

std::unique_ptr<Saver> SaveFolder::saving() const {
  const Ownership own = ownershipIn(case_.situation);
  // The caller keeps the Saver alive while it saves; destroying it makes the process root again
  // with its old umask and limit.
  return std::make_unique<Saver>(own.saver, own.saverGroup, own.saverGroups, case_.umask, case_.sizeLimit);
}

const SaveFolder::Placed* SaveFolder::placed(std::string_view name) const {
  for (const Placed& p : placed_)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {
::testing::AssertionResult nothingLeftBeside(const fs::path& dir) {
  // Any entry whose name begins with ".save." counts as a leftover, whatever its type.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(".save."))
      return ::testing::AssertionFailure() << "left behind: " << entry.path();
  return ::testing::AssertionSuccess();
}
}  // namespace

::testing::AssertionResult SaveFolder::savedAsExpected(std::string_view name,
                                                       const std::vector<std::uint8_t>& expected) const {
  const Placed* old = placed(name);
  if (!old) return ::testing::AssertionFailure() << name << " was not placed";
  const fs::path file = dir_ / std::string(name);
  // A save through a link must keep the link and not replace it with a file.
  if (isLink() && !fs::is_symlink(file)) return ::testing::AssertionFailure() << name << " is no link now";
  const std::vector<std::uint8_t> now = readBytes(file);
  // A case that saves must leave the expected bytes; one that refuses must leave the old bytes
  // untouched.
  if (now != (case_.saves ? expected : old->oldBytes))
    return ::testing::AssertionFailure() << name << " holds " << now.size() << " bytes that are not the "
                                         << (case_.saves ? "saved ones" : "old ones");
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return ::testing::AssertionFailure() << "no " << file;
  // Owner, group and all permission bits, including the setuid, setgid and sticky bits, must be as
  // they were before the save.
  if (st.st_uid != old->st.st_uid || st.st_gid != old->st.st_gid ||
      (st.st_mode & 07777) != (old->st.st_mode & 07777))
    return ::testing::AssertionFailure()
           << name << " is now " << st.st_uid << ":" << st.st_gid << " mode " << std::oct
           << (st.st_mode & 07777) << ", was " << std::dec << old->st.st_uid << ":" << old->st.st_gid
           << " mode " << std::oct << (old->st.st_mode & 07777);
  // The old file is held open, so a new file cannot have its number.
  const bool sameFile = st.st_dev == old->st.st_dev && st.st_ino == old->st.st_ino;
  // For example, a case with route InPlace or one that refuses keeps the held inode, while a save
  // by replacement must give the name a new one.
  const bool expectSameFile = case_.route == Route::InPlace || !case_.saves;
  if (sameFile != expectSameFile)
    return ::testing::AssertionFailure() << name << (sameFile ? " was rewritten in place" : " was replaced");
  // For links the leftovers are looked for beside the real file, in the ".own" folder.
  return nothingLeftBeside(fileOf(name).parent_path());
}

::testing::AssertionResult SaveFolder::newFileAsExpected(std::string_view name,
                                                         const std::vector<std::uint8_t>& expected) const {
  const fs::path file = dir_ / std::string(name);
  struct stat st {};
  // lstat rejects a link, so only a regular file under the name passes.
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return ::testing::AssertionFailure() << name << " was not saved as a file";
  if (readBytes(file) != expected)
    return ::testing::AssertionFailure() << name << " does not hold the bytes saved";
  // With umask 022 the file must have mode 0644, and with 077 mode 0600.
  const mode_t wanted = 0666 & ~case_.umask;
  // On mounted sticks and shares the mount fixes the mode, so it is not checked there.
  if (!isStickOrShare() && (st.st_mode & 07777) != wanted)
    return ::testing::AssertionFailure()
           << name << " has the mode " << std::oct << (st.st_mode & 07777) << ", not " << wanted;
  return nothingLeftBeside(dir_);
}

::testing::AssertionResult SaveFolder::savedAsExpected(std::string_view name,
                                                       std::string_view expected) const {
  return savedAsExpected(name, bytesOf(expected));
}

}  // namespace testsupport
