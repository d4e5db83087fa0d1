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
  constexpr int kLargeBlock = 128 * 1024;  // the C library's own starting bounds
  ::mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  ::mallopt(M_TRIM_THRESHOLD, kLargeBlock);  // and a heap's free top goes back from the same size
#endif
}

}  // namespace vrkmap
