// TXKORVN, the order-of-battle editor Tavrix.
#include <QApplication>

#include "EditorWindows.h"
#include "QtDialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetApplicationTitle();
  dialogs::QtDialogs qtDialogs;
  const dialogs::ScopedDialogs installed(qtDialogs);

  EditorWindows windows;
  windows.mainWindow().show();
  return QApplication::exec();
}
