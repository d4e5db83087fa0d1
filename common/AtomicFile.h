// Writing a file the user keeps: the bytes go to a temporary file beside the target, which is
// flushed and renamed over the target, so a failed write never truncates or corrupts the old
// file. Failures are returned with a reason, never swallowed. A target that is a symbolic link
// has the file it names replaced and stays a link; a target without write permission is
// refused, also for root. A target that exists but is not a regular file (a FIFO, a device, a
// socket, a directory; named directly or through links) is refused and left as it is. The new
// file keeps the old one's permissions, owner and group; a save that cannot give it the same
// owner and group (another user's file, saved by someone who is not root) is refused rather
// than handing the file to the one who saves it. A file with several hard links is not written
// in place: the target's name gets the new file and the other names keep the old content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace files {

struct WriteResult {
  bool ok = false;
  std::string error;  // why it failed, for the user; empty on success
  explicit operator bool() const { return ok; }
};

/// When the new content reaches the disk. `Now` flushes the file before it replaces the old
/// one. `WithBatch` leaves that to one flushFileSystem() call after a run that writes many
/// files (a converted set, a tiled export), which saves a disk flush per file; the file's
/// write-out to the disk is started at once, so that flush has little left to do. Either way the
/// replacement is atomic: nobody ever sees a half-written file under the target's name.
enum class Flush { Now, WithBatch };

WriteResult writeFileAtomic(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            Flush flush = Flush::Now);
WriteResult writeFileAtomic(const std::filesystem::path& target, std::string_view text,
                            Flush flush = Flush::Now);

/// Flushes everything written to the file system that holds `dir` (after WithBatch writes).
/// A failure means files written since may not be on the disk: the run that wrote them fails.
[[nodiscard]] WriteResult flushFileSystem(const std::filesystem::path& dir);

}  // namespace files
