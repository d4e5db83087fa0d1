#include "TileJpegWriter.h"

#include <algorithm>

namespace vrkmap {

TileJpegWriter::TileJpegWriter(int quality, unsigned workers)
    : quality_(quality), capacity_(2 * std::max(workers, 1u)) {
  for (unsigned i = 0; i < std::max(workers, 1u); ++i) workers_.emplace_back([this] { Work(); });
}

TileJpegWriter::~TileJpegWriter() { Finish(); }

unsigned TileJpegWriter::DefaultWorkers() {
  return std::max(std::thread::hardware_concurrency(), 2u) - 1;
}

bool TileJpegWriter::Add(const PixelRows& pixels, std::shared_ptr<const void> owner,
                         std::filesystem::path path) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !result_ || handedIn_ - nextToWrite_ < capacity_; });
  if (!result_ || stopping_) return false;
  queue_.push_back({handedIn_++, pixels, std::move(owner), std::move(path)});
  queued_.notify_one();
  return true;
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
    const EncodedJpeg encoded = skip ? EncodedJpeg{} : EncodeForFile(tile.Path, tile.Pixels, quality_);
    tile.Owner.reset();  // the pixels are no longer needed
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
