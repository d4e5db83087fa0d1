/*
 * Makes inputs and save targets that are not regular files, records file identities, and controls
 * syncfs and file sizes for tests. FailingFlushes and HeldFlushes only set shared state; the
 * syncfs defined at the end reads that state on each call, waiting while a hold lasts and then
 * failing with EIO while failures are on. FileSizeLimit lowers the soft file-size limit and sets
 * the SIGXFSZ handler, and restores both when it ends.
 */
#include "OddFiles.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace fs = std::filesystem;

namespace {
// Set only while a FailingFlushes lives; read by the syncfs below on every call.
std::atomic<bool> flushesFail{false};

/// The state of HeldFlushes, shared with the stand-in for syncfs.
struct FlushHold {
  std::mutex mutex;
  std::condition_variable released;
  bool held = false;
  // Set by a flush that found the hold on; gaveUp marks one whose wait ran out before Release,
  // which Release then reports as false.
  bool waiting = false;
  bool gaveUp = false;
  std::chrono::milliseconds longest{};
};
FlushHold flushHold;

/// Waits while flushes are held.
void waitWhileFlushesHeld() {
  std::unique_lock lock(flushHold.mutex);
  if (!flushHold.held) return;
  flushHold.waiting = true;
  // The predicate rechecks held under the lock, so a spurious wakeup keeps waiting; wait_for
  // returns false only when longest passes with the hold still on.
  if (!flushHold.released.wait_for(lock, flushHold.longest, [] { return !flushHold.held; }))
    flushHold.gaveUp = true;
}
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
    // With a reader limit of kThreeGiB the file is 3 GiB plus one byte long yet takes almost no
    // disk space.
    case OddInput::OverLimit: makeSparseFile(path, limit + 1); return;
  }
}

const char* describe(OddTarget kind) {
  switch (kind) {
    case OddTarget::Fifo: return "a FIFO";
    case OddTarget::CharacterDevice: return "a character device";
    case OddTarget::BlockDevice: return "a block device";
    case OddTarget::Socket: return "a socket";
    case OddTarget::Directory: return "a directory";
  }
  return "?";
}

bool makeOddTarget(OddTarget kind, const fs::path& path) {
  switch (kind) {
    case OddTarget::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
    case OddTarget::CharacterDevice: return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    // mknod needs privilege, so as an ordinary user these two cases return false rather than
    // throwing.
    case OddTarget::BlockDevice: return ::mknod(path.c_str(), S_IFBLK | 0600, ::makedev(7, 0)) == 0;
    case OddTarget::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string name = path.string();
      // The path must fit in sun_path together with its terminating NUL; a longer one returns
      // false instead of being cut short.
      if (name.size() >= sizeof address.sun_path) return false;
      std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const bool bound =
          fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);  // the socket's name stays in the file system
      return bound;
    }
    case OddTarget::Directory: return fs::create_directory(path);
  }
  return false;
}

FileIdentity identityOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  // Only the file-type bits of the mode are kept, so a chmod alone does not change the identity;
  // stat follows links, and a failed stat gives a default identity.
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint32_t>(st.st_mode & S_IFMT)};
}

FifoAndLink::FifoAndLink(const fs::path& dir, const std::string& link)
    : fifo_(dir / "fifo"), link_(dir / link) {
  if (!makeOddTarget(OddTarget::Fifo, fifo_)) throw std::runtime_error("mkfifo " + fifo_.string());
  // The target is relative, so the link resolves to the FIFO in the same folder wherever dir lies.
  fs::create_symlink("fifo", link_);
  // Recorded after creation; leftAlone compares device and inode, so a new file put in place of
  // the FIFO under the same name no longer matches.
  identity_ = identityOf(fifo_);
}

bool FifoAndLink::leftAlone() const { return identityOf(fifo_) == identity_ && fs::is_symlink(link_); }

void makeSparseFile(const fs::path& path, std::uint64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // ftruncate lengthens the empty file to size without writing, leaving one hole that reads as
  // zeros.
  const bool made = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  if (fd >= 0) ::close(fd);
  if (!made) throw std::runtime_error("cannot make the sparse file " + path.string());
}

FailingFlushes::FailingFlushes() { flushesFail = true; }
FailingFlushes::~FailingFlushes() { flushesFail = false; }

// waiting and gaveUp are cleared so each hold reports only on flushes made while it lives.
HeldFlushes::HeldFlushes(std::chrono::milliseconds longest) {
  const std::lock_guard lock(flushHold.mutex);
  flushHold.held = true;
  flushHold.waiting = flushHold.gaveUp = false;
  flushHold.longest = longest;
}

// Releasing here means no flush waits beyond the holder's lifetime.
HeldFlushes::~HeldFlushes() { Release(); }

bool HeldFlushes::Waiting() const {
  const std::lock_guard lock(flushHold.mutex);
  return flushHold.waiting;
}

bool HeldFlushes::Release() {
  bool inTime = false;
  {
    const std::lock_guard lock(flushHold.mutex);
    // True only when a flush was actually waiting and had not already given up on the timeout.
    inTime = flushHold.held && flushHold.waiting && !flushHold.gaveUp;
    flushHold.held = false;
  }
  // Notified after the lock is dropped; each waiter rechecks held under the lock before returning.
  flushHold.released.notify_all();
  return inTime;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes, void (*onExceeding)(int)) {
  // The handler is installed before the limit drops; with SIG_IGN a write past the limit fails
  // with EFBIG instead of the signal ending the process.
  previousHandler_ = std::signal(SIGXFSZ, onExceeding);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limited = previous_;
  // Only the soft limit changes, and the hard limit stays, so the destructor can raise it back
  // without privilege.
  limited.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace testsupport

// Takes the place of the C library's syncfs in a test program that uses FailingFlushes or
// HeldFlushes.
extern "C" int syncfs(int fd) noexcept {
  // The hold comes first, so a flush held while FailingFlushes also lives waits and then fails.
  testsupport::waitWhileFlushesHeld();
  if (testsupport::flushesFail) {
    errno = EIO;
    return -1;
  }
  using Syncfs = int (*)(int);
  // RTLD_NEXT finds the next syncfs in lookup order, the C library's; it is looked up once, and
  // when none is found the call reports success.
  static const auto real = reinterpret_cast<Syncfs>(::dlsym(RTLD_NEXT, "syncfs"));
  return real ? real(fd) : 0;
}
