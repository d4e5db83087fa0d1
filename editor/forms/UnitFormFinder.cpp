#include "UnitFormFinder.h"

TFormFormSearch::TFormFormSearch(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Database Checking Utilities"));
}
