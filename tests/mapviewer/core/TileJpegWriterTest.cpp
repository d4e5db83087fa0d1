#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JpegFile.h"
#include "TempDir.h"
#include "TileJpegWriter.h"

namespace {
namespace fs = std::filesystem;
using testsupport::TempDir;

constexpr int kQuality = 40;

/// A small RGB picture whose pixels depend on `seed`, so every tile compresses differently.
std::shared_ptr<std::vector<std::uint8_t>> picture(int seed, int width, int height) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width * height * 3));
  for (std::size_t i = 0; i < pixels->size(); ++i)
    (*pixels)[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31);
  return pixels;
}

vrkmap::PixelRows rowsOf(const std::vector<std::uint8_t>& pixels, int width, int height) {
  return {pixels.data(), width, height, static_cast<std::size_t>(width * 3), vrkmap::PixelLayout::Rgb};
}

fs::path tileName(const fs::path& dir, int n) { return dir / ("tile" + std::to_string(n) + ".jpg"); }

/// Hands in `tiles` tiles of 64 x 48 to a writer of `workers` threads; the tile numbered
/// `failing` goes to a directory that does not exist.
struct TileRun {
  TempDir dir;
  std::vector<std::shared_ptr<std::vector<std::uint8_t>>> pictures;
  files::WriteResult result;
  int written = 0;
  int taken = 0;

  TileRun(int tiles, unsigned workers, int failing = -1) {
    vrkmap::TileJpegWriter writer(kQuality, workers);
    for (int n = 0; n < tiles; ++n) {
      pictures.push_back(picture(n, 64, 48));
      const fs::path path = n == failing ? dir / "missing" / "tile.jpg" : tileName(dir.path(), n);
      if (!writer.Add(rowsOf(*pictures.back(), 64, 48), pictures.back(), path)) break;
      ++taken;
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
    for (int n = 0; n < 24; ++n)
      EXPECT_EQ(testsupport::readBytes(tileName(run.dir.path(), n)),
                vrkmap::EncodeJpeg(rowsOf(*run.pictures[n], 64, 48), kQuality))
          << n;
  }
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
  ASSERT_TRUE(writer.Add({nullptr, 0, 0, 0, vrkmap::PixelLayout::Rgb}, nullptr, dir / "empty.jpg"));
  const files::WriteResult result = writer.Finish();
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("empty.jpg"), std::string::npos) << result.error;
  EXPECT_FALSE(fs::exists(dir / "empty.jpg"));
  EXPECT_FALSE(writer.Add({nullptr, 0, 0, 0, vrkmap::PixelLayout::Rgb}, nullptr, dir / "late.jpg"));
}

}  // namespace
