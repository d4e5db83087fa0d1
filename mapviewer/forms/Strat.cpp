#include "Strat.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

#include "JpegExport.h"
#include "MapImage.h"
#include "Terrain.h"
#include "Vexmap1.h"

TStratForm::TStratForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("StratForm");
  setWindowTitle("MiniMap");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setAttribute(Qt::WA_QuitOnClose, false);

  StratImg = new TMapImage(this);
  StratImg->setObjectName("StratImg");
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
    placed_ = true;
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  }
}

void TStratForm::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) FormClose();
}

bool TStratForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(event);
}

void TStratForm::FormShow() { SetMiniMapOpen(true); }

void TStratForm::FormClose() { SetMiniMapOpen(false); }

void TStratForm::SetMiniMapOpen(bool open) {
  if (!mainForm_) return;
  // While the minimap is on screen its menu items are disabled, the Options item checked.
  mainForm_->MiniMapOpen = open;
  mainForm_->StratMap1->setChecked(open);
  mainForm_->StratMap1->setEnabled(!open);
  mainForm_->StratMap2->setEnabled(!open);
}

void TStratForm::FormActivate() {
  if (!mainForm_ || !mainForm_->View.MiniMapDirty) return;
  mainForm_->View.MiniMapDirty = false;
  const vrkmap::Point size = mainForm_->GetMapSize();
  const vrkmap::RgbImage minimap = vrkmap::BuildMiniMap(mainForm_->Map, size.X, size.Y);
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
  setFixedSize(sizeHint());
}

void TStratForm::StratImgMouseDown(int x, int y) {
  mouseDownX_ = x;
  mouseDownY_ = y;
}

void TStratForm::StratImgClick() {
  if (!mainForm_) return;
  const vrkmap::ViewState& view = mainForm_->View;
  const vrkmap::Point anchor = vrkmap::RecentredAnchor(mouseDownX_, mouseDownY_, view.ViewColumns, view.ViewRows,
                                                       mainForm_->HMapSB->maximum(), mainForm_->VMapSB->maximum());
  mainForm_->HMapSB->setValue(anchor.X);  // the change handlers set the anchor and redraw
  mainForm_->VMapSB->setValue(anchor.Y);
}

void TStratForm::SaveStartMapImage1Click() {
  if (mainForm_ && mainForm_->ExportRunning()) return;
  ExportPicture(vrkmap::ExportKind::MiniMap, StratImg->Picture());
}
