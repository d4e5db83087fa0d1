// The drawing side of the tiled export: the map's tiles drawn on worker threads, each worker with
// a renderer and caches of its own (the caches fill lazily and are not shared between threads),
// its own copy of the options, and a picture it draws every tile on and compresses from. The map
// arrays and the damage index are only read while the export runs.
//
// The workers' caches are kept from one export to the next, like the window's own caches, and
// are emptied with them at each map load.
#pragma once

#include <QImage>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "AtomicFile.h"
#include "DamageIndex.h"
#include "MapArrays.h"
#include "MapRenderer.h"
#include "ViewState.h"

class TTileDrawers {
 public:
  TTileDrawers(const vrkmap::MapArrays& map, const vrkmap::DamageIndex& damage, std::filesystem::path shpDir);
  ~TTileDrawers();
  TTileDrawers(const TTileDrawers&) = delete;
  TTileDrawers& operator=(const TTileDrawers&) = delete;

  /// How an export ended: its first failed tile, or success; the final flush; and how many
  /// tiles it wrote.
  struct Outcome {
    files::WriteResult Result;
    files::WriteResult Flushed;
    int Written = 0;
    bool Succeeded() const { return Result && Flushed; }
  };
  /// Runs on the calling thread once for every tile finished, and at least every few
  /// milliseconds while none is; `shown` is the tile to show when one is due (the first, then a
  /// few a second, then the last), else null.
  using Turn = std::function<void(const QImage* shown)>;

  /// Draws every 20 x 20-hex tile of the map with `view`'s geometry and `options` on one worker
  /// per core (at most 16), and writes each one beside `chosen` (vrkmap::TilePath) as a JPEG of `quality`,
  /// then flushes the files once. Stops at the first failed tile; the tiles before it are kept
  /// and flushed. `turn` lets the caller's window live meanwhile, the flush included.
  Outcome Export(const vrkmap::ViewState& view, const RenderOptions& options,
                 const std::filesystem::path& chosen, int quality, const Turn& turn);

  /// Forgets every decoded tile (the map's files may have changed).
  void ClearCaches();

 private:
  struct Drawer;
  Drawer& DrawerOf(unsigned worker);
  /// Flushes the file system that holds `dir` on a thread of its own while `turn` runs.
  static files::WriteResult FlushWhileTurning(const std::filesystem::path& dir, const Turn& turn);

  const vrkmap::MapArrays& map_;
  const vrkmap::DamageIndex& damage_;
  std::filesystem::path shpDir_;
  std::atomic<bool> imageListFailed_{false};  // set by a worker whose caches could not add a tile
  std::vector<std::unique_ptr<Drawer>> drawers_;  // made by the worker that first needs one
};
