/*
 * Checks how pictures are loaded by file name. The registry lists a shape reader and an IFF
 * picture reader, matched on the final extension in any letter case. LoadPicture hands the file to
 * the reader its name selects. Shape images come out in the shared shape palette, and IFF pictures
 * in their own colour map. The reader is chosen by name alone, so a reader's own format errors, as
 * well as read, open and unknown-extension errors, reach the caller as thrown exceptions.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <stdexcept>

#include "ByteStream.h"
#include "Globals.h"
#include "Lbm.h"
#include "PictureFormats.h"
#include "SampleIffWriter.h"
#include "SampleShpWriter.h"
#include "Shp.h"
#include "ShpPalette.h"
#include "TempDir.h"

namespace {
using testsupport::TempDir;

QString pathOf(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

/// A 3 x 2 shape image: row 0 of indices 14, 15, transparent; row 1 transparent.
std::vector<std::uint8_t> shapeFile() {
  // Pixels that are not set keep the transparent index, which the shape load test checks.
  sample::IndexCanvas c(3, 2);
  c.set(0, 0, 14);
  c.set(1, 0, 15);
  return sample::encodeShpFile({c});
}

/// A 2 x 1 ILBM picture of colours red and blue.
std::vector<std::uint8_t> lbmFile() {
  sample::IffPicture p;
  p.width = 2;
  p.height = 1;
  p.pixels = {1, 2};
  // Pixel indices 1 and 2 map to red and blue, and colour 0 goes unused.
  p.colours = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
  return sample::encodeIffPicture(p);
}

QRgb rgbOf(const shp::Rgb& c) { return qRgb(c.red, c.green, c.blue); }

TEST(PictureFormats, RegistersTheTwoReadersByExtension) {
  const auto formats = tavrix::PictureFormats();
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_STREQ(formats[0].extension, "shp");
  EXPECT_STREQ(formats[0].description, "QRL (KV3) shape file");
  EXPECT_STREQ(formats[0].className, "TShpBitMap");
  EXPECT_STREQ(formats[1].extension, "lbm");
  EXPECT_STREQ(formats[1].description, "Portable BitMap");
  EXPECT_STREQ(formats[1].className, "TLBMBitMap");
  for (const char* name : {"a/Icon0012.shp", "ICON0012.SHP", "x.Shp"})
    EXPECT_EQ(tavrix::FindPictureFormat(name), &formats[0]) << name;
  for (const char* name : {"pic/Pm00012.lbm", "PM00012.LBM", "x.lBm"})
    EXPECT_EQ(tavrix::FindPictureFormat(name), &formats[1]) << name;
  // There is no match for a bare "shp", a trailing extra extension, or a longer extension.
  for (const char* name : {"x.bmp", "shp", "x.shp.bak", "x.lbmx"})
    EXPECT_EQ(tavrix::FindPictureFormat(name), nullptr) << name;
}

TEST(PictureFormats, LoadsShapeImagesInThePalettesColours) {
  TempDir dir;
  testsupport::writeBytes(dir / "ICON0001.SHP", shapeFile());
  // Reset to image 0 before the load, since the file holds a single image.
  tavrix::ShpImageIndex = 0;
  const QImage image = tavrix::LoadPicture(pathOf(dir / "ICON0001.SHP"));
  ASSERT_EQ(image.size(), QSize(3, 2));
  // RGB32 has no alpha, so transparent pixels carry the palette colour at TransparentColour.
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(image.pixel(0, 0), rgbOf(shp::ShpPalette[14]));
  EXPECT_EQ(image.pixel(1, 0), rgbOf(shp::ShpPalette[15]));
  const QRgb transparent = rgbOf(shp::ShpPalette[static_cast<std::size_t>(tavrix::TransparentColour)]);
  EXPECT_EQ(image.pixel(2, 0), transparent);
  EXPECT_EQ(image.pixel(0, 1), transparent);
}

TEST(PictureFormats, LoadsIffPicturesInTheirOwnColours) {
  TempDir dir;
  testsupport::writeBytes(dir / "Pm00001.LBM", lbmFile());
  const QImage image = tavrix::LoadPicture(pathOf(dir / "Pm00001.LBM"));
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(PictureFormats, TheReaderIsChosenByTheNameAndItsErrorsPassThrough) {
  TempDir dir;
  // Shape data under a picture's name is read by the picture reader, and the reverse.
  testsupport::writeBytes(dir / "icon.lbm", shapeFile());
  testsupport::writeBytes(dir / "pm.shp", lbmFile());
  try {
    tavrix::LoadPicture(pathOf(dir / "icon.lbm"));
    FAIL() << "shape data loaded as a picture";
  } catch (const tavrix::ELBMexception& e) {
    EXPECT_STREQ(e.what(), "Invalid file");
  }
  try {
    tavrix::LoadPicture(pathOf(dir / "pm.shp"));
    FAIL() << "picture data loaded as a shape file";
  } catch (const tavrix::EShpexception& e) {
    EXPECT_STREQ(e.what(), "Invalid file");
  }
  // Four bytes end inside the shape header, which gives a read error rather than a format
  // exception.
  testsupport::writeBytes(dir / "short.shp", {'1', '.', '1', '0'});
  EXPECT_THROW(tavrix::LoadPicture(pathOf(dir / "short.shp")), tavrix::EReadError);
  // A file that does not exist fails at open with EFOpenError, and an unregistered extension
  // throws std::invalid_argument.
  EXPECT_THROW(tavrix::LoadPicture(pathOf(dir / "missing.shp")), tavrix::EFOpenError);
  EXPECT_THROW(tavrix::LoadPicture(pathOf(dir / "picture.png")), std::invalid_argument);
}

}  // namespace
