// The tile and icon loader and its caches. Every decoded image stays cached for the run (until
// ClearCaches): terrain tiles per set, image and zoom level in TileCache, damage icons per icon
// and zoom level in IconCache. Tiles of at most 60 x 60 pixels share TileIL, a list of ready
// 60 x 60 images with their transparency; larger images and all icons keep their own bitmap.
//
// The tiled export draws on several threads at once from one set of tiles: the caches load what
// the export needs first (decoding on worker threads, storing on the window's thread), and the
// workers then read a TSharedTiles taken from them, which shares their pictures.
//
// TLoadShp is the loader's window: created at start-up and never shown.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <filesystem>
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

/// Where drawing finds a tile's picture.
class TileLookup {
 public:
  virtual ~TileLookup() = default;
  /// The tile of `set` and `image` at `zoomLevel`; null when there is none to draw.
  virtual const CacheEntry* Tile(int set, int image, int zoomLevel) = 0;
  /// TileIL's image `index`; null when the list has no such image.
  virtual const TileImage* ListImage(int index) const = 0;
};

/// An image decoded for the caches, not stored yet.
struct DecodedImage {
  int Result = 0;  // the result code of vrkmap::ShpResult; the rest is set only when 0
  int XOffset = 0;
  int YOffset = 0;
  bool TileSized = false;  // a 60 x 60 tile: it goes into TileIL
  QImage Image;            // transparent where nothing is drawn; null for a side of 0 pixels
  QRect Visible;           // the part of a TileIL image that is not transparent
};

/// A tile the caches do not hold yet, and the file it is decoded from.
struct TileRequest {
  int Set = 0;
  int Image = 0;
  std::filesystem::path File;
};

class TShpCaches : public TileLookup {
 public:
  static constexpr int kTileSets = 99;
  static constexpr int kImagesPerSet = 250;
  static constexpr int kIcons = 100;

  /// `shpDir` holds the tile files "Ter%02dz%d.shp" and "ICON0014.shp".
  explicit TShpCaches(std::filesystem::path shpDir);

  /// Decodes image `imageNumber` of the shape file `path` into `entry`; the result code of
  /// vrkmap::ShpResult.
  int LoadImage(int imageNumber, const std::filesystem::path& path, CacheEntry& entry);
  /// LoadImage's decoding, without storing: touches nothing shared, so threads decode together.
  static DecodedImage Decode(int imageNumber, const std::filesystem::path& path, bool ownBitmapOnly);
  /// LoadImage's storing of a decoded image into `entry`; its result code.
  int Store(DecodedImage decoded, CacheEntry& entry);

  /// The tiles of `codes` (set x 250 + image; codes of no tile are left out) at `zoomLevel` that
  /// are not cached yet, with their files.
  std::vector<TileRequest> MissingTiles(const std::vector<int>& codes, int zoomLevel);

  /// Marks every entry empty and empties TileIL (at start-up, when nothing is held yet).
  void InitCaches();
  /// The same with the hourglass cursor, releasing every image (before each load and at exit).
  void ClearCaches();

  /// Makes sure IconCache holds icon `icon` (0..99) for `zoomLevel`, scaled below kMaxZoom;
  /// false when it cannot.
  bool EnsureIcon(int icon, int zoomLevel);

  /// The tile of `set` (0..98) and `image` (0..249) at `zoomLevel`, loaded on first use;
  /// null when there is no such tile or it cannot be loaded.
  const CacheEntry* Tile(int set, int image, int zoomLevel) override;
  const TileImage* ListImage(int index) const override;

  CacheEntry& TileCache(int set, int image, int zoomLevel);
  const CacheEntry& TileCache(int set, int image, int zoomLevel) const;
  CacheEntry& IconCache(int icon, int zoomLevel);
  const TileImage& TileIL(int index) const { return tileIL_[static_cast<std::size_t>(index)]; }
  int TileILCount() const { return static_cast<int>(tileIL_.size()); }

  /// Set only while an icon is loaded: the image keeps its own size.
  bool OwnBitmapOnly = false;


 private:
  std::filesystem::path ShapeFile(const std::string& name);
  void MarkEmpty();
  static std::size_t TileSlot(int set, int image, int zoomLevel);
  /// A tile that cannot be put in the image list: the error box.
  static void ShowImageListError();

  std::filesystem::path shpDir_;
  std::map<std::string, std::filesystem::path> resolved_;  // file names found in shpDir_
  std::optional<files::DirectoryIndex> shpIndex_;          // shpDir_ read once per cache fill
  std::vector<CacheEntry> tiles_;
  std::array<CacheEntry, kIcons * vrkmap::kZoomLevels> icons_;
  std::vector<TileImage> tileIL_;
};

/// Some tiles of one zoom level as the caches held them when it was made, read by several
/// threads at once: nothing is loaded or changed through it. The pictures are the caches' own,
/// shared, not copied; a tile the caches did not hold, or not asked for, draws nothing.
class TSharedTiles final : public TileLookup {
 public:
  /// The tiles of `codes` (set x 250 + image; codes of no tile are left out).
  TSharedTiles(const TShpCaches& caches, int zoomLevel, const std::vector<int>& codes);
  const CacheEntry* Tile(int set, int image, int zoomLevel) override;
  const TileImage* ListImage(int index) const override;

 private:
  const int zoomLevel_;
  std::vector<int> places_;        // by set x 250 + image: the tile's place in tiles_, or -1
  std::vector<CacheEntry> tiles_;  // the tiles asked for
  std::vector<TileImage> tileIL_;
};

/// A decoded image as a premultiplied ARGB picture: TileTransparentColour becomes transparent.
QImage TransparentImage(const vrkmap::RgbImage& bitmap);
/// A picture of the same size with the pixels of colour `key` made transparent.
QImage KeyedImage(const QImage& picture, QRgb key);
