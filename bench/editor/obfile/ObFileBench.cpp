// Loading, saving and dumping an order-of-battle file, against plain reading and writing of
// the same bytes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "AtomicFile.h"
#include "InputFile.h"
#include "PairedTiming.h"
#include "CsvDump.h"
#include "Dialogs.h"
#include "Globals.h"
#include "SampleData.h"
#include "TibIO.h"

namespace {
namespace fs = std::filesystem;

// A data directory with the sample files, made once and entered for the whole run.
const fs::path& dataDir() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "kvbench.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    sample::writeOrderOfBattleFiles(tmpl);
    fs::current_path(tmpl);
    tavrix::AllocateObFileBuffer();
    return fs::path(tmpl);
  }();
  return dir;
}

/// The plain work an open and a save stand against: the file's bytes read and written back.
void readAndWriteRawBytes(const fs::path& dir, std::string& bytes) {
  files::readFile(dir / "kvob001.obf", bytes, tavrix::kObFileBufferSize);
  files::writeFileAtomic(dir / "raw.obf", bytes);
  benchmark::DoNotOptimize(bytes.data());
}

void loadAndSave(const fs::path& dir) {
  tavrix::LoadOB(1);
  tavrix::SaveOBAs("saved.obf", dir.string());
}

void BM_ReadAndWriteRawBytes(benchmark::State& state) {
  const fs::path dir = dataDir();
  std::string bytes;
  for (auto _ : state) readAndWriteRawBytes(dir, bytes);
}
BENCHMARK(BM_ReadAndWriteRawBytes)->Unit(benchmark::kMicrosecond);

void BM_LoadAndSave(benchmark::State& state) {
  const fs::path dir = dataDir();
  for (auto _ : state) loadAndSave(dir);
}
BENCHMARK(BM_LoadAndSave)->Unit(benchmark::kMicrosecond);

// Open and save against a raw read and atomic write of the same file, timed in turns so that
// other load on the machine touches both alike.
void BM_LoadAndSaveAgainstRawBytes(benchmark::State& state) {
  const fs::path dir = dataDir();
  std::string bytes;
  kvbench::TimeRatio(
      state, [&dir] { loadAndSave(dir); }, [&dir, &bytes] { readAndWriteRawBytes(dir, bytes); });
}
BENCHMARK(BM_LoadAndSaveAgainstRawBytes)->Unit(benchmark::kMicrosecond);

void BM_LoadOB(benchmark::State& state) {
  dataDir();
  for (auto _ : state) tavrix::LoadOB(1);
}
BENCHMARK(BM_LoadOB)->Unit(benchmark::kMicrosecond);

void BM_SaveOB(benchmark::State& state) {
  const fs::path dir = dataDir();
  tavrix::LoadOB(1);
  for (auto _ : state) tavrix::SaveOBAs("saved.obf", dir.string());
}
BENCHMARK(BM_SaveOB)->Unit(benchmark::kMicrosecond);

// The check before an open over unsaved work (encode and compare the whole image) against the
// open itself; an unchanged order of battle is its longest case, compared to the last byte.
void BM_ChangeCheckAgainstOpen(benchmark::State& state) {
  dataDir();
  tavrix::LoadOB(1);  // a loaded file: before it the check has nothing to compare
  kvbench::TimeRatio(
      state, [] { benchmark::DoNotOptimize(tavrix::OrderOfBattleChanged()); }, [] { tavrix::LoadOB(1); });
}
BENCHMARK(BM_ChangeCheckAgainstOpen)->Unit(benchmark::kMicrosecond);

void BM_DumpCSV(benchmark::State& state) {
  const fs::path dir = dataDir();
  tavrix::LoadOB(1);
  for (auto _ : state) tavrix::DumpCSV(1, dir.string());
}
BENCHMARK(BM_DumpCSV)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_DecodeOnly(benchmark::State& state) {
  dataDir();
  tavrix::LoadOB(1);
  for (auto _ : state) tavrix::DecodeOrderOfBattle(tavrix::ObFileBuffer, tavrix::OrderOfBattle);
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_EncodeOnly(benchmark::State& state) {
  dataDir();
  tavrix::LoadOB(1);
  for (auto _ : state) tavrix::EncodeOrderOfBattle(tavrix::OrderOfBattle, tavrix::ObFileBuffer);
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
