// VRKMap, the map viewer: creates its windows in order and runs the event loop.
#include <QApplication>
#include <exception>

#include "Dialogs.h"
#include "PageMemory.h"
#include "QtDialogs.h"
#include "ReportingApplication.h"
#include "ReadShp.h"
#include "Strat.h"
#include "UnitAbout.h"
#include "UnitLoadMap.h"
#include "Vexmap1.h"

int main(int argc, char** argv) {
  vrkmap::KeepLargeBlocksOffTheHeap();  // before any thread: the export's memory goes back after it
  dialogs::ReportingApplication app(argc, argv);
  // The application's title; no display name is set, so window captions stay exactly as given.
  QApplication::setApplicationName("VRKMap");
  dialogs::QtDialogs qtDialogs;
  dialogs::ScopedDialogs installed(qtDialogs);
  try {
    TMainForm MainForm;
    TLoadShp LoadShp;
    TFormAbout FormAbout(MainForm.Paths().ProgramDir / "VRKMapHelp.htm");
    TStratForm StratForm;
    TFormFileLoad FormFileLoad;
    MainForm.AttachWindows({&LoadShp, &FormAbout, &StratForm, &FormFileLoad});
    MainForm.show();
    QApplication::exec();
  } catch (const std::exception& e) {
    dialogs::current().errorBox(e.what());
  }
  return 0;
}
