// The sample unit pictures "pic/Pm%.5d.lbm": a vehicle against sky and ground with the
// picture's number, in every form the reader takes (ILBM and PBM, packed and plain) and in
// widths that are and are not multiples of 16. One is damaged: cut short inside its colour map.
#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "AtomicFile.h"
#include "Lbm.h"
#include "SampleCanvas.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "SampleIffWriter.h"

namespace sample {
namespace {
namespace fs = std::filesystem;

constexpr int kSky = 1;        // 1..63: sky, light at the horizon
constexpr int kGround = 64;    // 64..127: ground, dark in the foreground
constexpr int kVehicle = 128;  // 128..191: the vehicle's shades
constexpr int kWhite = 255;
constexpr int kShades = 63;
constexpr std::size_t kDamagedLength = 100;  // ends inside the colour map

std::uint8_t mix(int from, int to, int step, int steps) {
  return static_cast<std::uint8_t>(from + (to - from) * step / steps);
}

/// Sky, ground and vehicle ramps, tinted a little differently for each picture.
std::vector<shp::Rgb> pictureColours(int number) {
  std::vector<shp::Rgb> colours(256, shp::Rgb{0, 0, 0});
  const int tint = (number * 37) % 60;
  for (int i = 0; i < kShades; ++i) {
    colours[static_cast<std::size_t>(kSky + i)] = {mix(70 + tint, 200, i, kShades), mix(110, 220, i, kShades),
                                                   mix(200, 250, i, kShades)};
    colours[static_cast<std::size_t>(kGround + i)] = {mix(120 + tint, 50, i, kShades),
                                                      mix(140, 70, i, kShades), mix(60, 20, i, kShades)};
    colours[static_cast<std::size_t>(kVehicle + i)] = {mix(40, 150 + tint, i, kShades),
                                                       mix(50, 160, i, kShades), mix(30, 110, i, kShades)};
  }
  colours[kWhite] = {255, 255, 255};
  return colours;
}

IndexCanvas pictureCanvas(int number, std::uint16_t width, std::uint16_t height) {
  IndexCanvas c(width, height, 0);
  const int horizon = height * 3 / 5;
  for (int y = 0; y < height; ++y) {
    const int shade = y < horizon ? kSky + y * (kShades - 1) / std::max(1, horizon - 1)
                                  : kGround + (y - horizon) * (kShades - 1) / std::max(1, height - horizon);
    c.fillRect(0, y, width, 1, shade);
  }
  // A tank seen from the side, standing on the horizon.
  const int x = width / 4 + (number * 7) % (width / 4), base = horizon + height / 10;
  c.fillRect(x, base - 18, 70, 14, kVehicle + 30);             // hull
  c.fillRect(x + 18, base - 30, 30, 12, kVehicle + 40);        // turret
  c.fillRect(x + 48, base - 26, 34, 3, kVehicle + 20);         // gun
  c.fillRect(x - 2, base - 6, 74, 8, kVehicle + 5);            // tracks
  for (int w = 0; w < 6; ++w) c.fillEllipse(x + 2 + 12 * w, base - 5, 8, 8, kVehicle + 50);
  c.drawNumber(4, 4, std::to_string(number), 3, kWhite);
  return c;
}

IffPicture toPicture(const IndexCanvas& canvas, std::vector<shp::Rgb> colours) {
  IffPicture p;
  p.width = canvas.width;
  p.height = canvas.height;
  p.pixels.assign(canvas.pixels.begin(), canvas.pixels.end());
  p.colours = std::move(colours);
  return p;
}

}  // namespace

void writeUnitPictures(const std::filesystem::path& dataDir) {
  constexpr std::array<std::uint16_t, 4> kWidths = {160, 157, 144, 133};
  const fs::path dir = dataDir / "pic";
  fs::create_directories(dir);
  for (int number = 0; number <= kLastSamplePicture; ++number) {
    const IndexCanvas canvas = pictureCanvas(number, kWidths[static_cast<std::size_t>(number % 4)],
                                             number % 2 ? 100 : 120);
    IffOptions options;
    options.form = (number / 2) % 2 ? IffForm::Pbm : IffForm::Ilbm;
    options.compress = number % 4 != 3;
    if (number % 5 == 0) options.extraChunks.push_back({"ANNO", "Sample picture."});  // odd length
    auto bytes = encodeIffPicture(toPicture(canvas, pictureColours(number)), options);
    if (number == kDamagedSamplePicture) bytes.resize(kDamagedLength);
    writeOrThrow(dir / tavrix::PictureFileName(number), bytes);
  }
}

}  // namespace sample
