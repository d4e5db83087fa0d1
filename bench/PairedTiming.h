// Two ways of doing the same work, timed in turns within one benchmark run so that the load
// other programs put on the machine touches both alike. The run reports the ratio of their
// times; repetitions give its median and spread.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace kvbench {

/// Runs `measured` then `baseline` once per iteration and reports the ratio of their total
/// times (counter "ratio") and each one's mean time in milliseconds.
template <class Measured, class Baseline>
void TimeRatio(benchmark::State& state, Measured measured, Baseline baseline) {
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double, std::milli> measuredMs{}, baselineMs{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    measured();
    const Clock::time_point between = Clock::now();
    baseline();
    measuredMs += between - start;
    baselineMs += Clock::now() - between;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ratio"] = measuredMs / baselineMs;
  state.counters["measured_ms"] = measuredMs.count() / iterations;
  state.counters["baseline_ms"] = baselineMs.count() / iterations;
}

}  // namespace kvbench
