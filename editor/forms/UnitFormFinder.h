// The database checks window, shown beside the main window (not modal).
#pragma once

#include <QWidget>

class TFormFormSearch : public QWidget {
  Q_OBJECT
 public:
  explicit TFormFormSearch(QWidget* parent = nullptr);
};
