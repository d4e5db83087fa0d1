#include "LBMBrowser.h"

TLBMBrowseForm::TLBMBrowseForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("LBM Browser"));
}
