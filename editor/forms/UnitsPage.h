// The Units page of the main window: shows one unit record in its controls and stores
// the controls back into the record on Commit.
//
// Every control carries its name as object name (UnitCostEdit, UnitPickUCBtn, ...). The edits
// hold the page's whole state; the record changes only when SaveUnit runs.
#pragma once

#include <QWidget>

#include <array>

#include "FieldEdits.h"
#include "Types.h"
#include "UnitPreview.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class TLBMBrowseForm;
class UnitPreviews;

class UnitsPage : public QWidget {
  Q_OBJECT
 public:
  explicit UnitsPage(QWidget* parent = nullptr);

  /// Copies OrderOfBattle.Units[CurrentUnit] into the controls and shows the page from its
  /// top-left corner, where the name edit that takes the focus stands.
  void ShowUnit();
  /// Shows `u` as ShowUnit shows the current record, previews included (a paste); the number
  /// label still names CurrentUnit and the weapon names come from the loaded order of battle.
  void ShowUnitRecord(tavrix::UnitRecord u);
  /// The texts the page shows, as a Commit would read them.
  tavrix::PageTexts pageTexts() const { return edits_.texts(UnitnameEdit); }
  /// Cleans, clamps and stores every control into the record. On a conversion error the
  /// error box is shown, the fields stored before it stay stored, and false is returned.
  bool SaveUnit();
  /// Resets the controls to their Erase values (the record is untouched).
  void ClearUnitForm();

  /// The numeric edit named `control` (UnitCostEdit, ...), or nullptr.
  pages::LimitedEdit* edit(const char* control) const;
  /// The picture browser that LBMPickButton opens; the program has one for its whole run.
  void setPictureBrowser(TLBMBrowseForm* browser) { browser_ = browser; }

 public slots:
  void UnitGetNationBtnClick();
  void UnitPickUCBtnClick();
  void UnitPickMCBtnClick();
  void UnitWpn1PickBtnClick() { pickWeapon(0); }
  void UnitWpn2PickBtnClick() { pickWeapon(1); }
  void UnitWpn3PickBtnClick() { pickWeapon(2); }
  void UnitWpn4PickBtnClick() { pickWeapon(3); }
  /// Leaving the date and sound edits does nothing.
  void UnitYrAvailEditExit() {}
  void UnitYrUnavailEditExit() {}

  // Previews of the icon and picture edits; they run whenever the edit's text changes.
  /// The summer icon; an infantry-type unit's winter and desert icons then follow it.
  void UnitIconEditChange();
  void UnitWinterIconEditChange();
  void UnitDesertIconEditChange();
  /// Stepping into an icon edit shows that season's icon.
  void UnitIconEditEnter() { UnitIconEditChange(); }
  void UnitWinterIconEditEnter() { UnitWinterIconEditChange(); }
  void UnitDesertIconEditEnter() { UnitDesertIconEditChange(); }
  void UnitLBMEditChange();
  /// Chooses the picture number in the picture browser.
  void LBMPickButtonClick();

 protected:
  /// Runs the icon edits' entry handlers when the focus moves into them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  /// Number, name, codes and dates, and right of them the icons, the picture number and the
  /// unit's sound.
  QGridLayout* buildHead();
  QGridLayout* buildArmour();
  QGridLayout* buildStatistics();
  QGridLayout* buildWeapons();
  QWidget* buildPreviewRoom();
  void connectHandlers();
  /// Adds the edit of `control` at row, column of `grid`.
  pages::LimitedEdit* place(QGridLayout* grid, const char* control, int row, int column);
  /// Scrolls the page, and the previews' room, back to their top-left corners.
  void showFromTopLeft();
  void pickWeapon(int slot);
  void showCodeLabels(const tavrix::UnitRecord& u);
  /// Shows the icon preview of `iconEdit` with the page's class, crew and nation.
  tavrix::IconPreview previewIcon(const QLineEdit* iconEdit);
  void enableSeasonalIcons(bool enabled);

  pages::FieldEdits<tavrix::UnitRecord> edits_;
  QLabel* UnitNumLabel;
  QLineEdit* UnitnameEdit;
  pages::LimitedEdit* UnitNationEdit;
  pages::LimitedEdit* UnitClassEdit;
  pages::LimitedEdit* UnitMCEdit;
  pages::LimitedEdit* UnitWinterIconEdit;
  pages::LimitedEdit* UnitDesertIconEdit;
  pages::LimitedEdit* UnitIconEdit;
  pages::LimitedEdit* UnitLBMEdit;
  QLabel* UnitNationLabel;
  QLabel* UnitClassLabel;
  QLabel* UnitMCLabel;
  std::array<pages::LimitedEdit*, 4> weaponEdits_{};
  std::array<QLabel*, 4> weaponNameLabels_{};
  std::array<pages::UpDown*, 3> upDowns_{};  // UpDown1 (icon), UpDown2 (winter), UpDown3 (desert)
  UnitPreviews* previews_;
  QScrollArea* previewRoom_;
  TLBMBrowseForm* browser_ = nullptr;
};
