// The map viewer's main window: the view state, the menus, scroll bars and status bar, and
// the Load command, which lets the user pick a map file, checks it, reads it into the map
// arrays and shows it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "AtomicFile.h"
#include "DamageIndex.h"
#include "HexGeometry.h"
#include "MapArrays.h"
#include "MapIO.h"
#include "MapRenderer.h"
#include "ReadShp.h"
#include "TileDrawers.h"
#include "ViewState.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollBar;
class TFormAbout;
class TFormFileLoad;
class TLoadShp;
class TMapImage;
class TStratForm;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  /// The other windows of the program, created after the main window.
  struct Windows {
    TLoadShp* LoadShp = nullptr;
    TFormAbout* FormAbout = nullptr;
    TStratForm* StratForm = nullptr;
    TFormFileLoad* FormFileLoad = nullptr;
  };

  /// `programDir` is where "Shp", "Scen" and the load trace are looked for; the executable's
  /// directory when empty.
  explicit TMainForm(const std::filesystem::path& programDir = {}, QWidget* parent = nullptr);
  ~TMainForm() override;  // FormDestroy

  void AttachWindows(const Windows& windows);

  // Commands and handlers.
  void LoadKORVNv3Map1Click();
  void ShowHexes1Click();
  void SetHexColour1Click();
  void StratMap1Click();
  void ShowMapText1Click();
  void SetMapTextFont1Click();
  void NoDamage1Click();
  void ZoomLevel41Click() { ZoomLevelClick(4); }
  void ZoomLevel31Click() { ZoomLevelClick(3); }
  void ZoomLevel21Click() { ZoomLevelClick(2); }
  void ZoomLevel11Click() { ZoomLevelClick(1); }
  void About1Click();
  void Exit1Click();
  void HMapSBChange();
  void VMapSBChange();
  void FormResize();
  void SaveMapImage1Click();
  void SaveEntireMapTiledImageSet1Click();
  /// MapImg's mouse-move handler: the hex under the pointer and its terrain in status panel 2.
  void MapImgMouseMove(int x, int y);

  /// Recomputes the view's size in hexes, the scroll bars and the map-size status text.
  void UpdateViewport();
  /// Draws the view into ViewBitmap and shows it; nothing until a map is loaded. Where no tile
  /// lands the view is black.
  void RenderView();
  /// How a tiled export ended: its first failed tile, or success; the final flush; and how many
  /// tiles it wrote.
  using TiledExport = TTileDrawers::Outcome;
  /// Draws every 20 x 20-hex tile of the map with `view`'s geometry and `options` and writes it
  /// beside `chosen` (vrkmap::TilePath), drawn and compressed on worker threads, then flushes
  /// the files once. The window's events run once for every tile finished, and the window shows
  /// the first tile, then the latest a few times a second, and the last one. Stops at the first
  /// failed tile, and after the tile being written when the window is asked to close; the tiles
  /// before are kept and flushed.
  TiledExport ExportTiles(const vrkmap::ViewState& view, const RenderOptions& options,
                          const std::filesystem::path& chosen);

  /// The window's own members and the view state, for the other windows and the tests to read.
  struct State {
    bool MapLoaded = false;
    bool MiniMapOpen = false;
    int HexX = 0;  // the hex under the mouse pointer
    int HexY = 0;
    float IconScale = 1.0f;
    vrkmap::ViewState View;      // the view state of the whole program
    QImage ViewBitmap;           // the picture being shown
    std::string MapDescription;  // Windows-1252 bytes, at most 200
  };
  const State& CurrentState() const { return state_; }
  const vrkmap::ViewerPaths& Paths() const { return paths_; }
  const TShpCaches& Caches() const { return caches_; }

  /// Reads the map file `path` when it is one and shows it, as the Load command does with the
  /// file the user picked. Does nothing while the tiled export runs.
  void LoadMap(const std::filesystem::path& path);
  /// The height of map hex (x, y).
  int GetHexHeight(int x, int y) const { return map_.Hex(x, y).Height; }
  /// The drawing options as the Options menu and its dialogs have set them.
  RenderOptions Options() const;
  /// True while the tiled export runs; loads and exports wait for it.
  bool ExportRunning() const { return exportRunning_; }
  /// The tiled export's drawing, for tests and benchmarks to set its workers.
  TTileDrawers& TileDrawers() { return tileDrawers_; }

  /// Whether a right click opens PopupMenu1 (once a map is loaded).
  bool PopupMenuAutoPopup() const { return popupAutoPopup_; }
  /// The text of status panel 0, 1 or 2.
  QString StatusText(int panel) const;

  // Controls.
  QWidget* PanelMap;
  TMapImage* MapImg;
  QScrollBar* HMapSB;
  QScrollBar* VMapSB;
  QMenu* File1;
  QMenu* Options1;
  QMenu* Help1;
  QMenu* PopupMenu1;
  QAction* LoadKORVNv3Map1;
  QAction* SaveMapImage1;
  QAction* SaveEntireMapTiledImageSet1;
  QAction* Exit1;
  QAction* ShowHexes1;
  QAction* SetHexColour1;
  QAction* StratMap1;
  QAction* ShowMapText1;
  QAction* SetMapTextFont1;
  QAction* NoDamage1;
  QAction* ZoomLevel41;
  QAction* ZoomLevel31;
  QAction* ZoomLevel21;
  QAction* ZoomLevel11;
  QAction* About1;
  QAction* ToggleHexes1;
  QAction* StratMap2;
  QAction* MapText1;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  /// While the tiled export runs, closing stops it at once and waits for it: the tile being
  /// written is finished and no other is started; a failure is reported, and the window closes
  /// then.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenus();
  void CreatePopupMenu();
  void CreateViewControls();
  void ZoomLevelClick(int level);
  /// The Options menu's item for zoom level `level`.
  QAction* zoomItem(int level) const;
  void ShowLoadedMap();
  void EnableMapCommands();
  void SetStatusText(int panel, const std::string& text);
  void SetExportRunning(bool running);
  void RestoreAnchor(int column, int row);
  void RecentreAt(int column, int row);
  void SetMiniMapOpen(bool open);

  State state_;
  vrkmap::ViewerPaths paths_;
  vrkmap::MapArrays& map_;
  QFont mapTextFont_;
  QColor mapTextColour_;
  QColor hexColour_;  // the hex grid's pen (the colour dialog's colour)
  std::unique_ptr<vrkmap::TMapIO> mapIO_;
  TShpCaches caches_;            // TileCache, IconCache and TileIL
  vrkmap::DamageIndex damage_;   // the damage list by hex, built at each load
  TMapRenderer renderer_;
  TTileDrawers tileDrawers_;  // the tiled export's workers, drawing from caches_

  Windows windows_;
  std::array<QLabel*, 3> statusPanels_{};
  QActionGroup* zoomItems_ = nullptr;
  bool popupAutoPopup_ = false;
  bool exportRunning_ = false;
  bool closeAfterExport_ = false;  // the window was asked to close while the export ran
  vrkmap::MouseMoveFilter mouseMoves_;
};
