#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JpegFile.h"
#include "TempDir.h"
#include "TileJpegWriter.h"

namespace {
namespace fs = std::filesystem;
using testsupport::TempDir;

constexpr int kQuality = 40;

/// Fills `pixels` with a picture that depends on `seed`, so every tile compresses differently.
void draw(std::vector<std::uint8_t>& pixels, int seed) {
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31);
}

vrkmap::PixelRows rowsOf(const std::vector<std::uint8_t>& pixels, int width, int height) {
  return {pixels.data(), width, height, static_cast<std::size_t>(width * 3), vrkmap::PixelLayout::Rgb};
}

fs::path tileName(const fs::path& dir, int n) { return dir / ("tile" + std::to_string(n) + ".jpg"); }

/// Hands in `tiles` tiles of 64 x 48 to a writer of `workers` threads, all drawn on one picture
/// as the export draws them; the tile numbered `failing` goes to a directory that does not exist.
struct TileRun {
  TempDir dir;
  files::WriteResult result;
  int written = 0;
  int taken = 0;

  TileRun(int tiles, unsigned workers, int failing = -1) {
    vrkmap::TileJpegWriter writer(kQuality, workers);
    std::vector<std::uint8_t> canvas(64 * 48 * 3);
    for (int n = 0; n < tiles; ++n) {
      draw(canvas, n);  // the tiles handed in before must not change
      const fs::path path = n == failing ? dir / "missing" / "tile.jpg" : tileName(dir.path(), n);
      if (!writer.Add(rowsOf(canvas, 64, 48), path)) break;
      ++taken;
    }
    result = writer.Finish();
    written = writer.Written();
  }
};

std::vector<std::uint8_t> encodedAlone(int seed) {
  std::vector<std::uint8_t> pixels(64 * 48 * 3);
  draw(pixels, seed);
  return vrkmap::EncodeJpeg(rowsOf(pixels, 64, 48), kQuality);
}

TEST(TileJpegWriter, WritesEveryTileAsTheEncoderAloneWould) {
  for (unsigned workers : {1u, 3u, 8u}) {
    SCOPED_TRACE(workers);
    TileRun run(24, workers);
    ASSERT_TRUE(run.result) << run.result.error;
    EXPECT_EQ(run.written, 24);
    for (int n = 0; n < 24; ++n)
      EXPECT_EQ(testsupport::readBytes(tileName(run.dir.path(), n)), encodedAlone(n)) << n;
  }
}

TEST(TileJpegWriter, RowsWithPaddingAreCopiedWithoutReadingPastTheLastPixel) {
  // 20 x 10 pixels of a 32-pixel-wide picture whose memory ends with the last pixel taken, so a
  // copy that reads a whole stride for the last row runs off the end (the sanitizers see it).
  constexpr int width = 20, height = 10, stride = 32 * 4;
  std::vector<std::uint8_t> picture(stride * (height - 1) + width * 4);
  draw(picture, 3);
  const vrkmap::PixelRows rows{picture.data(), width, height, stride, vrkmap::PixelLayout::Bgrx};
  TempDir dir;
  vrkmap::TileJpegWriter writer(kQuality, 2);
  ASSERT_TRUE(writer.Add(rows, dir / "padded.jpg"));
  ASSERT_TRUE(writer.Finish());
  EXPECT_EQ(testsupport::readBytes(dir / "padded.jpg"), vrkmap::EncodeJpeg(rows, kQuality));
}

TEST(TileJpegWriter, StopsAtTheFirstFailedTile) {
  TileRun run(40, 4, 5);
  EXPECT_FALSE(run.result);
  EXPECT_NE(run.result.error.find("missing"), std::string::npos) << run.result.error;
  EXPECT_EQ(run.written, 5);
  for (int n = 0; n < 40; ++n) EXPECT_EQ(fs::exists(tileName(run.dir.path(), n)), n < 5) << n;
  EXPECT_LT(run.taken, 40);  // the caller learned of the failure before it drew every tile
}

TEST(TileJpegWriter, APictureTheEncoderRefusesIsAFailureNamingTheTile) {
  TempDir dir;
  vrkmap::TileJpegWriter writer(kQuality, 2);
  ASSERT_TRUE(writer.Add({nullptr, 0, 0, 0, vrkmap::PixelLayout::Rgb}, dir / "empty.jpg"));
  const files::WriteResult result = writer.Finish();
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("empty.jpg"), std::string::npos) << result.error;
  EXPECT_FALSE(fs::exists(dir / "empty.jpg"));
  EXPECT_FALSE(writer.Add({nullptr, 0, 0, 0, vrkmap::PixelLayout::Rgb}, dir / "late.jpg"));
}

}  // namespace
