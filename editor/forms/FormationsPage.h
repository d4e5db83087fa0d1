// The Formations page of the main window: shows one formation record in its controls and stores
// the controls back into the record on Commit.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

class FormationsPage : public QWidget {
  Q_OBJECT
 public:
  explicit FormationsPage(QWidget* parent = nullptr);

  /// Copies OrderOfBattle.Formations[CurrentFormation] into the controls.
  void ShowFormation();
  /// Cleans, clamps and stores every control into the record. On a conversion error the
  /// error box is shown, the fields stored before it stay stored, and false is returned.
  bool SaveFormation();
  /// Resets the controls to their Erase values (the record is untouched).
  void ClearFormationForm();

 private:
  QLabel* numberLabel_;
  QLineEdit* nameEdit_;
};
