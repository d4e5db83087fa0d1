#include "MapExport.h"

#include <cstdio>

namespace vrkmap {

ExportSettings SettingsOf(ExportKind kind) {
  switch (kind) {
    case ExportKind::View: return {"VRKMapSave.jpg", "Save Map Quadrant As JPEG Image", 60};
    case ExportKind::TiledMap:
      return {"Tilemap.jpg", "Save the Map as a tiled set of JPEG Images", 40};
    case ExportKind::MiniMap: return {"VRKStratMapSave.jpg", "Save Strategic Map As JPEG Image", 90};
  }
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
  o.promptOverwrite = kind != ExportKind::MiniMap;
  return o;
}

int TileCount(int mapSize) { return mapSize <= 0 ? 0 : (mapSize + kTileHexes - 1) / kTileHexes; }

std::filesystem::path TilePath(const std::filesystem::path& chosen, int column, int row) {
  const std::string name = chosen.filename().string();
  const std::string base = name.substr(0, name.find('.'));
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, "X%3.3d_Y%3.3d.jpg", column, row);
  return chosen.parent_path() / (base + suffix);
}

std::string TiledExportFailureText(const files::WriteResult& tiles, const files::WriteResult& flushed,
                                   int tilesWritten, const std::filesystem::path& directory) {
  const std::string where = directory.empty() ? std::string(".") : directory.string();
  std::string text;
  for (const files::WriteResult* failed : {&tiles, &flushed})
    if (!*failed) text += failed->error + "\n\n";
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
