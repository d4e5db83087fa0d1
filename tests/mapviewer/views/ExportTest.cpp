// The JPEG exports from the windows: the view, the minimap and the whole map in tiles, each
// file decoded by djpeg; cancelling, failures and commands refused while the tiles are written.
#include <gtest/gtest.h>
#include <sched.h>

#include <QTimer>
#include <algorithm>

#include "../JpegDecode.h"
#include "JpegFile.h"
#include "MapExport.h"
#include "MapImage.h"
#include "OddFiles.h"
#include "ViewFixtures.h"

namespace {
using namespace mapviewertest;
namespace fs = std::filesystem;

class ExportTest : public ExportFixture {
 protected:
  /// A 45 x 61 map with everything a tile draws: two tile sets, layers, overlays, map texts and the
  /// grid. Its last column and row of tiles are partly black.
  void loadEverythingATileDraws() {
    writeShape(shp() / "Ter01z4.shp", {block(30, 20, 40, 10, 10), block(60, 60, 120), block(70, 30, 200)});
    sample::MapContent content(45, 61);
    const std::int16_t overlay[] = {251, 250};
    for (int c = 0; c < 45; ++c)
      for (int r = 0; r < 61; ++r) {
        if ((c + r) % 3 == 0) content.SetTile(3, c, r, 250);
        if ((c * r) % 7 == 1) content.SetTile(6, c, r, 252);
        if ((c + 2 * r) % 11 == 0) content.SetOverlay(c, r, 2, overlay);
        if (c % 9 == 4 && r % 13 == 6) content.SetHex(c, r, 0, 0, static_cast<std::uint8_t>(1 + (c + r) % 2));
      }
    content.SetMapText(1, "Harrowby");
    content.SetMapText(2, "Lower \xC9ton");
    load(content);
    form->ShowHexes1->setChecked(true);
  }

  /// Exports the whole map and expects every tile to hold the bytes of its picture drawn alone.
  void expectEveryTileAsDrawnAlone(const std::string& when) {
    dialogs.answerFile((out() / "Tilemap.jpg").string());
    form->SaveEntireMapTiledImageSet1Click();
    for (int r0 : {0, 20, 40, 60})
      for (int c0 : {0, 20, 40})
        EXPECT_EQ(testsupport::readBytes(vrkmap::TilePath(out() / "Tilemap.jpg", c0, r0)),
                  tileDrawnAlone(c0, r0))
            << when << ": " << c0 << "," << r0;
  }
};

TEST_F(ExportTest, AFortyFiveBySixtyOneMapGivesTwelveTilesOfTwentyHexes) {
  load(45, 61);
  form->HMapSB->setValue(6);
  dialogs.answerFile((out() / "Tilemap.jpg").string());
  form->SaveEntireMapTiledImageSet1Click();

  ASSERT_EQ(dialogs.asked().size(), 2u);  // the chooser, then the save dialog
  const testsupport::Question& asked = dialogs.asked()[1];
  EXPECT_EQ(asked.caption, "Save the Map as a tiled set of JPEG Images");
  EXPECT_EQ(asked.text, "Tilemap.jpg");
  EXPECT_TRUE(asked.file.promptOverwrite);

  std::vector<std::string> expected;
  for (int row : {0, 20, 40, 60})
    for (int column : {0, 20, 40}) {
      char name[40];
      std::snprintf(name, sizeof name, "TilemapX%03d_Y%03d.jpg", column, row);
      expected.push_back(name);
    }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(jpegsIn(out()), expected);
  for (const std::string& name : expected) {
    const auto tile = decodeWithDjpeg(out() / name);
    ASSERT_TRUE(tile) << name;
    EXPECT_EQ(tile->width, 1040) << name;
    EXPECT_EQ(tile->height, 880) << name;
  }
  // The last column of tiles holds map columns 40 to 44; the rest is black.
  const auto last = decodeWithDjpeg(out() / "TilemapX040_Y000.jpg");
  EXPECT_GT(last->pixel(100, 400)[1], 100);  // the ground's green
  EXPECT_LT(last->pixel(700, 400)[1], 16);
  // The anchor is as before and the view is drawn again.
  EXPECT_EQ(form->CurrentState().View.AnchorColumn, 6);
  EXPECT_EQ(form->HMapSB->value(), 6);
  EXPECT_EQ(form->CurrentState().ViewBitmap.size(), form->MapImg->size());
  EXPECT_TRUE(form->LoadKORVNv3Map1->isEnabled());
}

TEST_F(ExportTest, TileNamesTakeTheChosenNameUpToItsFirstDot) {
  load(25, 15);
  dialogs.answerFile((out() / "my.map.jpg").string());
  form->SaveEntireMapTiledImageSet1Click();
  EXPECT_EQ(jpegsIn(out()), (std::vector<std::string>{"myX000_Y000.jpg", "myX020_Y000.jpg"}));
  dialogs.answerFile((dir / "plain").string());
  form->SaveEntireMapTiledImageSet1Click();
  EXPECT_EQ(jpegsIn(dir.path()), (std::vector<std::string>{"plainX000_Y000.jpg", "plainX020_Y000.jpg"}));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenEndsTheCommand) {
  load(45, 61);
  dialogs.answerFile((dir / "missing" / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
  form->SaveEntireMapTiledImageSet1Click();
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[2].kind, testsupport::Asked::ErrorBox);  // once, for the first tile
  EXPECT_NE(dialogs.asked()[2].text.find("TilemapX000_Y000.jpg"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(form->SaveEntireMapTiledImageSet1->isEnabled());
}

// The tiles are drawn and compressed on worker threads from the pictures they share: each file
// holds exactly the bytes libjpeg makes of the tile drawn alone on the window's thread.
TEST_F(ExportTest, EveryTileHoldsTheBytesOfItsPictureCompressedAlone) {
  loadEverythingATileDraws();
  expectEveryTileAsDrawnAlone("zoom 4");
}

// The workers draw on pictures kept from the export before, which hold its last tiles, and at
// another zoom level on pictures of another size.
TEST_F(ExportTest, PicturesKeptFromTheLastExportDrawTheNextOnesTilesAsAlone) {
  loadEverythingATileDraws();
  form->TileDrawers().Workers = 3;
  expectEveryTileAsDrawnAlone("first export");
  expectEveryTileAsDrawnAlone("second export");
  form->ZoomLevel21->trigger();
  expectEveryTileAsDrawnAlone("zoom 2");
  form->ZoomLevel41->trigger();
  expectEveryTileAsDrawnAlone("zoom 4 again");
  form->TileDrawers().Workers = 0;
}

// The tiles the export decodes stay in the window's caches from one export to the next, until a
// load.
TEST_F(ExportTest, ALoadForgetsTheTilesTheExportDecoded) {
  load(25, 15);
  dialogs.answerFile((out() / "Tilemap.jpg").string());
  form->SaveEntireMapTiledImageSet1Click();
  const std::vector<std::uint8_t> before = testsupport::readBytes(out() / "TilemapX000_Y000.jpg");
  writeShape(shp() / "Ter00z4.shp", {block(52, 44, 120)});  // the ground in another colour
  load(25, 15);
  dialogs.answerFile((out() / "Tilemap.jpg").string());
  form->SaveEntireMapTiledImageSet1Click();
  const std::vector<std::uint8_t> after = testsupport::readBytes(out() / "TilemapX000_Y000.jpg");
  EXPECT_EQ(after, tileDrawnAlone(0, 0));
  EXPECT_NE(after, before);
}

// The window stays alive while the tiles are made: its events run at least once for every tile,
// and it shows tiles as they are drawn.
TEST_F(ExportTest, TheWindowsEventsRunOnceForEveryTileWhileItShowsTheTiles) {
  load(45, 61);
  int turns = 0, tilesShown = 0;
  QTimer everyTurn;
  QObject::connect(&everyTurn, &QTimer::timeout, [&] {
    ++turns;
    if (form->MapImg->Picture().size() == QSize(1040, 880)) ++tilesShown;
  });
  everyTurn.start(0);
  dialogs.answerFile((out() / "Tilemap.jpg").string());
  form->SaveEntireMapTiledImageSet1Click();
  everyTurn.stop();
  EXPECT_EQ(jpegsIn(out()).size(), 12u);
  EXPECT_GE(turns, 12);
  EXPECT_GT(tilesShown, 0);
  EXPECT_EQ(form->MapImg->Picture().size(), form->MapImg->size());  // the view again afterwards
}

// The export takes one worker per core the program may run on, as `taskset` narrows them, up to
// 4 cores, and one per core but one from 5 on; at most 16 and at most one per tile. A number of
// workers set for it keeps to the same bounds.
TEST_F(ExportTest, TheExportTakesAWorkerForEveryCoreItMayRunOn) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  TTileDrawers& drawers = form->TileDrawers();
  /// WorkerCount(tiles) while this thread may run on the first `cores` of the allowed cores.
  const auto workersOn = [&](int cores, int tiles) {
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&narrowed) < cores; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &narrowed);
    EXPECT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
    const unsigned workers = drawers.WorkerCount(tiles);
    EXPECT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    return workers;
  };
  struct Case {
    int cores;
    int tiles;
    unsigned workers;
  };
  for (const Case c : {Case{1, 80, 1}, Case{2, 80, 2}, Case{2, 1, 1}, Case{4, 80, 4}, Case{5, 80, 4},
                       Case{8, 80, 7}, Case{8, 3, 3}}) {
    if (c.cores > CPU_COUNT(&allowed)) continue;  // a machine of fewer cores cannot show it
    EXPECT_EQ(workersOn(c.cores, c.tiles), c.workers) << c.cores << " cores, " << c.tiles << " tiles";
  }
  struct Set {
    unsigned workers;
    int tiles;
    unsigned taken;
  };
  for (const Set c : {Set{40, 80, 16}, Set{40, 3, 3}, Set{2, 80, 2}}) {
    drawers.Workers = c.workers;
    EXPECT_EQ(drawers.WorkerCount(c.tiles), c.taken) << c.workers << " set, " << c.tiles << " tiles";
  }
  drawers.Workers = 0;
}

TEST_F(ExportTest, ATileThatFailsStopsTheExportAndTheBoxSaysWhatIsOnDisk) {
  load(45, 61);
  fs::create_directory(out() / "TilemapX020_Y020.jpg");  // a directory: the tile cannot replace it
  dialogs.answerFile((out() / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
  form->SaveEntireMapTiledImageSet1Click();
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[2].kind, testsupport::Asked::ErrorBox);
  const std::string where = out().string();
  EXPECT_EQ(dialogs.asked()[2].text, "Cannot write " + where + "/TilemapX020_Y020.jpg: not a regular file\n\n" +
                                         "4 tiles were written to " + where + ".");
  // The tiles go row by row: those before the failed one are written, none after it.
  EXPECT_EQ(jpegsIn(out()), (std::vector<std::string>{"TilemapX000_Y000.jpg", "TilemapX000_Y020.jpg",
                                                      "TilemapX020_Y000.jpg", "TilemapX020_Y020.jpg",
                                                      "TilemapX040_Y000.jpg"}));
  EXPECT_TRUE(fs::is_regular_file(out() / "TilemapX000_Y020.jpg"));
  EXPECT_TRUE(fs::is_directory(out() / "TilemapX020_Y020.jpg"));
  EXPECT_FALSE(form->ExportRunning());
}

TEST_F(ExportTest, AFlushThatFailsFailsTheExport) {
  load(25, 15);
  dialogs.answerFile((out() / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
  {
    const testsupport::FailingFlushes failing;
    form->SaveEntireMapTiledImageSet1Click();
  }
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[2].kind, testsupport::Asked::ErrorBox);
  const std::string where = out().string();
  EXPECT_EQ(dialogs.asked()[2].text, "Cannot flush the files written to " + where +
                                         ": Input/output error\n\n2 tiles were written to " + where +
                                         ", but they may not all have reached the disk.");
  EXPECT_EQ(jpegsIn(out()).size(), 2u);
}

TEST_F(ExportTest, AFailedTileAndAFailedFlushAreBothReported) {
  load(45, 61);
  fs::create_directory(out() / "TilemapX020_Y000.jpg");  // the second tile cannot replace it
  dialogs.answerFile((out() / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
  {
    const testsupport::FailingFlushes failing;
    form->SaveEntireMapTiledImageSet1Click();
  }
  ASSERT_EQ(dialogs.asked().size(), 3u);
  const std::string where = out().string();
  EXPECT_EQ(dialogs.asked()[2].text, "Cannot write " + where + "/TilemapX020_Y000.jpg: not a regular file\n\n" +
                                         "Cannot flush the files written to " + where +
                                         ": Input/output error\n\n1 tile was written to " + where +
                                         ", but it may not have reached the disk.");
}

TEST_F(ExportTest, CancellingWritesNothing) {
  load(25, 15);
  dialogs.answerFile(std::nullopt).answerFile(std::nullopt);
  form->SaveEntireMapTiledImageSet1Click();
  form->SaveMapImage1Click();
  EXPECT_TRUE(jpegsIn(dir.path()).empty());
}

TEST_F(ExportTest, WhileTilesAreWrittenNoLoadOrExportCanStart) {
  load(45, 61);
  bool checked = false;
  // Runs while the export lets pending messages run after its first tile.
  QTimer::singleShot(0, form.get(), [&] {
    checked = true;
    EXPECT_TRUE(form->ExportRunning());
    EXPECT_FALSE(form->LoadKORVNv3Map1->isEnabled());
    EXPECT_FALSE(form->SaveMapImage1->isEnabled());
    EXPECT_FALSE(form->SaveEntireMapTiledImageSet1->isEnabled());
    EXPECT_FALSE(strat.SaveStartMapImage1->isEnabled());
    // Chosen anyway (by a shortcut, say): they ask nothing and do nothing.
    form->LoadKORVNv3Map1Click();
    form->SaveEntireMapTiledImageSet1Click();
    form->SaveMapImage1Click();
    strat.SaveStartMapImage1Click();
    form->ZoomLevel11Click();  // the view changes; the export keeps the zoom it started with
  });
  dialogs.answerFile((out() / "Tilemap.jpg").string());
  form->SaveEntireMapTiledImageSet1Click();
  EXPECT_TRUE(checked);
  EXPECT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(jpegsIn(out()).size(), 12u);
  const auto last = decodeWithDjpeg(out() / "TilemapX040_Y060.jpg");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->width, 1040);
  EXPECT_EQ(form->CurrentState().View.ZoomLevel, 1);
  EXPECT_FALSE(form->ExportRunning());
  EXPECT_TRUE(form->LoadKORVNv3Map1->isEnabled());
  EXPECT_TRUE(strat.SaveStartMapImage1->isEnabled());
}

TEST_F(ExportTest, TheViewIsSavedAsLastDrawn) {
  load(45, 61);
  const QSize drawn = form->MapImg->Picture().size();
  form->MapImg->resize(300, 200);  // not redrawn: the export takes the last picture
  dialogs.answerFile((out() / "VRKMapSave.jpg").string());
  form->SaveMapImage1Click();
  const testsupport::Question& asked = dialogs.asked().back();
  EXPECT_EQ(asked.caption, "Save Map Quadrant As JPEG Image");
  EXPECT_EQ(asked.text, "VRKMapSave.jpg");
  EXPECT_TRUE(asked.file.promptOverwrite);
  const auto view = decodeWithDjpeg(out() / "VRKMapSave.jpg");
  ASSERT_TRUE(view);
  EXPECT_EQ(QSize(view->width, view->height), drawn);
}

TEST_F(ExportTest, TheMiniMapIsSavedWithoutAnOverwritePrompt) {
  load(45, 61);
  form->StratMap1Click();
  dialogs.answerFile((out() / "VRKStratMapSave.jpg").string());
  strat.SaveStartMapImage1Click();
  const testsupport::Question& asked = dialogs.asked().back();
  EXPECT_EQ(asked.caption, "Save Strategic Map As JPEG Image");
  EXPECT_EQ(asked.text, "VRKStratMapSave.jpg");
  EXPECT_FALSE(asked.file.promptOverwrite);
  const auto minimap = decodeWithDjpeg(out() / "VRKStratMapSave.jpg");
  ASSERT_TRUE(minimap);
  EXPECT_EQ(minimap->width, 90);
  EXPECT_EQ(minimap->height, 122);
  EXPECT_NEAR(minimap->pixel(40, 60)[0], 179, 8);  // the starting colour of height 0
}

}  // namespace
