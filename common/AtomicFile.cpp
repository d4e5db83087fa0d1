#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fstream>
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
}  // namespace

WriteResult writeFileAtomic(const fs::path& target, std::span<const std::uint8_t> bytes, Flush flush) {
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return failure(target, "Cannot create a file beside", errno);
  const fs::path tmp(name.data());

  // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
  struct stat st {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);

  if (!writeAll(fd, bytes.data(), bytes.size()) || (flush == Flush::Now && ::fsync(fd) != 0)) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return failure(target, "Cannot write", err);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return failure(target, "Cannot write", err);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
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

void flushFileSystem(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

bool readFile(const fs::path& path, std::string& out, std::size_t limit) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  char buf[65536];
  while (out.size() < limit && in) {
    const std::size_t want = std::min(sizeof buf, limit - out.size());
    in.read(buf, static_cast<std::streamsize>(want));
    out.append(buf, static_cast<std::size_t>(in.gcount()));
    if (in.gcount() == 0) break;
  }
  return true;
}

}  // namespace files
