#include "paster.h"

TPasterDlg::TPasterDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Copy/Paste Dialogue"));
}
