// The tiles of a tiled export are compressed on worker threads while the caller draws the next
// ones. Each tile is written atomically, in the order the tiles were handed in; once one fails,
// no later tile is written, so the export stops at the first failed tile as a serial run does.
//
// A tile's pixels are copied when it is handed in, so the caller draws every tile on the same
// picture, which stays in the processor's caches: drawing on a picture the workers have just
// read costs the caller more than the copy. The copies go to a few large buffers that are used
// again and again, backed by huge pages where the system allows it.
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

  /// Hands in a tile to be written to `path`; its pixels are copied before this returns, so the
  /// caller may draw on them again at once. Waits while the queue is full. False once a tile has
  /// failed: nothing more is taken, and Finish tells why. Nothing is taken after Finish either.
  /// Tiles are handed in from one thread.
  bool Add(const PixelRows& pixels, std::filesystem::path path);
  /// Waits for every tile handed in and ends the workers; the first failure, or success.
  files::WriteResult Finish();
  /// How many tiles have been written so far.
  int Written() const;

 private:
  /// Memory for one tile's pixels, kept for the next tile once its tile is compressed.
  class PixelCopy {
   public:
    /// Copies the rows, growing the buffer if they do not fit.
    void CopyFrom(const PixelRows& pixels);
    const PixelRows& Rows() const { return rows_; }

   private:
    struct Free {
      void operator()(std::uint8_t* bytes) const;
    };
    std::unique_ptr<std::uint8_t, Free> bytes_;
    std::size_t capacity_ = 0;
    PixelRows rows_;
  };
  struct Tile {
    std::size_t Number = 0;
    std::unique_ptr<PixelCopy> Pixels;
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
  std::vector<std::unique_ptr<PixelCopy>> spare_;  // copies whose tiles are compressed
  std::size_t handedIn_ = 0;
  std::size_t nextToWrite_ = 0;  // tiles before it are written or skipped
  int written_ = 0;
  files::WriteResult result_{true, {}};
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace vrkmap
