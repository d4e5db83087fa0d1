// RunCalc over a full file: 999 units and 249 weapons, every slot used, with the trace off and
// on (the trace goes to a temporary directory).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CalcRun.h"
#include "Calculator.h"
#include "Scales.h"

namespace {

// Every override is empty, so the host adds no work to the timed RunCalc calls.
class NoHost : public vrk::CalcHost {
 public:
  void SetStatusText(const std::string&) override {}
  void SetFileNameText(const std::string&) override {}
  void SetCommentText(const std::string&) override {}
  void ShowFileButtons() override {}
  void ProcessMessages() override {}
};

/// Every field of every slot from a fixed pseudo-random sequence, names never blank.
void fillFullFile(vrk::CalcState& s) {
  // A fixed seed gives every run the same bytes; the next line is a 32-bit linear congruential
  // step that wraps on overflow. The first step gives 12345 * 1664525 + 1013904223 = 21562465348,
  // mod 2^32 = 87628868, whose top byte (>> 24) is 5.
  std::uint32_t state = 12345;
  for (auto& b : s.BigOobImage) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  // Names are written after the random fill, over the random bytes, so none is blank.
  ob::ImageWriter w(s.BigOobImage, ob::kBigLayout);
  for (std::size_t i = 1; i <= vrk::kWeaponCount; ++i)
    w.name(ob::weapon::Name, i, "Weapon " + std::to_string(i));
  for (std::size_t i = 1; i <= vrk::kUnitCount; ++i) {
    w.name(ob::unit::Name, i, "Unit " + std::to_string(i));
    // The four weapon slots take 1 + (i*7 + k*31) % 249, always in 1..249 and never 0. Unit 1 gets
    // 8 in slot 0 and 39 in slot 1.
    for (std::size_t k = 0; k < 4; ++k)
      w.u8(ob::unit::Weapon, i, static_cast<std::uint8_t>(1 + (i * 7 + k * 31) % 249), k);
  }
}

void runCalc(benchmark::State& state, bool trace) {
  NoHost host;
  auto calc = std::make_unique<vrk::Calculator>(host);
  fillFullFile(*calc);
  // This runs once, after the file is filled and outside the timed loop.
  vrk::InitScaleRows(*calc);
  // The process id in the name keeps benchmark processes that run at the same time out of each
  // other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("vrkbench." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  calc->ProgramDir = dir.string();
  calc->DebugText = trace;
  for (auto _ : state) {
    vrk::RunCalc(*calc);
    // Reading the Scaled cost of row 999 after each run keeps the calculation's result observed.
    benchmark::DoNotOptimize(calc->StringGridCosts.Cell(vrk::costcol::Scaled, 999));
  }
  // The directory goes only after every iteration has finished.
  std::filesystem::remove_all(dir);
}

void BM_RunCalcTraceOff(benchmark::State& state) { runCalc(state, false); }
void BM_RunCalcTraceOn(benchmark::State& state) { runCalc(state, true); }

BENCHMARK(BM_RunCalcTraceOff)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_RunCalcTraceOn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
