#include "OddFiles.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace fs = std::filesystem;

namespace {
std::atomic<bool> flushesFail{false};
}  // namespace

const char* describe(OddInput kind) {
  switch (kind) {
    case OddInput::Fifo: return "a FIFO";
    case OddInput::DeviceLink: return "a link to /dev/zero";
    case OddInput::Directory: return "a directory";
    case OddInput::OverLimit: return "a file one byte over the limit";
  }
  return "?";
}

void makeOddInput(OddInput kind, const fs::path& path, std::uint64_t limit) {
  switch (kind) {
    case OddInput::Fifo:
      if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path.string());
      return;
    case OddInput::DeviceLink: fs::create_symlink("/dev/zero", path); return;
    case OddInput::Directory: fs::create_directory(path); return;
    case OddInput::OverLimit: makeSparseFile(path, limit + 1); return;
  }
}

void makeSparseFile(const fs::path& path, std::uint64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool made = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  if (fd >= 0) ::close(fd);
  if (!made) throw std::runtime_error("cannot make the sparse file " + path.string());
}

FailingFlushes::FailingFlushes() { flushesFail = true; }
FailingFlushes::~FailingFlushes() { flushesFail = false; }

}  // namespace testsupport

// Takes the place of the C library's syncfs in a test program that uses FailingFlushes.
extern "C" int syncfs(int fd) noexcept {
  if (testsupport::flushesFail) {
    errno = EIO;
    return -1;
  }
  using Syncfs = int (*)(int);
  static const auto real = reinterpret_cast<Syncfs>(::dlsym(RTLD_NEXT, "syncfs"));
  return real ? real(fd) : 0;
}
