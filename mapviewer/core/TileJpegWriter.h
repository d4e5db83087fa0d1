// The tiles of a tiled export, drawn and compressed on worker threads and written in their order.
//
// Each worker takes the next tile number, has the caller's drawing function draw it, compresses
// the pixels and hands the bytes on. The files are written one at a time in tile order, each
// atomically, by whichever worker finished the tile that is next; once one fails, no later tile
// is written and no more are drawn, so the export stops at the first failed tile as a serial run
// does. Workers run at most a few tiles ahead of the writing, so a large map never holds all its
// compressed tiles in memory at once.
//
// The thread that starts the run only waits for it (WaitForTiles), so it can let its window's
// events run meanwhile, and may stop it (Stop): the tile being written is finished, no other is
// written after it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "AtomicFile.h"
#include "JpegFile.h"
#include "WorkerThreads.h"

namespace vrkmap {

class TileJpegWriter {
 public:
  /// A tile drawn by a worker: its pixels, which stay as they are until the same worker draws its
  /// next tile, and the file it goes to.
  struct DrawnTile {
    PixelRows Pixels;
    std::filesystem::path Path;
  };
  /// Draws tile `number` on worker `worker` (0 to workers - 1), on that worker's thread. Calls
  /// with the same worker never overlap; calls with different workers do.
  using DrawTile = std::function<DrawnTile(unsigned worker, int number)>;

  /// Starts `workers` threads that draw tiles 0 to `tiles` - 1 with `draw` and write them as JPEGs
  /// of `quality`. Throws ThreadsNotStarted when the threads cannot all be started; then nothing
  /// is drawn or written.
  TileJpegWriter(int tiles, int quality, unsigned workers, DrawTile draw);
  /// Waits for the run to end (see Finish).
  ~TileJpegWriter();
  TileJpegWriter(const TileJpegWriter&) = delete;
  TileJpegWriter& operator=(const TileJpegWriter&) = delete;

  /// Waits until more than `seen` tiles are finished (compressed, or given up after a failure),
  /// the run has ended, or `timeout` has passed; returns how many tiles are finished.
  int WaitForTiles(int seen, std::chrono::milliseconds timeout) const;
  /// False once every tile is written, or a failure or Stop has ended the run and no tile is
  /// still being drawn or written.
  bool Running() const;
  /// Ends the run early: the tile being written is finished, the tiles being drawn are dropped,
  /// and no other tile is drawn or written. Not a failure: the tiles written so far stay, and
  /// Finish reports success.
  void Stop();
  /// Waits for the run to end and ends the workers; the first failure, or success.
  files::WriteResult Finish();
  /// How many tiles have been written so far.
  int Written() const;

 private:
  void Work(unsigned worker);
  /// Whether tiles are still to be drawn and written: no failure and no Stop.
  bool GoingOn() const { return result_ && !stopped_; }
  /// The next tile number for a worker, once the writing is close enough behind; -1 when no
  /// more tiles are to be drawn.
  int TakeTile(std::unique_lock<std::mutex>& lock);
  /// Writes, in order, every finished tile whose turn has come, unless another worker is at it.
  void WriteReadyTiles(std::unique_lock<std::mutex>& lock);
  /// Compressed tiles waiting for their turn to be written.
  struct Finished {
    std::filesystem::path Path;
    EncodedJpeg Jpeg;
  };

  const int tiles_;
  const int quality_;
  const int lead_;  // how far the tile drawn may run ahead of the next one to write
  const DrawTile draw_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;  // a tile was finished or written
  std::map<int, Finished> ready_;
  int taken_ = 0;        // tiles handed to the workers
  int finished_ = 0;     // tiles compressed or given up
  int nextToWrite_ = 0;  // tiles before it are written or skipped
  int written_ = 0;
  bool writing_ = false;  // a worker is writing tiles
  bool stopped_ = false;  // Stop was called
  int live_ = 0;          // workers not yet ended
  files::WriteResult result_{true, {}};
  WorkerThreads workers_;  // last: started once everything above is set
};

}  // namespace vrkmap
