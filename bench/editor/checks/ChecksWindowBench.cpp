// The checks window's lists on screen: each list filled and drawn, against drawing the same
// list again; and entering a page that refills its list (or runs its check), by a click on its
// tab and the window drawn, against a click back to where it came from: Broken Links or Find
// Unit, which refill nothing, or the other weapons page, which refills too.
// Both over the sample's file of nation 2 and over a file with every record in use. And the
// window's creation, which is part of the editor's start-up.
//   bench_editor_checks_window --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <string>

#include "BenchApplication.h"
#include "FullOrderOfBattle.h"
#include "Globals.h"
#include "InputFile.h"
#include "PairedTiming.h"
#include "SampleData.h"
#include "TextMemo.h"
#include "TibIO.h"
#include "UnitFormFinder.h"

namespace {
namespace fs = std::filesystem;
using checksbench::kNation;

enum class DataSet { Sample, Full };

/// Puts the data set's order of battle into memory as a loaded file of nation 2.
void load(DataSet set) {
  tavrix::ResetEditorState();
  if (set == DataSet::Full) {
    tavrix::OrderOfBattle = checksbench::fullFile();
  } else {
    std::string dir = (fs::temp_directory_path() / "kvbench-checks.XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    sample::writeOrderOfBattleFiles(dir);
    std::string bytes;
    files::readFile(fs::path(dir) / tavrix::ObFileNameOf(kNation), bytes, tavrix::kObFileBufferSize);
    fs::remove_all(dir);
    tavrix::DecodeOrderOfBattle(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                tavrix::OrderOfBattle);
  }
  checksbench::nameClassesAndNations();
  tavrix::CurrentNation = kNation;
}

/// The window shown at its start size, its lists filled as a show fills them.
struct WindowOnScreen {
  explicit WindowOnScreen(DataSet set) {
    load(set);
    window.show();
    QCoreApplication::processEvents();
  }
  QApplication& application = app("bench_editor_checks_window");  // before any widget
  TFormFormSearch window;
};

/// Runs what the event loop has been left, as its next turns would: the lists' layouts (run on
/// a timer), and the drawing of the parts of the window that changed.
void runEventLoopTurns() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

/// Makes `page` of `pages` current with a click on its tab, and lets the window draw it.
void enterByClick(QTabWidget* pages, QWidget* page) {
  QTabBar* bar = pages->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(page)).center());
  runEventLoopTurns();
}

using Form = TFormFormSearch;

struct ListCase {
  const char* name;
  QWidget* Form::*outerPage;
  QTabWidget* Form::*pages;
  QWidget* Form::*page;
  QListWidget* Form::*list;  // the list filled, or
  TextMemo* Form::*memo;     // the memo filled
  void (Form::*fill)();
};

const ListCase kLists[] = {
    {"TemplateUnits", &Form::TabSheetFormationPage, &Form::PageControl1, &Form::TabSheetUnitFinder,
     &Form::ListBoxUnits, nullptr, &Form::FillTemplateUnitList},
    {"Platoons", &Form::TabSheetFormationPage, &Form::PageControl1, &Form::TabSheetPlFinder,
     &Form::ListBoxPlatoons, nullptr, &Form::FillPlatoonList},
    {"Companies", &Form::TabSheetFormationPage, &Form::PageControl1, &Form::TabSheetCompanyFinder,
     &Form::ListBoxCompanies, nullptr, &Form::FillCompanyList},
    {"X3Dates", &Form::TabSheetFormationPage, &Form::PageControl1, &Form::TabSheetX3Check, nullptr,
     &Form::Memo7, &Form::RunX3DatesCheck},
    {"ForeignUnits", &Form::TabSheetUnitChecks, &Form::PageControlUnits, &Form::TabSheetForeignUnits, nullptr,
     &Form::Memo6, &Form::ShowForeignUnits},
    {"WeaponUsers", &Form::TabSheetWpnCheck, &Form::PageControlwpns, &Form::TabSheetWpnUsers,
     &Form::ListBoxWpns1, nullptr, &Form::FillWeaponList},
    {"WeaponClasses", &Form::TabSheetWpnCheck, &Form::PageControlwpns, &Form::TabSheetWpnClass,
     &Form::ListBoxWpnsClasses, nullptr, &Form::FillWeaponClassList},
};

/// The case of a run, named by its data set and page.
const ListCase& caseOf(benchmark::State& state) {
  const ListCase& c = kLists[state.range(1)];
  state.SetLabel(std::string(state.range(0) ? "full " : "sample ") + c.name);
  return c;
}

/// The page's list (or memo) filled and drawn, against drawing it again unchanged.
void BM_ListFilledAndDrawn(benchmark::State& state) {
  const ListCase& c = caseOf(state);
  WindowOnScreen s(static_cast<DataSet>(state.range(0)));
  TFormFormSearch& w = s.window;
  w.PageControlMain->setCurrentWidget(w.*c.outerPage);
  (w.*c.pages)->setCurrentWidget(w.*c.page);
  QWidget* shown = c.list ? (w.*c.list)->viewport() : (w.*c.memo)->viewport();
  runEventLoopTurns();
  kvbench::TimeRatio(
      state,
      [&] {
        (w.*c.fill)();
        runEventLoopTurns();
      },
      [&] {
        shown->update();
        runEventLoopTurns();
      });
}

/// A click on the page's tab, from Broken Links, and the window drawn, against a click back.
void BM_EnterPageThatRefills(benchmark::State& state) {
  const ListCase& c = caseOf(state);
  WindowOnScreen s(static_cast<DataSet>(state.range(0)));
  TFormFormSearch& w = s.window;
  QTabWidget* pages = w.*c.pages;
  // Broken Links and Find Unit refill nothing; the two weapons pages both refill, so there one
  // refill is timed against the other.
  QWidget* back =
      pages == w.PageControl1 ? w.TabSheetBrokenLinks : pages->widget(1 - pages->indexOf(w.*c.page));
  enterByClick(w.PageControlMain, w.*c.outerPage);
  enterByClick(pages, back);
  kvbench::TimeRatio(
      state, [&] { enterByClick(pages, w.*c.page); }, [&] { enterByClick(pages, back); });
}

void eachCase(benchmark::internal::Benchmark* b) {
  for (const DataSet set : {DataSet::Sample, DataSet::Full})
    for (int i = 0; i < static_cast<int>(std::size(kLists)); ++i) b->Args({static_cast<int>(set), i});
}

BENCHMARK(BM_ListFilledAndDrawn)->Apply(eachCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterPageThatRefills)->Apply(eachCase)->Unit(benchmark::kMillisecond);

/// The window's share of the editor's start-up: creating it hidden, as the program does at
/// start, against creating an empty main window.
void BM_CreateChecksWindow(benchmark::State& state) {
  app("bench_editor_checks_window");
  kvbench::TimeRatio(
      state, [] { TFormFormSearch window; }, [] { QMainWindow window; });
}
BENCHMARK(BM_CreateChecksWindow)->Unit(benchmark::kMillisecond);

/// The first show, which builds the window's controls and fills its lists, against showing
/// an empty main window.
void BM_CreateAndShowChecksWindow(benchmark::State& state) {
  app("bench_editor_checks_window");
  load(DataSet::Sample);
  kvbench::TimeRatio(
      state,
      [] {
        TFormFormSearch window;
        window.show();
        runEventLoopTurns();
      },
      [] {
        QMainWindow window;
        window.show();
        runEventLoopTurns();
      });
}
BENCHMARK(BM_CreateAndShowChecksWindow)->Unit(benchmark::kMillisecond);

}  // namespace
