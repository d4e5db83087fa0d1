// Decoding JPEG files the viewer writes with the independent djpeg tool, for the map viewer's
// tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace mapviewertest {

/// A decoded picture: rows of red, green and blue bytes.
struct DecodedJpeg {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* pixel(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                3];
  }
};

/// Runs djpeg on `jpeg`; nothing when djpeg refuses the file.
inline std::optional<DecodedJpeg> decodeWithDjpeg(const std::filesystem::path& jpeg) {
  const std::filesystem::path ppm = jpeg.string() + ".ppm";
  const std::string command =
      "djpeg -pnm -outfile '" + ppm.string() + "' '" + jpeg.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  DecodedJpeg d;
  int maxValue = 0;
  in >> magic >> d.width >> d.height >> maxValue;
  in.get();
  if (magic != "P6" || maxValue != 255) return std::nullopt;
  d.rgb.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height) * 3);
  in.read(reinterpret_cast<char*>(d.rgb.data()), static_cast<std::streamsize>(d.rgb.size()));
  std::filesystem::remove(ppm);
  if (!in) return std::nullopt;
  return d;
}

}  // namespace mapviewertest
