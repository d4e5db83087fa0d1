// The Weapons page of the main window: shows one weapon record in its controls and stores
// the controls back into the record on Commit.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

class WeaponsPage : public QWidget {
  Q_OBJECT
 public:
  explicit WeaponsPage(QWidget* parent = nullptr);

  /// Copies OrderOfBattle.Weapons[CurrentWeapon] into the controls.
  void ShowWeapon();
  /// Cleans, clamps and stores every control into the record. On a conversion error the
  /// error box is shown, the fields stored before it stay stored, and false is returned.
  bool SaveWeapon();
  /// Resets the controls to their Erase values (the record is untouched).
  void ClearWeaponForm();

 private:
  QLabel* numberLabel_;
  QLineEdit* nameEdit_;
};
