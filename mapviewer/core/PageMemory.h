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
  /// `bytes` bytes, zeroed. Throws std::bad_alloc when the kernel refuses them.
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

}  // namespace vrkmap
