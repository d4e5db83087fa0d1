// The Weapons page of the main window: shows one weapon record in its controls and stores
// the controls back into the record on Commit.
//
// Every control carries its name as object name (WeaponClassEdit, WpnClassPickbtn, ...).
#pragma once

#include <QWidget>

#include "FieldEdits.h"
#include "Types.h"

class QLabel;
class QLineEdit;

class WeaponsPage : public QWidget {
  Q_OBJECT
 public:
  explicit WeaponsPage(QWidget* parent = nullptr);

  /// Copies OrderOfBattle.Weapons[CurrentWeapon] into the controls.
  void ShowWeapon();
  /// Shows `w` as ShowWeapon shows the current record (a paste); the number label still
  /// names CurrentWeapon.
  void ShowWeaponRecord(tavrix::WeaponRecord w);
  /// The texts the page shows, as a Commit would read them.
  tavrix::PageTexts pageTexts() const { return edits_.texts(WeaponNameEdit); }
  /// Cleans, clamps and stores every control into the record. On a conversion error the
  /// error box is shown, the fields stored before it stay stored, and false is returned.
  bool SaveWeapon();
  /// Empties every edit (the record is untouched).
  void ClearWeaponForm();

  /// The numeric edit named `control` (WeaponClassEdit, ...), or nullptr.
  pages::LimitedEdit* edit(const char* control) const;

 public slots:
  void WpnClassPickbtnClick();

 private:
  pages::FieldEdits<tavrix::WeaponRecord> edits_;
  QLabel* WeaponNumberLabel;
  QLineEdit* WeaponNameEdit;
  QLabel* WeaponClassLabel;
};
