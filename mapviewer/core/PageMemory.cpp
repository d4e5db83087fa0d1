#include "PageMemory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <iterator>
#include <new>

namespace vrkmap {

PageMemory::PageMemory(std::size_t bytes) : data_(nullptr), size_(bytes == 0 ? 1 : bytes) {
  void* mapped =
      ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<std::uint8_t*>(mapped);
}

PageMemory::~PageMemory() { ::munmap(data_, size_); }

std::unique_ptr<PageMemory> PageMemoryPool::Take(std::size_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    const auto fits =
        std::find_if(kept_.rbegin(), kept_.rend(), [&](const auto& b) { return b->Size() == bytes; });
    if (fits != kept_.rend()) {
      std::unique_ptr<PageMemory> block = std::move(*fits);
      kept_.erase(std::next(fits).base());
      keptBytes_ -= block->Size();
      return block;
    }
  }
  return std::make_unique<PageMemory>(bytes);
}

void PageMemoryPool::Give(std::unique_ptr<PageMemory> block) noexcept {
  if (!block) return;
  std::unique_lock lock(mutex_);
  if (keptBytes_ + block->Size() > bound_) {
    lock.unlock();
    return;  // the block goes back to the kernel as it is destroyed, outside the lock
  }
  try {
    kept_.push_back(std::move(block));
    keptBytes_ += kept_.back()->Size();
  } catch (const std::bad_alloc&) {
    // no room to note it: the block goes back to the kernel
  }
}

void PageMemoryPool::KeepAtMost(std::size_t bytes) {
  std::vector<std::unique_ptr<PageMemory>> unkept;  // given back outside the lock
  const std::lock_guard lock(mutex_);
  bound_ = bytes;
  while (keptBytes_ > bound_) {
    keptBytes_ -= kept_.back()->Size();
    unkept.push_back(std::move(kept_.back()));
    kept_.pop_back();
  }
}

void PageMemoryPool::KeepNoMore() {
  const std::lock_guard lock(mutex_);
  bound_ = 0;
}

std::size_t PageMemoryPool::KeptBytes() const {
  const std::lock_guard lock(mutex_);
  return keptBytes_;
}

void KeepLargeBlocksOffTheHeap() {
#ifdef __GLIBC__
  // Blocks from the C library's own starting bound of 128 KiB up are mapped on their own. A
  // thread's heap gives back its free top once it passes 1 MiB: often enough that an export's
  // compression leaves little behind, rarely enough that a worker does not give back and take
  // again its memory for every tile.
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace vrkmap
