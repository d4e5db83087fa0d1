// The minimap window: the whole loaded map at 2 x 2 pixels a hex, coloured by height and
// terrain. A click asks for the main view to be recentred there. It stays on top of the other
// windows, is created at start-up as StratForm and shown by the main window's "MiniMap"
// commands. It reads the map and the view state it is given and reports what the user does
// through signals; the main window keeps its own state.
#pragma once

#include <QImage>
#include <QMainWindow>

class QAction;
class QMenu;
class TMapImage;

namespace vrkmap {
struct MapArrays;
struct ViewState;
}  // namespace vrkmap

class TStratForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TStratForm(QWidget* parent = nullptr);

  /// The map the minimap draws and the view state that gives its size and says when it is
  /// dirty; both belong to the main window and are only read here.
  void ShowMapOf(const vrkmap::MapArrays* map, const vrkmap::ViewState* view) {
    map_ = map;
    view_ = view;
  }

  void FormShow();
  void FormClose();
  /// Rebuilds the minimap when the view state says it is dirty.
  void FormActivate();
  void StratImgMouseDown(int x, int y);
  /// Asks for the main view to be centred on the hex at the last pressed point.
  void StratImgClick();
  void SaveStartMapImage1Click();

  TMapImage* StratImg;
  QMenu* File1;
  QAction* SaveStartMapImage1;
  QImage MiniMapBitmap;

 signals:
  /// The window was shown (true) or closed (false).
  void OpenChanged(bool open);
  /// The user clicked the map hex (column, row).
  void RecentreRequested(int column, int row);
  /// The minimap is being rebuilt from the map as it is now, so it is no longer dirty.
  void Rebuilding();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  const vrkmap::MapArrays* map_ = nullptr;
  const vrkmap::ViewState* view_ = nullptr;
  int mouseDownX_ = 0;
  int mouseDownY_ = 0;
  bool placed_ = false;
};
