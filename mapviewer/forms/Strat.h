// The minimap window: a small window that stays on top of the others, created at start-up as
// StratForm and shown by the main window's "MiniMap" commands.
#pragma once

#include <QMainWindow>

class TStratForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TStratForm(QWidget* parent = nullptr);
};
