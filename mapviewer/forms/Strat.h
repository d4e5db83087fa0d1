// The minimap window: the whole loaded map at 2 x 2 pixels a hex, coloured by height and
// terrain. A click recentres the main view there. It stays on top of the other windows, is
// created at start-up as StratForm and shown by the main window's "MiniMap" commands.
#pragma once

#include <QImage>
#include <QMainWindow>

class QAction;
class QMenu;
class TMainForm;
class TMapImage;

class TStratForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TStratForm(QWidget* parent = nullptr);

  /// The main window whose map the minimap shows and whose view it moves.
  void AttachMainForm(TMainForm* mainForm) { mainForm_ = mainForm; }

  void FormShow();
  void FormClose();
  /// Rebuilds the minimap when the main window has marked it dirty.
  void FormActivate();
  void StratImgMouseDown(int x, int y);
  /// Moves the main view so that the last pressed point is at its centre.
  void StratImgClick();
  void SaveStartMapImage1Click();

  TMapImage* StratImg;
  QMenu* File1;
  QAction* SaveStartMapImage1;
  QImage MiniMapBitmap;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void SetMiniMapOpen(bool open);

  TMainForm* mainForm_ = nullptr;
  int mouseDownX_ = 0;
  int mouseDownY_ = 0;
  bool placed_ = false;
};
