// The tile and icon loader and its caches. Every decoded image stays cached for the run (until
// ClearCaches): terrain tiles per set, image and zoom level in TileCache, damage icons per icon
// and zoom level in IconCache. Tiles of at most 60 x 60 pixels share TileIL, a list of ready
// 60 x 60 images with their transparency; larger images and all icons keep their own bitmap.
//
// TLoadShp is the loader's window: created at start-up and never shown.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "DirectoryIndex.h"
#include "ViewState.h"
#include "ViewerShp.h"

class TLoadShp : public QWidget {
  Q_OBJECT
 public:
  explicit TLoadShp(QWidget* parent = nullptr);
};

/// One cached image.
struct CacheEntry {
  int XOffset = 0;          // the image's x0, added to the drawing position
  int YOffset = 0;          // its y0
  int ImageListIndex = -1;  // its place in TileIL; in IconCache, 1 marks a loaded icon
  QImage Bitmap;            // an image held on its own, transparent where nothing is drawn
  bool NothingToDraw = false;  // loaded, but a side of 0 pixels: kept so it is not decoded again

  bool Empty() const { return ImageListIndex < 0 && Bitmap.isNull() && !NothingToDraw; }
};

/// One TileIL image: a 60 x 60 tile and the part of it that is not transparent, the only part
/// drawing has to touch.
struct TileImage {
  QImage Image;
  QRect Visible;
};

class TShpCaches {
 public:
  static constexpr int kTileSets = 99;
  static constexpr int kImagesPerSet = 250;
  static constexpr int kIcons = 100;

  /// `shpDir` holds the tile files "Ter%02dz%d.shp" and "ICON0014.shp".
  explicit TShpCaches(std::filesystem::path shpDir);

  /// Decodes image `imageNumber` of the shape file `path` into `entry`; the result code of
  /// vrkmap::ShpResult.
  int LoadImage(int imageNumber, const std::filesystem::path& path, CacheEntry& entry);

  /// Marks every entry empty and empties TileIL (at start-up, when nothing is held yet).
  void InitCaches();
  /// The same with the hourglass cursor, releasing every image (before each load and at exit).
  void ClearCaches();

  /// Makes sure IconCache holds icon `icon` (0..99) for `zoomLevel`, scaled below kMaxZoom;
  /// false when it cannot.
  bool EnsureIcon(int icon, int zoomLevel);

  /// The tile of `set` (0..98) and `image` (0..249) at `zoomLevel`, loaded on first use;
  /// null when there is no such tile or it cannot be loaded.
  const CacheEntry* Tile(int set, int image, int zoomLevel);

  CacheEntry& TileCache(int set, int image, int zoomLevel);
  CacheEntry& IconCache(int icon, int zoomLevel);
  const TileImage& TileIL(int index) const { return tileIL_[static_cast<std::size_t>(index)]; }
  int TileILCount() const { return static_cast<int>(tileIL_.size()); }

  /// Set only while an icon is loaded: the image keeps its own size.
  bool OwnBitmapOnly = false;

  /// Where a tile that cannot be put in the image list is reported: the error box by default.
  /// Caches used off the window's thread report to their owner, which shows the box there.
  std::function<void()> ReportImageListError = [] { ShowImageListError(); };
  static void ShowImageListError();

 private:
  std::filesystem::path ShapeFile(const std::string& name);
  void MarkEmpty();

  std::filesystem::path shpDir_;
  std::map<std::string, std::filesystem::path> resolved_;  // file names found in shpDir_
  std::optional<files::DirectoryIndex> shpIndex_;          // shpDir_ read once per cache fill
  std::vector<CacheEntry> tiles_;
  std::array<CacheEntry, kIcons * vrkmap::kZoomLevels> icons_;
  std::vector<TileImage> tileIL_;
};

/// A decoded image as a premultiplied ARGB picture: TileTransparentColour becomes transparent.
QImage TransparentImage(const vrkmap::RgbImage& bitmap);
/// A picture of the same size with the pixels of colour `key` made transparent.
QImage KeyedImage(const QImage& picture, QRgb key);
