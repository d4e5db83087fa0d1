// Reading the 160 x 200 sample map into the map arrays, against reading the same file's
// bytes alone. The ratio of the two is the reader's own cost (goal: at most 2;
// BM_ReadSectionsAgainstFileBytes times both in turns and reports it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "MapFiles.h"
#include "MapIO.h"
#include "PairedTiming.h"
#include "SampleData.h"

namespace {
namespace fs = std::filesystem;

/// The sample data set, written once into a temporary directory.
struct SampleScen {
  SampleScen() : dir(fs::temp_directory_path() / ("kvbench-maps-" + std::to_string(::getpid()))) {
    scen = sample::writeMapFiles(dir);
  }
  ~SampleScen() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  fs::path scen;
};

const fs::path& largeMap() {
  static SampleScen sample;
  static const fs::path path = sample.scen / "Kvmap01.dat";
  return path;
}

/// The baseline: the file opened and its bytes read into memory, nothing more.
void readFileBytes(const fs::path& path, std::vector<char>& bytes) {
  vrkmap::FilePtr f = vrkmap::OpenForReading(path);
  benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
  benchmark::ClobberMemory();
}

void BM_ReadFileBytes(benchmark::State& state) {
  const fs::path& path = largeMap();
  std::vector<char> bytes(fs::file_size(path));
  for (auto _ : state) readFileBytes(path, bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadFileBytes);

void BM_ReadSections(benchmark::State& state) {
  const fs::path& path = largeMap();
  auto arrays = std::make_unique<vrkmap::MapArrays>();
  vrkmap::TMapIO reader(*arrays, "/dev/null");
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.ReadSections(path, &vrkmap::ViewerSectionList));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_ReadSections);

/// The Load command's read against reading the file's bytes alone, in turns within one run
/// (goal: at most 2 times as long). The reader appends to its trace file, as the program does.
void BM_ReadSectionsAgainstFileBytes(benchmark::State& state) {
  const fs::path& path = largeMap();
  std::vector<char> bytes(fs::file_size(path));
  auto arrays = std::make_unique<vrkmap::MapArrays>();
  const fs::path trace = path.parent_path() / "DebugText.Txt";
  vrkmap::TMapIO reader(*arrays, trace);
  kvbench::TimeRatio(
      state,
      [&] {
        benchmark::DoNotOptimize(reader.ReadSections(path, &vrkmap::ViewerSectionList));
        benchmark::ClobberMemory();
      },
      [&] { readFileBytes(path, bytes); });
}
BENCHMARK(BM_ReadSectionsAgainstFileBytes);

}  // namespace
