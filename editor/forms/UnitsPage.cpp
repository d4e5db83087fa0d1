#include "UnitsPage.h"

#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "Globals.h"
#include "LBMBrowser.h"
#include "PageControls.h"
#include "PickLists.h"
#include "Picker.h"
#include "QtText.h"
#include "RecordFields.h"
#include "RecordTexts.h"
#include "TabOrder.h"
#include "UnitPreview.h"
#include "UnitPreviews.h"

using namespace tavrix;
using namespace pages;

namespace {

constexpr int kIconStepMax = 5000;  // the icon arrows step within 0..5000

constexpr std::array<const char*, 4> kWeaponEdits = {"UnitWpn1Edit", "UnitWpn2Edit", "UnitWpn3Edit",
                                                     "UnitWpn4Edit"};
constexpr std::array<const char*, 4> kWeaponPickButtons = {"UnitWpn1PickBtn", "UnitWpn2PickBtn",
                                                           "UnitWpn3PickBtn", "UnitWpn4PickBtn"};

// Erase values that are not "0"; the winter and desert icons keep what they show.
struct EraseValue {
  const char* control;
  const char* text;
};
constexpr std::array<EraseValue, 6> kEraseValues = {{{"UnitNationEdit", "255"},
                                                     {"UnitClassEdit", "255"},
                                                     {"UnitYrAvailEdit", "1"},
                                                     {"UnitYrUnavailEdit", "1"},
                                                     {"UnitMonthAvailEdit", "1"},
                                                     {"UnitMonthUnAvailEdit", "12"}}};


UnitRecord& currentUnit() { return OrderOfBattle.Units[CurrentUnit]; }

}  // namespace

UnitsPage::UnitsPage(QWidget* parent) : QWidget(parent), edits_(UnitFields(), this) {
  buildControls();
  connectHandlers();
  SetReadingTabOrder(this);
}

void UnitsPage::buildControls() {
  UnitNationEdit = edit("UnitNationEdit");
  UnitClassEdit = edit("UnitClassEdit");
  UnitMCEdit = edit("UnitMCEdit");
  UnitWinterIconEdit = edit("UnitWinterIconEdit");
  UnitDesertIconEdit = edit("UnitDesertIconEdit");
  UnitIconEdit = edit("UnitIconEdit");
  UnitLBMEdit = edit("UnitLBMEdit");
  for (std::size_t i = 0; i < kWeaponEdits.size(); ++i) weaponEdits_[i] = edit(kWeaponEdits[i]);

  auto* topRow = new QHBoxLayout;
  topRow->addWidget(buildIdentity(), 0, Qt::AlignTop);
  topRow->addWidget(buildIcons(), 0, Qt::AlignTop);
  topRow->addStretch();
  auto* middleRow = new QHBoxLayout;
  middleRow->addWidget(buildDates(), 0, Qt::AlignTop);
  middleRow->addWidget(buildArmour(), 0, Qt::AlignTop);
  middleRow->addStretch();
  // The previews stand to the right of the two upper rows.
  auto* upperRows = new QVBoxLayout;
  upperRows->addLayout(topRow);
  upperRows->addLayout(middleRow);
  auto* upper = new QHBoxLayout;
  upper->addLayout(upperRows);
  previews_ = new UnitPreviews(this);
  upper->addWidget(previews_, 0, Qt::AlignTop);
  upper->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(upper);
  layout->addWidget(buildStatistics());
  layout->addWidget(buildWeapons());
  layout->addStretch();
}

LimitedEdit* UnitsPage::edit(const char* control) const { return edits_.edit(control); }

LimitedEdit* UnitsPage::place(QGridLayout* grid, const char* control, int row, int column) {
  LimitedEdit* e = edit(control);
  grid->addWidget(e, row, column);
  return e;
}

QWidget* UnitsPage::buildIdentity() {
  auto* box = new QGroupBox(this);
  auto* grid = newCompactGrid(box);
  UnitNumLabel = newNumberLabel("UnitNumLabel", box);
  UnitnameEdit = newNameEdit("UnitnameEdit", box);
  grid->addWidget(UnitNumLabel, 0, 0);
  grid->addWidget(UnitnameEdit, 0, 1, 1, 3);

  struct CodeRow {
    const char* caption;
    const char* edit;
    const char* button;
    const char* label;
    QLabel** labelMember;
  };
  const std::array<CodeRow, 3> rows = {
      {{"Nation", "UnitNationEdit", "UnitGetNationBtn", "UnitNationLabel", &UnitNationLabel},
       {"Unit Class", "UnitClassEdit", "UnitPickUCBtn", "UnitClassLabel", &UnitClassLabel},
       {"Move Class", "UnitMCEdit", "UnitPickMCBtn", "UnitMCLabel", &UnitMCLabel}}};
  int row = 1;
  for (const CodeRow& r : rows) {
    grid->addWidget(newCaption(r.caption, box), row, 0);
    place(grid, r.edit, row, 1);
    grid->addWidget(newPickButton(r.button, box), row, 2);
    auto* label = new QLabel(box);
    label->setObjectName(r.label);
    label->setMinimumWidth(130);
    *r.labelMember = label;
    grid->addWidget(label, row, 3);
    ++row;
  }
  grid->setColumnStretch(3, 1);
  return box;
}

QWidget* UnitsPage::buildDates() {
  auto* box = new QGroupBox(this);
  auto* grid = newCompactGrid(box);
  grid->addWidget(newCaption("Avaiable From", box), 0, 0);
  place(grid, "UnitMonthAvailEdit", 0, 1);
  grid->addWidget(newCaption("Of", box), 0, 2);
  place(grid, "UnitYrAvailEdit", 0, 3);
  grid->addWidget(newCaption("Until", box), 1, 0);
  place(grid, "UnitMonthUnAvailEdit", 1, 1);
  grid->addWidget(newCaption("Of", box), 1, 2);
  place(grid, "UnitYrUnavailEdit", 1, 3);
  grid->addWidget(newCaption("Sound", box), 2, 0);
  place(grid, "UnitSoundByteEdit", 2, 1);
  return box;
}

QWidget* UnitsPage::buildStatistics() {
  struct Stat {
    const char* caption;
    const char* control;
  };
  static constexpr std::array<Stat, 16> stats = {{
      {"Cost", "UnitCostEdit"},       {"Crew", "UnitCrewEdit"},         {"Size", "UnitSizeEdit"},
      {"Carry", "UnitCarryEdit"},     {"Weight", "UnitWeightEdit"},     {"Speed", "UnitSpeedEdit"},
      {"Swim", "UnitSwimEdit"},       {"EW", "UnitEWEdit"},             {"Radio", "UnitRadioEdit"},
      {"Vision", "UnitVisionEdit"},   {"Fire control", "UnitFCEdit"},   {"ROF", "UnitROFEdit"},
      {"S/D", "UnitSDEdit"},          {"Range Finder", "UnitRFEdit"},   {"Stabiliser", "UnitStabiliserEdit"},
      {"Survivability", "UnitSurviveEdit"},
  }};
  auto* box = new QGroupBox(this);
  auto* grid = newCompactGrid(box);
  constexpr int kPerRow = 4;
  for (int i = 0; i < static_cast<int>(stats.size()); ++i) {
    const int row = i / kPerRow;
    const int column = 2 * (i % kPerRow);
    grid->addWidget(newCaption(stats[i].caption, box), row, column, Qt::AlignRight);
    place(grid, stats[i].control, row, column + 1);
  }
  return box;
}

QWidget* UnitsPage::buildIcons() {
  auto* box = new QGroupBox(this);
  auto* grid = newCompactGrid(box);
  struct Icon {
    const char* caption;
    const char* control;
    const char* upDown;
  };
  static constexpr std::array<Icon, 3> icons = {{{"Icon", "UnitIconEdit", "UpDown1"},
                                                 {"Winter Icon", "UnitWinterIconEdit", "UpDown2"},
                                                 {"Desert Icon", "UnitDesertIconEdit", "UpDown3"}}};
  for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
    grid->addWidget(newCaption(icons[i].caption, box), i, 0, Qt::AlignRight);
    LimitedEdit* e = edit(icons[i].control);
    e->setText(QStringLiteral("0"));
    upDowns_[i] = new UpDown(e, 0, kIconStepMax, box);
    upDowns_[i]->setObjectName(icons[i].upDown);
    // The arrows stand against their edit, however wide the column grows.
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(e);
    pair->addWidget(upDowns_[i]);
    pair->addStretch();
    grid->addLayout(pair, i, 1, 1, 2);
  }
  grid->addWidget(newCaption("LBM", box), 3, 0, Qt::AlignRight);
  place(grid, "UnitLBMEdit", 3, 1);
  grid->addWidget(newPickButton("LBMPickButton", box), 3, 2);
  return box;
}

QWidget* UnitsPage::buildWeapons() {
  auto* box = new QGroupBox(this);
  auto* grid = newCompactGrid(box);
  const std::array<const char*, 5> headings = {"HE", "AP", "Sabot", "HEAT", "Sound"};
  for (int c = 0; c < static_cast<int>(headings.size()); ++c)
    grid->addWidget(newCaption(headings[c], box), 0, 4 + c, Qt::AlignHCenter);
  for (int slot = 0; slot < 4; ++slot) {
    const int row = slot + 1;
    const std::string n = std::to_string(slot + 1);
    grid->addWidget(new QLabel(QString::fromStdString("Weapon " + n), box), row, 0);
    place(grid, kWeaponEdits[slot], row, 1);
    grid->addWidget(newPickButton(kWeaponPickButtons[slot], box), row, 2);
    weaponNameLabels_[slot] = new QLabel(box);
    weaponNameLabels_[slot]->setObjectName(QString::fromStdString("UnitWpn" + n + "NameLbl"));
    weaponNameLabels_[slot]->setMinimumWidth(100);
    grid->addWidget(weaponNameLabels_[slot], row, 3);
    place(grid, ("UnitWpn" + n + "HEAmmoEdit").c_str(), row, 4);
    place(grid, ("UnitWpn" + n + "APAmmoEdit").c_str(), row, 5);
    place(grid, ("UnitWPNSound" + n + "Edit").c_str(), row, 8);
  }
  place(grid, "UnitSabotAmmoEdit", 1, 6);
  place(grid, "UnitHEATAmmoEdit", 1, 7);
  grid->setColumnStretch(3, 1);
  return box;
}

QWidget* UnitsPage::buildArmour() {
  auto* box = new QGroupBox(this);
  auto* grid = newCompactGrid(box);
  const std::array<const char*, FacingCount> facings = {"HF", "HS", "HR", "TF", "TS", "TR", "Top"};
  const std::array<const char*, FacingCount> steel = {"UnitSteelHFEdit", "UnitSteelHSEdit", "UnitSteelHREdit",
                                                      "UnitSteelTFEdit", "UnitSteelTSEdit", "UnitSteelTREdit",
                                                      "UnitSteelTopEdit"};
  const std::array<const char*, FacingCount> heat = {"UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit",
                                                     "UnitHEATTFEdit", "UNITHEATTSEdit", "UnitHEATTREdit",
                                                     "UnitHEATTopEdit"};
  grid->addWidget(newCaption("Steel", box), 1, 0);
  grid->addWidget(newCaption("HEAT", box), 2, 0);
  for (int c = 0; c < FacingCount; ++c) {
    grid->addWidget(newCaption(facings[c], box), 0, c + 1, Qt::AlignHCenter);
    place(grid, steel[c], 1, c + 1);
    place(grid, heat[c], 2, c + 1);
  }
  grid->setColumnStretch(FacingCount + 1, 1);
  return box;
}

void UnitsPage::connectHandlers() {
  auto onClick = [this](const char* button, void (UnitsPage::*handler)()) {
    connect(findChild<QToolButton*>(button), &QToolButton::clicked, this, handler);
  };
  onClick("UnitGetNationBtn", &UnitsPage::UnitGetNationBtnClick);
  onClick("UnitPickUCBtn", &UnitsPage::UnitPickUCBtnClick);
  onClick("UnitPickMCBtn", &UnitsPage::UnitPickMCBtnClick);
  onClick("UnitWpn1PickBtn", &UnitsPage::UnitWpn1PickBtnClick);
  onClick("UnitWpn2PickBtn", &UnitsPage::UnitWpn2PickBtnClick);
  onClick("UnitWpn3PickBtn", &UnitsPage::UnitWpn3PickBtnClick);
  onClick("UnitWpn4PickBtn", &UnitsPage::UnitWpn4PickBtnClick);
  onClick("LBMPickButton", &UnitsPage::LBMPickButtonClick);

  auto onChange = [this](const char* control, void (UnitsPage::*handler)()) {
    connect(edit(control), &QLineEdit::textChanged, this, handler);
  };
  onChange("UnitIconEdit", &UnitsPage::UnitIconEditChange);
  onChange("UnitWinterIconEdit", &UnitsPage::UnitWinterIconEditChange);
  onChange("UnitDesertIconEdit", &UnitsPage::UnitDesertIconEditChange);
  onChange("UnitLBMEdit", &UnitsPage::UnitLBMEditChange);
  for (LimitedEdit* iconEdit : {UnitIconEdit, UnitWinterIconEdit, UnitDesertIconEdit})
    iconEdit->installEventFilter(this);

  auto onExit = [this](const char* control, void (UnitsPage::*handler)()) {
    connect(edit(control), &QLineEdit::editingFinished, this, handler);
  };
  onExit("UnitYrAvailEdit", &UnitsPage::UnitYrAvailEditExit);
  onExit("UnitMonthAvailEdit", &UnitsPage::UnitYrAvailEditExit);
  onExit("UnitYrUnavailEdit", &UnitsPage::UnitYrUnavailEditExit);
  onExit("UnitMonthUnAvailEdit", &UnitsPage::UnitYrUnavailEditExit);
  onExit("UnitSoundByteEdit", &UnitsPage::UnitYrUnavailEditExit);
}

void UnitsPage::showCodeLabels(const UnitRecord& u) {
  UnitNationLabel->setText(qtext::fromCp1252(NationName(u.Nation)));
  UnitClassLabel->setText(qtext::fromCp1252(UnitClassName(u.ClassId)));
  UnitMCLabel->setText(qtext::fromCp1252(MoveClassName(u.MoveClass)));
}

void UnitsPage::ShowUnit() { ShowUnitRecord(currentUnit()); }

void UnitsPage::ShowUnitRecord(UnitRecord u) {
  UnitNumLabel->setText(QString::fromStdString(NumberLabel("Unit ", CurrentUnit)));
  UnitnameEdit->setText(qtext::fromCp1252(u.Name));
  edits_.show(u, UnitShowOrder());
  showCodeLabels(u);
  for (std::size_t slot = 0; slot < weaponNameLabels_.size(); ++slot)
    weaponNameLabels_[slot]->setText(qtext::fromCp1252(WeaponNameOf(OrderOfBattle, u.Weapon[slot])));
  UnitIconEditChange();
  UnitnameEdit->setFocus();
}

bool UnitsPage::SaveUnit() {
  return commitRecord(currentUnit(), UnitnameEdit, edits_, [this] { ShowUnit(); });
}

void UnitsPage::ClearUnitForm() {
  UnitNumLabel->setText(QString::fromStdString(NumberLabel("Unit ", CurrentUnit)));
  UnitnameEdit->clear();
  for (LimitedEdit* e : edits_.all())
    if (e != UnitWinterIconEdit && e != UnitDesertIconEdit) e->setText(QStringLiteral("0"));
  for (const EraseValue& v : kEraseValues) edit(v.control)->setText(QString::fromLatin1(v.text));
  UnitNationLabel->setText(qtext::fromCp1252(NationName(0)));
  UnitClassLabel->setText(qtext::fromCp1252(UnitClassName(255)));
  UnitMCLabel->setText(qtext::fromCp1252(MoveClassName(0)));
  for (QLabel* l : weaponNameLabels_) l->clear();
  UnitnameEdit->setFocus();
}

void UnitsPage::UnitGetNationBtnClick() {
  pickNation(UnitNationEdit, UnitNationLabel);
}

void UnitsPage::UnitPickUCBtnClick() {
  if (pickCode(PickUnitClass, UnitClassEdit, UnitClassLabel,
               [](std::int32_t v) { return UnitClassName(static_cast<std::uint8_t>(v)); }))
    UnitIconEditChange();
}

void UnitsPage::UnitPickMCBtnClick() {
  pickCode(PickMoveClass, UnitMCEdit, UnitMCLabel,
           [](std::int32_t v) { return MoveClassName(static_cast<std::uint8_t>(v)); });
}

void UnitsPage::pickWeapon(int slot) {
  const std::int32_t v = Pick(PickUnitWeapon);
  if (v < 0) return;
  weaponEdits_[slot]->setText(QString::number(v));
  weaponNameLabels_[slot]->setText(qtext::fromCp1252(WeaponNameOf(OrderOfBattle, v)));
}

bool UnitsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Entering means moving between the page's controls, not the window being activated.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == UnitIconEdit) UnitIconEditEnter();
      else if (watched == UnitWinterIconEdit) UnitWinterIconEditEnter();
      else if (watched == UnitDesertIconEdit) UnitDesertIconEditEnter();
    }
  }
  return QWidget::eventFilter(watched, event);
}

IconPreview UnitsPage::previewIcon(const QLineEdit* iconEdit) {
  IconPreview preview = PreviewUnitIcon(utf8Of(iconEdit), utf8Of(UnitClassEdit),
                                        utf8Of(edit("UnitCrewEdit")), utf8Of(UnitNationEdit));
  previews_->showIcon(preview);
  if (preview.seasonal != SeasonalIcons::Unchanged)
    enableSeasonalIcons(preview.seasonal == SeasonalIcons::Enabled);
  return preview;
}

void UnitsPage::enableSeasonalIcons(bool enabled) {
  UnitWinterIconEdit->setEnabled(enabled);
  upDowns_[1]->setEnabled(enabled);
  UnitDesertIconEdit->setEnabled(enabled);
  upDowns_[2]->setEnabled(enabled);
}

void UnitsPage::UnitIconEditChange() {
  const bool offMap = previewIcon(UnitIconEdit).offMap;
  // A unit with a crew icon has no seasonal icons of its own: they follow the summer icon.
  // An off-map unit's stay as they are.
  if (!offMap && !UnitWinterIconEdit->isEnabledTo(this)) {
    upDowns_[1]->setPosition(upDowns_[0]->Position());
    upDowns_[2]->setPosition(upDowns_[0]->Position());
  }
}

void UnitsPage::UnitWinterIconEditChange() { previewIcon(UnitWinterIconEdit); }

void UnitsPage::UnitDesertIconEditChange() { previewIcon(UnitDesertIconEdit); }

void UnitsPage::UnitLBMEditChange() { previews_->showPicture(PreviewUnitPicture(utf8Of(UnitLBMEdit))); }

void UnitsPage::LBMPickButtonClick() {
  if (!browser_) return;
  const std::string caption = browser_->windowTitle().toStdString();
  const int result = dialogs::current().runDialog(caption, [this] { return browser_->exec(); });
  if (result == QDialog::Accepted) UnitLBMEdit->setText(QString::number(browser_->GetSelectedLBM()));
}
