// The JPEG writer, checked by decoding its files with djpeg.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../JpegDecode.h"
#include "JpegFile.h"
#include "TempDir.h"

namespace {
using namespace vrkmap;

/// A picture of w x h: the left half red, the right half blue, in the given layout.
std::vector<std::uint8_t> halves(int w, int h, PixelLayout layout) {
  const int bytes = layout == PixelLayout::Rgb ? 3 : 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * bytes), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * w + x) * bytes)];
      const bool left = x < w / 2;
      const std::uint8_t red = left ? 220 : 0, blue = left ? 0 : 220;
      if (layout == PixelLayout::Rgb) {
        p[0] = red;
        p[2] = blue;
      } else {
        p[0] = blue;
        p[2] = red;
        p[3] = 0xFF;
      }
    }
  return pixels;
}

PixelRows rowsOf(const std::vector<std::uint8_t>& pixels, int w, int h, PixelLayout layout) {
  return {pixels.data(), w, h, static_cast<std::size_t>(w * (layout == PixelLayout::Rgb ? 3 : 4)), layout};
}

TEST(WriteJpeg, DjpegDecodesThePicture) {
  testsupport::TempDir dir;
  const auto pixels = halves(64, 40, PixelLayout::Rgb);
  ASSERT_TRUE(WriteJpeg(dir / "view.jpg", rowsOf(pixels, 64, 40, PixelLayout::Rgb), 60));
  const auto decoded = mapviewertest::decodeWithDjpeg(dir / "view.jpg");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 64);
  EXPECT_EQ(decoded->height, 40);
  EXPECT_NEAR(decoded->pixel(8, 20)[0], 220, 12);
  EXPECT_NEAR(decoded->pixel(8, 20)[2], 0, 12);
  EXPECT_NEAR(decoded->pixel(56, 20)[2], 220, 12);
}

TEST(WriteJpeg, ALinkKeepsPointingAtTheNewPictureAndAReadOnlyPictureStays) {
  testsupport::TempDir dir;
  const auto pixels = halves(16, 8, PixelLayout::Rgb);
  const PixelRows rows = rowsOf(pixels, 16, 8, PixelLayout::Rgb);
  std::filesystem::create_directory(dir / "pictures");
  testsupport::writeAll(dir / "pictures" / "view.jpg", "old picture");
  std::filesystem::create_symlink("pictures/view.jpg", dir / "view.jpg");
  ASSERT_TRUE(WriteJpeg(dir / "view.jpg", rows, 60));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "view.jpg"));
  const auto decoded = mapviewertest::decodeWithDjpeg(dir / "pictures" / "view.jpg");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 16);

  std::filesystem::permissions(dir / "pictures" / "view.jpg", std::filesystem::perms::owner_read);
  const files::WriteResult locked = WriteJpeg(dir / "view.jpg", rowsOf(pixels, 8, 8, PixelLayout::Rgb), 60);
  EXPECT_FALSE(locked);
  EXPECT_NE(locked.error.find("Permission denied"), std::string::npos) << locked.error;
  EXPECT_EQ(mapviewertest::decodeWithDjpeg(dir / "pictures" / "view.jpg")->width, 16);
}

TEST(EncodeJpeg, ThirtyTwoBitPixelsGiveTheSameFileAsRgb) {
  const auto rgb = halves(33, 17, PixelLayout::Rgb);
  const auto bgrx = halves(33, 17, PixelLayout::Bgrx);
  EXPECT_EQ(EncodeJpeg(rowsOf(rgb, 33, 17, PixelLayout::Rgb), 40),
            EncodeJpeg(rowsOf(bgrx, 33, 17, PixelLayout::Bgrx), 40));
}

// The compressed bytes start in room for a byte every 8 pixels and get more as libjpeg asks: a
// noisy picture at quality 100 needs several times that, and its file is whole.
TEST(EncodeJpeg, AFileLargerThanTheFirstRoomIsWrittenWhole) {
  constexpr int w = 240, h = 160;
  std::vector<std::uint8_t> noise(static_cast<std::size_t>(w * h * 3));  // grey, so no colour is lost
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < noise.size(); i += 3)
    noise[i] = noise[i + 1] = noise[i + 2] =
        static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  const std::vector<std::uint8_t> bytes = EncodeJpeg(rowsOf(noise, w, h, PixelLayout::Rgb), 100);
  ASSERT_GT(bytes.size(), static_cast<std::size_t>(w * h / 8 * 4));  // the room grew more than twice
  EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);                          // the end-of-image marker
  EXPECT_EQ(bytes.back(), 0xD9);
  const testsupport::TempDir dir;
  ASSERT_TRUE(WriteEncoded(dir / "noise.jpg", {bytes, {}}, files::Flush::Now));
  const auto decoded = mapviewertest::decodeWithDjpeg(dir / "noise.jpg");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, w);
  EXPECT_EQ(decoded->height, h);
  double error = 0;  // the mean difference of the green bytes: the bottom rows are there too
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      error += std::abs(decoded->pixel(x, y)[1] - noise[static_cast<std::size_t>((y * w + x) * 3 + 1)]);
  EXPECT_LT(error / (w * h), 4.0);
}

TEST(EncodeJpeg, QualityChangesTheFile) {
  std::vector<std::uint8_t> noise(96 * 96 * 3);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 7919) % 251);
  const PixelRows rows = rowsOf(noise, 96, 96, PixelLayout::Rgb);
  EXPECT_LT(EncodeJpeg(rows, 40).size(), EncodeJpeg(rows, 90).size());
}

TEST(WriteJpeg, FailuresAreReportedAndLeaveNoFile) {
  testsupport::TempDir dir;
  const auto pixels = halves(8, 8, PixelLayout::Rgb);
  const files::WriteResult missingDir =
      WriteJpeg(dir / "no" / "such.jpg", rowsOf(pixels, 8, 8, PixelLayout::Rgb), 60);
  EXPECT_FALSE(missingDir);
  EXPECT_FALSE(missingDir.error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "no" / "such.jpg"));

  // An empty picture: libjpeg refuses it; an old file of that name stays as it was.
  testsupport::writeAll(dir / "old.jpg", "old picture");
  const files::WriteResult empty = WriteJpeg(dir / "old.jpg", rowsOf(pixels, 0, 8, PixelLayout::Rgb), 60);
  EXPECT_FALSE(empty);
  EXPECT_EQ(testsupport::readAll(dir / "old.jpg"), "old picture");
  EXPECT_THROW(EncodeJpeg(rowsOf(pixels, 8, 0, PixelLayout::Rgb), 60), JpegError);
  // A width beyond what JPEG allows is refused by libjpeg itself.
  EXPECT_THROW(EncodeJpeg({pixels.data(), 70000, 1, 0, PixelLayout::Rgb}, 60), JpegError);
}

}  // namespace
