/*
 * Shows the minimap in a fixed-size, always-on-top window and turns clicks on it into recentre
 * requests. The map and view set by ShowMapOf are read in FormActivate, which runs on every show
 * and every activation and rebuilds the picture only while the view says the minimap is dirty,
 * emitting Rebuilding first. A press stores its point and the click that follows turns it into a
 * hex, so MousePressed must come before Clicked. Showing and closing are reported through
 * OpenChanged.
 */
#include "Strat.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "HexGeometry.h"
#include "JpegExport.h"
#include "MapImage.h"
#include "Terrain.h"
#include "ViewState.h"

TStratForm::TStratForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("StratForm");
  setWindowTitle("MiniMap");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  // Closing this window alone never ends the application, even when it is the last one visible.
  setAttribute(Qt::WA_QuitOnClose, false);

  StratImg = new TMapImage(this);
  StratImg->setObjectName("StratImg");
  // A fixed policy keeps the image widget at exactly the minimap's pixel size that FormActivate
  // sets.
  StratImg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCentralWidget(StratImg);
  File1 = menuBar()->addMenu("File");
  SaveStartMapImage1 = File1->addAction("Save MiniMap Image", this, [this] { SaveStartMapImage1Click(); });

  connect(StratImg, &TMapImage::MousePressed, this, [this](int x, int y) { StratImgMouseDown(x, y); });
  connect(StratImg, &TMapImage::Clicked, this, [this] { StratImgClick(); });
}

void TStratForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
  FormActivate();
  if (!placed_) {  // the window opens centred on the desktop
    // Only the first showing centres the window; later showings keep wherever the user moved it.
    placed_ = true;
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  }
}

void TStratForm::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Only a close that was accepted is reported, so a refused close leaves the main window thinking
  // it is open.
  if (event->isAccepted()) FormClose();
}

bool TStratForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(event);
}

void TStratForm::FormShow() { emit OpenChanged(true); }

void TStratForm::FormClose() { emit OpenChanged(false); }

void TStratForm::FormActivate() {
  // With no map, no view, or a minimap that is not dirty, the current picture stays as it is.
  if (!map_ || !view_ || !view_->MiniMapDirty) return;
  emit Rebuilding();
  const vrkmap::RgbImage minimap = vrkmap::BuildMiniMap(*map_, view_->MapWidth, view_->MapHeight);
  // The copy detaches the picture from minimap's pixel buffer, which is freed when this function
  // returns; an empty minimap gives a null picture.
  MiniMapBitmap = minimap.Width > 0 && minimap.Height > 0
                      ? QImage(minimap.Pixels.data(), minimap.Width, minimap.Height,
                               static_cast<qsizetype>(minimap.Stride()), QImage::Format_RGB888)
                            .copy()
                      : QImage();
  StratImg->setFixedSize(minimap.Width, minimap.Height);
  StratImg->SetPicture(MiniMapBitmap);
  // The window's client area follows the map's size.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  adjustSize();
  // The limits cleared just above are what let adjustSize take the new map's size after an earlier
  // rebuild pinned the old one; pinning again stops the user resizing.
  setFixedSize(sizeHint());
}

void TStratForm::StratImgMouseDown(int x, int y) {
  mouseDownX_ = x;
  mouseDownY_ = y;
}

void TStratForm::StratImgClick() {
  // The click carries no position, so the point stored at the press picks the hex.
  const vrkmap::Point hex = vrkmap::MiniMapHexAt(mouseDownX_, mouseDownY_);
  emit RecentreRequested(hex.X, hex.Y);
}

void TStratForm::SaveStartMapImage1Click() {
  if (!SaveStartMapImage1->isEnabled()) return;  // the main window's tiled export is running
  ExportPicture(vrkmap::ExportKind::MiniMap, StratImg->Picture());
}
