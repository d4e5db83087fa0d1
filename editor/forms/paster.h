// The copy/paste dialog: moves records between a page and the paste buffers.
#pragma once

#include <QDialog>

class TPasterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPasterDlg(QWidget* parent = nullptr);
};
