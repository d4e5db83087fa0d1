// VRK, the points calculator.
#include "QtDialogs.h"
#include "ReportingApplication.h"
#include "Unitmain.h"

int main(int argc, char** argv) {
  dialogs::ReportingApplication app(argc, argv);
  SetApplicationTitle();
  dialogs::QtDialogs qtDialogs;
  // Declared before FormMain, so the window is destroyed first and the Qt dialogs stay installed
  // for as long as it can ask anything.
  dialogs::ScopedDialogs installed(qtDialogs);
  TFormMain FormMain(QCoreApplication::applicationFilePath());
  FormMain.show();
  app.exec();
  return 0;
}
