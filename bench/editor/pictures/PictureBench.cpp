// Decoding a 60 x 60 shape image and a 640 x 480 ByteRun1 ILBM picture into their BMPs; the
// picture also against a memcpy of its pixels.
// With KV_BENCH_LBM_FILE set, the picture is also written to that file, so that other
// decoders can be timed on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "Lbm.h"
#include "PairedTiming.h"
#include "SampleIffWriter.h"
#include "SampleShpWriter.h"
#include "Shp.h"

namespace {

/// A vehicle-like icon: solid areas, outlines, hatching and transparent margins.
std::vector<std::uint8_t> iconFile() {
  sample::IndexCanvas c(60, 60);
  c.fillRect(14, 4, 32, 52, 64);
  c.fillRect(14, 4, 6, 52, 60);
  c.fillRect(40, 4, 6, 52, 60);
  for (int y = 6; y < 54; y += 3) c.fillRect(15, y, 4, 1, 3);
  c.fillEllipse(20, 16, 20, 24, 66);
  c.fillRect(29, 0, 3, 22, 2);
  for (int y = 20; y < 36; ++y)
    for (int x = 24; x < 36; ++x) c.set(x, y, 61 + (x * 7 + y * 3) % 6);
  return sample::encodeShpFile({c});
}

/// A full-screen picture: sky and ground ramps with a dithered, noisy foreground, so that
/// its packing has both long repeats and literal stretches.
std::vector<std::uint8_t> pictureFile() {
  sample::IffPicture p;
  p.width = 640;
  p.height = 480;
  std::uint32_t noise = 12345;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int base = y < 240 ? y / 4 : 64 + (y - 240) / 4;
      const int dither = y > 300 ? static_cast<int>(noise >> 29) : 0;
      p.pixels.push_back(static_cast<std::uint8_t>(base + dither));
    }
  for (int i = 0; i < 256; ++i)
    p.colours.push_back({std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)});
  return sample::encodeIffPicture(p);
}

void BM_DecodeShapeImage60x60(benchmark::State& state) {
  const auto file = iconFile();
  for (auto _ : state) benchmark::DoNotOptimize(tavrix::DecodeShpImage(file, 0, 240));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeShapeImage60x60);

void BM_DecodeIlbm640x480ByteRun1(benchmark::State& state) {
  const auto file = pictureFile();
  if (const char* path = std::getenv("KV_BENCH_LBM_FILE"))
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  for (auto _ : state) benchmark::DoNotOptimize(tavrix::DecodeLbmPicture(file));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeIlbm640x480ByteRun1)->Unit(benchmark::kMicrosecond);

/// The same decode against a memcpy of the picture's 307,200 pixels, in turns within one run
/// (goal: ratio at most 10).
void BM_DecodeIlbm640x480AgainstMemcpy(benchmark::State& state) {
  const auto file = pictureFile();
  std::vector<std::uint8_t> from(640 * 480, 7), to(640 * 480);
  kvbench::TimeRatio(
      state, [&] { benchmark::DoNotOptimize(tavrix::DecodeLbmPicture(file)); },
      [&] {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
      });
}
BENCHMARK(BM_DecodeIlbm640x480AgainstMemcpy)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
