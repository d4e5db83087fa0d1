#include "TileDrawers.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "JpegExport.h"
#include "MapExport.h"
#include "TileJpegWriter.h"
#include "WorkerThreads.h"

namespace fs = std::filesystem;

namespace {

constexpr qint64 kProgressMs = 250;                    // the window shows a tile a few times a second
constexpr std::chrono::milliseconds kLongestWait(10);  // the window's events run at least this often
// One worker per core but the window's, up to this many: the files are written one after the
// other, and beyond about this many workers the writing, not the drawing, sets the pace, while
// each worker's picture and compression take about 4 MB.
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

/// One worker's drawing: its renderer, its copy of the options and the picture it draws on.
struct Drawer {
  Drawer(const vrkmap::MapArrays& map, TileLookup& tiles, const RenderOptions& options)
      : renderer(map, tiles), options(options) {}
  TMapRenderer renderer;
  RenderOptions options;
  QImage canvas;
};

}  // namespace

TTileDrawers::TTileDrawers(const vrkmap::MapArrays& map, TShpCaches& caches) : map_(map), caches_(caches) {}

unsigned TTileDrawers::WorkerCount(int tiles) const {
  // The window's thread keeps a core of its own: it shows the tiles and runs the events.
  const int wanted = Workers > 0 ? static_cast<int>(Workers) : QThread::idealThreadCount() - 1;
  return static_cast<unsigned>(std::clamp(wanted, 1, std::clamp(tiles, 1, kMostWorkers)));
}

TTileDrawers::Outcome TTileDrawers::Export(const vrkmap::ViewState& view, const RenderOptions& options,
                                           const fs::path& chosen, int quality, const Turn& turn) {
  // The caller's view and options may change while its window's events run: the export keeps
  // the copies made here.
  const vrkmap::ViewState geometry = view;
  const unsigned workers =
      WorkerCount(vrkmap::TileCount(geometry.MapWidth) * vrkmap::TileCount(geometry.MapHeight));
  try {
    if (!LoadTiles(geometry, workers, turn)) return {{true, {}}, {true, {}}, 0, true};
    TSharedTiles tiles(caches_, geometry.ZoomLevel);
    return DrawAndWrite(geometry, options, chosen, quality, workers, tiles, turn);
  } catch (const vrkmap::ThreadsNotStarted& e) {
    return {{false, e.what()}, {true, {}}, 0, false};
  }
}

bool TTileDrawers::LoadTiles(const vrkmap::ViewState& view, unsigned workers, const Turn& turn) {
  const std::vector<TileRequest> missing = caches_.MissingTiles(
      vrkmap::TileCodesDrawn(map_, view.MapWidth, view.MapHeight), view.ZoomLevel);
  if (missing.empty()) return true;
  std::vector<DecodedImage> decoded(missing.size());
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  {
    vrkmap::WorkerThreads decoders(static_cast<unsigned>(std::min<std::size_t>(workers, missing.size())),
                                   [&](unsigned) {
                                     for (std::size_t i = next++; i < missing.size() && !stop; i = next++)
                                       decoded[i] = TShpCaches::Decode(missing[i].Image, missing[i].File, false);
                                   });
    while (!decoders.WaitFor(kLongestWait))
      if (!stop && !turn(nullptr)) stop = true;
  }
  if (stop) return false;
  for (std::size_t i = 0; i < missing.size(); ++i)
    caches_.Store(std::move(decoded[i]), caches_.TileCache(missing[i].Set, missing[i].Image, view.ZoomLevel));
  return true;
}

TTileDrawers::Outcome TTileDrawers::DrawAndWrite(const vrkmap::ViewState& view, const RenderOptions& options,
                                                 const fs::path& chosen, int quality, unsigned workers,
                                                 TileLookup& tiles, const Turn& turn) {
  const int across = vrkmap::TileCount(view.MapWidth);
  const int count = across * vrkmap::TileCount(view.MapHeight);
  std::vector<Drawer> drawers;
  drawers.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) drawers.emplace_back(map_, tiles, options);
  ShownTile shown;

  const auto draw = [&](unsigned worker, int number) {
    if (BeforeEachTile) BeforeEachTile(number);
    Drawer& d = drawers[worker];
    const int c0 = number % across * vrkmap::kTileHexes, r0 = number / across * vrkmap::kTileHexes;
    d.canvas = d.renderer.RenderTile(view, c0, r0, d.options, std::move(d.canvas));
    if (number == count - 1 || shown.Due()) shown.Offer(d.canvas);
    return vrkmap::TileJpegWriter::DrawnTile{PixelRowsOf(d.canvas), vrkmap::TilePath(chosen, c0, r0)};
  };
  vrkmap::TileJpegWriter writer(count, quality, workers, draw);

  QElapsedTimer sinceShown;
  int seen = 0;
  bool goOn = true;
  for (bool running = true; running;) {
    // Asked before the wait: once the workers have ended, what they offered is taken below.
    running = writer.Running();
    const int finished = writer.WaitForTiles(seen, kLongestWait);
    const QImage picture = shown.Take();
    if (!picture.isNull())
      sinceShown.start();
    else if (sinceShown.isValid() && sinceShown.elapsed() >= kProgressMs)
      shown.AskForNext();
    if (goOn) {
      goOn = turn(picture.isNull() ? nullptr : &picture);
      for (int more = seen + 1; goOn && more < finished; ++more) goOn = turn(nullptr);  // once for every tile
      if (!goOn) writer.Stop();
    }
    seen = finished;
  }
  const files::WriteResult result = writer.Finish();
  // The tiles were written without a flush each; those before a failure or a stop are kept and
  // flushed.
  return {result, FlushWhileTurning(chosen.parent_path(), turn), writer.Written(), !goOn};
}

files::WriteResult TTileDrawers::FlushWhileTurning(const fs::path& dir, const Turn& turn) {
  files::WriteResult flushed{true, {}};
  const auto flush = [&] { flushed = files::flushFileSystem(dir); };
  try {
    vrkmap::WorkerThreads flusher(1, [&](unsigned) { flush(); });
    while (!flusher.WaitFor(kLongestWait)) turn(nullptr);
  } catch (const vrkmap::ThreadsNotStarted&) {
    flush();  // with no thread to flush on, the window waits for it
  }
  return flushed;
}
