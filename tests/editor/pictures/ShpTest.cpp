/*
 * Tests the shape (SHP) reader against files built by the sample writer, through these steps. An
 * image is described as header fields plus raw run codes, assembled into a file, and decoded by
 * DecodeShpImage into an 8-bit BMP. That BMP is then inspected byte by byte or through BmpView
 * rows and pixels. The tests cover the exact BMP layout and palette, the file tag and image-table
 * limits, damaged headers, clipping of rows and runs to the canvas, and the global image index and
 * transparent colour that TShpBitMap reads. The encoder is checked by round trip. Tests that set
 * globals call ResetEditorState before asserting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BmpView.h"
#include "ByteStream.h"
#include "Globals.h"
#include "OddFiles.h"
#include "SampleShpWriter.h"
#include "Shp.h"
#include "ShpPalette.h"
#include "TempDir.h"

namespace {
using picturetest::BmpView;
using sample::ShpCodedImage;
using tavrix::DecodeShpImage;
using tavrix::EReadError;
using tavrix::EShpexception;

// Passed to the decoder as the transparent index. Expected rows write T wherever nothing is drawn.
constexpr std::uint8_t T = 240;  // the transparent index the tests decode with

ShpCodedImage coded(std::uint16_t w, std::uint16_t h, std::int32_t x0, std::int32_t y0, std::int32_t y1,
                    std::vector<std::uint8_t> codes) {
  ShpCodedImage image;
  image.header.width = w;
  image.header.height = h;
  image.header.x0 = x0;
  image.header.y0 = y0;
  // x1 is the last column of a w-wide image starting at x0 (w 6, x0 0 gives x1 5). y1 is passed
  // separately, so tests can give a row range that differs from the canvas height.
  image.header.x1 = x0 + w - 1;
  image.header.y1 = y1;
  image.codes = std::move(codes);
  return image;
}

std::vector<std::uint8_t> fileOf(const ShpCodedImage& image) { return sample::assembleShpFile({image}); }

/// The picture rows of image 0 of a one-image file.
std::vector<std::vector<std::uint8_t>> decodeRows(const ShpCodedImage& image) {
  const auto bmp = DecodeShpImage(fileOf(image), 0, T);
  return BmpView(bmp).rows();
}

/// `file` with the 32-bit value at `at` replaced by `v`.
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> file, std::size_t at, std::int32_t v) {
  // Stores v least significant byte first, the order Le32 reads. `at` is the first of the four
  // bytes, and .at throws if the file is shorter.
  for (std::size_t i = 0; i < 4; ++i)
    file.at(at + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
  return file;
}

TEST(PictureFile, AnInputThatIsNotARegularFileOfAtMostSixtyFourMebibytesCannotBeOpened) {
  // Each odd kind of input is made with the 64 MiB limit and must fail to open. A sparse file of
  // exactly the limit then reads in full, so the limit itself is allowed.
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    testsupport::TempDir dir;
    testsupport::makeOddInput(kind, dir / "Icons.shp", 64 << 20);
    EXPECT_THROW(tavrix::ReadPictureFile(dir / "Icons.shp"), tavrix::EFOpenError) << describe(kind);
  }
  testsupport::TempDir dir;
  testsupport::makeSparseFile(dir / "Icons.shp", 64 << 20);
  EXPECT_EQ(tavrix::ReadPictureFile(dir / "Icons.shp").size(), std::size_t{64} << 20)
      << "a file of the limit";
}

TEST(ShpReader, TheSixByTwoExampleBuildsThisBitmapByteForByte) {
  // Codes 6 5 (three pixels of 5), 1 3 (three transparent), 0 (end of row, the data's last byte).
  const auto bmp = DecodeShpImage(fileOf(coded(6, 2, 0, 0, 0, {6, 5, 1, 3, 0})), 0, T);

  // BMP file header: size 0x0446 = 1094 = 14 + 40 + 1024 + 16, and pixel offset 0x0436 = 1078.
  // Then the 40-byte info header: width 6, height 2, 1 plane, 8 bits, no compression, image size
  // 16 (two rows of 6 padded to 8 bytes).
  std::vector<std::uint8_t> expected = {'B', 'M', 0x46, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0,
                                        40, 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0,
                                        0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0};
  // The BMP colour table stores each of the 256 entries as blue, green, red and a zero byte.
  for (const shp::Rgb& c : shp::ShpPalette) expected.insert(expected.end(), {c.blue, c.green, c.red, 0});
  // Bitmap memory holds canvas row 1 (all transparent, padding too) first, then row 0.
  expected.insert(expected.end(), {T, T, T, T, T, T, T, T, 5, 5, 5, T, T, T, T, T});
  EXPECT_EQ(bmp, expected);
}

TEST(ShpReader, TheColourTableIsTheShapePalette) {
  const auto bmp = DecodeShpImage(fileOf(coded(1, 1, 0, 0, 0, {0})), 0, T);
  const BmpView view(bmp);
  for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(view.colour(i), shp::ShpPalette[i]) << i;
  EXPECT_EQ(shp::ShpPalette[14], (shp::Rgb{255, 220, 0}));
  EXPECT_EQ(shp::ShpPalette[240], (shp::Rgb{0xEF, 0xAB, 0x23}));
}

// Overriding the writer's default tag with "1.00" must be refused with the message "Invalid file".
// The rethrow lets EXPECT_THROW see the exception after its text is checked.
TEST(ShpReader, RefusesAWrongTagAndImagesBeyondTheCutTable) {
  const ShpCodedImage image = coded(2, 1, 0, 0, 0, {4, 9, 0});
  EXPECT_THROW(
      {
        try {
          DecodeShpImage(sample::assembleShpFile({image}, "1.00"), 0, T);
        } catch (const EShpexception& e) {
          EXPECT_STREQ(e.what(), "Invalid file");
          throw;
        }
      },
      EShpexception);

  // Image indexes run from 0 to count - 1: index 2 of three decodes, while index 3 throws
  // "required icon not available".
  const auto three = sample::assembleShpFile({image, image, image});
  EXPECT_NO_THROW(DecodeShpImage(three, 2, T));
  try {
    DecodeShpImage(three, 3, T);
    FAIL() << "image 3 of 3 was decoded";
  } catch (const EShpexception& e) {
    EXPECT_STREQ(e.what(), "required icon not available");
  }

  // 300 images: only 0..254 are offered.
  const auto many = sample::assembleShpFile(std::vector<ShpCodedImage>(300, image));
  // Even with 300 images in the file, index 255 is refused.
  EXPECT_EQ(BmpView(DecodeShpImage(many, 254, T)).pixel(0, 0), 9);
  EXPECT_THROW(DecodeShpImage(many, 255, T), EShpexception);
}

TEST(ShpReader, DamagedHeadersAndTablesGiveAReadError) {
  // The image count lies at byte 4 and the first table offset at byte 8. Each case damages one of
  // them, or cuts the file short. Every case must give EReadError, not EShpexception.
  const auto good = fileOf(coded(2, 1, 0, 0, 0, {4, 9, 0}));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  const Case cases[] = {
      {"shorter than the file header", {'1', '.', '1', '0', 1, 0}},
      {"negative image count", patched(good, 4, -1)},
      {"table longer than the file", patched(good, 4, 40)},
      {"image offset at the end", patched(good, 8, static_cast<std::int32_t>(good.size()))},
      {"image offset past the end", patched(good, 8, 0x7FFFFFF0)},
      {"negative image offset", patched(good, 8, -8)},
      {"truncated image header", {good.begin(), good.begin() + 16 + 20}},
  };
  for (const Case& c : cases) EXPECT_THROW(DecodeShpImage(c.file, 0, T), EReadError) << c.what;
}

TEST(ShpReader, AnImageWithoutCodedDataStaysTransparent) {
  // With no codes at all, every pixel, here 3 by 2, keeps the transparent index 7 given to the
  // decoder.
  const auto file = fileOf(coded(3, 2, 0, 0, 1, {}));
  const auto rows = BmpView(DecodeShpImage(file, 0, 7)).rows();
  EXPECT_EQ(rows, (std::vector<std::vector<std::uint8_t>>{{7, 7, 7}, {7, 7, 7}}));
}

/// Rows painted when every coded row is one full-width run of its own index 1, 2, 3...
std::vector<int> paintedRows(std::int32_t y0, std::int32_t y1, std::uint16_t height) {
  // Builds 61 coded rows, each "8, r+1, 0": four pixels of index r+1, then the end of the row. On
  // a 4-wide canvas each row is fully covered. painted[y] is that index, or 0 where the row stayed
  // transparent.
  std::vector<std::uint8_t> codes;
  for (int r = 0; r <= 60; ++r) codes.insert(codes.end(), {8, static_cast<std::uint8_t>(r + 1), 0});
  const auto rows = decodeRows(coded(4, height, 0, y0, y1, codes));
  std::vector<int> painted(height, 0);
  for (int y = 0; y < height; ++y)
    painted[static_cast<std::size_t>(y)] =
        rows[static_cast<std::size_t>(y)][0] == T ? 0 : rows[static_cast<std::size_t>(y)][0];
  return painted;
}

/// Rows firstRow..lastRow painted with coded rows 1, 2, ... in order; every other row 0.
std::vector<int> expectRows(std::uint16_t height, int firstRow, int lastRow) {
  std::vector<int> out(height, 0);
  // Canvas row firstRow gets coded row 1, the next row gets 2, and so on. For example, firstRow 2
  // and lastRow 5 give rows 2 to 5 the values 1 to 4.
  for (int y = firstRow; y <= lastRow; ++y) out[static_cast<std::size_t>(y)] = y - firstRow + 1;
  return out;
}

TEST(ShpReader, CodedRowsAreClippedToTheCanvas) {
  struct Case {
    std::int32_t y0, y1;
    std::uint16_t height;
    int firstRow, lastRow;
  };
  // In these cases the first coded row lands at row 0 whenever y0 is outside the canvas. Above it,
  // no rows are skipped: y0 -3, y1 10 fills 14 rows. Painting stops at height - 1.
  const Case cases[] = {
      {2, 5, 20, 2, 5},     // inside
      {-3, 10, 20, 0, 13},  // y0 above the canvas: rows 0..(y1 - y0)
      {0, 40, 20, 0, 19},   // y1 below it: cut at the last row
      {25, 27, 20, 0, 2},   // y0 below the canvas: from row 0
      {-5, 60, 20, 0, 19},
      {3, 1, 20, 3, 3},     // y1 above y0: one code, then the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(paintedRows(c.y0, c.y1, c.height), expectRows(c.height, c.firstRow, c.lastRow))
        << "y0 " << c.y0 << " y1 " << c.y1;
}

TEST(ShpReader, RunsAreCutAtTheRowsEnd) {
  using Rows = std::vector<std::vector<std::uint8_t>>;
  struct Case {
    const char* what;
    std::int32_t x0;
    std::vector<std::uint8_t> codes;
    Rows rows;
  };
  // Read from the cases: an even code 2n repeats the next byte n times, and code 1 leaves the next
  // byte's count of pixels transparent. An odd code 2n+1 above 1 copies n literal bytes, and 0
  // ends the row. Runs past the row's end are cut, but their bytes are still consumed.
  const Case cases[] = {
      {"repeat longer than the row", 2, {20, 4, 0, 4, 6, 0}, {{T, T, 4, 4, 4}, {T, T, 6, 6, T}}},
      {"transparent run, then a literal", 0, {1, 2, 5, 7, 8, 0}, {{T, T, 7, 8, T}, {T, T, T, T, T}}},
      {"literal cut at the row's end skips its rest",
       3,
       {7, 1, 2, 3, 0, 3, 5, 0},
       {{T, T, T, 1, 2}, {T, T, T, 5, T}}},
      {"negative x0 starts at column 0", -4, {4, 3, 0, 2, 4, 0}, {{3, 3, T, T, T}, {4, T, T, T, T}}},
      {"x0 beyond the width starts every row at 0",
       9,
       {4, 3, 0, 2, 4, 0},
       {{3, 3, T, T, T}, {4, T, T, T, T}}},
      {"x0 at the width draws nothing", 5, {4, 3, 0, 2, 4, 0}, {{T, T, T, T, T}, {T, T, T, T, T}}},
      {"a literal longer than the data copies what is there",
       1,
       {255, 1, 2},
       {{T, 1, 2, T, T}, {T, T, T, T, T}}},
      {"a last control byte starts nothing", 0, {4, 9, 0, 4}, {{9, 9, T, T, T}, {T, T, T, T, T}}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeRows(coded(5, 2, c.x0, 0, 1, c.codes)), c.rows) << c.what;
}

TEST(ShpReader, ThePictureFormatReadsTheSelectedImageAndTransparentColour) {
  const auto file = sample::assembleShpFile(
      {coded(1, 1, 0, 0, 0, {2, 11, 0}), coded(2, 1, 1, 0, 0, {2, 22, 0})});
  // TShpBitMap::LoadFromStream takes its image index and transparent colour from these globals,
  // not from parameters. Of 0x1F1, only 0xF1 is used.
  tavrix::ShpImageIndex = 1;
  tavrix::TransparentColour = 0x1F1;  // only the low byte counts
  const auto rows = BmpView(tavrix::TShpBitMap::LoadFromStream(file)).rows();
  tavrix::ResetEditorState();
  // Image 1 starts at x0 1, so column 0 stays transparent (0xF1) and column 1 holds its one pixel
  // of 22.
  EXPECT_EQ(rows, (std::vector<std::vector<std::uint8_t>>{{0xF1, 22}}));
}

TEST(ShpReader, RefusesACanvasBeyondTheLimit) {
  // A 65535 by 65535 canvas is refused with EShpexception before any pixels are decoded.
  const auto file = fileOf(coded(65535, 65535, 0, 0, 0, {2, 1, 0}));
  EXPECT_THROW(DecodeShpImage(file, 0, T), EShpexception);
}

TEST(ShpWriter, WhatItWritesDecodesToTheSameCanvas) {
  // Canvases with long repeats, literal stretches, holes and empty rows.
  std::vector<sample::IndexCanvas> canvases;
  for (int n = 0; n < 6; ++n) {
    // Widths grow 30, 127, ... 515 and heights 5, 8, ... 20. Row 2 and the cells with v < 4 are
    // left transparent. Cells with v < 12 get (x / 40) % 256, which makes runs up to 40 pixels
    // long; the rest get varying values that need literals.
    sample::IndexCanvas c(static_cast<std::uint16_t>(30 + 97 * n), static_cast<std::uint16_t>(5 + 3 * n));
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const int v = (x * 7 + y * 13 + n) % 23;
        if (y == 2 || v < 4) continue;                     // holes and a blank row
        c.set(x, y, v < 12 ? (x / 40) % 256 : (x * y + n) % 256);  // runs and literals
      }
    canvases.push_back(c);
  }
  canvases.emplace_back(4, 4);  // nothing visible
  const auto file = sample::encodeShpFile(canvases);
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    // The cast to uint8 keeps the index in range here, since there are only seven images.
    const auto bmp = DecodeShpImage(file, static_cast<std::uint8_t>(i), T);
    const BmpView view(bmp);
    const auto& c = canvases[i];
    ASSERT_EQ(view.width(), c.width);
    ASSERT_EQ(view.height(), c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Cells the canvas leaves transparent must come back as the decoder's transparent index;
        // every other cell must come back as its own index.
        const int want = c.at(x, y) == sample::kTransparentPixel ? T : c.at(x, y);
        ASSERT_EQ(view.pixel(x, y), want) << "image " << i << " at " << x << "," << y;
      }
  }
}

// The header readers take their values from bytes already read; a value reaching past them is
// the stream's read error, never a read past the buffer.
TEST(ByteStream, LittleEndianValuesMustLieInsideTheBytesRead) {
  const std::vector<std::uint8_t> bytes = {0x34, 0x12, 0x78, 0x56, 0xFF};
  // Le16 at 3 reads 0x56, 0xFF and gives 0xFF56. Le32 at 1 reads 12 78 56 FF, which is negative as
  // a signed value. At 4 and at 2, the last byte needed would be byte 5, which lies past the five
  // bytes, so both throw.
  EXPECT_EQ(tavrix::Le16(bytes, 3), 0xFF56);
  EXPECT_EQ(tavrix::Le32(bytes, 1), static_cast<std::int32_t>(0xFF567812u));
  EXPECT_THROW(tavrix::Le16(bytes, 4), tavrix::EReadError);
  EXPECT_THROW(tavrix::Le32(bytes, 2), tavrix::EReadError);
}

}  // namespace
