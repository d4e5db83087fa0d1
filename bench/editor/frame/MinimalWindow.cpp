// The yardstick for the editor's start-up: the least a Qt program does to show a main window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal window"));
  window.setCentralWidget(new QLabel(QStringLiteral("Minimal window"), &window));
  window.resize(781, 586);
  window.show();
  return QApplication::exec();
}
