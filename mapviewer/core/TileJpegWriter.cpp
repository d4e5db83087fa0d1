/*
 * Runs a tiled JPEG export on worker threads. Each worker takes the next number from taken_, then
 * draws and compresses that tile without holding the lock. It parks the result in ready_, keyed by
 * tile number. One worker at a time, marked by writing_, drains ready_ in number order. lead_ caps
 * how far taken_ may run past nextToWrite_. A failed write or Stop makes GoingOn false, which ends
 * the taking and the writing. mutex_ guards all this state, and changed_ signals each change.
 */
#include "TileJpegWriter.h"

#include <algorithm>
#include <exception>
#include <string>

namespace vrkmap {

// lead_ is twice the worker count: with 4 workers, tiles are taken until taken_ - nextToWrite_
// reaches 8. live_ counts at least one worker, as WorkerThreads starts at least one thread.
TileJpegWriter::TileJpegWriter(int tiles, int quality, unsigned workers, DrawTile draw)
    : tiles_(std::max(tiles, 0)),
      quality_(quality),
      lead_(2 * static_cast<int>(std::max(workers, 1u))),
      draw_(std::move(draw)),
      live_(static_cast<int>(std::max(workers, 1u))),
      workers_(workers, [this](unsigned worker) { Work(worker); }) {}

TileJpegWriter::~TileJpegWriter() { Finish(); }

int TileJpegWriter::WaitForTiles(int seen, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // A caller polls by passing the last returned count back as `seen`.
  changed_.wait_for(lock, timeout, [&] { return finished_ > seen || live_ == 0; });
  return finished_;
}

bool TileJpegWriter::Running() const {
  const std::lock_guard lock(mutex_);
  return live_ > 0;
}

void TileJpegWriter::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

files::WriteResult TileJpegWriter::Finish() {
  workers_.Join();
  const std::lock_guard lock(mutex_);
  return result_;
}

int TileJpegWriter::Written() const {
  const std::lock_guard lock(mutex_);
  return written_;
}

void TileJpegWriter::Work(unsigned worker) {
  std::unique_lock lock(mutex_);
  for (int number = TakeTile(lock); number >= 0; number = TakeTile(lock)) {
    lock.unlock();
    Finished tile;
    try {
      // An exception from drawing becomes the tile's error. The tile still enters ready_, so the
      // tiles after it keep their order.
      DrawnTile drawn = draw_(worker, number);
      tile.Jpeg = EncodeForFile(drawn.Path, drawn.Pixels, quality_);
      tile.Path = std::move(drawn.Path);
    } catch (const std::exception& e) {
      tile.Jpeg.Error = std::string("Cannot draw tile ") + std::to_string(number + 1) + ": " + e.what();
    }
    lock.lock();
    ready_.emplace(number, std::move(tile));
    ++finished_;
    changed_.notify_all();
    WriteReadyTiles(lock);
  }
  --live_;
  changed_.notify_all();
}

int TileJpegWriter::TakeTile(std::unique_lock<std::mutex>& lock) {
  // The lock is held on return, so Work can decrement live_ right after the loop.
  changed_.wait(lock, [this] { return !GoingOn() || taken_ == tiles_ || taken_ - nextToWrite_ < lead_; });
  if (!GoingOn() || taken_ == tiles_) return -1;
  return taken_++;
}

void TileJpegWriter::WriteReadyTiles(std::unique_lock<std::mutex>& lock) {
  // The worker that is already writing looks for nextToWrite_ again after each file, so it also
  // picks up a tile parked here.
  if (writing_) return;  // that worker writes this tile too once its turn comes
  writing_ = true;
  for (auto next = ready_.find(nextToWrite_); next != ready_.end(); next = ready_.find(nextToWrite_)) {
    // The tile is moved out and erased before the unlock, so other workers can add to ready_
    // during the write.
    const Finished tile = std::move(next->second);
    ready_.erase(next);
    // Once the run stops, parked tiles are dropped, but nextToWrite_ still advances and wakes the
    // workers waiting in TakeTile.
    if (GoingOn()) {
      lock.unlock();  // others draw and compress meanwhile
      const files::WriteResult r = WriteEncoded(tile.Path, tile.Jpeg, files::Flush::WithBatch);
      lock.lock();
      if (r)
        ++written_;
      else
        result_ = r;
    }
    ++nextToWrite_;
    changed_.notify_all();
  }
  writing_ = false;
}

}  // namespace vrkmap
