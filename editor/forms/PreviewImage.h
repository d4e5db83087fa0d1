// An image control for unit icons and pictures. It draws a picture pixel for pixel (no
// scaling, no smoothing) and keeps the exact colours the picture readers give. A transparent
// image leaves out the pixels of the shape files' transparent palette index, so a turret can
// be drawn over its hull.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <vector>

class PreviewImage : public QWidget {
  Q_OBJECT
 public:
  enum class Placement {
    AutoSize,  // the control takes the picture's size
    Centred,   // a fixed-size control, the picture in its middle
    TopLeft,   // a fixed-size control, the picture from its top-left corner, cut at the edges
  };
  PreviewImage(const char* name, Placement placement, bool transparent, QWidget* parent = nullptr);

  /// Takes the in-memory 8-bit BMP a picture reader built.
  void setPicture(const std::vector<std::uint8_t>& bmp);
  /// The picture as loaded, 32 bits per pixel; null before the first load.
  const QImage& picture() const { return picture_; }

  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Placement placement_;
  bool transparent_;
  QImage picture_;  // exact colours
  QImage shown_;    // what is drawn: the picture, its transparent pixels left out
};
