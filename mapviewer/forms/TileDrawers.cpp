#include "TileDrawers.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

#include "JpegExport.h"
#include "MapExport.h"
#include "TileJpegWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr qint64 kProgressMs = 250;                    // the window shows a tile a few times a second
constexpr std::chrono::milliseconds kLongestWait(10);  // the window's events run at least this often
// One worker per core, up to this many: the files are written one after the other, and beyond
// about this many workers the writing, not the drawing, sets the pace, while each worker's caches
// take a few megabytes.
constexpr int kMostWorkers = 16;

/// The tile the workers last offered to show, taken by the waiting thread.
class ShownTile {
 public:
  /// Whether the next tile drawn is to be shown.
  bool Due() { return due_.exchange(false); }
  void AskForNext() { due_ = true; }
  void Offer(const QImage& tile) {
    const std::lock_guard lock(mutex_);
    tile_ = tile;  // shares the pixels: the worker draws its next tile on a new picture
  }
  QImage Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(tile_, QImage());
  }

 private:
  std::atomic<bool> due_{true};  // the first tile is shown
  std::mutex mutex_;
  QImage tile_;
};

}  // namespace

struct TTileDrawers::Drawer {
  Drawer(const vrkmap::MapArrays& map, const vrkmap::DamageIndex& damage, const fs::path& shpDir,
         std::atomic<bool>& imageListFailed)
      : caches(shpDir), renderer(map, caches, damage) {
    // A worker cannot show a box: the export shows it on its caller's thread.
    caches.ReportImageListError = [&imageListFailed] { imageListFailed = true; };
  }
  TShpCaches caches;
  TMapRenderer renderer;
  QImage canvas;
};

TTileDrawers::TTileDrawers(const vrkmap::MapArrays& map, const vrkmap::DamageIndex& damage, fs::path shpDir)
    : map_(map), damage_(damage), shpDir_(std::move(shpDir)) {}

TTileDrawers::~TTileDrawers() = default;

void TTileDrawers::ClearCaches() { drawers_.clear(); }

TTileDrawers::Drawer& TTileDrawers::DrawerOf(unsigned worker) {
  std::unique_ptr<Drawer>& drawer = drawers_[worker];
  if (!drawer) drawer = std::make_unique<Drawer>(map_, damage_, shpDir_, imageListFailed_);
  return *drawer;
}

TTileDrawers::Outcome TTileDrawers::Export(const vrkmap::ViewState& view, const RenderOptions& options,
                                           const fs::path& chosen, int quality, const Turn& turn) {
  const int across = vrkmap::TileCount(view.MapWidth), down = vrkmap::TileCount(view.MapHeight);
  const int tiles = across * down;
  const auto workers =
      static_cast<unsigned>(std::clamp(QThread::idealThreadCount(), 1, std::clamp(tiles, 1, kMostWorkers)));
  if (drawers_.size() < workers) drawers_.resize(workers);
  // Each worker gets copies made here, before the run: the caller's view and options may change
  // while its window's events run.
  std::vector<RenderOptions> copies(workers, options);
  const vrkmap::ViewState geometry = view;
  ShownTile shown;

  const auto draw = [&](unsigned worker, int number) {
    Drawer& d = DrawerOf(worker);
    const int c0 = number % across * vrkmap::kTileHexes, r0 = number / across * vrkmap::kTileHexes;
    d.canvas = d.renderer.RenderTile(geometry, c0, r0, copies[worker], std::move(d.canvas));
    if (number == tiles - 1 || shown.Due()) shown.Offer(d.canvas);
    return vrkmap::TileJpegWriter::DrawnTile{PixelRowsOf(d.canvas), vrkmap::TilePath(chosen, c0, r0)};
  };
  vrkmap::TileJpegWriter writer(tiles, quality, workers, draw);

  QElapsedTimer sinceShown;
  int seen = 0;
  for (bool running = true; running;) {
    // Asked before the wait: once the workers have ended, what they offered is taken below.
    running = writer.Running();
    const int finished = writer.WaitForTiles(seen, kLongestWait);
    const QImage picture = shown.Take();
    if (!picture.isNull())
      sinceShown.start();
    else if (sinceShown.isValid() && sinceShown.elapsed() >= kProgressMs)
      shown.AskForNext();
    turn(picture.isNull() ? nullptr : &picture);
    for (int more = seen + 1; more < finished; ++more) turn(nullptr);  // once for every tile
    seen = finished;
  }
  const files::WriteResult result = writer.Finish();
  if (imageListFailed_.exchange(false)) TShpCaches::ShowImageListError();
  // The tiles were written without a flush each; those before a failure are kept and flushed.
  return {result, FlushWhileTurning(chosen.parent_path(), turn), writer.Written()};
}

files::WriteResult TTileDrawers::FlushWhileTurning(const fs::path& dir, const Turn& turn) {
  std::future<files::WriteResult> flushed =
      std::async(std::launch::async, [dir] { return files::flushFileSystem(dir); });
  while (flushed.wait_for(kLongestWait) != std::future_status::ready) turn(nullptr);
  return flushed.get();
}
