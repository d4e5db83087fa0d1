#include "TileDrawers.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "JpegExport.h"
#include "MapExport.h"
#include "PageMemory.h"
#include "TileJpegWriter.h"
#include "WorkerThreads.h"

namespace fs = std::filesystem;

namespace {

constexpr qint64 kProgressMs = 250;                    // the window shows a tile a few times a second
constexpr std::chrono::milliseconds kLongestWait(10);  // the window's events run at least this often
// Up to this many workers: the files are written one after the other, and beyond about this many
// workers the writing, not the drawing, sets the pace, while each worker's picture and
// compression take about 4 MB.
constexpr int kMostWorkers = 16;
// Up to this many cores every core draws: the window's thread takes little of a core, and a core
// left to it would stand mostly idle where it is a large share of the machine. From 5 cores on,
// one is left to the window's thread and the rest of the desktop: that costs the drawing at most
// a fifth, and spares the memory of one more worker's picture.
constexpr unsigned kEveryCoreDrawsUpTo = 4;
// The workers' pictures kept from one export for the next: a fresh picture's memory costs more
// than drawing it on some machines (its pages first touched; about 8 ms for a 3.6 MB picture in
// a virtual machine), while the memory kept after an export stays small beside the caches'.
constexpr std::size_t kPictureBytesKept = 8u << 20;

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

/// A tile's picture in page memory from `pool`, given back to it when the last copy of the picture
/// goes.
QImage pictureFrom(const std::shared_ptr<vrkmap::PageMemoryPool>& pool, QSize size) {
  struct Owner {
    std::shared_ptr<vrkmap::PageMemoryPool> pool;
    std::unique_ptr<vrkmap::PageMemory> memory;
  };
  const qsizetype stride = static_cast<qsizetype>(size.width()) * 4;
  auto owner =
      std::make_unique<Owner>(Owner{pool, pool->Take(static_cast<std::size_t>(stride * size.height()))});
  QImage picture(
      owner->memory->Data(), size.width(), size.height(), stride, QImage::Format_RGB32,
      [](void* o) {
        const std::unique_ptr<Owner> owner(static_cast<Owner*>(o));
        owner->pool->Give(std::move(owner->memory));
      },
      owner.get());
  owner.release();  // the picture owns it now
  return picture;
}

/// The first failure of the threads that decode the export's tile images.
class FirstFailure {
 public:
  void Note(const TileRequest& image, const char* why) {
    const std::lock_guard lock(mutex_);
    if (failed_) return;
    message_ = "Cannot load image " + std::to_string(image.Image) + " of " + image.File.string() + ": " + why;
    failed_ = true;
  }
  bool Failed() const { return failed_; }
  files::WriteResult Result() const {
    const std::lock_guard lock(mutex_);
    return {!failed_, message_};
  }

 private:
  mutable std::mutex mutex_;
  std::atomic<bool> failed_{false};
  std::string message_;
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

TTileDrawers::TTileDrawers(const vrkmap::MapArrays& map, TShpCaches& caches)
    : map_(map), caches_(caches), pictures_(std::make_shared<vrkmap::PageMemoryPool>()) {
  pictures_->KeepAtMost(kPictureBytesKept);
}

unsigned TTileDrawers::WorkerCount(int tiles) const {
  const unsigned cores = vrkmap::UsableCores();
  const unsigned byCores = cores <= kEveryCoreDrawsUpTo ? cores : cores - 1;
  const int wanted = static_cast<int>(Workers > 0 ? Workers : byCores);
  return static_cast<unsigned>(std::clamp(wanted, 1, std::clamp(tiles, 1, kMostWorkers)));
}

TTileDrawers::Outcome TTileDrawers::Export(const vrkmap::ViewState& view, const RenderOptions& options,
                                           const fs::path& chosen, int quality, const Turn& turn) {
  // The caller's view and options may change while its window's events run: the export keeps
  // the copies made here.
  const vrkmap::ViewState geometry = view;
  const unsigned workers =
      WorkerCount(vrkmap::TileCount(geometry.MapWidth) * vrkmap::TileCount(geometry.MapHeight));
  stopped_ = false;
  try {
    const std::vector<int> codes = vrkmap::TileCodesDrawn(map_, geometry.MapWidth, geometry.MapHeight);
    const files::WriteResult loaded = LoadTiles(codes, geometry.ZoomLevel, workers, turn);
    if (!loaded || stopped_) return {loaded, {true, {}}, 0, loaded && stopped_};
    TSharedTiles tiles(caches_, geometry.ZoomLevel, codes);
    return DrawAndWrite(geometry, options, chosen, quality, workers, tiles, turn);
  } catch (const vrkmap::ThreadsNotStarted& e) {
    return {{false, e.what()}, {true, {}}, 0, false};
  }
}

void TTileDrawers::Stop() {
  stopped_ = true;
  if (writer_) writer_->Stop();
}

bool TTileDrawers::TakeTurn(const Turn& turn, const QImage* shown) {
  if (!turn(shown)) Stop();
  return !stopped_;
}

files::WriteResult TTileDrawers::LoadTiles(const std::vector<int>& codes, int zoomLevel, unsigned workers,
                                           const Turn& turn) {
  const std::vector<TileRequest> missing = caches_.MissingTiles(codes, zoomLevel);
  if (missing.empty()) return {true, {}};
  std::vector<DecodedImage> decoded(missing.size());
  std::atomic<std::size_t> next{0};
  FirstFailure failure;
  const auto decode = [&](const TileRequest& image, DecodedImage& into) {
    // Decoding allocates the image's pictures, which may fail: the failure ends the loading and
    // is reported, as a tile that cannot be drawn is.
    try {
      if (BeforeEachDecode) BeforeEachDecode(image);
      into = TShpCaches::Decode(image.Image, image.File, false);
    } catch (const std::exception& e) {
      failure.Note(image, e.what());
    } catch (...) {
      failure.Note(image, "unknown failure");
    }
  };
  {
    vrkmap::WorkerThreads decoders(
        static_cast<unsigned>(std::min<std::size_t>(workers, missing.size())), [&](unsigned) {
          for (std::size_t i = next++; i < missing.size() && !stopped_ && !failure.Failed(); i = next++)
            decode(missing[i], decoded[i]);
        });
    while (!decoders.WaitFor(kLongestWait))
      if (!stopped_) TakeTurn(turn, nullptr);
  }
  if (stopped_ || failure.Failed()) return failure.Result();
  for (std::size_t i = 0; i < missing.size(); ++i)
    caches_.Store(std::move(decoded[i]), caches_.TileCache(missing[i].Set, missing[i].Image, zoomLevel));
  return {true, {}};
}

TTileDrawers::Outcome TTileDrawers::DrawAndWrite(const vrkmap::ViewState& view, const RenderOptions& options,
                                                 const fs::path& chosen, int quality, unsigned workers,
                                                 TileLookup& tiles, const Turn& turn) {
  const int across = vrkmap::TileCount(view.MapWidth);
  const int count = across * vrkmap::TileCount(view.MapHeight);
  // The pictures kept from the last export are the workers' first ones. A picture dropped while
  // the export draws (the one the window showed last) goes back at once: it could only wait,
  // unused, until the export ends. After the export a few pictures are kept again.
  pictures_->KeepNoMore();
  struct KeepFew {
    vrkmap::PageMemoryPool& pool;
    ~KeepFew() { pool.KeepAtMost(kPictureBytesKept); }
  } keepFew{*pictures_};
  std::vector<Drawer> drawers;
  drawers.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) drawers.emplace_back(map_, tiles, options);
  ShownTile shown;

  const QSize tileSize = TMapRenderer::TileSize(view);
  const auto draw = [&](unsigned worker, int number) {
    if (BeforeEachTile) BeforeEachTile(number);
    Drawer& d = drawers[worker];
    const int c0 = number % across * vrkmap::kTileHexes, r0 = number / across * vrkmap::kTileHexes;
    // The worker's first picture, and a new one after the window took the last to show it.
    if (!d.canvas.isDetached()) d.canvas = pictureFrom(pictures_, tileSize);
    d.canvas = d.renderer.RenderTile(view, c0, r0, d.options, std::move(d.canvas));
    if (number == count - 1 || shown.Due()) shown.Offer(d.canvas);
    return vrkmap::TileJpegWriter::DrawnTile{PixelRowsOf(d.canvas), vrkmap::TilePath(chosen, c0, r0)};
  };
  vrkmap::TileJpegWriter writer(count, quality, workers, draw);
  struct Stoppable {  // while it is set, Stop stops the writer at once
    vrkmap::TileJpegWriter*& slot;
    ~Stoppable() { slot = nullptr; }
  } stoppable{writer_ = &writer};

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
    if (!stopped_) {
      bool goOn = TakeTurn(turn, picture.isNull() ? nullptr : &picture);
      for (int more = seen + 1; goOn && more < finished; ++more)
        goOn = TakeTurn(turn, nullptr);  // once for every tile
    }
    seen = finished;
  }
  const files::WriteResult result = writer.Finish();
  pictures_->KeepAtMost(SIZE_MAX);
  for (Drawer& d : drawers) d.canvas = QImage();  // to the pool, but for the one shown
  // The tiles were written without a flush each; those before a failure or a stop are kept and
  // flushed. The pictures beyond the few kept are given back while the disk works.
  const files::WriteResult flushed =
      FlushWhileTurning(chosen.parent_path(), turn, [&] { pictures_->KeepAtMost(kPictureBytesKept); });
  return {result, flushed, writer.Written(), stopped_};
}

files::WriteResult TTileDrawers::FlushWhileTurning(const fs::path& dir, const Turn& turn,
                                                   const std::function<void()>& meanwhile) {
  files::WriteResult flushed{true, {}};
  const auto flush = [&] { flushed = files::flushFileSystem(dir); };
  try {
    vrkmap::WorkerThreads flusher(1, [&](unsigned) { flush(); });
    meanwhile();
    while (!flusher.WaitFor(kLongestWait)) turn(nullptr);
  } catch (const vrkmap::ThreadsNotStarted&) {
    meanwhile();
    flush();  // with no thread to flush on, the window waits for it
  }
  return flushed;
}
