#include "About.h"

TmyAboutBox::TmyAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Tavrix For KORVN"));
}
