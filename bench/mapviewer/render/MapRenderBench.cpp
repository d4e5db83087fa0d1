// The map viewer's costly drawing paths:
// - RenderView of a full 160 x 200 map with 32,000 damage records at zoom level 1 in a
//   1600 x 1000 view, the caches warm (goal: under 16 ms);
// - the whole-map tiled export at zoom level 4 (80 tiles of 20 x 20 hexes, drawn and compressed on
//   worker threads, a few of them shown, written as JPEG files and flushed once, the caches warm)
//   against encoding the same 80 pictures with libjpeg alone on one thread (goal: at most 0.5
//   times as long; BM_TiledExportAgainstLibjpeg times both in turns and reports the ratio);
// - the longest time the window's event loop waits for a turn during that export (goal: at most
//   50 ms; BM_TiledExportEventLoopGap).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "JpegFile.h"
#include "MapExport.h"
#include "MapIO.h"
#include "PageMemory.h"
#include "PairedTiming.h"
#include "SampleData.h"
#include "SampleMapWriter.h"
#include "Terrain.h"
#include "Vexmap1.h"

namespace {
namespace fs = std::filesystem;

QApplication& application() {
  static int argc = 1;
  static char name[] = "bench_maprender";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    vrkmap::KeepLargeBlocksOffTheHeap();  // as the program does at its start
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

/// A full map: ground, trees, roads, overlays, texts and a damage record on every hex.
sample::MapContent fullMap() {
  using namespace vrkmap::terrain;
  sample::MapContent map(160, 200);
  int damage = 0;
  for (int c = 0; c < 160; ++c)
    for (int r = 0; r < 200; ++r) {
      const int n = (c * 7 + r * 13) % 100;
      map.SetTile(2, c, r, static_cast<std::uint16_t>(1 + (c + r) % 10));
      if (n < 30) map.SetTile(6, c, r, static_cast<std::uint16_t>(250 + n % 8));
      if (r % 25 == 0) map.SetTile(3, c, r, 500);
      if (n >= 30 && n < 45) {
        const std::int16_t crops[] = {static_cast<std::int16_t>(1500 + n % 5)};
        map.SetOverlay(c, r, 1, crops);
      }
      map.SetHex(c, r, static_cast<std::int16_t>(n), n < 30 ? kTree : 0u,
                 static_cast<std::uint8_t>(c % 40 == 0 && r % 20 == 0 ? 1 + (r / 20) % 9 : 0));
      if (damage < vrkmap::kDamageRecords)
        map.AddDamage(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r),
                      static_cast<std::int16_t>(1400 + damage % 16),
                      damage % 3 == 0 ? std::int16_t{1415} : std::int16_t{0});
      ++damage;
    }
  for (int i = 1; i < 10; ++i) map.SetMapText(i, "Harrowby " + std::to_string(i));
  return map;
}

/// A fresh directory, removed with everything in it.
struct ScratchDir {
  fs::path path = fs::temp_directory_path() / ("kvbench-render-" + std::to_string(::getpid()));
  ScratchDir() { fs::create_directories(path); }
  ~ScratchDir() { fs::remove_all(path); }
  fs::path operator/(const char* name) const { return path / name; }
};

/// The main window over a program directory with the sample tiles and the full map loaded,
/// and a renderer of the same map with caches of its own for the drawing-only figures.
struct Viewer {
  ScratchDir dir;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TShpCaches> caches;
  vrkmap::DamageIndex damage;
  std::unique_ptr<TMapRenderer> renderer;

  Viewer() {
    application();
    sample::writeTerrainTiles(dir.path);
    fullMap().Build(true).WriteTo(dir / "full.dat");
    form = std::make_unique<TMainForm>(dir.path);
    form->LoadMap(dir / "full.dat");
    caches = std::make_unique<TShpCaches>(form->Paths().ShpDir);
    damage.Build(vrkmap::TheMapArrays());
    renderer = std::make_unique<TMapRenderer>(vrkmap::TheMapArrays(), *caches, damage);
  }
};

void BM_RenderViewZoom1(benchmark::State& state) {
  Viewer viewer;
  vrkmap::ViewState view = viewer.form->CurrentState().View;
  view.SetZoom(1);
  const QSize size(1600, 1000);
  view.ViewColumns = size.width() / view.HexWidth + 2;
  view.ViewRows = size.height() / view.RowHeight + 2;
  view.AnchorColumn = 40;
  view.AnchorRow = 60;
  RenderOptions options = viewer.form->Options();
  options.ShowHexes = state.range(0) != 0;
  viewer.renderer->RenderView(view, size, options);  // warm the caches
  for (auto _ : state) benchmark::DoNotOptimize(viewer.renderer->RenderView(view, size, options));
  state.SetLabel(options.ShowHexes ? "with grid" : "no grid");
}
BENCHMARK(BM_RenderViewZoom1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The tiled export as the command runs it: every tile drawn, compressed on the workers and
/// written, the file system flushed once at the end.
void exportAllTiles(Viewer& viewer, const vrkmap::ViewState& view, const RenderOptions& options,
                    benchmark::State& state) {
  const TMainForm::TiledExport done = viewer.form->ExportTiles(view, options, viewer.dir / "Tilemap.jpg");
  if (!done.Succeeded() || done.Written != 80)
    state.SkipWithError(("export failed: " + done.Result.error + done.Flushed.error).c_str());
}

/// The 80 tiles at zoom level 4 as 24-bit pictures, ready for libjpeg.
std::vector<QImage> tilesAsRgb(Viewer& viewer, const vrkmap::ViewState& view, const RenderOptions& options) {
  std::vector<QImage> tiles;
  for (int r0 = 0; r0 < 200; r0 += 20)
    for (int c0 = 0; c0 < 160; c0 += 20) {
      const QImage tile = viewer.renderer->RenderTile(view, c0, r0, options);
      tiles.push_back(tile.convertToFormat(QImage::Format_RGB888));
    }
  return tiles;
}

/// libjpeg alone on one thread: the same pictures compressed one after the other.
void encodeOneByOne(const std::vector<QImage>& tiles) {
  for (const QImage& tile : tiles)
    benchmark::DoNotOptimize(vrkmap::EncodeJpeg(
        {tile.constBits(), tile.width(), tile.height(), static_cast<std::size_t>(tile.bytesPerLine()),
         vrkmap::PixelLayout::Rgb},
        vrkmap::SettingsOf(vrkmap::ExportKind::TiledMap).Quality));
}

void BM_TiledExportZoom4(benchmark::State& state) {
  Viewer viewer;
  const vrkmap::ViewState view = viewer.form->CurrentState().View;
  const RenderOptions options = viewer.form->Options();
  exportAllTiles(viewer, view, options, state);  // the window's caches are filled by its first export
  for (auto _ : state) exportAllTiles(viewer, view, options, state);
}
BENCHMARK(BM_TiledExportZoom4)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The renderer's share of the export: the 80 tiles drawn, nothing written.
void BM_RenderTilesOnly(benchmark::State& state) {
  Viewer viewer;
  const vrkmap::ViewState view = viewer.form->CurrentState().View;
  const RenderOptions options = viewer.form->Options();
  viewer.renderer->RenderTile(view, 0, 0, options);
  for (auto _ : state)
    for (int r0 = 0; r0 < 200; r0 += 20)
      for (int c0 = 0; c0 < 160; c0 += 20)
        benchmark::DoNotOptimize(viewer.renderer->RenderTile(view, c0, r0, options));
}
BENCHMARK(BM_RenderTilesOnly)->Unit(benchmark::kMillisecond);

void BM_EncodeTheSameTilesWithLibjpeg(benchmark::State& state) {
  Viewer viewer;
  const std::vector<QImage> tiles =
      tilesAsRgb(viewer, viewer.form->CurrentState().View, viewer.form->Options());
  for (auto _ : state) encodeOneByOne(tiles);
}
BENCHMARK(BM_EncodeTheSameTilesWithLibjpeg)->Unit(benchmark::kMillisecond);

/// The export against libjpeg alone, in turns within one run (goal: ratio at most 0.5).
void BM_TiledExportAgainstLibjpeg(benchmark::State& state) {
  Viewer viewer;
  const vrkmap::ViewState view = viewer.form->CurrentState().View;
  const RenderOptions options = viewer.form->Options();
  const std::vector<QImage> tiles = tilesAsRgb(viewer, view, options);
  exportAllTiles(viewer, view, options, state);  // the window's caches are filled by its first export
  kvbench::TimeRatio(
      state, [&] { exportAllTiles(viewer, view, options, state); }, [&] { encodeOneByOne(tiles); });
}
BENCHMARK(BM_TiledExportAgainstLibjpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The longest wait between two turns of the window's event loop while the export runs, from the
/// command's start to its end (goal: at most 50 ms). A zero-interval timer fires at every turn.
void BM_TiledExportEventLoopGap(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Viewer viewer;
  const vrkmap::ViewState view = viewer.form->CurrentState().View;
  const RenderOptions options = viewer.form->Options();
  exportAllTiles(viewer, view, options, state);
  Clock::time_point lastTurn;
  Clock::duration longest{}, longestOfAll{};
  QTimer everyTurn;
  QObject::connect(&everyTurn, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, now - lastTurn);
    lastTurn = now;
  });
  double sum = 0;
  for (auto _ : state) {
    longest = {};
    everyTurn.start(0);
    lastTurn = Clock::now();
    exportAllTiles(viewer, view, options, state);
    longest = std::max(longest, Clock::now() - lastTurn);
    everyTurn.stop();
    longestOfAll = std::max(longestOfAll, longest);
    sum += std::chrono::duration<double, std::milli>(longest).count();
  }
  state.counters["longest_gap_ms"] = std::chrono::duration<double, std::milli>(longestOfAll).count();
  state.counters["mean_longest_gap_ms"] = sum / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TiledExportEventLoopGap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
