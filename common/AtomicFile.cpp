#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <optional>
#include <vector>

namespace files {
namespace fs = std::filesystem;

namespace {
WriteResult failure(const fs::path& target, const char* what, int err) {
  return WriteResult{false, std::string(what) + " " + target.string() + ": " + std::strerror(err)};
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

/// The file a save replaces: the target, or the file at the end of its chain of symbolic
/// links, so that the save writes that file and the links stay. Nothing for a loop of links.
std::optional<fs::path> fileNamedBy(const fs::path& target) {
  constexpr int kMaxLinks = 40;  // as the kernel allows when it opens a path
  fs::path file = target;
  for (int links = 0; links <= kMaxLinks; ++links) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    const fs::path next = fs::read_symlink(file, ec);
    if (ec) return file;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return std::nullopt;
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

/// Gives the open file `fd` the owner and group in `old` where they differ from its own. Root
/// may give it any; others only their own user and their groups, so a file of another user
/// cannot be kept as it was.
bool takeOwnerOf(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}
}  // namespace

WriteResult writeFileAtomic(const fs::path& target, std::span<const std::uint8_t> bytes, Flush flush) {
  std::optional<fs::path> resolved = fileNamedBy(target);
  if (!resolved) return failure(target, "Cannot follow the links of", ELOOP);
  const fs::path& file = *resolved;
  // Keep the permissions, owner and group of the file being replaced; a new file gets the
  // usual 0666 & ~umask and this process's owner.
  struct stat st {};
  const bool replacing = ::stat(file.c_str(), &st) == 0;
  mode_t mode = 0;
  if (replacing) {
    if (!S_ISREG(st.st_mode))
      return WriteResult{false, "Cannot write " + target.string() + ": not a regular file"};
    if (!permitsWriting(st)) return failure(target, "Cannot write", EACCES);
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // A short name of its own, so that a target whose name is as long as the file system allows
  // still gets a temporary file beside it.
  std::string tmpl = (dir / ".save.XXXXXX").string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return failure(target, "Cannot create a file beside", errno);
  const fs::path tmp(name.data());
  if (replacing && !takeOwnerOf(fd, st)) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return failure(target, "Cannot keep the owner and group of", err);
  }
  ::fchmod(fd, mode);  // after the owner: a change of owner may clear the set-id bits

  if (!writeAll(fd, bytes.data(), bytes.size()) || (flush == Flush::Now && ::fsync(fd) != 0)) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return failure(target, "Cannot write", err);
  }
  // A batch is flushed once at its end; starting the write-out now leaves that flush little to
  // wait for. Only a hint: whatever it does not write, the flush does.
  if (flush == Flush::WithBatch) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return failure(target, "Cannot write", err);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return failure(target, "Cannot replace", err);
  }
  return WriteResult{true, {}};
}

WriteResult writeFileAtomic(const fs::path& target, std::string_view text, Flush flush) {
  return writeFileAtomic(
      target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), flush);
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
