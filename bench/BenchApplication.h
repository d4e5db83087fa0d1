// The one application object of a window benchmark, on the offscreen platform unless one is
// chosen. The first call makes it, named `programName`; later calls return the same one.
#pragma once

#include <QApplication>

#include <string>

inline QApplication& app(const char* programName) {
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* application = new QApplication(argc, argv);  // left to the end of the process
  return *application;
}
