// The Units page's previews: the unit's map icon above its picture, as the page's edits
// describe them. The icon stage holds the hull with its turret drawn a little to the right
// and above it, both at their own sizes, or an aircraft's whole image centred in 120 x 120
// pixels; the picture is shown at its own size.
#pragma once

#include <QWidget>

#include "UnitPreview.h"

class PreviewImage;

class UnitPreviews : public QWidget {
  Q_OBJECT
 public:
  explicit UnitPreviews(QWidget* parent = nullptr);

  /// Shows the images of `preview` and hides the others. Hidden images keep their pictures.
  void showIcon(const tavrix::IconPreview& preview);
  /// Shows the picture, or hides it; a picture that cannot be read is reported in the error
  /// box first, so the previous unit's picture never stays on screen. A picture number that
  /// is no number is reported and changes nothing.
  void showPicture(const tavrix::PicturePreview& preview);

  PreviewImage* HullImage;
  PreviewImage* TurretImage;
  PreviewImage* BigImage;
  PreviewImage* LBMImage;

 private:
  /// Sizes the stage to the images it shows and puts them in its middle.
  void arrangeStage();

  QWidget* stage_;
};
