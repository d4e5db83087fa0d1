// Lays fuzzer input over the fields of a few order-of-battle records, so that a short input
// already sets every value a record's code looks at instead of bytes nobody reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "NoCompareTracing.h"
#include "ObLayout.h"

namespace fuzzsupport {

/// The fuzzer's bytes, handed out one at a time; zeros once they are used up.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t next() { return used_ < size_ ? data_[used_++] : 0; }
  /// The bytes not yet handed out.
  const std::uint8_t* rest() const { return data_ + used_; }
  std::size_t restSize() const { return size_ - used_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

/// Fills every byte of every field of `slot` from `in`, field after field.
template <typename Fields>
KV_NO_COMPARE_TRACING void fillRecord(ob::ImageWriter& w, const Fields& fields, std::size_t slot,
                                      InputBytes& in) {
  for (const ob::Field& f : fields)
    for (std::size_t b = 0; b < f.width; ++b) w.setByte(ob::address(w.geometry(), f, slot, b), in.next());
}

/// The bytes fillRecord takes to give `slot` the field values it has in `image`: how the seed
/// corpora turn a sample file's records into input.
template <typename Fields>
void appendRecord(const ob::ImageReader& image, const Fields& fields, std::size_t slot,
                  std::vector<std::uint8_t>& out) {
  for (const ob::Field& f : fields)
    for (std::size_t b = 0; b < f.width; ++b) out.push_back(image.u8(f, slot, b));
}

/// The order-of-battle targets' records: units, weapons and formations 1 and 2, in this order.
inline constexpr std::size_t kFirstRecord = 1;
inline constexpr std::size_t kRecords = 2;

inline void fillRecords(ob::ImageWriter& w, InputBytes& in) {
  for (std::size_t slot = kFirstRecord; slot < kFirstRecord + kRecords; ++slot) {
    fillRecord(w, ob::unit::All, slot, in);
    fillRecord(w, ob::weapon::All, slot, in);
    fillRecord(w, ob::formation::All, slot, in);
  }
}

/// Zeroes `image`, lays the next bytes of `in` over its records (fillRecords) and the rest over
/// the image from its start.
inline void layInputOver(std::vector<std::uint8_t>& image, InputBytes& in) {
  std::fill(image.begin(), image.end(), 0);
  ob::ImageWriter w(image, ob::kBigLayout);
  fillRecords(w, in);
  std::copy_n(in.rest(), std::min(in.restSize(), image.size()), image.begin());
}

/// The input that fillRecords turns into records `first` and `first + 1` of `image`.
inline std::vector<std::uint8_t> recordsInput(const ob::ImageReader& image, std::size_t first) {
  std::vector<std::uint8_t> out;
  for (std::size_t slot = first; slot < first + kRecords; ++slot) {
    appendRecord(image, ob::unit::All, slot, out);
    appendRecord(image, ob::weapon::All, slot, out);
    appendRecord(image, ob::formation::All, slot, out);
  }
  return out;
}

}  // namespace fuzzsupport
