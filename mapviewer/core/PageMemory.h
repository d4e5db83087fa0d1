// A block of memory taken straight from the kernel and given back to it whole when released.
// For large pictures that threads draw on for a while and then drop: memory from the C
// library's heap would, once such blocks have been freed, come from each thread's own arena and
// stay with the process after the pictures are gone.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vrkmap {

class PageMemory {
 public:
  /// `bytes` bytes, zeroed, their pages mapped at once (one call rather than a fault for each
  /// page). Throws std::bad_alloc when the kernel refuses them.
  explicit PageMemory(std::size_t bytes);
  /// Gives the memory back.
  ~PageMemory();
  PageMemory(const PageMemory&) = delete;
  PageMemory& operator=(const PageMemory&) = delete;

  std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  std::uint8_t* data_;
  std::size_t size_;
};

/// A setting of the whole program, made once at its start before any other thread runs: blocks
/// of 128 KiB and more are always mapped on their own and given back whole when freed, and each
/// thread's heap gives back its free top beyond 1 MiB. The C library would otherwise raise both
/// bounds once the first large block is freed (a picture of the view, say), and the memory that
/// worker threads take and free (the tiled export's compression) would from then on stay with
/// the process, in each thread's arena, export after export.
void KeepLargeBlocksOffTheHeap();

}  // namespace vrkmap
