// How long the Load/Save page takes, from being shown, until its directory browser shows the
// data directory and nothing is left to do: with 20,000 sibling directories beside the data
// directory against none, in turns within one run (goal: ratio at most 1.5).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchApplication.h"
#include "DirectoryTree.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "PairedTiming.h"

namespace {
namespace fs = std::filesystem;

/// lonely/data beside nothing, crowded/data beside 20,000 directories; removed at the end.
class Directories {
 public:
  Directories() {
    std::string tmpl = (fs::temp_directory_path() / "kvbench-browser.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    fs::create_directories(lonely());
    fs::create_directories(crowded());
    for (int i = 0; i < 20000; ++i)
      fs::create_directory(root_ / "crowded" / ("sibling" + std::to_string(i)));
  }
  ~Directories() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(root_, ec);
  }
  fs::path lonely() const { return root_ / "lonely" / "data"; }
  fs::path crowded() const { return root_ / "crowded" / "data"; }

 private:
  fs::path root_;
};

QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

/// Shows a Load/Save page on `data` and runs its events until the browser shows `data` with
/// no directory left to read and no event pending.
void showUntilIdle(const fs::path& data) {
  LoadSavePage page;
  page.ShowDirectory(text(data));
  page.resize(640, 480);
  page.show();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto* tree = qobject_cast<const DirectoryTree*>(page.DirectoryListBox1->model());
    const bool shown = tree && tree->filePath(page.DirectoryListBox1->currentIndex()) == text(data);
    if (shown && !tree->reading()) break;
  }
  QCoreApplication::processEvents();
}

void BM_BrowserBesideTwentyThousandDirectories(benchmark::State& state) {
  app("bench_editor_browser");
  tavrix::ResetEditorState();
  const Directories dirs;
  showUntilIdle(dirs.crowded());  // warms the file system's caches
  showUntilIdle(dirs.lonely());
  kvbench::TimeRatio(
      state, [&] { showUntilIdle(dirs.crowded()); }, [&] { showUntilIdle(dirs.lonely()); });
}
BENCHMARK(BM_BrowserBesideTwentyThousandDirectories)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
