// What the user can do while the tiled export runs, and what the export does meanwhile: the
// window's events run once for every finished tile and during the final flush; closing stops the
// export after the tile being written and closes the window once it has ended; a zoom change, a
// load or threads that cannot start leave the window as it should be. The tiles are held with
// the drawing's hook and the flush with HeldFlushes, so nothing here depends on the machine's
// speed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "FailingThreads.h"
#include "OddFiles.h"
#include "ViewFixtures.h"

namespace {
using namespace mapviewertest;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kLongest = 10s;  // a test that waits longer has failed

/// Counts the turns of the event loop: a queued call that queues itself again runs once in
/// every turn. `onTurn` runs in each.
class EventLoopTurns {
 public:
  explicit EventLoopTurns(std::function<void()> onTurn) : onTurn_(std::move(onTurn)) { Queue(); }
  int Count() const { return count_; }

 private:
  void Queue() {
    QMetaObject::invokeMethod(
        &receiver_,
        [this] {
          ++count_;
          onTurn_();
          Queue();
        },
        Qt::QueuedConnection);
  }
  std::function<void()> onTurn_;
  int count_ = 0;
  QObject receiver_;  // the call queued last is dropped with it
};

/// Holds the export's tiles from number `open` on, before they are drawn, until the test opens
/// them.
class TileGate {
 public:
  explicit TileGate(int open) : open_(open) {}
  ~TileGate() { Open(); }
  void Pass(int number) {
    std::unique_lock lock(mutex_);
    if (number >= open_) heldAt_ = number;
    changed_.wait_for(lock, kLongest, [&] { return number < open_; });
  }
  void Open(int upTo = INT_MAX) {
    {
      const std::lock_guard lock(mutex_);
      open_ = upTo;
    }
    changed_.notify_all();
  }
  /// The tile a worker waits at, or -1.
  int HeldAt() {
    const std::lock_guard lock(mutex_);
    return heldAt_ >= open_ ? heldAt_ : -1;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int open_;
  int heldAt_ = -1;
};

class ExportWhileRunningTest : public ExportFixture {
 protected:
  /// The drawing waits at `gate`, on `workers` threads.
  void holdTilesAt(TileGate& gate, unsigned workers) {
    form->TileDrawers().Workers = workers;
    form->TileDrawers().BeforeEachTile = [&gate](int number) { gate.Pass(number); };
  }
  ~ExportWhileRunningTest() override {
    form->TileDrawers().BeforeEachTile = nullptr;
    form->TileDrawers().BeforeEachDecode = nullptr;
  }

  /// Waits until `count` tiles are in `where`.
  bool waitForTiles(const fs::path& where, std::size_t count) {
    const auto until = std::chrono::steady_clock::now() + kLongest;
    while (jpegsIn(where).size() < count)
      if (std::chrono::steady_clock::now() > until) return false;
      else std::this_thread::sleep_for(1ms);
    return true;
  }
  /// Every entry of `where`, JPEGs or not (a temporary file left would show here).
  std::vector<std::string> everythingIn(const fs::path& where) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(where)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  /// After an export that wrote nothing: its box says `why`, and the window is as it was, its
  /// view anchored at column 4 and showing `before`.
  void expectNothingWrittenAndTheWindowAsItWas(const std::string& why, const QImage& before) {
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().kind, testsupport::Asked::ErrorBox);
    EXPECT_EQ(dialogs.asked().back().text, why);
    EXPECT_TRUE(everythingIn(out()).empty());
    EXPECT_FALSE(form->ExportRunning());
    EXPECT_TRUE(form->SaveEntireMapTiledImageSet1->isEnabled());
    EXPECT_TRUE(form->LoadKORVNv3Map1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form->CurrentState().View.AnchorColumn, 4);
    EXPECT_EQ(form->MapImg->Picture(), before);
  }
  void exportTo(const fs::path& chosen) {
    dialogs.answerFile(chosen.string());
    form->SaveEntireMapTiledImageSet1Click();
  }
};

// All 12 tiles finish while the window's thread is busy in one turn: the export then lets the
// events run once for each of them. During the final flush, which waits here until three turns
// have run, the events run too.
TEST_F(ExportWhileRunningTest, TheEventsRunOnceForEveryFinishedTileAndDuringTheFlush) {
  load(45, 61);
  TileGate gate(0);
  holdTilesAt(gate, 2);
  testsupport::HeldFlushes heldFlushes;
  enum class Phase { TilesHeld, TilesDone, Flushing, Released } phase = Phase::TilesHeld;
  int turnsAfterTiles = 0, turnsDuringFlush = 0;
  bool allWritten = false, releasedInTime = false;
  EventLoopTurns turns([&] {
    switch (phase) {
      case Phase::TilesHeld:
        gate.Open();
        allWritten = waitForTiles(out(), 12);  // every tile finishes within this one turn
        phase = Phase::TilesDone;
        return;
      case Phase::TilesDone:
        if (!heldFlushes.Waiting()) {
          ++turnsAfterTiles;
          return;
        }
        phase = Phase::Flushing;
        [[fallthrough]];
      case Phase::Flushing:
        if (++turnsDuringFlush == 3) {
          releasedInTime = heldFlushes.Release();
          phase = Phase::Released;
        }
        return;
      case Phase::Released: return;
    }
  });
  exportTo(out() / "Tilemap.jpg");
  EXPECT_TRUE(allWritten);
  EXPECT_GE(turnsAfterTiles, 12);
  EXPECT_TRUE(releasedInTime) << "the flush was not let go by a turn of the event loop";
  EXPECT_EQ(jpegsIn(out()).size(), 12u);
  EXPECT_EQ(dialogs.asked().size(), 2u);  // no failure
}

// The close box and File > Exit during the export: the tiles written stay, whole; the tile the
// worker draws next is not written; the window stays until the export has ended, then closes.
TEST_F(ExportWhileRunningTest, ClosingStopsTheExportAfterTheTileBeingWrittenThenCloses) {
  const std::pair<const char*, std::function<void(TMainForm&)>> closings[] = {
      {"close box", [](TMainForm& f) { f.close(); }},
      {"File > Exit", [](TMainForm& f) { f.Exit1->trigger(); }},
  };
  for (const auto& [name, closeIt] : closings) {
    SCOPED_TRACE(name);
    form->show();
    load(45, 61);
    fs::remove_all(out());
    TileGate gate(2);  // one worker: it waits at tile 2 once tiles 0 and 1 are written
    holdTilesAt(gate, 1);
    bool asked = false, shownWhileStopping = false;
    EventLoopTurns turns([&] {
      if (asked || gate.HeldAt() != 2) return;
      asked = true;
      closeIt(*form);
      shownWhileStopping = form->isVisible();
      gate.Open();
    });
    exportTo(out() / "Tilemap.jpg");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(shownWhileStopping);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->ExportRunning());
    EXPECT_EQ(everythingIn(out()), (std::vector<std::string>{"TilemapX000_Y000.jpg", "TilemapX020_Y000.jpg"}));
    for (const int c0 : {0, 20})
      EXPECT_EQ(testsupport::readBytes(vrkmap::TilePath(out() / "Tilemap.jpg", c0, 0)), tileDrawnAlone(c0, 0));
    dialogs.clear();
  }
}

// A failed tile is reported before a close asked for meanwhile takes the window away.
TEST_F(ExportWhileRunningTest, AFailureIsReportedBeforeTheWindowCloses) {
  form->show();
  load(45, 61);
  fs::create_directory(out() / "TilemapX020_Y000.jpg");  // the second tile cannot replace it
  testsupport::HeldFlushes heldFlushes;
  bool closed = false, shownWhileStopping = false;
  EventLoopTurns turns([&] {
    if (closed || !heldFlushes.Waiting()) return;
    closed = true;
    form->close();
    shownWhileStopping = form->isVisible();
    heldFlushes.Release();
  });
  dialogs.answerFile((out() / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
  form->SaveEntireMapTiledImageSet1Click();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(shownWhileStopping);
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[2].kind, testsupport::Asked::ErrorBox);
  EXPECT_NE(dialogs.asked()[2].text.find("TilemapX020_Y000.jpg: not a regular file"), std::string::npos);
  EXPECT_FALSE(form->isVisible());
}

// The view at the bottom right at zoom 4, Zoom Level 1 chosen while the export runs: the anchor
// it started from no longer fits the bars, which hold it to their range, and the view starts
// where the bars show. (A vertical bar at an odd maximum shows the row before the view's, as
// its change handler has it.)
TEST_F(ExportWhileRunningTest, AfterAZoomChangeTheAnchorIsHeldToTheBarsAndTheViewFollowsThem) {
  load(45, 61);
  form->HMapSB->setValue(form->HMapSB->maximum());
  form->VMapSB->setValue(form->VMapSB->maximum());
  const int startColumn = form->CurrentState().View.AnchorColumn;
  const int startRow = form->CurrentState().View.AnchorRow;
  bool zoomed = false;
  EventLoopTurns turns([&] {
    if (std::exchange(zoomed, true)) return;
    form->ZoomLevel11->trigger();
  });
  exportTo(out() / "Tilemap.jpg");
  ASSERT_TRUE(zoomed);
  const vrkmap::ViewState& view = form->CurrentState().View;
  ASSERT_EQ(view.ZoomLevel, 1);
  ASSERT_LT(form->HMapSB->maximum(), startColumn);  // the case in question
  EXPECT_EQ(form->HMapSB->value(), form->HMapSB->maximum());
  EXPECT_EQ(view.AnchorColumn, form->HMapSB->value());
  EXPECT_EQ(form->VMapSB->value(), std::min(startRow, form->VMapSB->maximum()));
  EXPECT_EQ(view.AnchorRow, vrkmap::EvenAnchorRow(form->VMapSB->value()));
  EXPECT_EQ(form->StatusText(1).toStdString(), vrkmap::AnchorText(view.AnchorColumn, view.AnchorRow));
}

// A load asked for while the export runs (by any road) does nothing: the export's workers read
// the map and its tiles.
TEST_F(ExportWhileRunningTest, ALoadDuringTheExportDoesNothing) {
  load(45, 61);
  const QString caption = form->windowTitle();
  sample::MapContent(25, 15).Build(true).WriteTo(scen() / "Kvmap02.dat");
  bool tried = false;
  EventLoopTurns turns([&] {
    if (std::exchange(tried, true)) return;
    form->LoadMap(scen() / "Kvmap02.dat");
  });
  exportTo(out() / "Tilemap.jpg");
  ASSERT_TRUE(tried);
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(form->CurrentState().View.MapWidth, 45);
  EXPECT_EQ(dialogs.asked().size(), 2u);
  for (int r0 : {0, 20, 40, 60})
    for (int c0 : {0, 20, 40})
      EXPECT_EQ(testsupport::readBytes(vrkmap::TilePath(out() / "Tilemap.jpg", c0, r0)), tileDrawnAlone(c0, r0))
          << c0 << "," << r0;
}

/// A 45 x 61 map whose layer 3 draws tile 1 in its last column of tiles only, out of the view:
/// the export's tiles need a tile the view has not loaded.
sample::MapContent mapWithATileOutOfView() {
  sample::MapContent content(45, 61);
  for (int r = 0; r < 61; r += 3) content.SetTile(3, 42, r, 1);
  return content;
}

// When the export's threads cannot all be started (the tile loading's, or any of the drawing's),
// nothing is written, the box says why, and the window is as before.
TEST_F(ExportWhileRunningTest, ThreadsThatCannotStartLeaveTheWindowAsItWas) {
  writeShape(shp() / "Ter00z4.shp", {block(52, 44, 97), block(30, 30, 200)});
  const std::string expected =
      std::string("Cannot start a worker thread: ") + std::strerror(EAGAIN) + "\n\nNo tiles were written.";
  for (const int allowed : {0, 1, 2}) {  // loading's one thread, then the drawing's three
    SCOPED_TRACE(allowed);
    load(mapWithATileOutOfView());
    form->TileDrawers().Workers = 3;
    form->HMapSB->setValue(4);
    const QImage before = form->MapImg->Picture();
    fs::remove_all(out());
    {
      const testsupport::FailingThreadStarts failing(allowed);
      dialogs.answerFile((out() / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
      form->SaveEntireMapTiledImageSet1Click();
      EXPECT_EQ(failing.Refused(), 1);
    }
    expectNothingWrittenAndTheWindowAsItWas(expected, before);
    dialogs.clear();
  }
  // The next export works; its flush, which gets no thread of its own, runs on the window's.
  load(mapWithATileOutOfView());
  fs::remove_all(out());
  {
    const testsupport::FailingThreadStarts failing(4);
    exportTo(out() / "Tilemap.jpg");
    EXPECT_EQ(failing.Refused(), 1);
  }
  EXPECT_EQ(jpegsIn(out()).size(), 12u);
  EXPECT_EQ(dialogs.asked().size(), 2u);  // the chooser and the save dialog: no failure
}

// A tile image whose decoding throws (its picture cannot be allocated) is reported as a tile
// that cannot be drawn is, and ends nothing but the export: nothing is written, the caches keep
// none of the export's images, the window is as before, and the next export works.
TEST_F(ExportWhileRunningTest, AnImageThatCannotBeDecodedIsReportedAndTheWindowGoesOn) {
  writeShape(shp() / "Ter00z4.shp", {block(52, 44, 97), block(30, 30, 200)});
  load(mapWithATileOutOfView());
  form->TileDrawers().Workers = 3;
  form->HMapSB->setValue(4);
  const QImage before = form->MapImg->Picture();
  const fs::path file = shp() / "Ter00z4.shp";
  form->TileDrawers().BeforeEachDecode = [](const TileRequest& image) {
    if (image.Image == 1) throw std::bad_alloc();
  };
  dialogs.answerFile((out() / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
  form->SaveEntireMapTiledImageSet1Click();
  expectNothingWrittenAndTheWindowAsItWas(
      "Cannot load image 1 of " + file.string() + ": std::bad_alloc\n\nNo tiles were written.", before);
  EXPECT_TRUE(form->Caches().TileCache(0, 1, 4).Empty());

  form->TileDrawers().BeforeEachDecode = nullptr;
  dialogs.clear();
  exportTo(out() / "Tilemap.jpg");
  EXPECT_EQ(dialogs.asked().size(), 1u);  // the save dialog: no failure
  EXPECT_EQ(jpegsIn(out()).size(), 12u);
  EXPECT_EQ(testsupport::readBytes(out() / "TilemapX040_Y000.jpg"), tileDrawnAlone(40, 0));
}

// The export draws from the window's own caches: they hold each tile the map draws once, also
// tiles the view never showed, and a second export decodes nothing more.
TEST_F(ExportWhileRunningTest, TheExportDrawsFromTheWindowsCaches) {
  writeShape(shp() / "Ter00z4.shp", {block(52, 44, 97), block(30, 30, 200)});
  load(mapWithATileOutOfView());
  ASSERT_TRUE(form->Caches().TileCache(0, 1, 4).Empty());
  exportTo(out() / "Tilemap.jpg");
  EXPECT_FALSE(form->Caches().TileCache(0, 1, 4).Empty());
  EXPECT_EQ(form->Caches().TileILCount(), 2);
  exportTo(out() / "Tilemap.jpg");
  EXPECT_EQ(form->Caches().TileILCount(), 2);
  EXPECT_EQ(testsupport::readBytes(out() / "TilemapX040_Y000.jpg"), tileDrawnAlone(40, 0));
}

}  // namespace
