#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "JpegFile.h"
#include "TempDir.h"
#include "TileJpegWriter.h"

namespace {
namespace fs = std::filesystem;
using testsupport::TempDir;
using namespace std::chrono_literals;

constexpr int kQuality = 40;
constexpr int kWidth = 64, kHeight = 48;

/// Fills `pixels` with a picture that depends on `seed`, so every tile compresses differently.
void draw(std::vector<std::uint8_t>& pixels, int seed) {
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31);
}

vrkmap::PixelRows rowsOf(const std::vector<std::uint8_t>& pixels) {
  return {pixels.data(), kWidth, kHeight, static_cast<std::size_t>(kWidth * 3), vrkmap::PixelLayout::Rgb};
}

fs::path tileName(const fs::path& dir, int n) { return dir / ("tile" + std::to_string(n) + ".jpg"); }

std::vector<std::uint8_t> encodedAlone(int seed) {
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 3);
  draw(pixels, seed);
  return vrkmap::EncodeJpeg(rowsOf(pixels), kQuality);
}

/// A run of `tiles` tiles on `workers` threads, each worker drawing every tile on one picture of
/// its own as the export does. The tile numbered `failing` goes to a directory that does not
/// exist; the one numbered `throwing` cannot be drawn. The test's thread waits as a window does.
struct TileRun {
  TempDir dir;
  files::WriteResult result;
  int written = 0;
  std::atomic<int> drawn = 0;
  int lastSeen = 0;

  TileRun(int tiles, unsigned workers, int failing = -1, int throwing = -1) {
    std::vector<std::vector<std::uint8_t>> canvases(workers, std::vector<std::uint8_t>(kWidth * kHeight * 3));
    vrkmap::TileJpegWriter writer(tiles, kQuality, workers, [&](unsigned worker, int n) {
      ++drawn;
      if (n == throwing) throw std::runtime_error("out of paint");
      std::vector<std::uint8_t>& canvas = canvases.at(worker);
      draw(canvas, n);  // the tile this worker drew before must be compressed already
      const fs::path path = n == failing ? dir / "missing" / "tile.jpg" : tileName(dir.path(), n);
      return vrkmap::TileJpegWriter::DrawnTile{rowsOf(canvas), path};
    });
    for (bool running = true; running;) {
      running = writer.Running();  // asked before the wait, which then sees every tile finished
      lastSeen = writer.WaitForTiles(lastSeen, 5ms);
    }
    result = writer.Finish();
    written = writer.Written();
  }
};

TEST(TileJpegWriter, WritesEveryTileAsTheEncoderAloneWould) {
  for (unsigned workers : {1u, 3u, 8u}) {
    SCOPED_TRACE(workers);
    TileRun run(24, workers);
    ASSERT_TRUE(run.result) << run.result.error;
    EXPECT_EQ(run.written, 24);
    EXPECT_EQ(run.lastSeen, 24);
    for (int n = 0; n < 24; ++n)
      EXPECT_EQ(testsupport::readBytes(tileName(run.dir.path(), n)), encodedAlone(n)) << n;
  }
}

TEST(TileJpegWriter, NoTilesEndsAtOnce) {
  TileRun run(0, 4);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.written, 0);
  EXPECT_EQ(run.drawn, 0);
}

TEST(TileJpegWriter, StopsAtTheFirstFailedTile) {
  const struct {
    const char* what;
    int failing, throwing;
    const char* named;
  } cases[] = {
      {"a file that cannot be written", 5, -1, "missing"},
      {"a tile that cannot be drawn", -1, 5, "Cannot draw tile 6: out of paint"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TileRun run(60, 4, c.failing, c.throwing);
    EXPECT_FALSE(run.result);
    EXPECT_NE(run.result.error.find(c.named), std::string::npos) << run.result.error;
    EXPECT_EQ(run.written, 5);
    for (int n = 0; n < 60; ++n) EXPECT_EQ(fs::exists(tileName(run.dir.path(), n)), n < 5) << n;
    EXPECT_LT(run.drawn, 60);  // the workers learned of the failure before they drew every tile
  }
}

// Stop asked for while tile 3 is drawn: no tile from it on is written, the tiles written are
// whole and the run has not failed. One worker writes each tile before it draws the next, so it
// has written exactly tiles 0 to 2.
TEST(TileJpegWriter, AStoppedRunKeepsTheTilesWrittenAndWritesNoMore) {
  for (const unsigned workers : {1u, 4u}) {
    SCOPED_TRACE(workers);
    TempDir dir;
    std::vector<std::vector<std::uint8_t>> canvases(workers, std::vector<std::uint8_t>(kWidth * kHeight * 3));
    std::atomic<vrkmap::TileJpegWriter*> running = nullptr;
    vrkmap::TileJpegWriter writer(40, kQuality, workers, [&](unsigned worker, int n) {
      if (n == 3) {
        while (!running) std::this_thread::yield();
        running.load()->Stop();
      }
      draw(canvases.at(worker), n);
      return vrkmap::TileJpegWriter::DrawnTile{rowsOf(canvases.at(worker)), tileName(dir.path(), n)};
    });
    running = &writer;
    EXPECT_TRUE(writer.Finish());
    const int written = writer.Written();
    if (workers == 1) {
      EXPECT_EQ(written, 3);
    }
    EXPECT_LE(written, 3);
    EXPECT_EQ(static_cast<int>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator())),
              written);  // no temporary file either
    for (int n = 0; n < written; ++n) EXPECT_EQ(testsupport::readBytes(tileName(dir.path(), n)), encodedAlone(n));
  }
}

TEST(TileJpegWriter, APictureTheEncoderRefusesIsAFailureNamingTheTile) {
  TempDir dir;
  vrkmap::TileJpegWriter writer(3, kQuality, 2, [&](unsigned, int n) {
    return vrkmap::TileJpegWriter::DrawnTile{{nullptr, 0, 0, 0, vrkmap::PixelLayout::Rgb},
                                             dir / ("empty" + std::to_string(n) + ".jpg")};
  });
  const files::WriteResult result = writer.Finish();
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("empty0.jpg"), std::string::npos) << result.error;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(TileJpegWriter, TheWaitEndsWithATileFinishedOrAfterItsTime) {
  TempDir dir;
  std::atomic<bool> release = false;
  std::vector<std::uint8_t> canvas(kWidth * kHeight * 3);
  vrkmap::TileJpegWriter writer(1, kQuality, 1, [&](unsigned, int n) {
    while (!release) std::this_thread::yield();
    draw(canvas, n);
    return vrkmap::TileJpegWriter::DrawnTile{rowsOf(canvas), tileName(dir.path(), n)};
  });
  EXPECT_EQ(writer.WaitForTiles(0, 20ms), 0);  // nothing finished: back after its time
  EXPECT_TRUE(writer.Running());
  release = true;
  EXPECT_EQ(writer.WaitForTiles(0, 60s), 1);
  EXPECT_TRUE(writer.Finish());
  EXPECT_FALSE(writer.Running());
  EXPECT_EQ(writer.Written(), 1);
}

}  // namespace
