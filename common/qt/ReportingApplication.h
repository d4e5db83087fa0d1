// The application object of a program: an exception that leaves an event handler is shown in
// the error box of the dialog seam, as the framework's default error display would, and the
// event loop goes on. A write past the file size limit fails with its reason instead of ending
// the program.
#pragma once

#include <QApplication>
#include <exception>

#include "AtomicFile.h"
#include "Dialogs.h"

namespace dialogs {

class ReportingApplication : public QApplication {
 public:
  ReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {
    files::keepRunningPastFileSizeLimit();
  }
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      current().errorBox(e.what());
    }
    return false;
  }
};

}  // namespace dialogs
