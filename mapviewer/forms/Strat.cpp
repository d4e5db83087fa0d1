#include "Strat.h"

TStratForm::TStratForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("StratForm");
  setWindowTitle("MiniMap");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setAttribute(Qt::WA_QuitOnClose, false);
}
