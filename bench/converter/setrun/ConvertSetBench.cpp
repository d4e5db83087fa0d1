// The cost of a WW2 set run (44 older-layout files read, converted and written atomically
// into "out") next to the cost of copying the same 44 files, the least any run could do, and
// of copying them with the same atomic write the run uses (temporary file and rename, each file
// flushed or, as the run does, all of them flushed once at the end).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "AtomicFile.h"
#include "InputFile.h"
#include "ConvertSetRun.h"
#include "PairedTiming.h"
#include "SampleData.h"

namespace {
namespace fs = std::filesystem;

/// A directory holding the sample's older-layout set, made once and current for every run.
class SampleSetDirectory {
 public:
  SampleSetDirectory() {
    std::string tmpl = (fs::temp_directory_path() / "kvbench.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    sample::writeOldLayoutFiles(path_);
    fs::create_directory(path_ / "copies");
    fs::current_path(path_);
  }
  ~SampleSetDirectory() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

SampleSetDirectory& sampleSet() {
  static SampleSetDirectory dir;
  return dir;
}

void BM_ConvertWw2Set(benchmark::State& state) {
  sampleSet();
  auto converter = std::make_unique<tallyconv::OobConverter>();
  for (auto _ : state) {
    auto log = tallyconv::ConvertSet(*converter, tallyconv::kWW2Set);
    if (log.size() != 2 + 44 * 2 + 2) state.SkipWithError("a file of the set failed");
    benchmark::DoNotOptimize(log);
  }
  state.SetItemsProcessed(state.iterations() * 44);
}
BENCHMARK(BM_ConvertWw2Set)->Unit(benchmark::kMillisecond);

std::string inputName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "kvob%03d.obf", n);
  return name;
}

void BM_CopyWw2Set(benchmark::State& state) {
  const fs::path& dir = sampleSet().path();
  for (auto _ : state) {
    for (int n = 0; n <= 43; ++n)
      fs::copy_file(dir / inputName(n), dir / "copies" / inputName(n),
                    fs::copy_options::overwrite_existing);
  }
  state.SetItemsProcessed(state.iterations() * 44);
}
BENCHMARK(BM_CopyWw2Set)->Unit(benchmark::kMillisecond);

/// The 44 files read and written atomically, each flushed (`Now`) or all flushed once at the end
/// as the set run does (`WithBatch`).
void copyAtomically(benchmark::State& state, files::Flush flush) {
  const fs::path& dir = sampleSet().path();
  std::string bytes;
  for (int n = 0; n <= 43; ++n) {
    if (!files::readFile(dir / inputName(n), bytes) ||
        !files::writeFileAtomic(dir / "copies" / inputName(n), bytes, flush))
      state.SkipWithError("copy failed");
  }
  if (flush == files::Flush::WithBatch && !files::flushFileSystem(dir / "copies"))
    state.SkipWithError("flush failed");
}

void BM_AtomicCopyWw2Set(benchmark::State& state) {
  for (auto _ : state) copyAtomically(state, files::Flush::Now);
  state.SetItemsProcessed(state.iterations() * 44);
}
BENCHMARK(BM_AtomicCopyWw2Set)->Unit(benchmark::kMillisecond);

/// The set run against an atomic copy of the same files, in turns within one run (goal: ratio
/// at most 1.2). Argument 0: the copy flushes each file; 1: it flushes once, as the run does.
void BM_ConvertAgainstAtomicCopy(benchmark::State& state) {
  sampleSet();
  auto converter = std::make_unique<tallyconv::OobConverter>();
  const files::Flush flush = state.range(0) ? files::Flush::WithBatch : files::Flush::Now;
  kvbench::TimeRatio(
      state,
      [&] {
        if (tallyconv::ConvertSet(*converter, tallyconv::kWW2Set).size() != 2 + 44 * 2 + 2)
          state.SkipWithError("a file of the set failed");
      },
      [&] { copyAtomically(state, flush); });
}
BENCHMARK(BM_ConvertAgainstAtomicCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
