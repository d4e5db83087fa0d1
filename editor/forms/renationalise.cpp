#include "renationalise.h"

TRenatDlg::TRenatDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Renationalise Dialogue"));
}
