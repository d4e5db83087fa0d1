// The Info page of the main window: the comment of the loaded order of battle.
#pragma once

#include <QWidget>

class QLineEdit;

class InfoPage : public QWidget {
  Q_OBJECT
 public:
  explicit InfoPage(QWidget* parent = nullptr);

  /// Shows the comment in memory and puts the focus into its edit.
  void ShowInfo();
  /// Stores the edit's first 80 characters as the comment, then shows it again.
  void SaveInfo();

  QLineEdit* TavCommentEdit;
};
