// The viewer's reading of shape files: result codes, the 60 x 60 rule, offsets, the buffer's
// limits and the viewer's palette.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "OddFiles.h"
#include "SampleShpWriter.h"
#include "TempDir.h"
#include "ViewerShp.h"

namespace {
using namespace vrkmap;
using sample::IndexCanvas;
using sample::ShpCodedImage;

/// An image header and codes as a writer of odd files would put them.
ShpCodedImage coded(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                    std::vector<std::uint8_t> codes, std::uint16_t canvasHeight = 1) {
  ShpCodedImage image;
  image.header.height = canvasHeight;
  image.header.width = 1;
  image.header.x0 = x0;
  image.header.y0 = y0;
  image.header.x1 = x1;
  image.header.y1 = y1;
  image.codes = std::move(codes);
  return image;
}

/// A canvas of w x h pixels of palette index `index`.
IndexCanvas solid(int w, int h, int index) {
  return IndexCanvas(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), index);
}

class ViewerShpTest : public ::testing::Test {
 protected:
  // Writes the bytes to the one fixed path and loads from there, so each call replaces the file
  // the previous call wrote and loads into the same `out`.
  ShpResult load(const std::vector<std::uint8_t>& file, int image, bool ownBitmapOnly = false) {
    testsupport::writeBytes(path, file);
    return LoadShpImage(path, image, ownBitmapOnly, out);
  }
  ShpResult load(const std::vector<ShpCodedImage>& images, int image, bool ownBitmapOnly = false) {
    return load(sample::assembleShpFile(images), image, ownBitmapOnly);
  }
  // Counts every pixel of the bitmap that is not TileTransparentColour, padding included, so the
  // 60 x 60 padding of a small tile adds nothing.
  int opaquePixels() const {
    int n = 0;
    for (int y = 0; y < out.Bitmap.Height; ++y)
      for (int x = 0; x < out.Bitmap.Width; ++x) n += out.Bitmap.Pixel(x, y) == TileTransparentColour ? 0 : 1;
    return n;
  }

  testsupport::TempDir dir;
  // The name follows the pattern TileFileName gives, here set 0 at zoom 4.
  std::filesystem::path path = dir / "Ter00z4.shp";
  ShpImage out;
};

TEST_F(ViewerShpTest, ResultCodes) {
  EXPECT_EQ(LoadShpImage(dir / "missing.shp", 0, false, out), ShpResult::CannotOpen);

  // A file of more than 250 images gives its first 250.
  std::vector<IndexCanvas> many(260, solid(4, 4, 7));
  // Image 249 is the last that counts, and its 5 x 3 size differs from the others' 4 x 4, so 15
  // opaque pixels rather than 16 show it was the one loaded.
  many[249] = solid(5, 3, 9);
  const std::vector<std::uint8_t> manyFile = sample::encodeShpFile(many);
  ASSERT_EQ(load(manyFile, 249), ShpResult::Loaded);
  EXPECT_EQ(opaquePixels(), 5 * 3);
  EXPECT_EQ(load(manyFile, 0), ShpResult::Loaded);
  // Images 250 to 259 are in the file but lie past the first 250, so they count as absent.
  EXPECT_EQ(load(manyFile, 250), ShpResult::NoSuchImage);
  EXPECT_EQ(load(manyFile, 259), ShpResult::NoSuchImage);

  std::vector<IndexCanvas> twenty(20, solid(4, 4, 7));
  EXPECT_EQ(load(sample::encodeShpFile(twenty), 20), ShpResult::NoSuchImage);
  EXPECT_EQ(load(sample::encodeShpFile(twenty), -1), ShpResult::NoSuchImage);
  EXPECT_EQ(load(sample::encodeShpFile(twenty), 19), ShpResult::Loaded);

  // A canvas height of 0 is how this builds an image the loader reports as EmptyImage rather than
  // NoSuchImage.
  EXPECT_EQ(load({coded(0, 0, 3, 3, {8, 7, 0}, 0)}, 0), ShpResult::EmptyImage);
  // An offset past the end of the file reads as an empty header.
  std::vector<std::uint8_t> farOffset = sample::assembleShpFile({coded(0, 0, 3, 3, {8, 7, 0})});
  // Overwriting bytes 8 and 9 moves the first image's offset past the file's end.
  farOffset[8] = 0xF0;
  farOffset[9] = 0xFF;
  EXPECT_EQ(load(farOffset, 0), ShpResult::EmptyImage);
}

TEST_F(ViewerShpTest, AnInputThatIsNotARegularFileOfAtMostSixtyFourMebibytesCannotBeOpened) {
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    // Clears whatever the previous kind left at the path, which may be a directory rather than a
    // file.
    std::filesystem::remove_all(path);
    // 64 << 20 is 67,108,864 bytes, the 64 MiB limit.
    testsupport::makeOddInput(kind, path, 64 << 20);
    EXPECT_EQ(LoadShpImage(path, 0, false, out), ShpResult::CannotOpen) << describe(kind);
  }
  std::filesystem::remove_all(path);
  testsupport::writeBytes(path, sample::encodeShpFile({solid(4, 4, 7)}));
  // Zero bytes pad the file to exactly the limit; it still loads, so a file of exactly that size
  // is within the limit.
  std::filesystem::resize_file(path, 64 << 20);
  EXPECT_EQ(LoadShpImage(path, 0, false, out), ShpResult::Loaded) << "a file of the limit opens";
}

TEST_F(ViewerShpTest, VersionTextIsNotChecked) {
  // "xxxx" stands where the version text goes; the load succeeds anyway.
  EXPECT_EQ(load(sample::assembleShpFile({coded(0, 0, 0, 0, {2, 9, 0})}, "xxxx"), 0), ShpResult::Loaded);
}

TEST_F(ViewerShpTest, SmallTilesBecomeSixtyBySixtyWithThePixelsAtTheTopLeft) {
  // A 40 x 30 tile loaded as a tile, not an icon, is padded out to 60 x 60 with transparent
  // pixels.
  ASSERT_EQ(load(sample::encodeShpFile({solid(40, 30, 11)}), 0), ShpResult::Loaded);
  EXPECT_EQ(out.Bitmap.Width, 60);
  EXPECT_EQ(out.Bitmap.Height, 60);
  EXPECT_EQ(opaquePixels(), 40 * 30);
  // Index 11 comes out as white, so the corners of the 40 x 30 block show where it sits.
  EXPECT_EQ(out.Bitmap.Pixel(0, 0), (shp::Rgb{255, 255, 255}));
  EXPECT_EQ(out.Bitmap.Pixel(39, 29), (shp::Rgb{255, 255, 255}));
  EXPECT_EQ(out.Bitmap.Pixel(40, 29), TileTransparentColour);
  EXPECT_EQ(out.Bitmap.Pixel(39, 30), TileTransparentColour);
}

TEST_F(ViewerShpTest, LargerImagesAndIconsKeepTheirOwnSize) {
  const struct {
    int w, h;
    bool icon;
    int width, height;
  } cases[] = {{61, 20, false, 61, 20}, {20, 61, false, 20, 61}, {60, 60, false, 60, 60},
               {40, 30, true, 40, 30},  {61, 20, true, 61, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.icon ? " icon" : " tile"));
    ASSERT_EQ(load(sample::encodeShpFile({solid(c.w, c.h, 5)}), 0, c.icon), ShpResult::Loaded);
    EXPECT_EQ(out.Bitmap.Width, c.width);
    EXPECT_EQ(out.Bitmap.Height, c.height);
    EXPECT_EQ(opaquePixels(), c.w * c.h);
  }
}

TEST_F(ViewerShpTest, RowsStartAtColumnZeroAndTheOffsetsAreKept) {
  IndexCanvas c(30, 30);
  // A 3 x 2 block at column 12, row 7; it is drawn from the bitmap's top left, and its position
  // survives only in XOffset and YOffset.
  c.fillRect(12, 7, 3, 2, 11);
  ASSERT_EQ(load(sample::encodeShpFile({c}), 0), ShpResult::Loaded);
  EXPECT_EQ(out.XOffset, 12);
  EXPECT_EQ(out.YOffset, 7);
  EXPECT_EQ(out.Bitmap.Pixel(0, 0), (shp::Rgb{255, 255, 255}));
  EXPECT_EQ(out.Bitmap.Pixel(2, 1), (shp::Rgb{255, 255, 255}));
  EXPECT_EQ(opaquePixels(), 6);
}

TEST_F(ViewerShpTest, CodesDecodeIntoTheBuffer) {
  // Row 0: two of index 5, a transparent pixel, literal 6 and 7; row 1: three of index 9.
  ASSERT_EQ(load({coded(0, 0, 4, 1, {4, 5, 1, 1, 5, 6, 7, 0, 6, 9, 0})}, 0, true), ShpResult::Loaded);
  ASSERT_EQ(out.Bitmap.Width, 5);
  ASSERT_EQ(out.Bitmap.Height, 2);
  const shp::Palette& p = ViewerPalette;
  const std::vector<shp::Rgb> row0 = {p[5], p[5], TileTransparentColour, p[6], p[7]};
  const std::vector<shp::Rgb> row1 = {p[9], p[9], p[9], TileTransparentColour, TileTransparentColour};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(out.Bitmap.Pixel(x, 0), row0[static_cast<std::size_t>(x)]) << x;
    EXPECT_EQ(out.Bitmap.Pixel(x, 1), row1[static_cast<std::size_t>(x)]) << x;
  }
}

TEST_F(ViewerShpTest, DecodingStopsAfterTheLastRowAndAtTheEndOfTheFile) {
  // y1 - y0 = 0: the second row's codes are not drawn.
  ASSERT_EQ(load({coded(0, 0, 1, 0, {4, 5, 0, 4, 6, 0})}, 0, true), ShpResult::Loaded);
  EXPECT_EQ(opaquePixels(), 2);
  // A literal run cut by the end of the file keeps what came before it.
  ASSERT_EQ(load({coded(0, 0, 5, 0, {4, 5, 11, 1, 2})}, 0, true), ShpResult::Loaded);
  EXPECT_EQ(out.Bitmap.Pixel(1, 0), ViewerPalette[5]);
  EXPECT_EQ(out.Bitmap.Pixel(3, 0), ViewerPalette[2]);
  EXPECT_EQ(out.Bitmap.Pixel(4, 0), TileTransparentColour);
  // So does a repeat run whose value byte is missing: it paints nothing.
  ASSERT_EQ(load({coded(0, 0, 5, 0, {4, 5, 8})}, 0, true), ShpResult::Loaded);
  EXPECT_EQ(out.Bitmap.Pixel(1, 0), ViewerPalette[5]);
  EXPECT_EQ(opaquePixels(), 2);
}

TEST_F(ViewerShpTest, OffsetsOutsideTheirRangeLeaveTheImageTransparent) {
  const struct {
    std::int32_t x0, y0;
    bool drawn;
  } cases[] = {{700, 0, false}, {642, 0, false}, {641, 0, true}, {-100, 0, true}, {-101, 0, false},
               {0, 481, true},  {0, 482, false}, {0, -100, true}, {0, -101, false}};
  for (const auto& c : cases) {
    // Codes 8, 7 give four pixels of index 7, across the four columns from x0 to x0 + 3.
    ASSERT_EQ(load({coded(c.x0, c.y0, c.x0 + 3, c.y0, {8, 7, 0})}, 0), ShpResult::Loaded);
    EXPECT_EQ(out.XOffset, c.x0);
    EXPECT_EQ(out.YOffset, c.y0);
    EXPECT_EQ(opaquePixels(), c.drawn ? 4 : 0) << c.x0 << "," << c.y0;
  }
}

TEST_F(ViewerShpTest, PixelsBeyondTheBufferAreDroppedAndHugeSizesHeldToIt) {
  // A row of 250 pixels: the buffer keeps 215; x1 far out gives no larger bitmap than that.
  ASSERT_EQ(load({coded(0, 0, 2000000000, 0, {250, 3, 250, 3, 0})}, 0, true), ShpResult::Loaded);
  EXPECT_EQ(out.Bitmap.Width, kShpBufferColumns);
  EXPECT_EQ(out.Bitmap.Height, 1);
  EXPECT_EQ(opaquePixels(), kShpBufferColumns);
  // Rows past the buffer's 200.
  std::vector<std::uint8_t> rows;
  // Each row is one pixel of index 3 followed by the row's end; y1 = 229 asks for 230 rows, and
  // rows past kShpBufferRows are dropped.
  for (int r = 0; r < 230; ++r) rows.insert(rows.end(), {2, 3, 0});
  ASSERT_EQ(load({coded(0, 0, 0, 229, rows)}, 0, true), ShpResult::Loaded);
  EXPECT_EQ(out.Bitmap.Height, kShpBufferRows);
  EXPECT_EQ(opaquePixels(), kShpBufferRows);
}

TEST(ViewerPalette, TwentyFourEntriesDifferFromTheShapePalette) {
  int differ = 0;
  // Compares all 256 entries; exactly 24 differ, and 14, 90 and 179 are three of them.
  for (std::size_t i = 0; i < 256; ++i) differ += ViewerPalette[i] == shp::ShpPalette[i] ? 0 : 1;
  EXPECT_EQ(differ, 24);
  EXPECT_EQ(ViewerPalette[14], (shp::Rgb{255, 255, 87}));
  EXPECT_EQ(ViewerPalette[90], (shp::Rgb{15, 59, 11}));
  EXPECT_EQ(ViewerPalette[179], (shp::Rgb{135, 131, 0}));
  EXPECT_EQ(ViewerPalette[13], shp::ShpPalette[13]);
}

TEST(TileFileName, SetAndZoom) {
  // The set number is written with two digits, so 7 becomes "07".
  EXPECT_EQ(TileFileName(7, 4), "Ter07z4.shp");
  EXPECT_EQ(TileFileName(98, 1), "Ter98z1.shp");
}

}  // namespace
