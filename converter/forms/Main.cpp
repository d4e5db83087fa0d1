// Tallyconv: converts an edition's set of older-layout order-of-battle files in the current
// directory into the current layout, in the subdirectory "out".
#include <memory>

#include "QtDialogs.h"
#include "ReportingApplication.h"
#include "UnitConvert.h"

int main(int argc, char** argv) {
  dialogs::ReportingApplication app(argc, argv);
  QApplication::setApplicationName("Tallyconv");
  dialogs::QtDialogs qtDialogs;
  const dialogs::ScopedDialogs installed(qtDialogs);
  auto form = std::make_unique<TForm1>();
  form->show();
  return app.exec();
}
