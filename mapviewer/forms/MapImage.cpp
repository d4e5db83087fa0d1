/*
 * Paints the picture last given to SetPicture unscaled at the widget's origin and turns Qt's
 * widget events into the control's signals. Mouse tracking makes MouseMoved fire without a button
 * held. A null picture leaves the widget unpainted.
 */
#include "MapImage.h"

#include <QMouseEvent>
#include <QPainter>

TMapImage::TMapImage(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TMapImage::SetPreferredSize(QSize size) {
  preferred_ = size;
  updateGeometry();
}

void TMapImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void TMapImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TMapImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

void TMapImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMoved(p.x(), p.y());
  QWidget::mouseMoveEvent(event);
}

void TMapImage::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MousePressed(p.x(), p.y());
  QWidget::mousePressEvent(event);
}

void TMapImage::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs the left button released inside the widget's rectangle, so a press dragged off
  // the control and released outside emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
  QWidget::mouseReleaseEvent(event);
}
