/*
 * Maps each export kind to its default file name, dialog title and JPEG quality, and SettingsOf
 * feeds ExportDialogOptions. The tiled export adds TileCount and TilePath, which together name
 * every tile. TileCodesDrawn gives the set of tile codes those tiles draw, and
 * TiledExportFailureText writes the message shown after a failed run.
 */
#include "MapExport.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace vrkmap {

ExportSettings SettingsOf(ExportKind kind) {
  switch (kind) {
    case ExportKind::View: return {"VRKMapSave.jpg", "Save Map Quadrant As JPEG Image", 60};
    case ExportKind::TiledMap:
      return {"Tilemap.jpg", "Save the Map as a tiled set of JPEG Images", 40};
    case ExportKind::MiniMap: return {"VRKStratMapSave.jpg", "Save Strategic Map As JPEG Image", 90};
  }
  // A value outside the enum gets no name and no title, with quality 90.
  return {"", "", 90};
}

dialogs::FileDialogOptions ExportDialogOptions(ExportKind kind) {
  const ExportSettings s = SettingsOf(kind);
  dialogs::FileDialogOptions o;
  o.title = s.Title;
  o.fileName = s.DefaultName;
  o.defaultExtension = "jpg";
  // The dialog shows each pattern after its description; "*" also matches names without a dot.
  o.filters = {{"JPEG file", {"*.jpg"}}, {"All Files", {"*"}}};
  // Only the minimap's dialog leaves overwrite prompting off.
  o.promptOverwrite = kind != ExportKind::MiniMap;
  return o;
}

// Rounding up: 45 hexes give (45 + 19) / 20 = 3 tiles, 40 give 2, and 0 or less give 0.
int TileCount(int mapSize) { return mapSize <= 0 ? 0 : (mapSize + kTileHexes - 1) / kTileHexes; }

std::filesystem::path TilePath(const std::filesystem::path& chosen, int column, int row) {
  const std::string name = chosen.filename().string();
  // The name is cut at its first dot, so "my.map.jpg" gives "my"; a name without a dot is kept
  // whole.
  const std::string base = name.substr(0, name.find('.'));
  char suffix[40];
  // Column 20 and row 40 give "X020_Y040.jpg"; numbers above 999 take more digits.
  std::snprintf(suffix, sizeof suffix, "X%3.3d_Y%3.3d.jpg", column, row);
  return chosen.parent_path() / (base + suffix);
}

std::vector<int> TileCodesDrawn(const MapArrays& map, int width, int height) {
  // One flag for each of the 65536 possible uint16 codes, so codes index it directly; walking it
  // in order yields them ascending without a sort.
  std::vector<bool> used(std::numeric_limits<std::uint16_t>::max() + 1, false);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      for (int layer = kFirstTileLayer; layer <= kLastTileLayer; ++layer)
        used[map.TileCode(layer, column, row)] = true;
      const OverlayList overlay = map.Overlay(column, row);
      // Count may be larger than six, but only the first kOverlayCodes codes are looked at, the
      // same ones that are drawn.
      for (int i = 0; i < std::min<int>(overlay.Count, kOverlayCodes); ++i)
        if (const int code = overlay.Codes[static_cast<std::size_t>(i)]; code >= 0)
          used[static_cast<std::size_t>(code)] = true;
    }
  std::vector<int> codes;
  for (std::size_t code = 0; code < used.size(); ++code)
    if (used[code]) codes.push_back(static_cast<int>(code));
  return codes;
}

std::string TiledExportFailureText(const files::WriteResult& tiles, const files::WriteResult& flushed,
                                   int tilesWritten, const std::filesystem::path& directory) {
  // A tile path with no directory part is reported as ".".
  const std::string where = directory.empty() ? std::string(".") : directory.string();
  std::string text;
  for (const files::WriteResult* failed : {&tiles, &flushed})
    if (!*failed) text += failed->error + "\n\n";
  // Tiles that were counted as written may still not be on the disk when the flush failed.
  const bool maybeLost = !flushed;
  if (tilesWritten <= 0)
    text += "No tiles were written.";
  else if (tilesWritten == 1)
    text += "1 tile was written to " + where + (maybeLost ? ", but it may not have reached the disk." : ".");
  else
    text += std::to_string(tilesWritten) + " tiles were written to " + where +
            (maybeLost ? ", but they may not all have reached the disk." : ".");
  return text;
}

}  // namespace vrkmap
