// TXKORVN, the order-of-battle editor Tavrix.
#include "EditorWindows.h"
#include "QtDialogs.h"
#include "ReportingApplication.h"

int main(int argc, char** argv) {
  dialogs::ReportingApplication app(argc, argv);
  SetApplicationTitle();
  dialogs::QtDialogs qtDialogs;
  const dialogs::ScopedDialogs installed(qtDialogs);

  EditorWindows windows;
  windows.mainWindow().show();
  return QApplication::exec();
}
