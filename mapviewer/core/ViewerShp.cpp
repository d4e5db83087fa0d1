#include "ViewerShp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "LittleEndian.h"
#include "MapFiles.h"

namespace vrkmap {
namespace {

constexpr std::int32_t kMinX0 = -100, kMaxX0 = 641;
constexpr std::int32_t kMinY0 = -100, kMaxY0 = 481;

shp::Palette makeViewerPalette() {
  struct Change {
    int index;
    shp::Rgb colour;
  };
  static constexpr Change kChanges[] = {
      {14, {255, 255, 87}}, {15, {227, 0, 0}},    {40, {239, 235, 187}}, {61, {107, 103, 0}},
      {62, {123, 119, 0}},  {63, {139, 139, 0}},  {64, {143, 143, 0}},   {65, {159, 159, 0}},
      {66, {183, 175, 0}},  {67, {207, 199, 0}},  {75, {91, 87, 0}},     {90, {15, 59, 11}},
      {91, {27, 71, 11}},   {92, {35, 79, 11}},   {93, {43, 91, 7}},     {94, {51, 103, 7}},
      {95, {59, 115, 7}},   {96, {71, 127, 7}},   {97, {79, 135, 7}},    {98, {87, 147, 7}},
      {99, {95, 159, 7}},   {174, {83, 79, 0}},   {178, {119, 115, 0}},  {179, {135, 131, 0}},
  };
  shp::Palette palette = shp::ShpPalette;
  for (const Change& c : kChanges) palette[static_cast<std::size_t>(c.index)] = c.colour;
  return palette;
}

/// Sequential little-endian reads from a file; bytes past its end read as 0 and set `ended`.
class FileBytes {
 public:
  explicit FileBytes(std::FILE* file) : file_(file) {}

  bool Seek(std::int64_t offset) {
    ended_ = false;
    avail_ = pos_ = 0;
    return offset >= 0 && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
  }
  std::uint8_t Byte() {
    if (pos_ == avail_ && !refill()) {
      ended_ = true;
      return 0;
    }
    return buffer_[pos_++];
  }
  std::int32_t Int32() { return Value<std::int32_t>(); }
  std::uint16_t Uint16() { return Value<std::uint16_t>(); }
  bool Ended() const { return ended_; }

 private:
  template <le::FileInteger T>
  T Value() {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    for (std::uint8_t& b : bytes) b = Byte();
    return le::readPadded<T>(bytes, 0);
  }
  bool refill() {
    avail_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    pos_ = 0;
    return avail_ > 0;
  }

  std::FILE* file_;
  std::uint8_t buffer_[4096];
  std::size_t avail_ = 0;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

struct ImageHeader {
  std::uint16_t canvasHeight = 0;
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Decodes coded rows into the buffer, each row from column 0; stops after row `lastRow`,
/// at the end of the file, or when no later row can reach the buffer.
void decodeRows(FileBytes& in, std::int64_t lastRow, ShpPixelBuffer& buffer) {
  std::int64_t row = 0, column = 0;
  auto put = [&](std::uint8_t index) {
    if (row < kShpBufferRows && column >= 0 && column < kShpBufferColumns)
      buffer[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = index;
    ++column;
  };
  while (row <= lastRow && row < kShpBufferRows) {
    const std::uint8_t c = in.Byte();
    if (in.Ended()) return;  // the end of the file ends every remaining row
    if (c == 0) {
      ++row;
      column = 0;
    } else if (c == 1) {
      column += in.Byte();  // transparent pixels keep the marker
    } else if (c % 2 == 0) {
      const std::uint8_t v = in.Byte();
      if (in.Ended()) return;  // a repeat run cut before its value, like a cut literal run
      for (int i = 0; i < c / 2; ++i) put(v);
    } else {
      for (int i = 0; i < c / 2; ++i) {
        const std::uint8_t v = in.Byte();
        if (in.Ended()) return;
        put(v);
      }
    }
  }
}

/// The bitmap size of a decoded image. Pixels beyond the buffer are transparent, so a larger
/// bitmap would only add transparent pixels: the size is held to the buffer.
int bitmapExtent(std::int64_t first, std::int64_t last, int limit) {
  return static_cast<int>(std::clamp<std::int64_t>(last - first + 1, 0, limit));
}

RgbImage colourBuffer(const ShpPixelBuffer& buffer, int width, int height) {
  RgbImage image(width, height, TileTransparentColour);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::int16_t v = buffer[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (v != kTransparentMarker) image.SetPixel(x, y, ViewerPalette[static_cast<std::size_t>(v)]);
    }
  return image;
}

}  // namespace

const shp::Palette ViewerPalette = makeViewerPalette();

ShpResult LoadShpImage(std::FILE* file, int imageNumber, bool ownBitmapOnly, ShpImage& out) {
  FileBytes in(file);
  in.Seek(4);  // the version text is not checked
  // Only images 0..249 are ever drawn, so a longer file gives its first 250.
  const std::int32_t count = std::min(in.Int32(), kMaxShpImages);
  if (imageNumber < 0 || imageNumber >= count) return ShpResult::NoSuchImage;
  in.Seek(8 + 8 * static_cast<std::int64_t>(imageNumber));
  const std::int32_t offset = in.Int32();

  auto buffer = std::make_unique<ShpPixelBuffer>();
  for (auto& row : *buffer) row.fill(kTransparentMarker);
  ImageHeader h;
  if (in.Seek(offset)) {  // an offset outside the file reads as an empty header
    h.canvasHeight = in.Uint16();
    for (int i = 0; i < 3; ++i) in.Uint16();
    h.x0 = in.Int32();
    h.y0 = in.Int32();
    h.x1 = in.Int32();
    h.y1 = in.Int32();
  }
  if (h.canvasHeight == 0) return ShpResult::EmptyImage;

  if (h.x0 >= kMinX0 && h.x0 <= kMaxX0 && h.y0 >= kMinY0 && h.y0 <= kMaxY0)
    decodeRows(in, std::int64_t{h.y1} - h.y0, *buffer);

  int width = bitmapExtent(h.x0, h.x1, kShpBufferColumns);
  int height = bitmapExtent(h.y0, h.y1, kShpBufferRows);
  const std::int64_t codedWidth = std::int64_t{h.x1} - h.x0 + 1;
  const std::int64_t codedHeight = std::int64_t{h.y1} - h.y0 + 1;
  if (codedWidth <= kTileSize && codedHeight <= kTileSize && !ownBitmapOnly) width = height = kTileSize;

  out.XOffset = h.x0;
  out.YOffset = h.y0;
  out.Bitmap = colourBuffer(*buffer, width, height);
  return ShpResult::Loaded;
}

ShpResult LoadShpImage(const std::filesystem::path& path, int imageNumber, bool ownBitmapOnly,
                       ShpImage& out) {
  const FilePtr file = OpenForReading(path, files::kMaxPictureFileSize);
  if (!file) return ShpResult::CannotOpen;
  return LoadShpImage(file.get(), imageNumber, ownBitmapOnly, out);
}

std::string TileFileName(int set, int zoomLevel) {
  char name[32];
  std::snprintf(name, sizeof name, "Ter%02dz%d.shp", set, zoomLevel);
  return name;
}

}  // namespace vrkmap
