#include "PageMemory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <new>

namespace vrkmap {

PageMemory::PageMemory(std::size_t bytes) : data_(nullptr), size_(bytes == 0 ? 1 : bytes) {
  void* mapped =
      ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<std::uint8_t*>(mapped);
}

PageMemory::~PageMemory() { ::munmap(data_, size_); }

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
