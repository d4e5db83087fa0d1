#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace files {
namespace fs = std::filesystem;

namespace {
/// Reads the whole file into a fresh buffer and only then hands it over, so a failed read
/// leaves `out` as it was.
template <class Bytes>
bool readWhole(const fs::path& path, Bytes& out, std::uint64_t maxBytes) {
  std::uint64_t size = 0;
  const int fd = openRegularInput(path, maxBytes, &size);
  if (fd < 0) return false;
  Bytes bytes(static_cast<std::size_t>(size), 0);
  std::size_t got = 0;
  bool ok = true;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;  // end of file: it shrank since it was opened
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok) return false;
  bytes.resize(got);
  out = std::move(bytes);
  return true;
}
}  // namespace

int openRegularInput(const fs::path& path, std::uint64_t maxBytes, std::uint64_t* size) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size) *size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

std::FILE* openRegularInputStream(const fs::path& path, std::uint64_t maxBytes) {
  const int fd = openRegularInput(path, maxBytes);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  if (!stream) ::close(fd);
  return stream;
}

bool readFile(const fs::path& path, std::string& out, std::uint64_t maxBytes) {
  return readWhole(path, out, maxBytes);
}

bool readFile(const fs::path& path, std::vector<std::uint8_t>& out, std::uint64_t maxBytes) {
  return readWhole(path, out, maxBytes);
}

}  // namespace files
