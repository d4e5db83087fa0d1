/*
 * Lays out one weapon record's name and numeric fields in a grid, copies a record into the
 * controls and stores them back through commitRecord. The edits come from WeaponFields() and are
 * owned by edits_, so each grid row, caption and pick button is placed by a field's position in
 * that list. ShowWeapon and SaveWeapon work only on OrderOfBattle.Weapons[CurrentWeapon].
 * ShowWeaponRecord can show any record, but its number label always names CurrentWeapon.
 */
#include "WeaponsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <array>

#include "Globals.h"
#include "PageControls.h"
#include "PickLists.h"
#include "QtText.h"
#include "RecordFields.h"
#include "RecordTexts.h"
#include "TabOrder.h"

using namespace tavrix;
using namespace pages;

namespace {

// Captions beside the numeric edits, in the order of WeaponFields().
constexpr std::array<const char*, 12> kCaptions = {
    "Weapon Class",     "Weapon Size",       "Warhead Size", "HE Penetration",
    "HE Kill",          "AP Penetration",    "AP Kill",      "Sabot Penetration",
    "Sabot Range",      "HEAT Penetration",  "Weapon Range", "Accuracy",
};

// Indexes the global table with CurrentWeapon unchecked, so each caller depends on CurrentWeapon
// naming a valid entry.
WeaponRecord& currentWeapon() { return OrderOfBattle.Weapons[CurrentWeapon]; }

QLabel* note(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// Row 0 holds the number label and the name edit, which spans columns 1 to 3. Field i goes in row
// i + 1, with its caption in column 0 and its edit in column 1.
WeaponsPage::WeaponsPage(QWidget* parent)
    : QWidget(parent), edits_(WeaponFields(), this),
      WeaponNumberLabel(newNumberLabel("WeaponNumberLabel", this)),
      WeaponNameEdit(newNameEdit("WeaponNameEdit", this)), WeaponClassLabel(new QLabel(this)) {
  WeaponClassLabel->setObjectName("WeaponClassLabel");

  auto* grid = new QGridLayout(this);
  grid->addWidget(WeaponNumberLabel, 0, 0);
  grid->addWidget(WeaponNameEdit, 0, 1, 1, 3, Qt::AlignLeft);
  const auto fields = WeaponFields();
  static_assert(kCaptions.size() == 12);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // The caption is picked by the same index i as the edit, so kCaptions must stay in
    // WeaponFields() order.
    grid->addWidget(new QLabel(QString::fromLatin1(kCaptions[i]), this), row, 0);
    grid->addWidget(edits_.all()[i], row, 1);
  }
  QToolButton* pick = newPickButton("WpnClassPickbtn", this);
  connect(pick, &QToolButton::clicked, this, &WeaponsPage::WpnClassPickbtnClick);
  // The +1 skips the name row; a field at index 0 sits in grid row 1.
  const int classRow = static_cast<int>(FieldIndex(fields, "WeaponClassEdit")) + 1;
  grid->addWidget(pick, classRow, 2);
  grid->addWidget(WeaponClassLabel, classRow, 3);
  grid->addWidget(note("Label10", "(Appears to be unused)", this),
                  static_cast<int>(FieldIndex(fields, "WeaponAPKillEdit")) + 1, 2, 1, 2);
  grid->addWidget(note("Label13", "(Also min range for some weapons - eg ATGM)", this),
                  static_cast<int>(FieldIndex(fields, "WeaponsabotrangeEdit")) + 1, 2, 1, 2);
  // Column 3 takes the spare width, so the class name label can grow, and the stretch row below
  // the last field keeps the rows packed at the top.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(static_cast<int>(fields.size()) + 1, 1);
  SetReadingTabOrder(this);
}

LimitedEdit* WeaponsPage::edit(const char* control) const { return edits_.edit(control); }

void WeaponsPage::ShowWeapon() { ShowWeaponRecord(currentWeapon()); }

void WeaponsPage::ShowWeaponRecord(WeaponRecord w) {
  // The label comes from CurrentWeapon and not from `w`, so a pasted record is shown under the
  // number it will be saved to.
  WeaponNumberLabel->setText(QString::fromStdString(NumberLabel("Weapon ", CurrentWeapon)));
  WeaponNameEdit->setText(qtext::fromCp1252(w.Name));
  edits_.show(w);
  WeaponClassLabel->setText(qtext::fromCp1252(WeaponClassName(w.WeaponClass)));
  WeaponNameEdit->setFocus();
}

bool WeaponsPage::SaveWeapon() {
  // The lambda lets commitRecord redisplay the current weapon through ShowWeapon.
  return commitRecord(currentWeapon(), WeaponNameEdit, edits_, [this] { ShowWeapon(); });
}

void WeaponsPage::ClearWeaponForm() {
  WeaponNameEdit->clear();
  // Only the texts are emptied; the record in OrderOfBattle keeps its values until the next
  // SaveWeapon.
  for (LimitedEdit* e : edits_.all()) e->clear();
  WeaponNameEdit->setFocus();
}

void WeaponsPage::WpnClassPickbtnClick() {
  pickCode(PickWeaponClass, edit("WeaponClassEdit"), WeaponClassLabel,
           [](std::int32_t v) { return WeaponClassName(static_cast<std::uint8_t>(v)); });
}
