// Files a reader must refuse without reading them, and a file system whose flushes fail: the
// fixtures of the tests of inputs that are not regular files and of runs that cannot flush.
#pragma once

#include <cstdint>
#include <filesystem>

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

}  // namespace testsupport
