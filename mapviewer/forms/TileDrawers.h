// The drawing side of the tiled export: the map's tiles drawn on worker threads from one set of
// tile pictures. First the window's caches load every tile the export draws that they lack (the
// files decoded on the workers, the pictures stored on the calling thread); then each worker
// draws with a renderer of its own on a picture of its own from a TSharedTiles taken from the
// caches, with its own copy of the options, and compresses from that picture. The map arrays and
// the caches' pictures are only read while the workers run. The workers' pictures are taken
// outside the C library's heap, from a pool that keeps a few of them from one export for the
// next and gives the rest back, so a long session's exports leave no memory behind in the
// workers' arenas.
#pragma once

#include <QImage>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "AtomicFile.h"
#include "MapArrays.h"
#include "MapRenderer.h"
#include "PageMemory.h"
#include "ReadShp.h"
#include "TileJpegWriter.h"
#include "ViewState.h"

class TTileDrawers {
 public:
  /// The tiles come from `caches`, which the calling thread alone uses while no export runs.
  TTileDrawers(const vrkmap::MapArrays& map, TShpCaches& caches);

  /// How an export ended: its first failed tile, or success (also when the caller stopped it);
  /// the final flush; how many tiles it wrote; and whether the caller stopped it.
  struct Outcome {
    files::WriteResult Result;
    files::WriteResult Flushed;
    int Written = 0;
    bool Stopped = false;
    bool Succeeded() const { return Result && Flushed; }
  };
  /// Runs on the calling thread at least once for every tile finished, and at least every few
  /// milliseconds meanwhile, the final flush included; `shown` is the tile to show when one is
  /// due (the first, then a few a second, then the last), else null. Returns false to stop the
  /// export: the tile being written is finished, no other is written, the tiles written are
  /// flushed.
  using Turn = std::function<bool(const QImage* shown)>;

  /// Draws every 20 x 20-hex tile of the map with `view`'s geometry and `options` on the workers
  /// and writes each one beside `chosen` (vrkmap::TilePath) as a JPEG of `quality`, then flushes
  /// the files once. Stops at the first failed tile; the tiles before it are kept and flushed.
  /// When the workers cannot be started, or a tile image cannot be loaded, nothing is written
  /// and the result says why.
  Outcome Export(const vrkmap::ViewState& view, const RenderOptions& options,
                 const std::filesystem::path& chosen, int quality, const Turn& turn);
  /// Stops the export that runs now, as a turn that returns false does, but at once: called from
  /// a handler that a turn runs, it lets no tile be started or written after it; the tile being
  /// written is finished. Nothing when no export runs.
  void Stop();

  /// How many threads draw: when 0, one per core this process may use (vrkmap::UsableCores) up
  /// to 4 cores, one per core but one from 5 cores on; at most 16 and at most one per tile. The
  /// window's thread only waits for them and runs its events, which takes little of a core.
  unsigned Workers = 0;
  /// How many threads draw an export of `tiles` tiles.
  unsigned WorkerCount(int tiles) const;
  /// When set, runs on a worker before it draws tile `number` (0 = the first, row by row);
  /// tests hold the drawing with it.
  std::function<void(int number)> BeforeEachTile;
  /// When set, runs on a worker before it decodes a tile image the caches lack; tests make the
  /// decoding fail with it.
  std::function<void(const TileRequest& image)> BeforeEachDecode;

 private:
  /// Loads into the caches every tile of `codes` (vrkmap::TileCodesDrawn) at `zoomLevel` that
  /// they lack, decoding on `workers` threads while `turn` runs here. The first image that could
  /// not be decoded, or success; when it fails or is stopped, nothing is stored.
  files::WriteResult LoadTiles(const std::vector<int>& codes, int zoomLevel, unsigned workers,
                               const Turn& turn);
  /// Runs `turn`; when it returns false, stops the export. Whether the export goes on.
  bool TakeTurn(const Turn& turn, const QImage* shown);
  /// Draws and writes the tiles from `tiles`.
  Outcome DrawAndWrite(const vrkmap::ViewState& view, const RenderOptions& options,
                       const std::filesystem::path& chosen, int quality, unsigned workers, TileLookup& tiles,
                       const Turn& turn);
  /// Flushes the file system that holds `dir` on a thread of its own while `meanwhile` runs here
  /// once, then `turn` until the flush ends.
  static files::WriteResult FlushWhileTurning(const std::filesystem::path& dir, const Turn& turn,
                                              const std::function<void()>& meanwhile);

  const vrkmap::MapArrays& map_;
  TShpCaches& caches_;
  std::shared_ptr<vrkmap::PageMemoryPool> pictures_;  // the workers' pictures, shared with them
  std::atomic<bool> stopped_{false};                  // the running export was stopped
  vrkmap::TileJpegWriter* writer_ = nullptr;          // the running export's, while it draws
};
