/*
 * Builds the unit's preview widget. A fixed-size icon stage holds the whole-aircraft image and the
 * hull and turret images, and the picture image sits below the stage. All four images start
 * hidden. showIcon shows or hides each icon image from an IconPreview, then arrangeStage resizes
 * the stage and centres what it shows. showPicture acts on the preview's outcome: it shows the
 * picture, hides it, or reports the message in the error box.
 */
#include "UnitPreviews.h"

#include <QVBoxLayout>

#include <optional>

#include "Dialogs.h"
#include "PreviewImage.h"

using tavrix::IconPicture;
using tavrix::PicturePreview;

namespace {

constexpr int kStageSize = 120;         // the aircraft image's square, the stage's least size
constexpr QPoint kTurretOffset(3, -3);  // the turret, right of and above the hull

/// Shows `image` with `picture`, or hides it (keeping what it held) when there is none.
void showOrHide(PreviewImage* image, const std::optional<IconPicture>& picture) {
  // A missing picture only hides the image and leaves the old picture in it; if this image is
  // shown again later, it gets a new picture first.
  if (picture) image->setPicture(*picture);
  image->setVisible(picture.has_value());
}

}  // namespace

UnitPreviews::UnitPreviews(QWidget* parent) : QWidget(parent) {
  setObjectName("UnitPreviews");
  stage_ = new QWidget(this);
  stage_->setObjectName("IconStage");
  stage_->setFixedSize(kStageSize, kStageSize);
  BigImage = new PreviewImage("BigImage", PreviewImage::Placement::Centred, true, stage_);
  BigImage->setGeometry(0, 0, kStageSize, kStageSize);
  HullImage = new PreviewImage("HullImage", PreviewImage::Placement::AutoSize, true, stage_);
  TurretImage = new PreviewImage("TurretImage", PreviewImage::Placement::AutoSize, true, stage_);
  LBMImage = new PreviewImage("LBMImage", PreviewImage::Placement::AutoSize, false, this);
  // Nothing shows until showIcon or showPicture chooses what to show.
  for (PreviewImage* image : {BigImage, HullImage, TurretImage, LBMImage}) image->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stage_, 0, Qt::AlignLeft);
  layout->addWidget(LBMImage, 0, Qt::AlignLeft);
  layout->addStretch();
}

void UnitPreviews::showIcon(const tavrix::IconPreview& preview) {
  showOrHide(TurretImage, preview.turret);
  showOrHide(HullImage, preview.hull);
  showOrHide(BigImage, preview.whole);
  arrangeStage();
}

void UnitPreviews::arrangeStage() {
  // The hull and the turret keep their own sizes; the stage grows to hold them both, and
  // they stand in its middle.
  const auto shownRect = [](const PreviewImage* image, QPoint at) {
    return image->isHidden() ? QRect() : QRect(at, image->size());
  };
  // A hidden image adds a null rect, which the union ignores. For example, a 100x40 hull with a
  // 60x30 turret at (3,-3) gives a union of 100x43 whose top-left is (0,-3).
  const QRect pair = shownRect(HullImage, QPoint(0, 0)) | shownRect(TurretImage, kTurretOffset);
  // The stage never shrinks below 120 x 120. In the example the size becomes 120x120.
  const QSize size = pair.size().expandedTo(QSize(kStageSize, kStageSize));
  stage_->setFixedSize(size);
  // Centres the pair and then removes its top-left offset. In the example the hull goes to
  // (10,38)-(0,-3) = (10,41), and the turret goes to (13,38).
  const QPoint hullAt =
      QPoint((size.width() - pair.width()) / 2, (size.height() - pair.height()) / 2) - pair.topLeft();
  HullImage->move(hullAt);
  TurretImage->move(hullAt + kTurretOffset);
  // The aircraft image keeps its 120 x 120 square and is centred even when the hull and turret
  // made the stage larger.
  BigImage->move((size.width() - kStageSize) / 2, (size.height() - kStageSize) / 2);
}

void UnitPreviews::showPicture(const PicturePreview& preview) {
  switch (preview.outcome) {
    case PicturePreview::Outcome::Shown:
      LBMImage->setPicture(preview.bmp);
      LBMImage->show();
      break;
    case PicturePreview::Outcome::Missing:
      LBMImage->hide();
      break;
    case PicturePreview::Outcome::Unreadable:
      LBMImage->hide();
      dialogs::current().errorBox(preview.message);
      break;
    // The picture image is left as it was, shown or hidden, with its old picture.
    case PicturePreview::Outcome::NotANumber:
      dialogs::current().errorBox(preview.message);
      break;
  }
}
