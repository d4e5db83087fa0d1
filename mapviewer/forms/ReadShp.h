// The tile and icon loader's window: created at start-up as LoadShp and never shown. It owns
// the shape-file loader; it has no controls.
#pragma once

#include <QWidget>

class TLoadShp : public QWidget {
  Q_OBJECT
 public:
  explicit TLoadShp(QWidget* parent = nullptr);
};
