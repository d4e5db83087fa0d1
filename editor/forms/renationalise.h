// The renationalise dialog: gives the units and formations of one nation another nation's number.
#pragma once

#include <QDialog>

class TRenatDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRenatDlg(QWidget* parent = nullptr);
};
