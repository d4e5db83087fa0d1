#include "Vexmap1.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

#include "Dialogs.h"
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
constexpr std::array<int, 3> kStatusPanelWidths = {200, 200, 50};
const QColor kSilver(192, 192, 192);

QString displayPath(const fs::path& path) { return QFile::decodeName(path.c_str()); }

fs::path programDirectory(const fs::path& given) {
  if (!given.empty()) return given;
  return fs::path(QCoreApplication::applicationDirPath().toStdString());
}

QAction* checkable(QAction* action, bool checked) {
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

TMainForm::TMainForm(const fs::path& programDir, QWidget* parent)
    : QMainWindow(parent),
      Paths(vrkmap::MakeViewerPaths(programDirectory(programDir))),
      Map(vrkmap::TheMapArrays()),
      Caches(Paths.ShpDir),
      Renderer(Map, Caches, Damage) {
  setObjectName("MainForm");
  setWindowTitle(kNoMapCaption);

  // FormCreate.
  MapLoaded = false;
  View.SetZoom(vrkmap::kMaxZoom);
  IconScale = vrkmap::IconScaleFor(View.ZoomLevel);
  Caches.InitCaches();
  View.MapWidth = vrkmap::kMaxColumns;
  View.MapHeight = vrkmap::kMaxRows;
  MapIO = std::make_unique<vrkmap::TMapIO>(Map, Paths.TracePath);
  MiniMapOpen = false;
  MapIO->ClearDebugLog();

  CreateViewControls();
  CreateMenus();
  CreatePopupMenu();

  MapTextFont = QFont("Microsoft Sans Serif");
  MapTextFont.setPixelSize(16);
  MapTextFont.setBold(true);
  MapTextColour = Qt::yellow;
  HexColour = kSilver;
  resize(sizeHint());  // the map image at its starting size
}

TMainForm::~TMainForm() {
  View.ClosingDown = true;
  Caches.ClearCaches();
  MapIO.reset();
}

void TMainForm::AttachWindows(const Windows& windows) {
  windows_ = windows;
  if (windows_.StratForm) windows_.StratForm->AttachMainForm(this);
}

void TMainForm::CreateViewControls() {
  PanelMap = new QWidget(this);
  MapImg = new TMapImage(PanelMap);
  MapImg->setObjectName("MapImg");
  MapImg->SetPreferredSize(QSize(View.ViewColumns * View.HexWidth - View.HalfHex,
                                 View.ViewRows * View.RowHeight - 11));
  HMapSB = new QScrollBar(Qt::Horizontal, PanelMap);
  VMapSB = new QScrollBar(Qt::Vertical, PanelMap);
  HMapSB->setRange(0, vrkmap::kMaxColumns - View.ViewColumns);
  HMapSB->setPageStep(View.ViewColumns - 1);
  VMapSB->setRange(0, vrkmap::kMaxRows - View.ViewRows);
  VMapSB->setPageStep(View.ViewRows - 2);
  VMapSB->setSingleStep(2);

  auto* layout = new QGridLayout(PanelMap);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(MapImg, 0, 0);
  layout->addWidget(VMapSB, 0, 1);
  layout->addWidget(HMapSB, 1, 0);
  setCentralWidget(PanelMap);

  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    statusPanels_[i] = new QLabel(statusBar());
    const bool last = i + 1 == statusPanels_.size();
    if (last) statusPanels_[i]->setMinimumWidth(kStatusPanelWidths[i]);
    else statusPanels_[i]->setFixedWidth(kStatusPanelWidths[i]);
    statusBar()->addWidget(statusPanels_[i], last ? 1 : 0);
  }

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
  Options1->menuAction()->setEnabled(false);
  ShowHexes1 = checkable(Options1->addAction("Show Hexes"), false);
  SetHexColour1 = Options1->addAction("Set Hex Colour", this, [this] { SetHexColour1Click(); });
  Options1->addSeparator();
  StratMap1 = checkable(Options1->addAction("MiniMap", this, [this] { StratMap1Click(); }), false);
  Options1->addSeparator();
  ShowMapText1 = checkable(Options1->addAction("Show Map Text"), true);
  SetMapTextFont1 = Options1->addAction("Set Map Text Font", this, [this] { SetMapTextFont1Click(); });
  Options1->addSeparator();
  NoDamage1 = checkable(Options1->addAction("No Damage"), false);
  Options1->addSeparator();
  ZoomLevel41 = checkable(Options1->addAction("Zoom Level 4 (Max)", this, [this] { ZoomLevel41Click(); }), true);
  ZoomLevel31 = checkable(Options1->addAction("Zoom Level 3", this, [this] { ZoomLevel31Click(); }), false);
  ZoomLevel21 = checkable(Options1->addAction("Zoom Level 2", this, [this] { ZoomLevel21Click(); }), false);
  ZoomLevel11 = checkable(Options1->addAction("Zoom Level 1 (Min)", this, [this] { ZoomLevel11Click(); }), false);
  zoomItems_ = new QActionGroup(this);
  for (QAction* zoom : {ZoomLevel41, ZoomLevel31, ZoomLevel21, ZoomLevel11}) {
    zoomItems_->addAction(zoom);
    zoom->setEnabled(false);
  }

  // A check item's click has already inverted its check; the change redraws.
  connect(ShowHexes1, &QAction::toggled, this, [this] { RenderView(); });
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
  if (!popupAutoPopup_) return;
  PopupMenu1->exec(event->globalPos());
}

QString TMainForm::StatusText(int panel) const {
  return statusPanels_.at(static_cast<std::size_t>(panel))->text();
}

void TMainForm::SetStatusText(int panel, const std::string& text) {
  statusPanels_.at(static_cast<std::size_t>(panel))->setText(QString::fromStdString(text));
}

void TMainForm::ShowHexes1Click() { ShowHexes1->toggle(); }

void TMainForm::ShowMapText1Click() { ShowMapText1->toggle(); }

void TMainForm::NoDamage1Click() { NoDamage1->toggle(); }

void TMainForm::SetHexColour1Click() {
  const auto rgb = static_cast<std::uint32_t>(HexColour.rgb() & 0xFFFFFF);
  if (const auto chosen = dialogs::current().chooseColour(rgb)) {
    HexColour = QColor::fromRgb(static_cast<QRgb>(*chosen));
    RenderView();
  }
}

void TMainForm::SetMapTextFont1Click() {
  dialogs::FontChoice current;
  current.family = MapTextFont.family().toStdString();
  current.pointSize = MapTextFont.pointSize() > 0 ? MapTextFont.pointSize() : 12;
  current.bold = MapTextFont.bold();
  current.italic = MapTextFont.italic();
  current.underline = MapTextFont.underline();
  current.strikeOut = MapTextFont.strikeOut();
  current.colour = static_cast<std::uint32_t>(MapTextColour.rgb() & 0xFFFFFF);
  const auto chosen = dialogs::current().chooseFont(current);
  if (!chosen) return;
  MapTextFont = QFont(QString::fromStdString(chosen->family));
  MapTextFont.setPointSize(chosen->pointSize);
  MapTextFont.setBold(chosen->bold);
  MapTextFont.setItalic(chosen->italic);
  MapTextFont.setUnderline(chosen->underline);
  MapTextFont.setStrikeOut(chosen->strikeOut);
  MapTextColour = QColor::fromRgb(static_cast<QRgb>(chosen->colour));
  RenderView();
}

void TMainForm::StratMap1Click() {
  if (windows_.StratForm) windows_.StratForm->show();
}

void TMainForm::ZoomLevelClick(int level) {
  const std::array<QAction*, 5> items = {nullptr, ZoomLevel11, ZoomLevel21, ZoomLevel31, ZoomLevel41};
  items[static_cast<std::size_t>(level)]->setChecked(true);  // the group unchecks the others
  View.SetZoom(level);
  IconScale = vrkmap::IconScaleFor(level);
  UpdateViewport();
  RenderView();
}

void TMainForm::About1Click() {
  if (!windows_.FormAbout) return;
  dialogs::current().runDialog(windows_.FormAbout->windowTitle().toStdString(),
                               [this] { return windows_.FormAbout->exec(); });
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::HMapSBChange() {
  View.AnchorColumn = HMapSB->value();
  RenderView();
}

void TMainForm::VMapSBChange() {
  const int position = VMapSB->value();
  View.AnchorRow = vrkmap::EvenAnchorRow(position);
  if (View.AnchorRow != position && View.AnchorRow <= VMapSB->maximum()) {
    VMapSB->setValue(View.AnchorRow);  // its change handler redraws
    return;
  }
  // At an odd maximum the bar cannot follow: it stays there and the view starts one row on.
  RenderView();
}

void TMainForm::FormResize() {
  if (View.ClosingDown) return;
  UpdateViewport();
  RenderView();
}

void TMainForm::UpdateViewport() {
  View.ViewColumns = MapImg->width() / View.HexWidth + 2;
  View.ViewRows = MapImg->height() / View.RowHeight + 2;
  HMapSB->setMaximum(vrkmap::ScrollMaximum(View.MapWidth, View.ViewColumns));
  HMapSB->setPageStep(View.ViewColumns - 1);
  VMapSB->setMaximum(vrkmap::ScrollMaximum(View.MapHeight, View.ViewRows));
  VMapSB->setPageStep(View.ViewRows - 1);
  SetStatusText(0, vrkmap::MapSizeText(View.MapWidth, View.MapHeight));
}

RenderOptions TMainForm::Options() const {
  RenderOptions o;
  o.ShowHexes = ShowHexes1->isChecked();
  o.ShowMapText = ShowMapText1->isChecked();
  o.NoDamage = NoDamage1->isChecked();
  o.HexColour = HexColour;
  o.MapTextFont = MapTextFont;
  o.MapTextColour = MapTextColour;
  return o;
}

void TMainForm::RenderView() {
  if (!MapLoaded) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetStatusText(1, vrkmap::AnchorText(View.AnchorColumn, View.AnchorRow));
  ViewBitmap = Renderer.RenderView(View, MapImg->size(), Options());
  MapImg->SetPicture(ViewBitmap);
  MapImg->show();
  QApplication::restoreOverrideCursor();
}

void TMainForm::MapImgMouseMove(int x, int y) {
  if (!MapLoaded || !mouseMoves_.Take(x, y)) return;
  const vrkmap::Point hex = vrkmap::MouseToHex(View, x, y);
  HexX = hex.X;
  HexY = hex.Y;
  SetStatusText(2, vrkmap::HexStatusText(HexX, HexY, GetHexHeight(HexX, HexY),
                                         vrkmap::TerrainText(Map, HexX, HexY)));
}

void TMainForm::SaveMapImage1Click() {
  if (exportRunning_) return;
  ExportPicture(vrkmap::ExportKind::View, MapImg->Picture());
}

void TMainForm::SaveEntireMapTiledImageSet1Click() {
  if (!MapLoaded || exportRunning_) return;
  const std::optional<fs::path> chosen = AskExportFile(vrkmap::ExportKind::TiledMap);
  if (!chosen) return;
  SetExportRunning(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The whole export keeps the zoom level and options it started with, whatever the user
  // changes while it runs.
  const vrkmap::ViewState view = View;
  const RenderOptions options = Options();
  vrkmap::TileJpegWriter tiles(vrkmap::SettingsOf(vrkmap::ExportKind::TiledMap).Quality);
  ExportTiles(view, options, *chosen, tiles);
  const files::WriteResult result = tiles.Finish();
  files::flushFileSystem(chosen->parent_path());  // the tiles were written without a flush each
  RestoreAnchor(view.AnchorColumn, view.AnchorRow);
  RenderView();
  QApplication::restoreOverrideCursor();
  SetExportRunning(false);
  if (!result) ReportExportFailure(result);
}

void TMainForm::ExportTiles(const vrkmap::ViewState& view, const RenderOptions& options,
                            const fs::path& chosen, vrkmap::TileJpegWriter& tiles) {
  constexpr qint64 kProgressMs = 250;  // the window shows the latest tile a few times a second
  const int across = vrkmap::TileCount(view.MapWidth), down = vrkmap::TileCount(view.MapHeight);
  // Pictures drawn on again once the writer is done with them: fresh memory for every tile
  // would cost as much as the drawing.
  std::vector<QImage> canvases(tiles.Capacity() + 2);
  QElapsedTimer sinceShown;  // not started: the first tile is shown
  for (int ty = 0; ty < down; ++ty)
    for (int tx = 0; tx < across; ++tx) {
      const int c0 = tx * vrkmap::kTileHexes, r0 = ty * vrkmap::kTileHexes;
      QImage& canvas = canvases[static_cast<std::size_t>(ty * across + tx) % canvases.size()];
      canvas = Renderer.RenderTile(view, c0, r0, options, std::move(canvas));
      ViewBitmap = canvas;
      const bool last = ty == down - 1 && tx == across - 1;
      if (!sinceShown.isValid() || sinceShown.elapsed() >= kProgressMs || last) {
        MapImg->SetPicture(ViewBitmap);
        QCoreApplication::processEvents();  // the window shows the tile and stays responsive
        sinceShown.start();
      }
      if (!AddTile(tiles, ViewBitmap, vrkmap::TilePath(chosen, c0, r0))) return;
    }
}

void TMainForm::RestoreAnchor(int column, int row) {
  View.AnchorColumn = column;
  View.AnchorRow = row;
  const QSignalBlocker blockH(HMapSB), blockV(VMapSB);
  HMapSB->setValue(column);
  VMapSB->setValue(row);
}

void TMainForm::SetExportRunning(bool running) {
  exportRunning_ = running;
  LoadKORVNv3Map1->setEnabled(!running);
  SaveMapImage1->setEnabled(!running);
  SaveEntireMapTiledImageSet1->setEnabled(!running);
  if (windows_.StratForm) windows_.StratForm->SaveStartMapImage1->setEnabled(!running);
}

void TMainForm::LoadKORVNv3Map1Click() {
  TFormFileLoad* chooser = windows_.FormFileLoad;
  if (!chooser || exportRunning_) return;
  chooser->SetDirectory(Paths.ScenDir);
  const int result = dialogs::current().runDialog(chooser->windowTitle().toStdString(),
                                                  [chooser] { return chooser->exec(); });
  if (result != QDialog::Accepted) return;

  const fs::path path = chooser->GetFileName();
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
  Caches.ClearCaches();
  MapIO->ReadSections(path, &vrkmap::ViewerSectionList);  // a failure shows only in the trace
  Damage.Build(Map);
  MapDescription = vrkmap::ReadDescription(vrkmap::DescriptionPathFor(path));
  setWindowTitle("KV VARN : " + displayPath(path) + " (" +
                 qtext::fromCp1252(MapDescription) + ")");
  ShowLoadedMap();
}

void TMainForm::ShowLoadedMap() {
  View.AnchorColumn = 0;
  View.AnchorRow = 0;
  View.MapWidth = vrkmap::ClampMapDimension(Map.MapWidth(), vrkmap::kMaxColumns);
  View.MapHeight = vrkmap::ClampMapDimension(Map.MapHeight(), vrkmap::kMaxRows);
  VMapSB->setValue(0);
  HMapSB->setValue(0);
  MapLoaded = true;
  EnableMapCommands();
  UpdateViewport();
  RenderView();
  View.MiniMapDirty = true;
  if (MiniMapOpen && windows_.StratForm) windows_.StratForm->FormActivate();
}

void TMainForm::EnableMapCommands() {
  SaveMapImage1->setEnabled(true);
  Options1->menuAction()->setEnabled(true);
  popupAutoPopup_ = true;
  SaveEntireMapTiledImageSet1->setEnabled(true);
  for (QAction* zoom : {ZoomLevel41, ZoomLevel31, ZoomLevel21, ZoomLevel11}) zoom->setEnabled(true);
}
