#include "PageMemory.h"

#include <sys/mman.h>

#include <new>

namespace vrkmap {

PageMemory::PageMemory(std::size_t bytes) : data_(nullptr), size_(bytes == 0 ? 1 : bytes) {
  void* mapped = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<std::uint8_t*>(mapped);
}

PageMemory::~PageMemory() { ::munmap(data_, size_); }

}  // namespace vrkmap
