#include "ReadShp.h"

TLoadShp::TLoadShp(QWidget* parent) : QWidget(parent) {
  setObjectName("LoadShp");
  setAttribute(Qt::WA_QuitOnClose, false);
}
