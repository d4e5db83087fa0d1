// An image control: shows the last drawn bitmap unscaled at its top-left corner and reports its
// size changes, the mouse moving over it, mouse presses and clicks (the main window's map and
// the minimap).
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

class TMapImage : public QWidget {
  Q_OBJECT
 public:
  explicit TMapImage(QWidget* parent = nullptr);

  /// The size the window is laid out for at start-up.
  void SetPreferredSize(QSize size);
  QSize sizeHint() const override { return preferred_; }
  QSize minimumSizeHint() const override { return {0, 0}; }

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 signals:
  void Resized();
  void MouseMoved(int x, int y);
  void MousePressed(int x, int y);
  /// A left-button press and release inside the image.
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  QSize preferred_;
};
