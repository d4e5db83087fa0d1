// Files a reader must refuse without reading them, a file system whose flushes fail and a
// disk that fills: the fixtures of the tests of inputs that are not regular files and of runs
// that cannot write or flush.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace testsupport {

/// Inputs that are not regular files of a sane size.
enum class OddInput {
  Fifo,         // blocks an open without a writer
  DeviceLink,   // a link to /dev/zero, read without end
  Directory,
  OverLimit,    // a sparse regular file one byte longer than the reader's limit
};
inline constexpr OddInput kOddInputs[] = {OddInput::Fifo, OddInput::DeviceLink, OddInput::Directory,
                                          OddInput::OverLimit};

const char* describe(OddInput kind);

/// Makes `kind` at `path`; `limit` is the size limit of the reader that will meet it.
void makeOddInput(OddInput kind, const std::filesystem::path& path, std::uint64_t limit);

/// Things that exist under a name but are not regular files: a save must refuse them and
/// leave them as they are.
enum class OddTarget { Fifo, CharacterDevice, BlockDevice, Socket, Directory };
inline constexpr OddTarget kOddTargets[] = {OddTarget::Fifo, OddTarget::CharacterDevice,
                                            OddTarget::BlockDevice, OddTarget::Socket, OddTarget::Directory};

const char* describe(OddTarget kind);

/// Makes `kind` at `path`; false when this process may not (a device node needs root). The
/// devices made are the null device and the first loop device, which nothing opens here.
bool makeOddTarget(OddTarget kind, const std::filesystem::path& path);

/// What a name refers to, after its links: the device, the inode and the file type. Equal
/// before and after a refused save when the thing was left alone.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint32_t type = 0;
  bool operator==(const FileIdentity&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const FileIdentity& id) {
    return out << "inode " << id.inode << " of type " << std::oct << id.type << std::dec;
  }
};
FileIdentity identityOf(const std::filesystem::path& path);

/// A FIFO named "fifo" in `dir` and a link to it named `link`: a save onto either must fail and
/// leave both as they are.
class FifoAndLink {
 public:
  FifoAndLink(const std::filesystem::path& dir, const std::string& link);
  /// Whether the FIFO is the one made and the link still a link.
  bool leftAlone() const;

 private:
  std::filesystem::path fifo_;
  std::filesystem::path link_;
  FileIdentity identity_;
};

/// A sparse file of `size` bytes: its holes read as zeros and take no room on the disk.
void makeSparseFile(const std::filesystem::path& path, std::uint64_t size);

inline constexpr std::uint64_t kThreeGiB = std::uint64_t{3} << 30;

/// While it lives, every flush of a whole file system (syncfs) fails with EIO, as it does when
/// the disk cannot take the data written.
class FailingFlushes {
 public:
  FailingFlushes();
  ~FailingFlushes();
  FailingFlushes(const FailingFlushes&) = delete;
  FailingFlushes& operator=(const FailingFlushes&) = delete;
};

/// While it lives, every flush of a whole file system waits until the test releases it (or until
/// `longest` has passed, so a test that never releases it fails instead of hanging).
class HeldFlushes {
 public:
  explicit HeldFlushes(std::chrono::milliseconds longest = std::chrono::seconds(10));
  ~HeldFlushes();
  HeldFlushes(const HeldFlushes&) = delete;
  HeldFlushes& operator=(const HeldFlushes&) = delete;

  /// Whether a flush has begun to wait.
  bool Waiting() const;
  /// Lets every flush go on; true when one was waiting and had not given up.
  bool Release();
};

/// While it lives, this process may write files of at most `bytes` bytes, as a full disk would
/// allow; a write past the limit fails instead of raising a signal, or with `onExceeding` at
/// SIG_DFL ends the process as it would a program that does not guard against it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes, void (*onExceeding)(int) = SIG_IGN);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

}  // namespace testsupport
