// A block of memory taken straight from the kernel and given back to it whole when released.
// For large pictures that threads draw on for a while and then drop: memory from the C
// library's heap would, once such blocks have been freed, come from each thread's own arena and
// stay with the process after the pictures are gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

/// Blocks of page memory kept for reuse. Taking fresh memory from the kernel costs the first
/// touch of every page (several milliseconds for a tile's picture in a virtual machine, more
/// than drawing it), so blocks given back are kept for the next block asked for of the same size.
/// The pool keeps them up to a bound in bytes and gives the rest back to the kernel. Used from
/// any thread.
class PageMemoryPool {
 public:
  /// A kept block of `bytes` bytes (its old contents left as they are), else a new one. Throws
  /// std::bad_alloc when the kernel refuses a new one.
  std::unique_ptr<PageMemory> Take(std::size_t bytes);
  /// Keeps `block` for a later Take while the kept blocks stay within the bound; else gives it
  /// back to the kernel.
  void Give(std::unique_ptr<PageMemory> block) noexcept;
  /// From now on keeps at most `bytes` bytes: gives back to the kernel the blocks beyond them,
  /// the ones given last first.
  void KeepAtMost(std::size_t bytes);
  /// From now on keeps no block given; the blocks kept now stay for Take.
  void KeepNoMore();
  /// The bytes of the blocks kept now.
  std::size_t KeptBytes() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<PageMemory>> kept_;
  std::size_t keptBytes_ = 0;
  std::size_t bound_ = SIZE_MAX;
};

/// A setting of the whole program, made once at its start before any other thread runs: blocks
/// of 128 KiB and more are always mapped on their own and given back whole when freed, and each
/// thread's heap gives back its free top beyond 1 MiB. The C library would otherwise raise both
/// bounds once the first large block is freed (a picture of the view, say), and the memory that
/// worker threads take and free (the tiled export's compression) would from then on stay with
/// the process, in each thread's arena, export after export.
void KeepLargeBlocksOffTheHeap();

}  // namespace vrkmap
