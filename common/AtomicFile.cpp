#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

namespace files {
namespace fs = std::filesystem;

namespace {
using Bytes = std::span<const std::uint8_t>;

/// The text of an error number; unlike strerror, safe while other threads ask too.
std::string reasonFor(int err) { return std::generic_category().message(err); }

WriteResult failure(const fs::path& target, const char* what, int err) {
  return WriteResult{false, std::string(what) + " " + target.string() + ": " + reasonFor(err)};
}

/// A failure after old bytes of the target may have been overwritten.
WriteResult incomplete(const fs::path& target, int err) {
  return WriteResult{
      false, "Cannot write " + target.string() + ": " + reasonFor(err) + "; the file may be incomplete"};
}

/// The descriptor of the file being written and, on the replacing route, the name of the
/// temporary file: closed and removed on every way out that does not hand them over.
class OpenFile {
 public:
  explicit OpenFile(int fd, fs::path temporary = {}) : fd_(fd), temporary_(std::move(temporary)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd() const { return fd_; }
  const fs::path& temporary() const { return temporary_; }
  /// Closes the descriptor: 0, or the error of the close (a late write error).
  int close() {
    const int closed = ::close(fd_);
    fd_ = -1;
    return closed == 0 ? 0 : errno;
  }
  /// The temporary file has become the target: nothing is left to remove.
  void keep() { temporary_.clear(); }

 private:
  int fd_;
  fs::path temporary_;
};

bool writeAllAt(int fd, Bytes bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

/// Flushes the file as the caller asked: 0, or the error of the flush.
int flushAsAsked(int fd, Flush flush) {
  if (flush == Flush::Now) return ::fsync(fd) == 0 ? 0 : errno;
  // A batch is flushed once at its end; starting the write-out now leaves that flush little to
  // wait for. Only a hint: whatever it does not write, the flush does.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return 0;
}

/// Whether the kernel would follow the link `link` (described by `st`) for this process: a link
/// in a sticky folder that anyone may write to is followed only for its owner or when it belongs
/// to the folder's owner, so that one user cannot steer another's save with a link planted there.
bool mayFollow(const fs::path& link, const struct stat& st) {
  const fs::path dir = link.has_parent_path() ? link.parent_path() : fs::path(".");
  struct stat folder {};
  if (::stat(dir.c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || st.st_uid == ::geteuid() || st.st_uid == folder.st_uid;
}

/// The file a save writes: the target, or the file at the end of its chain of symbolic links,
/// so that the save writes that file and the links stay. A failure for a loop of links and for a
/// link that the kernel would not follow either.
std::variant<fs::path, WriteResult> fileNamedBy(const fs::path& target) {
  constexpr int kMaxLinks = 40;  // as the kernel allows when it opens a path
  fs::path file = target;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
    if (!mayFollow(file, st))
      return WriteResult{false, "Cannot write " + target.string() +
                                    ": it is a link that another user put in a shared folder"};
    std::error_code ec;
    const fs::path next = fs::read_symlink(file, ec);
    if (ec) return file;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return failure(target, "Cannot follow the links of", ELOOP);
}

bool inGroup(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  const int got = ::getgroups(static_cast<int>(groups.size()), groups.data());
  return std::find(groups.begin(), groups.begin() + std::max(got, 0), group) != groups.end();
}

/// Whether the file's permission bits let this process change it. Root may write any file,
/// so for root a file without any write bit counts as read-only; access() would say yes.
bool permitsWriting(const struct stat& st) {
  const uid_t user = ::geteuid();
  if (user == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (st.st_uid == user) return (st.st_mode & S_IWUSR) != 0;
  if (inGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

/// Why a save may not write over the file `st` describes; nothing when it may.
std::optional<WriteResult> refusal(const fs::path& target, const struct stat& st) {
  if (!S_ISREG(st.st_mode))
    return WriteResult{false, "Cannot write " + target.string() + ": not a regular file"};
  if (!permitsWriting(st)) return failure(target, "Cannot write", EACCES);
  return std::nullopt;
}

/// Offers the open file `fd` the owner, group and permissions of `old`; whether it has them now.
/// What the file ends up with counts, not whether the offers succeed: root may give it any owner,
/// others only their own user and their groups; the kernel drops a set-group-ID bit that the group
/// does not allow; and FAT, exFAT, NTFS and SMB mounts give every file the mount's owner and mode,
/// refusing or ignoring the change, so there the new file matches the old one as it is.
bool takesOwnerAndMode(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) (void)::fchown(fd, old.st_uid, old.st_gid);
  // After the owner: a change of owner may clear the set-id bits.
  (void)::fchmod(fd, old.st_mode & 07777);
  return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

/// Creates a file of a name of its own in `dir` with the permissions `mode`, less what the umask
/// (or the folder's default access list) takes away, as the file system allows them. The name is
/// short, so that beside a target whose name is as long as the file system allows there is still
/// room for it. The descriptor, or -1 with errno set.
int createTemporary(const fs::path& dir, mode_t mode, std::string& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    std::string suffix;
    for (const unsigned char r : random) suffix += kLetters[r % (sizeof kLetters - 1)];
    name = (dir / (".save." + suffix)).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

/// The replacing route: a temporary file beside `file` that gets the old file's owner, group and
/// mode (`old`; a new file when null: whatever the file system gives a new file), is written,
/// flushed and renamed over it. Nothing when the old file cannot be kept as it is this way, and
/// nothing was changed.
std::optional<WriteResult> replaceWithNewFile(const fs::path& target, const fs::path& file,
                                              const struct stat* old, Bytes bytes, Flush flush) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string name;
  // Only the owner may read the copy of an existing file until it has the old file's mode.
  const int fd = createTemporary(dir, old ? 0600 : 0666, name);
  if (fd < 0) {
    if (old && errno == EACCES)
      return std::nullopt;  // the folder takes no new file; the old one may be written
    return failure(target, "Cannot create a file beside", errno);
  }
  OpenFile temporary(fd, name);
  if (old && !takesOwnerAndMode(fd, *old)) return std::nullopt;
  if (!writeAllAt(fd, bytes, 0)) return failure(target, "Cannot write", errno);
  if (const int err = flushAsAsked(fd, flush)) return failure(target, "Cannot write", err);
  if (const int err = temporary.close()) return failure(target, "Cannot write", err);
  if (::rename(temporary.temporary().c_str(), file.c_str()) != 0)
    return failure(target, "Cannot replace", errno);
  temporary.keep();
  return WriteResult{true, {}};
}

/// The first step of rewriting the open file of `oldSize` bytes with `bytes`, done before any
/// old byte is overwritten: allocates the new length (without changing the file's size) and
/// writes the new bytes that lie beyond the old end, if any. A full disk, a quota or a size limit
/// thus fails here, with the old bytes untouched. A file system that cannot allocate ahead still
/// gets the growth written first. Returns 0 or the error.
int reserveAndWriteGrowth(int fd, off_t oldSize, Bytes bytes) {
  const auto newSize = static_cast<off_t>(bytes.size());
  if (newSize > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    return errno;
  if (newSize > oldSize && !writeAllAt(fd, bytes.subspan(static_cast<std::size_t>(oldSize)), oldSize))
    return errno;
  return 0;
}

/// The in-place route: writes `bytes` into the file `file` itself, which keeps its owner, group,
/// mode and hard links. The file opened must be the one examined (`old`): one put in its place
/// since is refused with nothing written, and so is one that may no longer be written.
WriteResult rewriteInPlace(const fs::path& target, const fs::path& file, const struct stat& old, Bytes bytes,
                           Flush flush) {
  // No following of a link put there since, and no waiting for a FIFO's reader.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return failure(target, "Cannot write", errno);
  OpenFile written(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failure(target, "Cannot write", errno);
  if (st.st_dev != old.st_dev || st.st_ino != old.st_ino)
    return WriteResult{false, "Cannot write " + target.string() + ": another file took its place meanwhile"};
  if (auto refused = refusal(target, st)) return *refused;

  const auto newSize = static_cast<off_t>(bytes.size());
  if (const int err = reserveAndWriteGrowth(fd, st.st_size, bytes)) {
    // Give back what was grown; the old bytes were not touched.
    if (newSize > st.st_size && ::ftruncate(fd, st.st_size) != 0)
      return WriteResult{false, "Cannot write " + target.string() + ": " + reasonFor(err) +
                                    "; the file may be longer than before"};
    return failure(target, "Cannot write", err);
  }
  const std::size_t overwritten = std::min(bytes.size(), static_cast<std::size_t>(st.st_size));
  if (!writeAllAt(fd, bytes.first(overwritten), 0)) return incomplete(target, errno);
  if (newSize < st.st_size && ::ftruncate(fd, newSize) != 0) return incomplete(target, errno);
  if (const int err = flushAsAsked(fd, flush)) return incomplete(target, err);
  if (const int err = written.close()) return incomplete(target, err);
  return WriteResult{true, {}};
}

/// Whether `size` bytes exceed the largest file this process may write. Refused up front, a save
/// leaves the old file as it was and nothing beside it.
bool beyondFileSizeLimit(std::size_t size) {
  struct rlimit limit {};
  return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur;
}
}  // namespace

void keepRunningPastFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

WriteResult writeFileAtomic(const fs::path& target, Bytes bytes, Flush flush) {
  std::variant<fs::path, WriteResult> named = fileNamedBy(target);
  if (auto* refused = std::get_if<WriteResult>(&named)) return *refused;
  const fs::path& file = std::get<fs::path>(named);
  struct stat old {};
  const bool replacing = ::stat(file.c_str(), &old) == 0;
  if (replacing) {
    if (std::optional<WriteResult> refused = refusal(target, old)) return *refused;
  }
  if (beyondFileSizeLimit(bytes.size())) return failure(target, "Cannot write", EFBIG);
  if (std::optional<WriteResult> replaced =
          replaceWithNewFile(target, file, replacing ? &old : nullptr, bytes, flush))
    return *replaced;
  // Only an existing file can be one that a new file cannot take the place of.
  return rewriteInPlace(target, file, old, bytes, flush);
}

WriteResult writeFileAtomic(const fs::path& target, std::string_view text, Flush flush) {
  return writeFileAtomic(target, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                         flush);
}

WriteResult flushFileSystem(const fs::path& dir) {
  const fs::path where = dir.empty() ? fs::path(".") : dir;
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure(where, "Cannot flush the files written to", errno);
  const bool flushed = ::syncfs(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!flushed) return failure(where, "Cannot flush the files written to", err);
  return WriteResult{true, {}};
}

}  // namespace files
