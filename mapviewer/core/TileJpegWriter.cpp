#include "TileJpegWriter.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vrkmap {

TileJpegWriter::TileJpegWriter(int quality, unsigned workers)
    : quality_(quality), capacity_(2 * std::max(workers, 1u)) {
  for (unsigned i = 0; i < std::max(workers, 1u); ++i) workers_.emplace_back([this] { Work(); });
}

TileJpegWriter::~TileJpegWriter() { Finish(); }

unsigned TileJpegWriter::DefaultWorkers() {
  return std::max(std::thread::hardware_concurrency(), 2u) - 1;
}

bool TileJpegWriter::Add(const PixelRows& pixels, std::filesystem::path path) {
  std::unique_ptr<PixelCopy> copy;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !result_ || handedIn_ - nextToWrite_ < capacity_; });
    if (!result_ || stopping_) return false;
    // The copy freed last is taken first: its memory is the likeliest to be in the caches.
    if (!spare_.empty()) {
      copy = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (!copy) copy = std::make_unique<PixelCopy>();
  copy->CopyFrom(pixels);  // outside the lock, so the workers go on meanwhile
  const std::lock_guard lock(mutex_);
  queue_.push_back({handedIn_++, std::move(copy), std::move(path)});
  queued_.notify_one();
  return true;
}

void TileJpegWriter::PixelCopy::Free::operator()(std::uint8_t* bytes) const { std::free(bytes); }

void TileJpegWriter::PixelCopy::CopyFrom(const PixelRows& pixels) {
  rows_ = pixels;
  if (!pixels.Data || pixels.Width <= 0 || pixels.Height <= 0) return;
  // The last row may end where the caller's memory ends, without the padding of the others.
  const std::size_t bytes = pixels.Stride * static_cast<std::size_t>(pixels.Height - 1) +
                            static_cast<std::size_t>(pixels.Width) * BytesPerPixel(pixels.Layout);
  if (capacity_ < bytes) {
    // Whole huge pages: a tile spans hundreds of ordinary pages, and every one of them costs an
    // address translation when the tile is copied and again when it is compressed.
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, size);
    if (!memory) throw std::bad_alloc();
    ::madvise(memory, size, MADV_HUGEPAGE);  // a hint: without huge pages the copy still works
    bytes_.reset(static_cast<std::uint8_t*>(memory));
    capacity_ = size;
  }
  std::memcpy(bytes_.get(), pixels.Data, bytes);
  rows_.Data = bytes_.get();
}

files::WriteResult TileJpegWriter::Finish() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return nextToWrite_ == handedIn_; });
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  return result_;
}

int TileJpegWriter::Written() const {
  const std::lock_guard lock(mutex_);
  return written_;
}

void TileJpegWriter::Work() {
  for (;;) {
    Tile tile;
    bool skip = false;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      tile = std::move(queue_.front());
      queue_.pop_front();
      skip = !result_;
    }
    const EncodedJpeg encoded =
        skip ? EncodedJpeg{} : EncodeForFile(tile.Path, tile.Pixels->Rows(), quality_);
    {
      const std::lock_guard lock(mutex_);
      spare_.push_back(std::move(tile.Pixels));  // the pixels are no longer needed
    }
    WriteInTurn(tile, encoded);
  }
}

void TileJpegWriter::WriteInTurn(const Tile& tile, const EncodedJpeg& encoded) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return nextToWrite_ == tile.Number; });
  if (result_) {
    lock.unlock();  // the writes are in order already; others may compress meanwhile
    const files::WriteResult r = WriteEncoded(tile.Path, encoded, files::Flush::WithBatch);
    lock.lock();
    if (r) ++written_;
    else result_ = r;
  }
  ++nextToWrite_;
  changed_.notify_all();
}

}  // namespace vrkmap
