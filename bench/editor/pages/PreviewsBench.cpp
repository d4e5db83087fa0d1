// How long the Units page takes to show a unit with its icon and picture previews (the shape
// and picture files already in the system's cache), and how long the picture browser takes
// to load its nine pictures at full-screen size. Both run while the user types or clicks.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchApplication.h"
#include "Globals.h"
#include "LBMBrowser.h"
#include "Lbm.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "SampleIffWriter.h"
#include "UnitsPage.h"

namespace {
namespace fs = std::filesystem;

/// A data directory of its own for the run, removed afterwards.
struct DataDir {
  DataDir() : path(fs::temp_directory_path() / ("kv-bench-previews-" + std::to_string(getpid()))) {
    fs::create_directories(path);
    tavrix::ResetEditorState();
    tavrix::DefaultDir = path.string();
  }
  ~DataDir() {
    tavrix::ResetEditorState();
    fs::remove_all(path);
  }
  fs::path path;
};

/// A 640 x 480 picture: sky and ground ramps with a noisy foreground, packed.
std::vector<std::uint8_t> fullScreenPicture(int number) {
  sample::IffPicture p;
  p.width = 640;
  p.height = 480;
  std::uint32_t noise = 12345u + static_cast<std::uint32_t>(number);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int base = y < 240 ? y / 4 : 64 + (y - 240) / 4;
      p.pixels.push_back(static_cast<std::uint8_t>(base + (y > 300 ? static_cast<int>(noise >> 29) : 0)));
    }
  for (int i = 0; i < 256; ++i)
    p.colours.push_back({std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)});
  return sample::encodeIffPicture(p);
}

// Two units that differ in every previewed edit: a vehicle with a turret and seasonal icons,
// and an infantry unit with a crew icon.
void BM_ShowUnitWithPreviews(benchmark::State& state) {
  QApplication& application = app("bench_editor_pages");
  (void)application;
  DataDir data;
  sample::writeUnitIcons(data.path);
  sample::writeUnitPictures(data.path);
  tavrix::UnitRecord& vehicle = tavrix::OrderOfBattle.Units[500];
  vehicle.ClassId = 5;
  vehicle.IconId = 20;
  vehicle.WinterIconId = 16;
  vehicle.DesertIconId = 35;
  vehicle.PictureId = 12;
  tavrix::UnitRecord& infantry = tavrix::OrderOfBattle.Units[501];
  infantry.ClassId = 1;
  infantry.Crew = 10;
  infantry.Nation = 1;
  infantry.IconId = 40;
  infantry.PictureId = 13;
  QWidget window;
  window.resize(781, 586);
  auto* page = new UnitsPage(&window);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    tavrix::CurrentUnit = tavrix::CurrentUnit == 500 ? 501 : 500;
    page->ShowUnit();
    QApplication::processEvents();  // and draw it
  }
}
BENCHMARK(BM_ShowUnitWithPreviews)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_BrowserRefreshNine640x480(benchmark::State& state) {
  QApplication& application = app("bench_editor_pages");
  (void)application;
  DataDir data;
  fs::create_directories(data.path / "pic");
  for (int n = 0; n <= 12; ++n)
    sample::writeOrThrow(data.path / "pic" / tavrix::PictureFileName(n), fullScreenPicture(n));
  TLBMBrowseForm browser;
  browser.show();
  QApplication::processEvents();
  for (auto _ : state) {
    browser.RefreshThumbnails();
    QApplication::processEvents();  // and draw them
  }
  browser.hide();
}
BENCHMARK(BM_BrowserRefreshNine640x480)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
