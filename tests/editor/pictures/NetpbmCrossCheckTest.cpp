// The picture reader against netpbm: pictures that ppmtoilbm writes decode to the colours of
// their source image, and the sample pictures decode to what ilbmtoppm makes of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BmpView.h"
#include "Lbm.h"
#include "SampleData.h"
#include "TempDir.h"

namespace {
namespace fs = std::filesystem;
using picturetest::BmpView;
using testsupport::TempDir;

// Both converters must be found by the shell. `command -v` fails when either is missing, and the
// tests then skip instead of failing.
bool haveNetpbm() {
  return std::system("command -v ppmtoilbm >/dev/null 2>&1 && command -v ilbmtoppm >/dev/null 2>&1") == 0;
}

// The command runs through the shell so that the redirections in the command strings work. The raw
// std::system status is returned and compared with 0.
int run(const std::string& command) { return std::system(command.c_str()); }

// Single quotes keep a path containing spaces together as one shell word.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Pixels are stored row by row, top row first, with width times height entries.
struct Rgb24 {
  int width = 0, height = 0;
  std::vector<shp::Rgb> pixels;
  shp::Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Writes a binary P6 header with maxval 255, followed by three bytes per pixel in red, green, blue
// order.
void writePpm(const fs::path& path, const Rgb24& image) {
  std::string out = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  for (const shp::Rgb& c : image.pixels) out += {char(c.red), char(c.green), char(c.blue)};
  testsupport::writeAll(path, out);
}

/// A binary PPM as netpbm writes it (no comments).
Rgb24 readPpm(const fs::path& path) {
  const std::string bytes = testsupport::readAll(path);
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  Rgb24 image;
  in >> magic >> image.width >> image.height >> maxval;
  // Skips the single whitespace byte after maxval so that the next read starts at the first pixel
  // byte.
  in.get();
  // Any other header yields an empty 0 x 0 image, which then fails the width check in
  // expectSameColours for any non-empty picture.
  if (magic != "P6" || maxval != 255) return {};
  for (int i = 0; i < image.width * image.height; ++i) {
    char c[3];
    in.read(c, 3);
    image.pixels.push_back({std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2])});
  }
  return image;
}

/// `colours` distinct colours, each used at least once when the picture has as many pixels.
Rgb24 testImage(int width, int height, int colours) {
  Rgb24 image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Colour indices cycle over the pixels. In the 13 x 4 case with 5 colours, pixel 7 gets
      // index 2 and the colour (2, 253, 134).
      const int i = (y * width + x) % colours;
      image.pixels.push_back({std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t((i * 67) % 256)});
    }
  return image;
}

// Compares colours looked up through the decoded palette rather than raw indices, so the check
// holds whatever palette order the encoder picks.
void expectSameColours(const std::vector<std::uint8_t>& bmp, const Rgb24& want, const std::string& what) {
  const BmpView view(bmp);
  ASSERT_EQ(view.width(), want.width) << what;
  ASSERT_EQ(view.height(), want.height) << what;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x)
      ASSERT_EQ(view.colour(view.pixel(x, y)), want.at(x, y)) << what << " at " << x << "," << y;
}

// Each case is written as a PPM file and converted with and without compression. The decoded
// bitmap must show the source colours. Cases cover odd widths, a one-pixel width, a 640-pixel
// width and small colour counts.
TEST(NetpbmCrossCheck, PicturesFromPpmtoilbmShowTheSourceColours) {
  if (!haveNetpbm()) GTEST_SKIP() << "netpbm is not installed";
  struct Case {
    int width, height, colours;
  };
  const Case cases[] = {{16, 16, 256}, {37, 9, 256}, {32, 5, 16},  {13, 20, 256},
                        {13, 4, 5},    {1, 3, 2},    {640, 4, 200}};
  TempDir dir;
  for (const Case& c : cases)
    for (const char* compression : {"-nocompress", "-compress"}) {
      const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                               std::to_string(c.colours) + " colours, " + compression;
      const Rgb24 source = testImage(c.width, c.height, c.colours);
      writePpm(dir / "in.ppm", source);
      // -fixplanes 8 forces eight bit planes, the only depth the reader accepts ("Only supports 8
      // bit planes").
      ASSERT_EQ(run("ppmtoilbm -quiet -fixplanes 8 " + std::string(compression) + " " +
                    quoted(dir / "in.ppm") + " > " + quoted(dir / "out.lbm")),
                0)
          << what;
      expectSameColours(tavrix::DecodeLbmPicture(testsupport::readBytes(dir / "out.lbm")), source, what);
    }
}

// This is the reverse direction: ilbmtoppm's reading of each sample picture is the reference that
// the reader's colours must match, pixel for pixel.
TEST(NetpbmCrossCheck, SamplePicturesDecodeAsIlbmtoppmReadsThem) {
  if (!haveNetpbm()) GTEST_SKIP() << "netpbm is not installed";
  TempDir dir;
  sample::writeUnitPictures(dir.path());
  for (int n = 0; n <= sample::kLastSamplePicture; ++n) {
    if (n == sample::kDamagedSamplePicture) continue;
    const std::string name = tavrix::PictureFileName(n);
    const fs::path lbm = dir / "pic" / name;
    ASSERT_EQ(run("ilbmtoppm -quiet " + quoted(lbm) + " > " + quoted(dir / "out.ppm")), 0) << name;
    expectSameColours(tavrix::DecodeLbmPicture(testsupport::readBytes(lbm)), readPpm(dir / "out.ppm"), name);
  }
}

}  // namespace
