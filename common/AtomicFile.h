// Writing a file the user keeps. A target that is a symbolic link has the file it names written
// and stays a link; a link that another user put in a sticky folder anyone may write to (/tmp, a
// shared drop folder) is not followed, as the kernel would not follow it. A target without write
// permission is refused, also for root. A target that exists but is not a regular file (a FIFO, a
// device, a socket, a directory; named directly or through links) is refused and left as it is.
// Content larger than the process's file size limit is refused before anything is written.
// Failures are returned with the file and the reason, never swallowed.
//
// Two routes, chosen per save:
// - Replacing (the usual one): the bytes go to a temporary file beside the target, which gets
//   the old file's owner, group and mode, is flushed and renamed over the target, so a failed
//   write never truncates or corrupts the old file. A file with several hard links gets a new
//   file under the name saved; its other names keep the old content. A new file gets the
//   permissions 0666 less the umask, or whatever the file system gives it: FAT, exFAT, NTFS and
//   SMB mounts hold no Unix modes, and there every file has the mount's owner and mode.
// - Rewriting in place, when the new file does not end up with the old one's owner, group or mode
//   (a user's own file whose group is not one of theirs, another member's file in a shared
//   folder) or the folder does not let this user create the temporary file while the file itself
//   may be written. The file stays the same file, so its owner, group, mode and hard links stay.
//   Room for the new bytes is made before any old byte is overwritten: the new length is
//   allocated, and a file that grows gets its new end written first, so a full disk or a size
//   limit fails while the file still holds its old bytes (where the file system cannot allocate
//   ahead, the growth alone is made first; holes of a sparse old file then are not reserved). A
//   failure after that point says that the file may be incomplete. The file opened must be the
//   one examined: a file put in its place meanwhile is refused with nothing written.
//
// The writer touches no process-wide state (current directory, umask, locale), so it may run on
// several threads at once.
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

/// When the new content reaches the disk. `Now` flushes the file before the save returns (on the
/// replacing route before it replaces the old one). `WithBatch` leaves that to one
/// flushFileSystem() call after a run that writes many files (a converted set, a tiled export),
/// which saves a disk flush per file; the file's write-out to the disk is started at once, so
/// that flush has little left to do.
enum class Flush { Now, WithBatch };

WriteResult writeFileAtomic(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            Flush flush = Flush::Now);
WriteResult writeFileAtomic(const std::filesystem::path& target, std::string_view text,
                            Flush flush = Flush::Now);

/// Makes a write past the process's file size limit (`ulimit -f`) fail with "File too large"
/// instead of ending the program with SIGXFSZ. Each program calls it as it starts.
void keepRunningPastFileSizeLimit();

/// Flushes everything written to the file system that holds `dir` (after WithBatch writes).
/// A failure means files written since may not be on the disk: the run that wrote them fails.
[[nodiscard]] WriteResult flushFileSystem(const std::filesystem::path& dir);

}  // namespace files
