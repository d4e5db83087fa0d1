// The copy/paste dialog: lists the 999 slots of one paste buffer and moves a record between a
// transfer record and the chosen slot, or a whole table of the loaded order of battle into the
// buffer and back. The window that opens it fills the transfer record before a copy and shows
// it after a paste.
#pragma once

#include <QDialog>

#include <cstdint>

#include "Types.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class TPasterDlg : public QDialog {
  Q_OBJECT
 public:
  /// The dialog's results: OK (the OK button or a double click), Cancel (Cancel, Esc or the
  /// close box), All.
  enum ModalResult { mrOk = 1, mrCancel = 2, mrAll = 8 };

  explicit TPasterDlg(QWidget* parent = nullptr);

  /// Prepare the dialog for a paste (mode 1) or a copy (mode 2) through `Xfer`.
  void SetupWeapons(std::uint8_t Mode, tavrix::PasteEntry<tavrix::WeaponRecord>& Xfer);
  void SetupUnits(std::uint8_t Mode, tavrix::PasteEntry<tavrix::UnitRecord>& Xfer);
  void SetupFormations(std::uint8_t Mode, tavrix::PasteEntry<tavrix::FormationRecord>& Xfer);
  /// Lists the slots of the buffer again, the first line selected.
  void RefreshPasteList();

  /// The slot OK chose (1..999), or 0 when no line was selected.
  int ChosenSlot() const { return chosenSlot_; }
  /// Whether the chosen slot held a record (a paste fetched one).
  bool ChosenSlotUsed() const { return chosenSlotUsed_; }

  QFrame* Panel1;
  QListWidget* ListBox1;
  QLabel* LabelStatus;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* CopyAllBtn;
  QPushButton* ImpBtn;
  QPushButton* ExpBtn;

  std::uint8_t PasteMode = 0;   // 1 paste from a slot, 2 copy into a slot
  std::uint8_t BufferKind = 0;  // 0 weapons, 1 units, 2 formations

 public slots:
  void OKBtnClick();
  void ListBox1DblClick();
  void CopyAllBtnClick();

 protected:
  /// Cancel, Esc and the close box end with the Cancel result.
  void reject() override;

 private:
  void FillPasteList();
  void ShowPasteMode();

  /// The store or fetch of the buffer in use.
  void storeSlot(int i);
  bool fetchSlot(int i);

  tavrix::PasteEntry<tavrix::UnitRecord>* UnitXferRef = nullptr;
  tavrix::PasteEntry<tavrix::WeaponRecord>* WeaponXferRef = nullptr;
  tavrix::PasteEntry<tavrix::FormationRecord>* FormationXferRef = nullptr;
  int chosenSlot_ = 0;
  bool chosenSlotUsed_ = false;
};
