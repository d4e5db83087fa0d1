// The tiles of a tiled export are compressed on worker threads while the caller draws the next
// ones. Each tile is written atomically, in the order the tiles were handed in; once one fails,
// no later tile is written, so the export stops at the first failed tile as a serial run does.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "AtomicFile.h"
#include "JpegFile.h"

namespace vrkmap {

class TileJpegWriter {
 public:
  /// `workers` threads compress; at most twice as many tiles wait, so a large map never holds
  /// all its tiles in memory at once.
  explicit TileJpegWriter(int quality, unsigned workers = DefaultWorkers());
  /// Waits for the tiles handed in (see Finish).
  ~TileJpegWriter();
  TileJpegWriter(const TileJpegWriter&) = delete;
  TileJpegWriter& operator=(const TileJpegWriter&) = delete;

  /// One thread per core but the caller's, which draws.
  static unsigned DefaultWorkers();

  /// Hands in a tile to be written to `path`. `owner` keeps the pixels alive until the tile is
  /// written. Waits while the queue is full. False once a tile has failed: nothing more is
  /// taken, and Finish tells why. Nothing is taken after Finish either.
  bool Add(const PixelRows& pixels, std::shared_ptr<const void> owner, std::filesystem::path path);
  /// Waits for every tile handed in and ends the workers; the first failure, or success.
  files::WriteResult Finish();
  /// How many tiles may be waiting or in hand at once.
  std::size_t Capacity() const { return capacity_; }
  /// How many tiles have been written so far.
  int Written() const;

 private:
  struct Tile {
    std::size_t Number = 0;
    PixelRows Pixels;
    std::shared_ptr<const void> Owner;
    std::filesystem::path Path;
  };
  void Work();
  /// Writes the compressed tile once every earlier one has been written.
  void WriteInTurn(const Tile& tile, const EncodedJpeg& encoded);

  const int quality_;
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable queued_;   // a tile was handed in, or the workers are to end
  std::condition_variable changed_;  // a tile was written or skipped
  std::deque<Tile> queue_;
  std::size_t handedIn_ = 0;
  std::size_t nextToWrite_ = 0;  // tiles before it are written or skipped
  int written_ = 0;
  files::WriteResult result_{true, {}};
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace vrkmap
