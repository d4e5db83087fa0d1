// VRK, the points calculator.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "QtDialogs.h"
#include "Unitmain.h"

namespace {

/// Shows an error that reached the event loop, as the framework's default error box would.
class CalculatorApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      QMessageBox::critical(activeWindow(), applicationDisplayName(), QString::fromStdString(e.what()));
      return false;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  CalculatorApplication app(argc, argv);
  QApplication::setApplicationDisplayName("KV Points Calc");
  dialogs::QtDialogs qtDialogs;
  dialogs::ScopedDialogs installed(qtDialogs);
  TFormMain FormMain(QCoreApplication::applicationFilePath());
  FormMain.show();
  app.exec();
  return 0;
}
