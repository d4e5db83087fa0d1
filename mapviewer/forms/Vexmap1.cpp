/*
 * Builds and runs the map viewer's main window. The constructor wires the paths, the shared map
 * arrays, the shape caches, the renderer and the tile drawers, then creates the scroll bars,
 * status panels and menus. Scroll bar changes, resizes, zoom changes and option toggles all lead
 * to UpdateViewport and RenderView, which draw nothing until LoadMap has set MapLoaded. The tiled
 * export runs through a per-tile callback that processes events. While it runs, exportRunning_
 * blocks loads and saves, and a close request only sets closeAfterExport_ and stops the drawers,
 * so the export's caller closes the window afterwards. An attached minimap shares the map and view
 * state and sends recentre and open-state signals back.
 */
#include "Vexmap1.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

#include "Dialogs.h"
#include "QtDialogs.h"
#include "JpegExport.h"
#include "MapFiles.h"
#include "MapImage.h"
#include "QtText.h"
#include "Strat.h"
#include "Terrain.h"
#include "UnitAbout.h"
#include "UnitLoadMap.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoMapCaption = "KV Varn Workshop - KORVN + KORVM Map Viewer - No Map Loaded";
// One width per status panel. The last is only a minimum, because that panel stretches with the
// status bar.
constexpr std::array<int, 3> kStatusPanelWidths = {200, 200, 50};
const QColor kSilver(192, 192, 192);

// Converts a path for the title bar and for messages.
QString displayPath(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// An empty path falls back to the executable's directory.
fs::path programDirectory(const fs::path& given) {
  if (!given.empty()) return given;
  return fs::path(QCoreApplication::applicationDirPath().toStdString());
}

// Returns the same action, so it can be created and made checkable in one expression.
QAction* checkable(QAction* action, bool checked) {
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

// Members initialise in declaration order, so paths_ exists before caches_ reads ShpDir, and
// damage_ exists before renderer_ takes it.
TMainForm::TMainForm(const fs::path& programDir, QWidget* parent)
    : QMainWindow(parent),
      paths_(vrkmap::MakeViewerPaths(programDirectory(programDir))),
      map_(vrkmap::TheMapArrays()),
      caches_(paths_.ShpDir),
      renderer_(map_, caches_, damage_),
      tileDrawers_(map_, caches_) {
  setObjectName("MainForm");
  setWindowTitle(kNoMapCaption);

  // FormCreate.
  state_.MapLoaded = false;
  // Starting at kMaxZoom matches the zoom item CreateMenus checks, and IconScale is derived from
  // that level.
  state_.View.SetZoom(vrkmap::kMaxZoom);
  state_.IconScale = vrkmap::IconScaleFor(state_.View.ZoomLevel);
  caches_.InitCaches();
  // The full map extent stands in until ShowLoadedMap clamps these to the loaded map's size.
  state_.View.MapWidth = vrkmap::kMaxColumns;
  state_.View.MapHeight = vrkmap::kMaxRows;
  // Created only after map_ and paths_ exist; ClearDebugLog below needs it.
  mapIO_ = std::make_unique<vrkmap::TMapIO>(map_, paths_.TracePath);
  state_.MiniMapOpen = false;
  mapIO_->ClearDebugLog();

  // CreatePopupMenu must run before anything toggles ShowMapText1, because that item's handler
  // sets MapText1.
  CreateViewControls();
  CreateMenus();
  CreatePopupMenu();

  mapTextFont_ = QFont("Microsoft Sans Serif");
  mapTextFont_.setPixelSize(16);
  mapTextFont_.setBold(true);
  mapTextColour_ = Qt::yellow;
  hexColour_ = kSilver;
  // sizeHint follows the preferred size CreateViewControls gave MapImg.
  resize(sizeHint());  // the map image at its starting size
}

TMainForm::~TMainForm() {
  // Set first so a resize during teardown returns early in FormResize.
  state_.View.ClosingDown = true;
  caches_.ClearCaches();
  mapIO_.reset();
}

// Without a StratForm the pointers are still stored, but no minimap signals are connected.
void TMainForm::AttachWindows(const Windows& windows) {
  windows_ = windows;
  TStratForm* minimap = windows_.StratForm;
  if (!minimap) return;
  minimap->ShowMapOf(&map_, &state_.View);
  connect(minimap, &TStratForm::OpenChanged, this, [this](bool open) { SetMiniMapOpen(open); });
  connect(minimap, &TStratForm::RecentreRequested, this,
          [this](int column, int row) { RecentreAt(column, row); });
  // ShowLoadedMap sets MiniMapDirty after each load; the minimap clears it when it starts
  // rebuilding.
  connect(minimap, &TStratForm::Rebuilding, this, [this] { state_.View.MiniMapDirty = false; });
}

void TMainForm::SetMiniMapOpen(bool open) {
  // While the minimap is on screen its menu items are disabled, the Options item checked.
  state_.MiniMapOpen = open;
  StratMap1->setChecked(open);
  StratMap1->setEnabled(!open);
  StratMap2->setEnabled(!open);
}

void TMainForm::RecentreAt(int column, int row) {
  const vrkmap::ViewState& view = state_.View;
  const vrkmap::Point anchor = vrkmap::RecentredAnchor({column, row}, view.ViewColumns, view.ViewRows,
                                                       HMapSB->maximum(), VMapSB->maximum());
  HMapSB->setValue(anchor.X);  // the change handlers set the anchor and redraw
  VMapSB->setValue(anchor.Y);
}

void TMainForm::CreateViewControls() {
  PanelMap = new QWidget(this);
  MapImg = new TMapImage(PanelMap);
  MapImg->setObjectName("MapImg");
  // The image starts sized for the starting view's columns and rows of hexes, which fixes the
  // window's first size.
  MapImg->SetPreferredSize(QSize(state_.View.ViewColumns * state_.View.HexWidth - state_.View.HalfHex,
                                 state_.View.ViewRows * state_.View.RowHeight - 11));
  HMapSB = new QScrollBar(Qt::Horizontal, PanelMap);
  VMapSB = new QScrollBar(Qt::Vertical, PanelMap);
  // Each bar runs from 0 to the last anchor at which a whole view still fits. UpdateViewport
  // replaces these maxima on every resize and zoom.
  HMapSB->setRange(0, vrkmap::kMaxColumns - state_.View.ViewColumns);
  HMapSB->setPageStep(state_.View.ViewColumns - 1);
  VMapSB->setRange(0, vrkmap::kMaxRows - state_.View.ViewRows);
  VMapSB->setPageStep(state_.View.ViewRows - 2);
  // Anchor rows are kept even (see VMapSBChange), so an arrow click moves a whole pair of rows.
  VMapSB->setSingleStep(2);

  auto* layout = new QGridLayout(PanelMap);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(MapImg, 0, 0);
  layout->addWidget(VMapSB, 0, 1);
  layout->addWidget(HMapSB, 1, 0);
  setCentralWidget(PanelMap);

  // Panel 0 shows the map size, panel 1 the anchor and panel 2 the hex under the mouse. Only the
  // last panel takes stretch.
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    statusPanels_[i] = new QLabel(statusBar());
    const bool last = i + 1 == statusPanels_.size();
    if (last) statusPanels_[i]->setMinimumWidth(kStatusPanelWidths[i]);
    else statusPanels_[i]->setFixedWidth(kStatusPanelWidths[i]);
    statusBar()->addWidget(statusPanels_[i], last ? 1 : 0);
  }

  // Every value change reaches these handlers, whether the user moves a bar or code calls
  // setValue.
  connect(HMapSB, &QScrollBar::valueChanged, this, [this] { HMapSBChange(); });
  connect(VMapSB, &QScrollBar::valueChanged, this, [this] { VMapSBChange(); });
  connect(MapImg, &TMapImage::Resized, this, [this] { FormResize(); });
  connect(MapImg, &TMapImage::MouseMoved, this, [this](int x, int y) { MapImgMouseMove(x, y); });
}

void TMainForm::CreateMenus() {
  File1 = menuBar()->addMenu("File");
  LoadKORVNv3Map1 = File1->addAction("Load KV Varn Map", this, [this] { LoadKORVNv3Map1Click(); });
  File1->addSeparator();
  SaveMapImage1 = File1->addAction("Save Map Image", this, [this] { SaveMapImage1Click(); });
  SaveEntireMapTiledImageSet1 = File1->addAction("Save Entire Map as a Tiled Image Set", this,
                                                 [this] { SaveEntireMapTiledImageSet1Click(); });
  SaveMapImage1->setEnabled(false);
  SaveEntireMapTiledImageSet1->setEnabled(false);
  File1->addSeparator();
  Exit1 = File1->addAction("Exit", this, [this] { Exit1Click(); });

  Options1 = menuBar()->addMenu("Options");
  // Stays disabled until EnableMapCommands runs after the first load.
  Options1->menuAction()->setEnabled(false);
  // ShowHexes, ShowMapText and NoDamage have no triggered slot; their toggled connections below
  // redraw.
  ShowHexes1 = checkable(Options1->addAction("Show Hexes"), false);
  SetHexColour1 = Options1->addAction("Set Hex Colour", this, [this] { SetHexColour1Click(); });
  Options1->addSeparator();
  // The check mirrors whether the minimap is open (SetMiniMapOpen). A click only shows the
  // minimap.
  StratMap1 = checkable(Options1->addAction("MiniMap", this, [this] { StratMap1Click(); }), false);
  Options1->addSeparator();
  ShowMapText1 = checkable(Options1->addAction("Show Map Text"), true);
  SetMapTextFont1 = Options1->addAction("Set Map Text Font", this, [this] { SetMapTextFont1Click(); });
  Options1->addSeparator();
  NoDamage1 = checkable(Options1->addAction("No Damage"), false);
  Options1->addSeparator();
  // One item per zoom level, the largest first, disabled until a map is loaded.
  zoomItems_ = new QActionGroup(this);
  // Adding the levels from largest to smallest puts level L at group index kMaxZoom - L, which
  // zoomItem relies on.
  for (int level = vrkmap::kMaxZoom; level >= vrkmap::kMinZoom; --level) {
    const char* text = vrkmap::ZoomTable[static_cast<std::size_t>(level)].MenuText;
    zoomItems_->addAction(checkable(Options1->addAction(text, this, [this, level] { ZoomLevelClick(level); }),
                                    level == vrkmap::kMaxZoom));
  }
  zoomItems_->setEnabled(false);
  // These lookups depend on that order: if kMaxZoom were 4, level 4 would be index 0 and level 1
  // index 3.
  ZoomLevel41 = zoomItem(4);
  ZoomLevel31 = zoomItem(3);
  ZoomLevel21 = zoomItem(2);
  ZoomLevel11 = zoomItem(1);

  // A check item's click has already inverted its check; the change redraws.
  connect(ShowHexes1, &QAction::toggled, this, [this] { RenderView(); });
  // setChecked on MapText1 emits toggled but not triggered, so this does not feed back through the
  // pop-up's triggered handler.
  connect(ShowMapText1, &QAction::toggled, this, [this](bool on) {
    MapText1->setChecked(on);
    RenderView();
  });
  connect(NoDamage1, &QAction::toggled, this, [this] { RenderView(); });

  Help1 = menuBar()->addMenu("Help");
  About1 = Help1->addAction("About", this, [this] { About1Click(); });
}

void TMainForm::CreatePopupMenu() {
  PopupMenu1 = new QMenu(this);
  ToggleHexes1 = PopupMenu1->addAction("Toggle Hexes", this, [this] { ShowHexes1Click(); });
  StratMap2 = PopupMenu1->addAction("MiniMap", this, [this] { StratMap1Click(); });
  MapText1 = checkable(PopupMenu1->addAction("Map Text"), true);
  // The pop-up item's click has inverted its own check already; the menu item follows it.
  connect(MapText1, &QAction::triggered, this, [this](bool on) { ShowMapText1->setChecked(on); });
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
  // Right clicks are ignored until a map is loaded.
  if (!popupAutoPopup_) return;
  PopupMenu1->exec(event->globalPos());
}

QString TMainForm::StatusText(int panel) const {
  // at() throws std::out_of_range for a panel other than 0, 1 or 2.
  return statusPanels_.at(static_cast<std::size_t>(panel))->text();
}

void TMainForm::SetStatusText(int panel, const std::string& text) {
  statusPanels_.at(static_cast<std::size_t>(panel))->setText(QString::fromStdString(text));
}

// toggle() emits toggled, whose handler does the redraw.
void TMainForm::ShowHexes1Click() { ShowHexes1->toggle(); }

void TMainForm::ShowMapText1Click() { ShowMapText1->toggle(); }

void TMainForm::NoDamage1Click() { NoDamage1->toggle(); }

void TMainForm::SetHexColour1Click() {
  // The alpha byte is masked off, so the dialog gets 0xRRGGBB.
  const auto rgb = static_cast<std::uint32_t>(hexColour_.rgb() & 0xFFFFFF);
  // A cancelled dialog returns no value and leaves the colour unchanged.
  if (const auto chosen = dialogs::current().chooseColour(rgb)) {
    // fromRgb ignores the alpha byte, so the masked value still gives an opaque colour.
    hexColour_ = QColor::fromRgb(static_cast<QRgb>(*chosen));
    RenderView();
  }
}

void TMainForm::SetMapTextFont1Click() {
  // The dialog opens on the font in use, in its own size unit, and chooses the colour with it.
  const auto chosen = dialogs::current().chooseFontWithColour(
      dialogs::fontChoiceOf(mapTextFont_, static_cast<std::uint32_t>(mapTextColour_.rgb())));
  if (!chosen) return;
  mapTextFont_ = dialogs::qtFontOf(*chosen);
  mapTextColour_ = QColor::fromRgb(static_cast<QRgb>(chosen->colour));
  RenderView();
}

void TMainForm::StratMap1Click() {
  // Does nothing until AttachWindows has supplied a minimap. The open state comes back through
  // OpenChanged.
  if (windows_.StratForm) windows_.StratForm->show();
}

QAction* TMainForm::zoomItem(int level) const { return zoomItems_->actions().at(vrkmap::kMaxZoom - level); }

void TMainForm::ZoomLevelClick(int level) {
  // When the action itself was clicked it is already checked. The explicit check matters when
  // ZoomLevel41Click and its siblings call in directly.
  zoomItem(level)->setChecked(true);  // the group unchecks the others
  state_.View.SetZoom(level);
  state_.IconScale = vrkmap::IconScaleFor(level);
  // Hex size changes with the level, so the view's size in hexes and the bar ranges must be redone
  // before drawing.
  UpdateViewport();
  RenderView();
}

void TMainForm::About1Click() {
  if (!windows_.FormAbout) return;
  dialogs::current().runDialog(windows_.FormAbout->windowTitle().toStdString(),
                               [this] { return windows_.FormAbout->exec(); });
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!exportRunning_) {
    QMainWindow::closeEvent(event);
    return;
  }
  // The tile writer stops now, before this handler returns to the export's turn: no tile is
  // started after the close. The window closes once the export has ended.
  closeAfterExport_ = true;
  tileDrawers_.Stop();
  // Ignoring the event keeps the window open. SaveEntireMapTiledImageSet1Click calls close() again
  // once exportRunning_ is false, and that call passes through.
  event->ignore();
}

void TMainForm::HMapSBChange() {
  // The horizontal bar's value is the anchor column, unchanged.
  state_.View.AnchorColumn = HMapSB->value();
  RenderView();
}

void TMainForm::VMapSBChange() {
  const int position = VMapSB->value();
  state_.View.AnchorRow = vrkmap::EvenAnchorRow(position);
  // On an odd position the anchor is evened and the bar is moved to it. The second pass through
  // this handler finds the two equal and redraws.
  if (state_.View.AnchorRow != position && state_.View.AnchorRow <= VMapSB->maximum()) {
    VMapSB->setValue(state_.View.AnchorRow);  // its change handler redraws
    return;
  }
  // At an odd maximum the bar cannot follow: it stays there and the view starts one row on.
  RenderView();
}

void TMainForm::FormResize() {
  // Skips resizes that arrive while the destructor tears the window down.
  if (state_.View.ClosingDown) return;
  UpdateViewport();
  RenderView();
}

void TMainForm::UpdateViewport() {
  // Example: 650 pixels at HexWidth 32 gives 650/32 + 2 = 22 columns, and a page step of 21.
  state_.View.ViewColumns = MapImg->width() / state_.View.HexWidth + 2;
  state_.View.ViewRows = MapImg->height() / state_.View.RowHeight + 2;
  HMapSB->setMaximum(vrkmap::ScrollMaximum(state_.View.MapWidth, state_.View.ViewColumns));
  HMapSB->setPageStep(state_.View.ViewColumns - 1);
  VMapSB->setMaximum(vrkmap::ScrollMaximum(state_.View.MapHeight, state_.View.ViewRows));
  VMapSB->setPageStep(state_.View.ViewRows - 1);
  // Status panel 0 gets the map size.
  SetStatusText(0, vrkmap::MapSizeText(state_.View.MapWidth, state_.View.MapHeight));
}

// Returns a copy, so a running export keeps the options it started with.
RenderOptions TMainForm::Options() const {
  RenderOptions o;
  o.ShowHexes = ShowHexes1->isChecked();
  o.ShowMapText = ShowMapText1->isChecked();
  o.NoDamage = NoDamage1->isChecked();
  o.HexColour = hexColour_;
  o.MapTextFont = mapTextFont_;
  o.MapTextColour = mapTextColour_;
  return o;
}

void TMainForm::RenderView() {
  if (!state_.MapLoaded) return;
  // The override cursor is pushed and restored in pairs around the draw.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetStatusText(1, vrkmap::AnchorText(state_.View.AnchorColumn, state_.View.AnchorRow));
  // Drawn at the image's current size. The result is kept in state_ so other windows and tests can
  // read it.
  state_.ViewBitmap = renderer_.RenderView(state_.View, MapImg->size(), Options());
  MapImg->SetPicture(state_.ViewBitmap);
  MapImg->show();
  QApplication::restoreOverrideCursor();
}

void TMainForm::MapImgMouseMove(int x, int y) {
  // mouseMoves_ decides whether this move is handled; when it refuses, the status panel keeps its
  // text.
  if (!state_.MapLoaded || !mouseMoves_.Take(x, y)) return;
  const vrkmap::Point hex = vrkmap::MouseToHex(state_.View, x, y);
  state_.HexX = hex.X;
  state_.HexY = hex.Y;
  SetStatusText(2, vrkmap::HexStatusText(state_.HexX, state_.HexY, GetHexHeight(state_.HexX, state_.HexY),
                                         vrkmap::TerrainText(map_, state_.HexX, state_.HexY)));
}

void TMainForm::SaveMapImage1Click() {
  if (exportRunning_) return;
  // Saves the picture currently shown rather than drawing a new one.
  ExportPicture(vrkmap::ExportKind::View, MapImg->Picture());
}

void TMainForm::SaveEntireMapTiledImageSet1Click() {
  if (!state_.MapLoaded || exportRunning_) return;
  const std::optional<fs::path> chosen = AskExportFile(vrkmap::ExportKind::TiledMap);
  if (!chosen) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The whole export keeps the zoom level and options it started with, whatever the user
  // changes while it runs.
  const vrkmap::ViewState view = state_.View;
  TiledExport done = ExportTiles(view, Options(), *chosen);
  // While the export ran, events could scroll, zoom or resize; the view returns to the anchor it
  // had at the start.
  RestoreAnchor(view.AnchorColumn, view.AnchorRow);
  RenderView();
  QApplication::restoreOverrideCursor();
  // A failure is shown before a close asked for meanwhile takes the window away.
  if (!done.Succeeded())
    ReportExportFailure({false, vrkmap::TiledExportFailureText(done.Result, done.Flushed, done.Written,
                                                               chosen->parent_path())});
  // exchange clears the flag, so a later export does not see it. close() now succeeds because
  // exportRunning_ is false.
  if (std::exchange(closeAfterExport_, false)) close();
}

TMainForm::TiledExport TMainForm::ExportTiles(const vrkmap::ViewState& view, const RenderOptions& options,
                                              const fs::path& chosen) {
  // Called once per finished tile, with a picture only on the turns that show one. Returning false
  // asks Export to stop after the tile being written.
  const auto turn = [this](const QImage* shown) {
    if (shown) {
      state_.ViewBitmap = *shown;
      MapImg->SetPicture(state_.ViewBitmap);
    }
    QCoreApplication::processEvents();  // the window shows the tile and stays responsive
    return !closeAfterExport_;
  };
  // Set around Export so LoadMap, the save commands and closeEvent see it while processEvents runs
  // inside the turns.
  SetExportRunning(true);
  TiledExport done = tileDrawers_.Export(view, options, chosen,
                                         vrkmap::SettingsOf(vrkmap::ExportKind::TiledMap).Quality, turn);
  SetExportRunning(false);
  return done;
}

void TMainForm::RestoreAnchor(int column, int row) {
  // The zoom or the window's size may have changed the bars' ranges meanwhile: the bars hold the
  // anchor to them, and the anchor is taken from the bars as their change handlers take it.
  {
    // With signals blocked, the handlers neither redraw nor take a half-set anchor. setValue
    // clamps to the bars' current range, so column 50 with a maximum of 40 leaves bar and anchor
    // at 40.
    const QSignalBlocker blockH(HMapSB), blockV(VMapSB);
    HMapSB->setValue(column);
    VMapSB->setValue(row);
  }
  state_.View.AnchorColumn = HMapSB->value();
  // Evened the same way VMapSBChange does it.
  state_.View.AnchorRow = vrkmap::EvenAnchorRow(VMapSB->value());
}

void TMainForm::SetExportRunning(bool running) {
  exportRunning_ = running;
  LoadKORVNv3Map1->setEnabled(!running);
  SaveMapImage1->setEnabled(!running);
  SaveEntireMapTiledImageSet1->setEnabled(!running);
  // The minimap's own save item is also locked while the export runs.
  if (windows_.StratForm) windows_.StratForm->SaveStartMapImage1->setEnabled(!running);
}

void TMainForm::LoadKORVNv3Map1Click() {
  TFormFileLoad* chooser = windows_.FormFileLoad;
  if (!chooser || exportRunning_) return;
  chooser->SetDirectory(paths_.ScenDir);
  const int result = dialogs::current().runDialog(chooser->windowTitle().toStdString(),
                                                  [chooser] { return chooser->exec(); });
  // A cancelled chooser loads nothing.
  if (result != QDialog::Accepted) return;

  LoadMap(chooser->GetFileName());
}

void TMainForm::LoadMap(const fs::path& path) {
  if (exportRunning_) return;  // the export's workers read the map arrays and the caches
  // Only a real map file goes on to the read; the other two outcomes report an error and return.
  switch (vrkmap::CheckMapMagic(path)) {
    case vrkmap::MagicCheck::CannotOpen:
      dialogs::current().messageDlg("Could not open " + displayPath(path).toStdString(),
                                    dialogs::DlgType::Error, dialogs::Buttons::Ok);
      return;
    case vrkmap::MagicCheck::NotMapFile:
      dialogs::current().messageBox("This is not a KORVN file!", "Fatal Error", dialogs::Buttons::Ok,
                                    dialogs::Icon::None);
      return;
    case vrkmap::MagicCheck::MapFile: break;
  }
  QCoreApplication::processEvents();
  caches_.ClearCaches();
  // false when a section failed. The arrays keep what was read, and the damage index is rebuilt
  // from them either way.
  const bool whole = mapIO_->ReadSections(path, &vrkmap::ViewerSectionList);
  damage_.Build(map_);
  state_.MapDescription = vrkmap::ReadDescription(vrkmap::DescriptionPathFor(path));
  // The description is Windows-1252 bytes, so it is converted before going into the title.
  setWindowTitle("KV VARN : " + displayPath(path) + " (" +
                 qtext::fromCp1252(state_.MapDescription) + ")");
  // A damaged file still shows what was read before the fault, so the user sees how far it got.
  ShowLoadedMap();
  if (!whole)
    dialogs::current().messageDlg("Could not read all of " + displayPath(path).toStdString() + ": " +
                                      mapIO_->Failure() + ". The map shows the sections read before that.",
                                  dialogs::DlgType::Error, dialogs::Buttons::Ok);
}

void TMainForm::ShowLoadedMap() {
  state_.View.AnchorColumn = 0;
  state_.View.AnchorRow = 0;
  state_.View.MapWidth = vrkmap::ClampMapDimension(map_.MapWidth(), vrkmap::kMaxColumns);
  state_.View.MapHeight = vrkmap::ClampMapDimension(map_.MapHeight(), vrkmap::kMaxRows);
  // On later loads these may fire the bar handlers and redraw. The anchor is already zero, so both
  // agree.
  VMapSB->setValue(0);
  HMapSB->setValue(0);
  // Must be set before UpdateViewport and RenderView, since RenderView draws nothing while it is
  // false.
  state_.MapLoaded = true;
  EnableMapCommands();
  UpdateViewport();
  RenderView();
  // Marks the minimap stale. An open minimap is reactivated at once; a closed one rebuilds when
  // next shown.
  state_.View.MiniMapDirty = true;
  if (state_.MiniMapOpen && windows_.StratForm) windows_.StratForm->FormActivate();
}

// Enables the commands CreateMenus disabled. They stay enabled for later loads, apart from the
// items SetExportRunning toggles during an export.
void TMainForm::EnableMapCommands() {
  SaveMapImage1->setEnabled(true);
  Options1->menuAction()->setEnabled(true);
  popupAutoPopup_ = true;
  SaveEntireMapTiledImageSet1->setEnabled(true);
  zoomItems_->setEnabled(true);
}
