// The editor's about box.
#pragma once

#include <QDialog>

class TmyAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TmyAboutBox(QWidget* parent = nullptr);
};
