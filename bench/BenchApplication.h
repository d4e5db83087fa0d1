// The one application object of the page benchmarks, on the offscreen platform unless one is
// chosen.
#pragma once

#include <QApplication>

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "bench_editor_pages";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}
