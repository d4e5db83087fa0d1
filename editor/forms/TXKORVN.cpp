// TXKORVN, the order-of-battle editor Tavrix.
#include <filesystem>
#include <system_error>

#include "EditorSettings.h"
#include "EditorWindows.h"
#include "FileList.h"
#include "QtDialogs.h"
#include "ReportingApplication.h"

int main(int argc, char** argv) {
  // The data directory is read on another thread while Qt starts and the windows are built.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) tavrix::PrefetchListing(tavrix::SettingsDataDirectory(program.parent_path().string()));
  dialogs::ReportingApplication app(argc, argv);
  SetApplicationTitle();
  dialogs::QtDialogs qtDialogs;
  const dialogs::ScopedDialogs installed(qtDialogs);

  EditorWindows windows;
  windows.mainWindow().show();
  return QApplication::exec();
}
