#include "UnitPreviews.h"

#include <QVBoxLayout>

#include <optional>

#include "Dialogs.h"
#include "PreviewImage.h"

using tavrix::IconPicture;
using tavrix::PicturePreview;

namespace {

constexpr int kStageSize = 120;             // the aircraft image's square
constexpr QPoint kHullAt(36, 38);           // a 48-pixel icon sits in the middle of the stage
constexpr QPoint kTurretOffset(3, -3);      // the turret, right of and above the hull

/// Shows `image` with `picture`, or hides it (keeping what it held) when there is none.
void showOrHide(PreviewImage* image, const std::optional<IconPicture>& picture) {
  if (picture) image->setPicture(*picture);
  image->setVisible(picture.has_value());
}

}  // namespace

UnitPreviews::UnitPreviews(QWidget* parent) : QWidget(parent) {
  setObjectName("UnitPreviews");
  auto* stage = new QWidget(this);
  stage->setObjectName("IconStage");
  stage->setFixedSize(kStageSize, kStageSize);
  BigImage = new PreviewImage("BigImage", PreviewImage::Placement::Centred, true, stage);
  BigImage->setGeometry(0, 0, kStageSize, kStageSize);
  HullImage = new PreviewImage("HullImage", PreviewImage::Placement::AutoSize, true, stage);
  HullImage->move(kHullAt);
  TurretImage = new PreviewImage("TurretImage", PreviewImage::Placement::AutoSize, true, stage);
  TurretImage->move(kHullAt + kTurretOffset);
  LBMImage = new PreviewImage("LBMImage", PreviewImage::Placement::AutoSize, false, this);
  for (PreviewImage* image : {BigImage, HullImage, TurretImage, LBMImage}) image->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stage, 0, Qt::AlignLeft);
  layout->addWidget(LBMImage, 0, Qt::AlignLeft);
  layout->addStretch();
}

void UnitPreviews::showIcon(const tavrix::IconPreview& preview) {
  showOrHide(TurretImage, preview.turret);
  showOrHide(HullImage, preview.hull);
  showOrHide(BigImage, preview.whole);
}

void UnitPreviews::showPicture(const PicturePreview& preview) {
  if (preview.outcome == PicturePreview::Outcome::Unreadable) {
    LBMImage->hide();
    dialogs::current().errorBox(preview.message);
  }
  const bool shown = preview.outcome == PicturePreview::Outcome::Shown;
  if (shown) LBMImage->setPicture(preview.bmp);
  LBMImage->setVisible(shown);
}
