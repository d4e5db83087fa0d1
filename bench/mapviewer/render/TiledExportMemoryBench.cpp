// The memory of the whole-map tiled export over a session: a 160 x 200 map drawing 5,000
// distinct tile images (20 tile files of 250 images at zoom level 4), exported 10 times in one
// session with as many workers as the export takes on this machine, against the same 10 exports
// with one worker (goals: after each export, memory at most 1.1 times, and the peak during it at
// most 1.25 times, that of the one-worker session).
//
// Each session runs in a fresh process of its own, forked from this one before it has any
// window or thread, with the memory setting the program makes at its start: the process loads
// the map with empty caches, then exports 10 times; before each export it resets its peak, and
// after it reports its peak during the export (VmHWM) and its memory after it (VmRSS). Each
// iteration runs both variants; repetitions give the ratios' median and spread. Counters
// after_N and peak_N are export N's ratios; worst_after and worst_peak the largest of the
// session.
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
#include "PageMemory.h"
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
constexpr int kExports = 10;                 // exports in a session
constexpr int kTiles = 8 * 10;               // tiles of 20 x 20 hexes an export writes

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

/// What one session's process reports, in KiB.
struct Measured {
  long before = 0;  // before the first export
  long peak[kExports] = {};
  long after[kExports] = {};
  int workers = 0;
  int written = 0;  // by every export, or -1 when one failed
};

/// In the forked process: the window, the map, and kExports exports with `workers` (0: one per
/// core).
[[noreturn]] void exportInThisProcess(const fs::path& dir, unsigned workers, int reportTo) {
  static int argc = 1;
  static char name[] = "bench_exportmemory";
  static char* argv[] = {name, nullptr};
  vrkmap::KeepLargeBlocksOffTheHeap();  // as the program does at its start
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Measured m;
  {
    TMainForm form(dir);
    form.LoadMap(dir / "map.dat");
    form.TileDrawers().Workers = workers;
    m.workers = static_cast<int>(form.TileDrawers().WorkerCount(kTiles));
    const fs::path out = dir / ("out" + std::to_string(::getpid()));
    fs::create_directories(out);
    m.before = resident().now;
    m.written = kTiles;
    for (int i = 0; i < kExports; ++i) {
      resetPeak();
      const TMainForm::TiledExport done =
          form.ExportTiles(form.CurrentState().View, form.Options(), out / "Tilemap.jpg");
      const Resident r = resident();
      m.peak[i] = r.peak;
      m.after[i] = r.now;
      if (!done.Succeeded() || done.Written != kTiles) m.written = -1;
    }
    fs::remove_all(out);
    const ssize_t sent = ::write(reportTo, &m, sizeof m);
    ::_exit(sent == static_cast<ssize_t>(sizeof m) ? 0 : 1);
  }
}

/// Runs one session in a fresh process and returns what it measured.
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
    if (one.written != kTiles || many.written != kTiles) {
      state.SkipWithError("an export failed");
      return;
    }
  }
  constexpr double kMiB = 1024.0;
  const auto ratio = [](long a, long b) { return static_cast<double>(a) / static_cast<double>(b); };
  double worstAfter = 0, worstPeak = 0;
  for (int i = 0; i < kExports; ++i) {
    const double after = ratio(many.after[i], one.after[i]), peak = ratio(many.peak[i], one.peak[i]);
    state.counters["after_" + std::to_string(i + 1)] = after;
    state.counters["peak_" + std::to_string(i + 1)] = peak;
    worstAfter = std::max(worstAfter, after);
    worstPeak = std::max(worstPeak, peak);
  }
  state.counters["worst_after"] = worstAfter;
  state.counters["worst_peak"] = worstPeak;
  state.counters["workers"] = many.workers;
  state.counters["one_before_MiB"] = static_cast<double>(one.before) / kMiB;
  state.counters["one_peak_MiB"] =
      static_cast<double>(*std::max_element(one.peak, one.peak + kExports)) / kMiB;
  state.counters["one_last_after_MiB"] = static_cast<double>(one.after[kExports - 1]) / kMiB;
  state.counters["many_before_MiB"] = static_cast<double>(many.before) / kMiB;
  state.counters["many_peak_MiB"] =
      static_cast<double>(*std::max_element(many.peak, many.peak + kExports)) / kMiB;
  state.counters["many_last_after_MiB"] = static_cast<double>(many.after[kExports - 1]) / kMiB;
}
BENCHMARK(BM_TiledExportMemoryAgainstOneWorker)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
