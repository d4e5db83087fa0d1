/*
 * Loads images from shape files into cache slots indexed by set, image and zoom level on first
 * use, and turns them into transparent QImages. Decode reads and converts an image without
 * touching the caches. Store then files the result: kTileSize tiles go into the shared TileIL list
 * and are referenced by index, and other images keep their own bitmap. ShapeFile resolves names
 * through a directory index that is built lazily. MarkEmpty resets the slots, the list and the
 * name lookups together. TSharedTiles copies chosen entries and the whole list (QImage data is
 * implicitly shared) so that export threads can read them without loading anything.
 */
#include "ReadShp.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "Dialogs.h"
#include "FileLookup.h"
#include "ViewState.h"

namespace fs = std::filesystem;

namespace {

constexpr QRgb keyOf(shp::Rgb c) { return qRgb(c.red, c.green, c.blue); }

/// A zoom level's place among an image's cache entries, one per zoom level.
constexpr int zoomIndex(int zoomLevel) { return zoomLevel - vrkmap::kMinZoom; }

/// The smallest rectangle holding every pixel that is not fully transparent.
QRect visibleRect(const QImage& image) {
  // The rectangle starts inverted. If no pixel has any alpha, right stays -1 and a null rect comes
  // back, which DrawTile skips as empty.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The corner points are inclusive, so visible pixels at x 2 to 5 give a width of 4.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

/// Stretches a picture to w x h by nearest neighbours taken from the top left of each target
/// pixel, so that the corners stay the corners.
QImage stretched(const QImage& source, int w, int h) {
  // A target side of zero or less gives a null image.
  if (w <= 0 || h <= 0) return {};
  const QImage from = source.convertToFormat(QImage::Format_RGB32);
  QImage to(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(
        from.constScanLine(static_cast<int>(std::int64_t{y} * from.height() / h)));
    auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
    for (int x = 0; x < w; ++x) out[x] = in[std::int64_t{x} * from.width() / w];
  }
  return to;
}

int scaled(int size, float scale) {
  // The result is truncated, so a side of 40 at a scale of 0.75 becomes 30.
  return static_cast<int>(static_cast<double>(size) * static_cast<double>(scale));
}

}  // namespace

TLoadShp::TLoadShp(QWidget* parent) : QWidget(parent) {
  setObjectName("LoadShp");
  // This hidden window does not count when Qt decides to quit after the last window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
}

QImage KeyedImage(const QImage& picture, QRgb key) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Pixels converted from an opaque picture carry alpha 0xFF, so the key gets alpha 0xFF as well
  // in order to compare equal.
  key |= 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (row[x] == key) row[x] = 0;
  }
  return image;
}

QImage TransparentImage(const vrkmap::RgbImage& bitmap) {
  if (bitmap.Width == 0 || bitmap.Height == 0) return {};
  // This QImage wraps Pixels without copying, but KeyedImage's format conversion returns a new
  // image, so the result does not refer to the bitmap.
  const QImage rgb(bitmap.Pixels.data(), bitmap.Width, bitmap.Height,
                   static_cast<qsizetype>(bitmap.Stride()), QImage::Format_RGB888);
  return KeyedImage(rgb, keyOf(vrkmap::TileTransparentColour));
}

TShpCaches::TShpCaches(fs::path shpDir)
    : shpDir_(std::move(shpDir)),
      tiles_(static_cast<std::size_t>(kTileSets * kImagesPerSet * vrkmap::kZoomLevels)) {
  InitCaches();
}

std::size_t TShpCaches::TileSlot(int set, int image, int zoomLevel) {
  // Zoom varies fastest: set 1, image 2 at kMinZoom is slot (250 + 2) × kZoomLevels.
  return static_cast<std::size_t>((set * kImagesPerSet + image) * vrkmap::kZoomLevels + zoomIndex(zoomLevel));
}

CacheEntry& TShpCaches::TileCache(int set, int image, int zoomLevel) {
  return tiles_[TileSlot(set, image, zoomLevel)];
}

const CacheEntry& TShpCaches::TileCache(int set, int image, int zoomLevel) const {
  return tiles_[TileSlot(set, image, zoomLevel)];
}

CacheEntry& TShpCaches::IconCache(int icon, int zoomLevel) {
  return icons_[static_cast<std::size_t>(icon * vrkmap::kZoomLevels + zoomIndex(zoomLevel))];
}

void TShpCaches::MarkEmpty() {
  // Resetting these three fields makes Empty() true again, so the entry will be loaded anew.
  auto markEmpty = [](CacheEntry& e) {
    e.ImageListIndex = -1;
    e.Bitmap = QImage();
    e.NothingToDraw = false;
  };
  std::for_each(tiles_.begin(), tiles_.end(), markEmpty);
  std::for_each(icons_.begin(), icons_.end(), markEmpty);
  tileIL_.clear();
  resolved_.clear();
  // The folder is read again at the next ShapeFile, so files added since the last read are found.
  shpIndex_.reset();
}

void TShpCaches::InitCaches() { MarkEmpty(); }

void TShpCaches::ClearCaches() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  MarkEmpty();
  QApplication::restoreOverrideCursor();
}

fs::path TShpCaches::ShapeFile(const std::string& name) {
  // Names found are remembered until the caches are cleared; a file not there yet is looked
  // for again at the next use, under its exact name (the folder is read once per cache fill).
  if (const auto found = resolved_.find(name); found != resolved_.end()) return found->second;
  // The index is built lazily, on the first lookup after a reset.
  if (!shpIndex_) shpIndex_.emplace(shpDir_);
  if (const auto path = shpIndex_->find(name, files::Kind::File)) {
    resolved_.emplace(name, *path);
    return *path;
  }
  // A name that is not found falls back to its exact path and is not remembered.
  return shpDir_ / name;
}

void TShpCaches::ShowImageListError() {
  dialogs::current().messageBox("Image list error", "Error", dialogs::Buttons::Ok, dialogs::Icon::None);
}

int TShpCaches::LoadImage(int imageNumber, const fs::path& path, CacheEntry& entry) {
  return Store(Decode(imageNumber, path, OwnBitmapOnly), entry);
}

DecodedImage TShpCaches::Decode(int imageNumber, const fs::path& path, bool ownBitmapOnly) {
  vrkmap::ShpImage shape;
  DecodedImage decoded;
  decoded.Result = static_cast<int>(vrkmap::LoadShpImage(path, imageNumber, ownBitmapOnly, shape));
  if (decoded.Result != static_cast<int>(vrkmap::ShpResult::Loaded)) return decoded;
  decoded.XOffset = shape.XOffset;
  decoded.YOffset = shape.YOffset;
  decoded.Image = TransparentImage(shape.Bitmap);
  // Only kTileSize images loaded without ownBitmapOnly go into TileIL. Icons load with that flag
  // and keep their own bitmap.
  decoded.TileSized = !ownBitmapOnly && shape.Bitmap.Width == vrkmap::kTileSize &&
                      shape.Bitmap.Height == vrkmap::kTileSize;
  // Visible is needed only for images in the image list.
  if (decoded.TileSized) decoded.Visible = visibleRect(decoded.Image);
  return decoded;
}

int TShpCaches::Store(DecodedImage decoded, CacheEntry& entry) {
  // A failed load leaves the entry untouched, so it stays Empty and Tile tries to load it again on
  // the next call.
  if (decoded.Result != 0) return decoded.Result;
  entry.XOffset = decoded.XOffset;
  entry.YOffset = decoded.YOffset;
  if (decoded.TileSized) {
    entry.ImageListIndex = TileILCount();
    if (decoded.Image.isNull()) {
      ShowImageListError();
      return 0;
    }
    tileIL_.push_back({std::move(decoded.Image), decoded.Visible});
    return 0;
  }
  // NothingToDraw marks a decoded image of zero size, so the entry is not Empty and is not decoded
  // again.
  entry.NothingToDraw = decoded.Image.isNull();
  entry.Bitmap = std::move(decoded.Image);
  entry.ImageListIndex = -1;
  return 0;
}

std::vector<TileRequest> TShpCaches::MissingTiles(const std::vector<int>& codes, int zoomLevel) {
  std::vector<TileRequest> missing;
  for (const int code : codes) {
    const int set = code / kImagesPerSet, image = code % kImagesPerSet;
    // Negative codes, codes past the last set, and slots already filled or marked are skipped.
    if (code < 0 || set >= kTileSets || !TileCache(set, image, zoomLevel).Empty()) continue;
    // Each set and zoom level has its own tile file.
    missing.push_back({set, image, ShapeFile(vrkmap::TileFileName(set, zoomLevel))});
  }
  return missing;
}

const CacheEntry* TShpCaches::Tile(int set, int image, int zoomLevel) {
  if (set < 0 || set >= kTileSets || image < 0 || image >= kImagesPerSet) return nullptr;
  CacheEntry& entry = TileCache(set, image, zoomLevel);
  // A tile is loaded only on first use. On failure the slot stays empty and null is returned.
  if (entry.Empty() && LoadImage(image, ShapeFile(vrkmap::TileFileName(set, zoomLevel)), entry) != 0)
    return nullptr;
  return &entry;
}

const TileImage* TShpCaches::ListImage(int index) const {
  return index >= 0 && index < TileILCount() ? &TileIL(index) : nullptr;
}

bool TShpCaches::EnsureIcon(int icon, int zoomLevel) {
  if (icon < 0 || icon >= kIcons) return false;
  CacheEntry& entry = IconCache(icon, zoomLevel);
  // ImageListIndex 1 marks a loaded icon, so the icon is not decoded again.
  if (entry.ImageListIndex >= 0) return true;
  // LoadImage reads this flag to keep the icon out of TileIL, and it is reset right after loading.
  OwnBitmapOnly = true;
  const int result = LoadImage(icon, ShapeFile(vrkmap::kIconFileName), entry);
  OwnBitmapOnly = false;
  if (result != 0) return false;
  // The icon counts as loaded even when its bitmap is null.
  entry.ImageListIndex = 1;
  if (zoomLevel < vrkmap::kMaxZoom && !entry.Bitmap.isNull()) {
    // The icon is stretched to the zoom level's size; the colour of its own top-left pixel
    // becomes its transparent colour.
    const float scale = vrkmap::IconScaleFor(zoomLevel);
    // Painting the icon over the transparent colour turns its see-through pixels back into that
    // colour, so the RGB32 stretch can key them out again.
    QImage opaque(entry.Bitmap.size(), QImage::Format_RGB32);
    opaque.fill(QColor(keyOf(vrkmap::TileTransparentColour)));
    QPainter(&opaque).drawImage(0, 0, entry.Bitmap);
    const QImage icon = stretched(opaque, scaled(opaque.width(), scale), scaled(opaque.height(), scale));
    // A stretch to a side of zero yields a null image, which is stored as no bitmap.
    entry.Bitmap = icon.isNull() ? QImage() : KeyedImage(icon, icon.pixel(0, 0));
  }
  return true;
}

TSharedTiles::TSharedTiles(const TShpCaches& caches, int zoomLevel, const std::vector<int>& codes)
    : zoomLevel_(zoomLevel),
      places_(static_cast<std::size_t>(TShpCaches::kTileSets * TShpCaches::kImagesPerSet), -1),
      tileIL_(static_cast<std::size_t>(caches.TileILCount())) {
  // Only the tiles drawn are taken: a copy of every slot of the caches would cost the window's
  // thread more than the export's drawing of a tile.
  tiles_.reserve(codes.size());
  for (const int code : codes) {
    // Out-of-range codes are skipped, so places_ is never indexed past its end.
    if (code < 0 || code >= static_cast<int>(places_.size())) continue;
    const CacheEntry& entry =
        caches.TileCache(code / TShpCaches::kImagesPerSet, code % TShpCaches::kImagesPerSet, zoomLevel);
    // Slots the caches had not filled are not taken, so Tile returns null for them.
    if (entry.Empty()) continue;
    places_[static_cast<std::size_t>(code)] = static_cast<int>(tiles_.size());
    tiles_.push_back(entry);
  }
  // The whole list is copied because taken entries refer to it by index.
  for (int i = 0; i < caches.TileILCount(); ++i) tileIL_[static_cast<std::size_t>(i)] = caches.TileIL(i);
}

const CacheEntry* TSharedTiles::Tile(int set, int image, int zoomLevel) {
  // Any other zoom level, or an out-of-range set or image, gets null.
  if (zoomLevel != zoomLevel_ || set < 0 || set >= TShpCaches::kTileSets || image < 0 ||
      image >= TShpCaches::kImagesPerSet)
    return nullptr;
  const int place = places_[static_cast<std::size_t>(set * TShpCaches::kImagesPerSet + image)];
  return place < 0 ? nullptr : &tiles_[static_cast<std::size_t>(place)];
}

const TileImage* TSharedTiles::ListImage(int index) const {
  return index >= 0 && index < static_cast<int>(tileIL_.size()) ? &tileIL_[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}
