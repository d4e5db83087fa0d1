/*
 * Shows a picture reader's BMP pixel for pixel. setPicture keeps two images: picture_, with the
 * exact colours, and shown_, which paintEvent draws. Placement decides the control's size and
 * where drawing starts. A left release inside the control emits clicked.
 */
#include "PreviewImage.h"

#include <QMouseEvent>
#include <QPainter>

#include "PictureFormats.h"
#include "Globals.h"

PreviewImage::PreviewImage(const char* name, Placement placement, bool transparent, QWidget* parent)
    : QWidget(parent), placement_(placement), transparent_(transparent) {
  setObjectName(name);
  // The translucent background lets the left-out pixels show whatever lies behind the control.
  setAttribute(Qt::WA_TranslucentBackground, transparent_);
  if (placement_ == Placement::AutoSize) setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PreviewImage::setPicture(const std::vector<std::uint8_t>& bmp) {
  QImage indexed = tavrix::IndexedImageFromBmp(bmp);
  picture_ = indexed.convertToFormat(QImage::Format_RGB32);
  // Only an indexed picture has a palette entry to clear; any other picture is drawn as it is.
  if (transparent_ && indexed.format() == QImage::Format_Indexed8) {
    // The low byte of TransparentColour is taken as the palette index. An index beyond the colour
    // table, such as 200 in a 16-colour table, leaves every colour unchanged.
    const int index = tavrix::TransparentColour & 0xFF;
    if (index < indexed.colorCount()) indexed.setColor(index, qRgba(0, 0, 0, 0));
    shown_ = indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else {
    shown_ = picture_;
  }
  if (placement_ == Placement::AutoSize) {
    // updateGeometry makes the layout ask sizeHint again, which now gives the new picture's size.
    resize(picture_.size());
    updateGeometry();
  }
  update();
}

QSize PreviewImage::sizeHint() const {
  return placement_ == Placement::AutoSize ? picture_.size() : size();
}

void PreviewImage::paintEvent(QPaintEvent*) {
  if (shown_.isNull()) return;
  QPainter painter(this);
  // With Centred, a 100-pixel-wide control and a 60-pixel-wide image give x = 20. A wider image
  // gives a negative offset and is cut on both sides.
  const QPoint at = placement_ == Placement::Centred
                        ? QPoint((width() - shown_.width()) / 2, (height() - shown_.height()) / 2)
                        : QPoint(0, 0);
  painter.drawImage(at, shown_);
}

void PreviewImage::mouseReleaseEvent(QMouseEvent* event) {
  // Requiring the release inside the control means a press dragged off it and released elsewhere
  // emits no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}
