// The Units page of the main window: shows one unit record in its controls and stores
// the controls back into the record on Commit.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

class UnitsPage : public QWidget {
  Q_OBJECT
 public:
  explicit UnitsPage(QWidget* parent = nullptr);

  /// Copies OrderOfBattle.Units[CurrentUnit] into the controls.
  void ShowUnit();
  /// Cleans, clamps and stores every control into the record. On a conversion error the
  /// error box is shown, the fields stored before it stay stored, and false is returned.
  bool SaveUnit();
  /// Resets the controls to their Erase values (the record is untouched).
  void ClearUnitForm();

 private:
  QLabel* numberLabel_;
  QLineEdit* nameEdit_;
};
