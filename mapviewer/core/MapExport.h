// The JPEG exports' settings: their save dialogs, qualities and the names of the tiles of the
// whole-map export (blocks of 20 x 20 hexes).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "Dialogs.h"
#include "MapArrays.h"

namespace vrkmap {

enum class ExportKind { View, TiledMap, MiniMap };

struct ExportSettings {
  const char* DefaultName;
  const char* Title;
  int Quality;
};

ExportSettings SettingsOf(ExportKind kind);

/// The save dialog of an export; the main window's dialog asks before overwriting a file, the
/// minimap's does not.
dialogs::FileDialogOptions ExportDialogOptions(ExportKind kind);

inline constexpr int kTileHexes = 20;

/// Tiles needed along a map side: size / 20 rounded up.
int TileCount(int mapSize);

/// The tile of first column `column` and first row `row`: the chosen file's directory, its
/// name up to the first ".", "X%3.3d_Y%3.3d" and ".jpg".
std::filesystem::path TilePath(const std::filesystem::path& chosen, int column, int row);

/// Every tile code the tiles of a `width` x `height`-hex map draw: those of tile layers 2 to 7
/// and the drawn codes of the overlay lists, each once, ascending; negative codes are left out.
std::vector<int> TileCodesDrawn(const MapArrays& map, int width, int height);

/// The error box of a tiled export that failed: why the tiles stopped (`tiles`) and why the final
/// flush failed (`flushed`), whichever failed, then how many tiles it wrote and into which
/// directory, so the user knows what is on disk. After a failed flush the written tiles may not
/// all be on the disk, and the text says so.
std::string TiledExportFailureText(const files::WriteResult& tiles, const files::WriteResult& flushed,
                                   int tilesWritten, const std::filesystem::path& directory);

}  // namespace vrkmap
