// The Formations page of the main window: shows one formation record in its controls, with
// what each of its ten slots refers to and the unit total, and stores the controls back into
// the record on Commit.
//
// Every control carries its name as object name (FormSlot4Edit, Formslot4Label, ...).
#pragma once

#include <QWidget>

#include <array>

#include "FieldEdits.h"
#include "Types.h"

class QLabel;
class QLineEdit;
class QToolButton;

class FormationsPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSlots = 10;

  explicit FormationsPage(QWidget* parent = nullptr);

  /// Copies OrderOfBattle.Formations[CurrentFormation] into the controls.
  void ShowFormation();
  /// Shows `f` (a paste): the number label, name, codes with their texts, dates, modifiers and
  /// slots with their names. The slots' type and date texts and the total keep what they show
  /// until the next ShowFormation.
  void ShowPastedFormation(tavrix::FormationRecord f);
  /// The texts the page shows, as a Commit would read them.
  tavrix::PageTexts pageTexts() const { return edits_.texts(FormNameEdit); }
  /// Cleans, clamps and stores every control into the record. On a conversion error the
  /// error box is shown, the fields stored before it stay stored, and false is returned.
  bool SaveFormation();
  /// Empties every edit and computed text (the record is untouched).
  void ClearFormationForm();

  /// The numeric edit named `control` (FormNationEdit, FormSlot3Edit, ...), or nullptr.
  pages::LimitedEdit* edit(const char* control) const;

 public slots:
  /// Left button on a slot's pick button (slot 1..10): pick a unit.
  void pickUnitForSlot(int slot);
  /// Right button on the pick button of slots 2..10: pick a formation.
  void pickFormationForSlot(int slot);
  void FormPickNationBtnClick();
  void FormTypePickBtnClick();
  void FormCatPickBtnClick();
  /// Leaving the year and modifier edits does nothing.
  void FormAvailEditExit() {}
  void FormUntilEditExit() {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SlotRow {
    pages::LimitedEdit* edit = nullptr;
    QToolButton* pick = nullptr;
    QLabel* name = nullptr;
    QLabel* type = nullptr;
    QLabel* date = nullptr;
  };

  QWidget* buildHeader();
  QWidget* buildSlots();
  void connectHandlers();
  void setSlot(int slot, int value, const std::string& name);
  /// The controls ShowFormation and a paste both fill.
  void showEditsAndNames(tavrix::FormationRecord& f);

  pages::FieldEdits<tavrix::FormationRecord> edits_;
  QLabel* FormNamelabel;
  QLineEdit* FormNameEdit;
  QLabel* FormNationLabel;
  QLabel* FormCatLabel;
  QLabel* FormTypeLabel;
  QLabel* TotalCount;
  std::array<SlotRow, kSlots> slots_{};
};
