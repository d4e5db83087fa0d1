// The memory of the whole-map tiled export: a 160 x 200 map drawing 5,000 distinct tile images
// (20 tile files of 250 images at zoom level 4), exported with as many workers as the export
// takes on this machine against the same export with one worker (goals: peak memory during the export at most 1.25 times, memory
// after it at most 1.1 times that of the one-worker export).
//
// Each export runs in a fresh process of its own, forked from this one before it has any
// window or thread: the process loads the map with empty caches, resets its peak, exports, and
// reports its resident memory before, its peak during (VmHWM) and its memory after (VmRSS).
// Each iteration runs both variants; repetitions give the ratios' median and spread.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MapExport.h"
#include "SampleCanvas.h"
#include "SampleMapWriter.h"
#include "SampleShpWriter.h"
#include "Vexmap1.h"
#include "ViewerShp.h"

namespace {
namespace fs = std::filesystem;

constexpr int kSets = 20;
constexpr int kImagesPerFile = 250;
constexpr int kDistinctImages = kSets * kImagesPerFile;
constexpr std::uint16_t kNoTile = 99 * 250;  // a code of no tile set

/// A program directory with the 20 tile files of distinct images and the map, removed at the end.
struct ExportData {
  fs::path dir = fs::temp_directory_path() / ("kvbench-exportmemory-" + std::to_string(::getpid()));
  ExportData() {
    fs::create_directories(dir / "Shp");
    for (int set = 0; set < kSets; ++set) {
      std::vector<sample::IndexCanvas> images;
      for (int i = 0; i < kImagesPerFile; ++i) {
        const int n = set * kImagesPerFile + i;
        sample::IndexCanvas c(52, 44, 8 + n % 240);
        c.fillEllipse(6, 4, 40, 36, 8 + (n / 240) % 240);
        c.drawNumber(12, 14, std::to_string(n), 2, 15);
        images.push_back(std::move(c));
      }
      std::ofstream(dir / "Shp" / vrkmap::TileFileName(set, vrkmap::kMaxZoom), std::ios::binary) << [&] {
        const std::vector<std::uint8_t> bytes = sample::encodeShpFile(images);
        return std::string(bytes.begin(), bytes.end());
      }();
    }
    // Every hex's base tile in turn, 5,000 distinct ones; the other layers draw nothing.
    sample::MapContent map(160, 200);
    for (int c = 0; c < 160; ++c)
      for (int r = 0; r < 200; ++r) {
        map.SetTile(2, c, r, static_cast<std::uint16_t>((c * 200 + r) % kDistinctImages));
        for (int layer = 3; layer <= 7; ++layer) map.SetTile(layer, c, r, kNoTile);
      }
    map.Build(true).WriteTo(dir / "map.dat");
  }
  ~ExportData() { fs::remove_all(dir); }
};

/// The process's resident memory now and its peak, in KiB.
struct Resident {
  long now = 0;
  long peak = 0;
};
Resident resident() {
  Resident r;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) r.now = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) r.peak = std::stol(line.substr(6));
  }
  return r;
}

/// From now on the peak is measured afresh.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// What one export process reports, in KiB.
struct Measured {
  long before = 0;
  long peak = 0;
  long after = 0;
  int workers = 0;
  int written = 0;
};

/// In the forked process: the window, the map, and one export with `workers` (0: one per core).
[[noreturn]] void exportInThisProcess(const fs::path& dir, unsigned workers, int reportTo) {
  static int argc = 1;
  static char name[] = "bench_exportmemory";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Measured m;
  {
    TMainForm form(dir);
    form.LoadMap(dir / "map.dat");
    form.TileDrawers().Workers = workers;
    m.workers = static_cast<int>(form.TileDrawers().WorkerCount(80));
    const fs::path out = dir / ("out" + std::to_string(::getpid()));
    fs::create_directories(out);
    m.before = resident().now;
    resetPeak();
    const TMainForm::TiledExport done = form.ExportTiles(form.CurrentState().View, form.Options(), out / "Tilemap.jpg");
    const Resident r = resident();
    m.peak = r.peak;
    m.after = r.now;
    m.written = done.Succeeded() ? done.Written : -1;
    fs::remove_all(out);
    const ssize_t sent = ::write(reportTo, &m, sizeof m);
    ::_exit(sent == static_cast<ssize_t>(sizeof m) ? 0 : 1);
  }
}

/// Runs one export in a fresh process and returns what it measured.
Measured exportInFreshProcess(const fs::path& dir, unsigned workers) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    exportInThisProcess(dir, workers, fds[1]);
  }
  ::close(fds[1]);
  Measured m;
  if (child < 0 || ::read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m = {};
  ::close(fds[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return m;
}

void BM_TiledExportMemoryAgainstOneWorker(benchmark::State& state) {
  static const ExportData data;  // made before any process is forked, in this thread-free one
  Measured one, many;
  for (auto _ : state) {
    one = exportInFreshProcess(data.dir, 1);
    many = exportInFreshProcess(data.dir, 0);
    if (one.written != 80 || many.written != 80) {
      state.SkipWithError("an export failed");
      return;
    }
  }
  constexpr double kMiB = 1024.0;
  state.counters["peak_ratio"] = static_cast<double>(many.peak) / static_cast<double>(one.peak);
  state.counters["after_ratio"] = static_cast<double>(many.after) / static_cast<double>(one.after);
  state.counters["workers"] = many.workers;
  state.counters["one_before_MiB"] = static_cast<double>(one.before) / kMiB;
  state.counters["one_peak_MiB"] = static_cast<double>(one.peak) / kMiB;
  state.counters["one_after_MiB"] = static_cast<double>(one.after) / kMiB;
  state.counters["many_before_MiB"] = static_cast<double>(many.before) / kMiB;
  state.counters["many_peak_MiB"] = static_cast<double>(many.peak) / kMiB;
  state.counters["many_after_MiB"] = static_cast<double>(many.after) / kMiB;
}
BENCHMARK(BM_TiledExportMemoryAgainstOneWorker)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
