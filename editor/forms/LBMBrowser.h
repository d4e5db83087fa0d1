// The picture browser: picks a unit picture by looking at it.
#pragma once

#include <QDialog>

class TLBMBrowseForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLBMBrowseForm(QWidget* parent = nullptr);
};
