/*
 * Builds and runs the Units record page. The edits come from edits_, which is made from UnitFields
 * and fetched by object name. They are laid out in head, armour, statistics and weapons sections,
 * with a scrollable room for the previews. ShowUnit copies the current unit of OrderOfBattle into
 * the controls, SaveUnit hands them to commitRecord, and ClearUnitForm fills the Erase values. The
 * icon edits call previewIcon, which shows the icon images and may enable or disable the winter
 * and desert edits with their arrows. The constructor must build the controls before connecting
 * the handlers, because connectHandlers looks up buttons by object name.
 */
#include "UnitsPage.h"

#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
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
constexpr int kSectionSpacing = 4;  // between the page's columns
constexpr int kSectionGap = 6;      // between its sections
constexpr int kRowSpacing = 0;      // between the rows of a section: the edits touch, as in a grid
constexpr int kPreviewRoomMinWidth = 120;  // an aircraft's image

constexpr std::array<const char*, 4> kWeaponEdits = {"UnitWpn1Edit", "UnitWpn2Edit", "UnitWpn3Edit",
                                                     "UnitWpn4Edit"};
constexpr std::array<const char*, 4> kWeaponPickButtons = {"UnitWpn1PickBtn", "UnitWpn2PickBtn",
                                                           "UnitWpn3PickBtn", "UnitWpn4PickBtn"};

// Erase values that are not "0"; the winter and desert icons keep what they show.
struct EraseValue {
  const char* control;
  const char* text;
};
// ClearUnitForm applies these after setting every other edit to "0", so these values win.
constexpr std::array<EraseValue, 6> kEraseValues = {{{"UnitNationEdit", "255"},
                                                     {"UnitClassEdit", "255"},
                                                     {"UnitYrAvailEdit", "1"},
                                                     {"UnitYrUnavailEdit", "1"},
                                                     {"UnitMonthAvailEdit", "1"},
                                                     {"UnitMonthUnAvailEdit", "12"}}};


// Indexes the order of battle in memory by CurrentUnit. Anything written through this reference
// changes the stored record.
UnitRecord& currentUnit() { return OrderOfBattle.Units[CurrentUnit]; }

/// The grid of one section of the page: rows as tight as in the other record pages.
QGridLayout* newSectionGrid() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(kRowSpacing);
  grid->setHorizontalSpacing(4);
  return grid;
}

/// An edit with its arrows or its pick button right against it.
QHBoxLayout* besideEachOther(QWidget* edit, QWidget* companion) {
  auto* pair = new QHBoxLayout;
  pair->setSpacing(0);
  pair->addWidget(edit);
  pair->addWidget(companion);
  pair->addStretch();
  return pair;
}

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
  // The slots follow kWeaponEdits, so slot i in pickWeapon writes the edit of weapon i+1.
  for (std::size_t i = 0; i < kWeaponEdits.size(); ++i) weaponEdits_[i] = edit(kWeaponEdits[i]);

  // The fields keep their places whatever a unit shows: the previews have a room of their
  // own right of the upper fields, and what does not fit in it scrolls there.
  auto* upperFields = new QVBoxLayout;
  upperFields->setSpacing(kSectionGap);
  upperFields->addLayout(buildHead());
  upperFields->addLayout(buildArmour());
  upperFields->addLayout(buildStatistics());

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setHorizontalSpacing(kSectionSpacing);
  layout->setVerticalSpacing(kSectionGap);
  // Row 0 holds the fields on the left and the preview room on the right. Row 1 holds the weapons
  // across both columns.
  layout->addLayout(upperFields, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(buildPreviewRoom(), 0, 1);
  layout->addLayout(buildWeapons(), 1, 0, 1, 2, Qt::AlignTop);
  // A taller window gives its height to the previews' room; the weapons stay at the bottom.
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(0, 1);
}

LimitedEdit* UnitsPage::edit(const char* control) const { return edits_.edit(control); }

LimitedEdit* UnitsPage::place(QGridLayout* grid, const char* control, int row, int column) {
  LimitedEdit* e = edit(control);
  grid->addWidget(e, row, column, Qt::AlignLeft);
  return e;
}

QGridLayout* UnitsPage::buildHead() {
  auto* grid = newSectionGrid();
  UnitNumLabel = newNumberLabel("UnitNumLabel", this);
  UnitnameEdit = newNameEdit("UnitnameEdit", this);
  grid->addWidget(UnitNumLabel, 0, 0);
  grid->addWidget(UnitnameEdit, 0, 1, 1, 3, Qt::AlignLeft);

  // The codes, each with its pick button and its name.
  struct CodeRow {
    const char* caption;
    const char* edit;
    const char* button;
    const char* label;
    QLabel** labelMember;
  };
  // Each row writes its label into the member behind labelMember. showCodeLabels and ClearUnitForm
  // later set those labels' text directly.
  const std::array<CodeRow, 3> rows = {
      {{"Nation", "UnitNationEdit", "UnitGetNationBtn", "UnitNationLabel", &UnitNationLabel},
       {"Unit Class", "UnitClassEdit", "UnitPickUCBtn", "UnitClassLabel", &UnitClassLabel},
       {"Move Class", "UnitMCEdit", "UnitPickMCBtn", "UnitMCLabel", &UnitMCLabel}}};
  // Row 0 holds the number and the name, so the codes take rows 1 to 3 and the two date rows that
  // follow take rows 4 and 5.
  int row = 1;
  for (const CodeRow& r : rows) {
    grid->addWidget(newCaption(r.caption, this), row, 0);
    place(grid, r.edit, row, 1);
    grid->addWidget(newPickButton(r.button, this), row, 2);
    *r.labelMember = newClippedLabel(r.label, this);
    grid->addWidget(*r.labelMember, row, 3);
    ++row;
  }

  // The dates under the codes: month "Of" year.
  struct DateRow {
    const char* caption;
    const char* month;
    const char* year;
  };
  const std::array<DateRow, 2> dates = {{{"Avaiable From", "UnitMonthAvailEdit", "UnitYrAvailEdit"},
                                         {"Until", "UnitMonthUnAvailEdit", "UnitYrUnavailEdit"}}};
  for (const DateRow& d : dates) {
    grid->addWidget(newCaption(d.caption, this), row, 0);
    place(grid, d.month, row, 1);
    grid->addWidget(newCaption("Of", this), row, 2, Qt::AlignHCenter);
    place(grid, d.year, row, 3);
    ++row;
  }
  // The code-name labels in column 3 take the spare width. Column 4 stays empty as the gap before
  // the icon columns 5 and 6.
  grid->setColumnStretch(3, 1);
  grid->setColumnMinimumWidth(4, kSectionSpacing);

  // Right of them the icons with their arrows, the picture number and the unit's sound.
  struct Icon {
    const char* caption;
    const char* control;
    const char* upDown;
  };
  static constexpr std::array<Icon, 3> icons = {{{"Icon", "UnitIconEdit", "UpDown1"},
                                                 {"Winter Icon", "UnitWinterIconEdit", "UpDown2"},
                                                 {"Desert Icon", "UnitDesertIconEdit", "UpDown3"}}};
  constexpr int kCaptionColumn = 5;
  constexpr int kEditColumn = 6;
  // The three icons sit in rows 0 to 2, beside the number and first code rows. The LBM row uses
  // row 3 and the sound row uses row 4, in the same two columns.
  for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
    grid->addWidget(newCaption(icons[i].caption, this), i, kCaptionColumn, Qt::AlignRight);
    LimitedEdit* e = edit(icons[i].control);
    e->setText(QStringLiteral("0"));
    // upDowns_ is indexed 0 for the summer icon, 1 for winter and 2 for desert;
    // enableSeasonalIcons and UnitIconEditChange rely on this order.
    upDowns_[i] = new UpDown(e, 0, kIconStepMax, this);
    upDowns_[i]->setObjectName(icons[i].upDown);
    grid->addLayout(besideEachOther(e, upDowns_[i]), i, kEditColumn);
  }
  // A picture number has five digits at most, as an icon number.
  UnitLBMEdit->setFixedWidth(UnitIconEdit->maximumWidth());
  grid->addWidget(newCaption("LBM", this), 3, kCaptionColumn, Qt::AlignRight);
  grid->addLayout(besideEachOther(UnitLBMEdit, newPickButton("LBMPickButton", this)), 3, kEditColumn);
  grid->addWidget(newCaption("Sound", this), 4, kCaptionColumn, Qt::AlignRight);
  place(grid, "UnitSoundByteEdit", 4, kEditColumn);
  return grid;
}

QGridLayout* UnitsPage::buildStatistics() {
  struct Stat {
    const char* caption;
    const char* control;
  };
  // Four columns, read down; the long captions share the last one.
  static constexpr std::array<Stat, 16> stats = {{{"Cost", "UnitCostEdit"},
                                                  {"Crew", "UnitCrewEdit"},
                                                  {"Size", "UnitSizeEdit"},
                                                  {"Carry", "UnitCarryEdit"},
                                                  {"Weight", "UnitWeightEdit"},
                                                  {"Speed", "UnitSpeedEdit"},
                                                  {"Swim", "UnitSwimEdit"},
                                                  {"EW", "UnitEWEdit"},
                                                  {"Radio", "UnitRadioEdit"},
                                                  {"Vision", "UnitVisionEdit"},
                                                  {"ROF", "UnitROFEdit"},
                                                  {"S/D", "UnitSDEdit"},
                                                  {"Fire control", "UnitFCEdit"},
                                                  {"Range Finder", "UnitRFEdit"},
                                                  {"Stabiliser", "UnitStabiliserEdit"},
                                                  {"Survivability", "UnitSurviveEdit"}}};
  auto* grid = newSectionGrid();
  constexpr int kRows = 4;
  // Reading down four rows: for example, i = 5 (Speed) gives row 1, column 3, with its edit in
  // column 4. i = 13 (Range Finder) gives row 1, column 9. Each third column is a gap.
  for (int i = 0; i < static_cast<int>(stats.size()); ++i) {
    const int row = i % kRows;
    const int column = 3 * (i / kRows);
    grid->addWidget(newCaption(stats[i].caption, this), row, column, Qt::AlignRight);
    place(grid, stats[i].control, row, column + 1);
    grid->setColumnMinimumWidth(column + 2, kSectionSpacing);
  }
  return grid;
}

QGridLayout* UnitsPage::buildWeapons() {
  auto* grid = newSectionGrid();
  const std::array<const char*, 5> headings = {"HE", "AP", "Sabot", "HEAT", "Sound"};
  for (int c = 0; c < static_cast<int>(headings.size()); ++c)
    grid->addWidget(newCaption(headings[c], this), 0, 4 + c, Qt::AlignHCenter);
  // Weapon rows run from 1 to 4. Columns 1 and 2 hold the number and pick button, 3 the name
  // label, 4 and 5 the HE and AP ammo, and 8 the sound.
  for (int slot = 0; slot < 4; ++slot) {
    const int row = slot + 1;
    const std::string n = std::to_string(slot + 1);
    grid->addWidget(new QLabel(QString::fromStdString("Weapon " + n), this), row, 0);
    place(grid, kWeaponEdits[slot], row, 1);
    grid->addWidget(newPickButton(kWeaponPickButtons[slot], this), row, 2);
    weaponNameLabels_[slot] = newClippedLabel(("UnitWpn" + n + "NameLbl").c_str(), this);
    grid->addWidget(weaponNameLabels_[slot], row, 3);
    place(grid, ("UnitWpn" + n + "HEAmmoEdit").c_str(), row, 4);
    place(grid, ("UnitWpn" + n + "APAmmoEdit").c_str(), row, 5);
    place(grid, ("UnitWPNSound" + n + "Edit").c_str(), row, 8);
  }
  // Sabot and HEAT ammo exist once per unit, so they take only weapon 1's row, under their
  // headings in columns 6 and 7.
  place(grid, "UnitSabotAmmoEdit", 1, 6);
  place(grid, "UnitHEATAmmoEdit", 1, 7);
  grid->setColumnStretch(3, 1);
  return grid;
}

QGridLayout* UnitsPage::buildArmour() {
  auto* grid = newSectionGrid();
  const std::array<const char*, FacingCount> facings = {"HF", "HS", "HR", "TF", "TS", "TR", "Top"};
  const std::array<const char*, FacingCount> steel = {"UnitSteelHFEdit", "UnitSteelHSEdit", "UnitSteelHREdit",
                                                      "UnitSteelTFEdit", "UnitSteelTSEdit", "UnitSteelTREdit",
                                                      "UnitSteelTopEdit"};
  const std::array<const char*, FacingCount> heat = {"UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit",
                                                     "UnitHEATTFEdit", "UNITHEATTSEdit", "UnitHEATTREdit",
                                                     "UnitHEATTopEdit"};
  grid->addWidget(newCaption("Steel", this), 1, 0);
  grid->addWidget(newCaption("HEAT", this), 2, 0);
  // Facing c goes in column c + 1, with its caption in row 0, the steel edit in row 1 and the HEAT
  // edit in row 2.
  for (int c = 0; c < FacingCount; ++c) {
    grid->addWidget(newCaption(facings[c], this), 0, c + 1, Qt::AlignHCenter);
    place(grid, steel[c], 1, c + 1);
    place(grid, heat[c], 2, c + 1);
  }
  // The column after the last facing takes the spare width, so the armour edits stay packed at the
  // left.
  grid->setColumnStretch(FacingCount + 1, 1);
  return grid;
}

QWidget* UnitsPage::buildPreviewRoom() {
  previewRoom_ = new QScrollArea(this);
  previewRoom_->setObjectName("PreviewRoom");
  previewRoom_->setFrameShape(QFrame::NoFrame);
  previewRoom_->setFocusPolicy(Qt::NoFocus);
  // The room is as high as the upper fields and whatever height the window has beyond them,
  // and as wide as the page leaves; it never asks for more, so the fields stay where they are.
  previewRoom_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  previewRoom_->setMinimumWidth(kPreviewRoomMinWidth);
  // The previews have no parent until setWidget makes the scroll area their owner.
  previews_ = new UnitPreviews;
  previewRoom_->setWidget(previews_);
  // The previews are stretched to the room's size, so the room scrolls only when they need more
  // than it has.
  previewRoom_->setWidgetResizable(true);
  return previewRoom_;
}

void UnitsPage::connectHandlers() {
  auto onClick = [this](const char* button, void (UnitsPage::*handler)()) {
    // Finds each button by object name, so the name must match one given in the build functions. A
    // missing name would leave the click unconnected.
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
  // The event filter turns focus-in on the three icon edits into their Enter handlers.
  for (LimitedEdit* iconEdit : {UnitIconEdit, UnitWinterIconEdit, UnitDesertIconEdit})
    iconEdit->installEventFilter(this);

  auto onExit = [this](const char* control, void (UnitsPage::*handler)()) {
    connect(edit(control), &QLineEdit::editingFinished, this, handler);
  };
  // The month and year edits of each date share one handler, so leaving either part of a date runs
  // the same check.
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

// ShowUnitRecord takes the record by value, so it works on a copy of the stored unit.
void UnitsPage::ShowUnit() { ShowUnitRecord(currentUnit()); }

void UnitsPage::ShowUnitRecord(UnitRecord u) {
  UnitNumLabel->setText(QString::fromStdString(NumberLabel("Unit ", CurrentUnit)));
  UnitnameEdit->setText(qtext::fromCp1252(u.Name));
  edits_.show(u, UnitShowOrder());
  showCodeLabels(u);
  for (std::size_t slot = 0; slot < weaponNameLabels_.size(); ++slot)
    weaponNameLabels_[slot]->setText(qtext::fromCp1252(WeaponNameOf(OrderOfBattle, u.Weapon[slot])));
  // The icon edit's own change signal may have run while the class, crew and nation edits still
  // held the previous unit, or not at all if the icon number was the same. This call shows the
  // preview for the values the edits hold now.
  UnitIconEditChange();
  UnitnameEdit->setFocus();
  // Every shown unit starts with both the page and the previews scrolled to the top-left.
  showFromTopLeft();
}

void UnitsPage::showFromTopLeft() {
  QWidget* viewport = parentWidget();
  // The page is expected to sit in a scroll area's viewport, which makes the scroll area its
  // grandparent. If it is not there, pageRoom is null and is skipped.
  auto* pageRoom = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
  for (QScrollArea* room : {pageRoom, previewRoom_}) {
    if (!room) continue;
    for (QScrollBar* bar : {room->horizontalScrollBar(), room->verticalScrollBar()})
      bar->setValue(bar->minimum());
  }
}

bool UnitsPage::SaveUnit() {
  // ShowUnit is passed for commitRecord to call back with; this returns commitRecord's result
  // unchanged.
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
  // The icon preview ran when the icon edit changed, before the class edit had its Erase
  // value; it shows what the edits hold now.
  UnitIconEditChange();
  UnitnameEdit->setFocus();
}

void UnitsPage::UnitGetNationBtnClick() {
  pickNation(UnitNationEdit, UnitNationLabel);
}

void UnitsPage::UnitPickUCBtnClick() {
  // pickCode returns true only when a class was chosen. The class is one of the preview's inputs,
  // so the icon preview is redone.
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
  // A negative value from Pick means nothing was chosen, so the edit and label keep what they
  // showed.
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
  // The event is never consumed: focus always continues to the edit after the Enter handler runs.
  return QWidget::eventFilter(watched, event);
}

IconPreview UnitsPage::previewIcon(const QLineEdit* iconEdit) {
  // The preview depends on the given icon edit together with the class, crew and nation edits, so
  // a change to any of those can alter it.
  IconPreview preview = PreviewUnitIcon(utf8Of(iconEdit), utf8Of(UnitClassEdit),
                                        utf8Of(edit("UnitCrewEdit")), utf8Of(UnitNationEdit));
  previews_->showIcon(preview);
  // Unchanged leaves the seasonal edits' enabled state as it was. Only an explicit Enabled or
  // Disabled toggles them.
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
  // Without a browser the pick button does nothing.
  if (!browser_) return;
  const std::string caption = browser_->windowTitle().toStdString();
  const int result = dialogs::current().runDialog(caption, [this] { return browser_->exec(); });
  // Setting the text fires the LBM edit's change handler, which shows the chosen picture. A
  // cancelled dialog leaves the number as it was.
  if (result == QDialog::Accepted) UnitLBMEdit->setText(QString::number(browser_->GetSelectedLBM()));
}
