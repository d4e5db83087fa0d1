// How long the Units page takes to show a unit, to commit it, and to rebuild the 999-line
// unit list that the main window rebuilds after every commit. A commit should feel instant.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <cstdio>
#include <memory>

#include "BenchApplication.h"
#include "Globals.h"
#include "UnitsPage.h"
#include "Win1252.h"

namespace {

/// A loaded order of battle: every unit named and filled.
void fillOrderOfBattle() {
  tavrix::ResetEditorState();
  for (int n = 0; n < tavrix::kNationNames; ++n) tavrix::NationNameTable[n] = "Nation " + std::to_string(n);
  for (int c = 0; c < 256; ++c) tavrix::UnitClassArray[c] = "Class " + std::to_string(c);
  for (int w = 1; w <= tavrix::kWeaponSlots; ++w)
    tavrix::OrderOfBattle.Weapons[w].Name = "Gun " + std::to_string(w);
  for (int i = 1; i <= tavrix::kUnitSlots; ++i) {
    tavrix::UnitRecord& u = tavrix::OrderOfBattle.Units[i];
    u.Name = "Unit " + std::to_string(i);
    u.Nation = static_cast<std::uint8_t>(i % 44);
    u.ClassId = static_cast<std::uint8_t>(i % 256);
    u.Cost = static_cast<std::uint16_t>(i);
    u.IconId = static_cast<std::uint16_t>(i * 3);
    u.Weapon = {1, 2, 3, 4};
    u.SteelArmour = {100, 90, 80, 70, 60, 50, 40};
    u.FirstMonthAvail = 1;
    u.LastMonthAvail = 12;
  }
  tavrix::CurrentUnit = 500;
}

/// The main window's list rebuild: hide, empty, one "%3.3d  %s" line per unit, select, show.
void rebuildUnitList(QListWidget& list, int current) {
  list.hide();
  list.clear();
  char line[32];
  for (int i = 1; i <= tavrix::kUnitSlots; ++i) {
    std::snprintf(line, sizeof line, "%3.3d  %s", i,
                  cp1252::toUtf8(tavrix::OrderOfBattle.Units[i].Name).c_str());
    list.addItem(QString::fromUtf8(line));
  }
  list.setCurrentRow(current - 1);
  list.show();
}

struct PageOnScreen {
  PageOnScreen() {
    fillOrderOfBattle();
    window.resize(781, 586);
    page = new ::UnitsPage(&window);
    list = new QListWidget(&window);
    window.show();
    QApplication::processEvents();
  }
  QApplication& application = app("bench_editor_pages");  // before any widget
  QWidget window;
  ::UnitsPage* page;
  QListWidget* list;
};

void BM_ShowUnit(benchmark::State& state) {
  PageOnScreen s;
  for (auto _ : state) {
    tavrix::CurrentUnit = tavrix::CurrentUnit == 500 ? 501 : 500;  // every edit changes
    s.page->ShowUnit();
  }
}
BENCHMARK(BM_ShowUnit)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SaveUnit(benchmark::State& state) {
  PageOnScreen s;
  s.page->ShowUnit();
  for (auto _ : state) benchmark::DoNotOptimize(s.page->SaveUnit());
}
BENCHMARK(BM_SaveUnit)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_RebuildUnitList(benchmark::State& state) {
  PageOnScreen s;
  for (auto _ : state) rebuildUnitList(*s.list, tavrix::CurrentUnit);
}
BENCHMARK(BM_RebuildUnitList)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// What F12 on the Units page costs: commit (which shows the stored values), show again, rebuild
// the list, and let the window repaint.
void BM_CommitUnitWithListRebuild(benchmark::State& state) {
  PageOnScreen s;
  s.page->ShowUnit();
  for (auto _ : state) {
    s.page->SaveUnit();
    s.page->ShowUnit();
    rebuildUnitList(*s.list, tavrix::CurrentUnit);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_CommitUnitWithListRebuild)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
