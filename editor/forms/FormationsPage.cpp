/*
 * Builds and drives the Formations page. The constructor makes the numeric edits from the
 * formation field table, lays out a header (name, three coded fields with pick buttons and name
 * labels, dates and modifiers) and ten slot rows, then wires the buttons. ShowFormation reads the
 * current formation from the global OrderOfBattle, fills the edits and names through
 * showEditsAndNames, and adds each slot's type and date texts and the unit total. SaveFormation
 * commits through commitRecord and shows the record again. A slot's pick button takes a left click
 * for a unit; on slots 2..10 a right click, caught by the event filter, picks a formation, which
 * is stored as 1000 plus its number.
 */
#include "FormationsPage.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "Globals.h"
#include "PageControls.h"
#include "PickLists.h"
#include "Picker.h"
#include "QtText.h"
#include "RecordFields.h"
#include "RecordTexts.h"
#include "TabOrder.h"

using namespace tavrix;
using namespace pages;

namespace {

constexpr int kCodeNameWidth = 96;  // a code's name beside its pick button; longer names wrap

// A reference into the global order of battle, so CurrentFormation must index an existing
// formation whenever the page shows or saves.
FormationRecord& currentFormation() { return OrderOfBattle.Formations[CurrentFormation]; }

// snprintf truncates rather than overflowing the 32-byte buffer. For example,
// ("Form%02dTypeLabel", 3) gives "Form03TypeLabel".
std::string numbered(const char* format, int n) {
  char text[32];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

/// Wide enough for every formation type name, so the column and the headings after it keep
/// their places whatever a slot holds. Slot 1's longer error text has the date column as well.
int slotTypeColumnWidth(const QWidget* box) {
  const QFontMetrics metrics = box->fontMetrics();
  int widest = 0;
  // Every 8-bit type code from 0 to 255 is measured, so whatever type a slot shows fits within the
  // column.
  for (int type = 0; type <= 255; ++type)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(
                                  FormationTypeName(static_cast<std::uint8_t>(type)))));
  // The width is never less than 100 pixels, even when every name is shorter.
  return std::max(widest, 100);
}

// Slot 6's pick button has a name of its own.
std::string slotPickButtonName(int slot) {
  // For every other slot the name follows the pattern: slot 4 gives "FormSlot4PickBtn".
  return slot == 6 ? std::string("FormSlot6Btn") : numbered("FormSlot%dPickBtn", slot);
}

}  // namespace

// edits_ is the first member, so all numeric edits exist before buildHeader and buildSlots look
// them up by object name.
FormationsPage::FormationsPage(QWidget* parent)
    : QWidget(parent), edits_(FormationFields(), this), FormNamelabel(newNumberLabel("FormNamelabel", this)),
      FormNameEdit(newNameEdit("FormNameEdit", this)),
      FormNationLabel(newNamedLabel("FormNationLabel", {}, this)),
      FormCatLabel(newNamedLabel("FormCatLabel", {}, this)),
      FormTypeLabel(newNamedLabel("FormTypeLabel", {}, this)),
      TotalCount(newNamedLabel("TotalCount", QStringLiteral("0"), this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  layout->addWidget(buildHeader());
  layout->addWidget(buildSlots());
  layout->addStretch();
  // This must follow the build steps, because connectHandlers finds the header's pick buttons by
  // object name.
  connectHandlers();
  // The tab order is set last, once every control exists.
  SetReadingTabOrder(this);
}

// This returns nullptr for any name that is not in the formation field table.
LimitedEdit* FormationsPage::edit(const char* control) const { return edits_.edit(control); }

QWidget* FormationsPage::buildHeader() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(FormNamelabel);
  nameRow->addWidget(FormNameEdit);
  nameRow->addStretch();
  nameRow->addWidget(newCaption("Total units : ", box));
  nameRow->addWidget(TotalCount);
  // The name row spans three grid columns, so it runs above both boxes and the stretch column.
  layout->addLayout(nameRow, 0, 0, 1, 3);

  auto* codesBox = new QGroupBox(box);
  QGridLayout* codes = newCompactGrid(codesBox);
  struct CodeRow {
    const char* caption;
    const char* edit;
    const char* button;
    QLabel* label;
  };
  // Each button is given the object name that connectHandlers later looks up. Each label shows the
  // name of the code held in the edit.
  const std::array<CodeRow, 3> rows = {
      {{"Nation", "FormNationEdit", "FormPickNationBtn", FormNationLabel},
       {"Purchase screen", "FormPageEdit", "FormCatPickBtn", FormCatLabel},
       {"Formation Type", "FormTypeEdit", "FormTypePickBtn", FormTypeLabel}}};
  int row = 0;
  for (const CodeRow& c : rows) {
    codes->addWidget(newCaption(c.caption, codesBox), row, 0);
    codes->addWidget(edit(c.edit), row, 1);
    codes->addWidget(newPickButton(c.button, codesBox), row, 2);
    c.label->setMinimumWidth(kCodeNameWidth);
    c.label->setWordWrap(true);  // "Air Transport + Troops" takes two lines rather than being cut
    codes->addWidget(c.label, row, 3);
    ++row;
  }
  // The empty stretch row below the last code row keeps the three rows at the top when the dates
  // box is taller.
  codes->setRowStretch(row, 1);

  // Each date row reads: month, "of 19", two-digit year.
  auto* datesBox = new QGroupBox(box);
  QGridLayout* dates = newCompactGrid(datesBox);
  dates->addWidget(newCaption("Available from", datesBox), 0, 0);
  dates->addWidget(edit("FormMonthAvailEdit"), 0, 1);
  dates->addWidget(edit("FormAvailEdit"), 0, 3);
  dates->addWidget(newCaption("Until", datesBox), 1, 0);
  dates->addWidget(edit("FormMonthUnAvailEdit"), 1, 1);
  dates->addWidget(edit("FormUntilEdit"), 1, 3);
  // A single "of 19" caption spans both date rows in column 2, between the month edits in column 1
  // and the year edits in column 3.
  dates->addWidget(newCaption("of 19", datesBox), 0, 2, 2, 1, Qt::AlignVCenter);
  dates->addWidget(newCaption("Experience Modifier", datesBox), 2, 0);
  dates->addWidget(edit("FormExpModEdit"), 2, 1);
  dates->addWidget(newCaption("Morale Modifier", datesBox), 3, 0);
  dates->addWidget(edit("FormMoraleModEdit"), 3, 1);

  layout->addWidget(codesBox, 1, 0);
  layout->addWidget(datesBox, 1, 1);
  // Column 2 takes the spare width, so both boxes stay at their natural width on the left.
  layout->setColumnStretch(2, 1);
  return box;
}

QWidget* FormationsPage::buildSlots() {
  auto* box = new QGroupBox(this);
  QGridLayout* grid = newCompactGrid(box);
  // The headings fill grid row 0, so slot n sits in grid row n; the "U/F" heading stands over the
  // pick-button column.
  grid->addWidget(newCaption("U/F", box), 0, 2, Qt::AlignHCenter);
  grid->addWidget(newCaption("Formation Type", box), 0, 4);
  grid->addWidget(newCaption("Availability", box), 0, 5);
  // This is computed once, before the loop, because it measures all 256 type names.
  const int typeWidth = slotTypeColumnWidth(box);
  for (int slot = 1; slot <= kSlots; ++slot) {
    SlotRow& r = slots_[slot - 1];
    // For slot 3 the names are "FormSlot3Edit", "Formslot3Label", "Form03TypeLabel" and
    // "Form03DateLabel".
    r.edit = edit(numbered("FormSlot%dEdit", slot).c_str());
    r.pick = newPickButton(slotPickButtonName(slot).c_str(), box);
    r.name = newNamedLabel(numbered("Formslot%dLabel", slot).c_str(), {}, box);
    r.type = newNamedLabel(numbered("Form%02dTypeLabel", slot).c_str(), {}, box);
    r.date = newNamedLabel(numbered("Form%02dDateLabel", slot).c_str(), {}, box);
    r.name->setMinimumWidth(110);
    r.type->setMinimumWidth(typeWidth);
    const std::string title = slot == 1 ? "Unit 1" : numbered("Unit/Formation %d", slot);
    grid->addWidget(new QLabel(QString::fromStdString(title), box), slot, 0);
    grid->addWidget(r.edit, slot, 1);
    grid->addWidget(r.pick, slot, 2);
    grid->addWidget(r.name, slot, 3);
    if (slot == 1) {
      // Slot 1 never shows a date; its type text may be the longer error text.
      grid->addWidget(r.type, slot, 4, 1, 2);
      r.date->hide();
    } else {
      grid->addWidget(r.type, slot, 4);
      grid->addWidget(r.date, slot, 5);
    }
  }
  grid->setColumnStretch(5, 1);
  return box;
}

void FormationsPage::connectHandlers() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    // The lambda captures slot by value, so each button passes its own slot number.
    connect(slots_[slot - 1].pick, &QToolButton::clicked, this, [this, slot] { pickUnitForSlot(slot); });
    // Slot 1 gets no filter, so it can only ever hold a unit.
    if (slot > 1) slots_[slot - 1].pick->installEventFilter(this);  // right button: a formation
  }
  // The button is found by object name among the page's descendants, so the names here must match
  // the ones given in buildHeader.
  auto onClick = [this](const char* button, void (FormationsPage::*handler)()) {
    connect(findChild<QToolButton*>(button), &QToolButton::clicked, this, handler);
  };
  onClick("FormPickNationBtn", &FormationsPage::FormPickNationBtnClick);
  onClick("FormTypePickBtn", &FormationsPage::FormTypePickBtnClick);
  onClick("FormCatPickBtn", &FormationsPage::FormCatPickBtnClick);
  connect(edit("FormAvailEdit"), &QLineEdit::editingFinished, this, &FormationsPage::FormAvailEditExit);
  for (const char* control : {"FormUntilEdit", "FormExpModEdit", "FormMoraleModEdit"})
    connect(edit(control), &QLineEdit::editingFinished, this, &FormationsPage::FormUntilEditExit);
}

bool FormationsPage::eventFilter(QObject* watched, QEvent* event) {
  // Only right-button presses are handled. Left clicks pass through to the button's clicked signal
  // and so to pickUnitForSlot.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    for (int slot = 2; slot <= kSlots; ++slot) {
      if (watched == slots_[slot - 1].pick) {
        pickFormationForSlot(slot);
        // Returning true consumes the press, so the button itself never reacts to the right
        // button.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// For each code the label shows its name, looked up from the code's value in the record. For each
// slot the label shows the name behind the slot's value.
void FormationsPage::showEditsAndNames(FormationRecord& f) {
  FormNamelabel->setText(QString::fromStdString(NumberLabel("Formation ", CurrentFormation)));
  FormNameEdit->setText(qtext::fromCp1252(f.Name));
  edits_.show(f);
  FormNationLabel->setText(qtext::fromCp1252(NationName(f.Nation)));
  FormCatLabel->setText(qtext::fromCp1252(BuyPageName(f.BuyPage)));
  FormTypeLabel->setText(qtext::fromCp1252(FormationTypeName(f.FormationType)));
  for (int slot = 1; slot <= kSlots; ++slot)
    slots_[slot - 1].name->setText(qtext::fromCp1252(SlotName(OrderOfBattle, f.Subunit[slot - 1])));
}

// The pasted record is taken by value and is not stored anywhere; only a later Save writes the
// controls into the current formation.
void FormationsPage::ShowPastedFormation(FormationRecord f) {
  showEditsAndNames(f);
  FormNameEdit->setFocus();
}

void FormationsPage::ShowFormation() {
  FormationRecord& f = currentFormation();
  showEditsAndNames(f);
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::uint16_t v = f.Subunit[slot - 1];
    SlotRow& r = slots_[slot - 1];
    // The type and date texts depend on both the slot number and its value, which is why slot 1
    // has its own texts.
    r.type->setText(qtext::fromCp1252(SlotTypeText(OrderOfBattle, slot, v)));
    r.date->setText(qtext::fromCp1252(SlotDateText(OrderOfBattle, slot, v)));
  }
  TotalCount->setText(QString::number(FormationTotal(OrderOfBattle, f)));
  FormNameEdit->setFocus();
}

bool FormationsPage::SaveFormation() {
  // On success ShowFormation replaces the typed texts with the cleaned, stored values. On a
  // conversion error it is not called, so the typed texts stay.
  return commitRecord(currentFormation(), FormNameEdit, edits_, [this] { ShowFormation(); });
}

void FormationsPage::ClearFormationForm() {
  // The number label is refreshed rather than cleared. The total goes back to the "0" the
  // constructor starts with.
  FormNamelabel->setText(QString::fromStdString(NumberLabel("Formation ", CurrentFormation)));
  FormNameEdit->clear();
  for (LimitedEdit* e : edits_.all()) e->clear();
  for (QLabel* l : {FormNationLabel, FormCatLabel, FormTypeLabel}) l->clear();
  for (SlotRow& r : slots_)
    for (QLabel* l : {r.name, r.type, r.date}) l->clear();
  TotalCount->setText(QStringLiteral("0"));
  FormNameEdit->setFocus();
}

// Only the slot's edit and name label change. Its type and date texts stay until the next
// ShowFormation, and the record stays unchanged until a Save.
void FormationsPage::setSlot(int slot, int value, const std::string& name) {
  slots_[slot - 1].edit->setText(QString::number(value));
  slots_[slot - 1].name->setText(qtext::fromCp1252(name));
}

void FormationsPage::pickUnitForSlot(int slot) {
  const std::int32_t n = Pick(PickUnit);
  // A positive result is a unit number and 0 empties the slot; any negative result leaves the slot
  // as it is.
  if (n > 0)
    setSlot(slot, n, OrderOfBattle.Units[n].Name);
  else if (n == 0)
    setSlot(slot, 0, {});
}

void FormationsPage::pickFormationForSlot(int slot) {
  const std::int32_t f = Pick(PickFormation);
  // A formation is written as 1000 plus its number, so formation 12 is stored as 1012, while units
  // keep their plain numbers.
  if (f > 0)
    setSlot(slot, 1000 + f, OrderOfBattle.Formations[f].Name);
  else if (f == 0)
    setSlot(slot, 0, {});
}

void FormationsPage::FormPickNationBtnClick() {
  pickNation(edit("FormNationEdit"), FormNationLabel);
}

void FormationsPage::FormTypePickBtnClick() {
  // The name function is the same one showEditsAndNames uses, so the label matches what a later
  // ShowFormation would show.
  pickCode(PickFormationType, edit("FormTypeEdit"), FormTypeLabel,
           [](std::int32_t v) { return FormationTypeName(static_cast<std::uint8_t>(v)); });
}

void FormationsPage::FormCatPickBtnClick() {
  pickCode(PickPurchasePage, edit("FormPageEdit"), FormCatLabel,
           [](std::int32_t v) { return BuyPageName(static_cast<std::uint8_t>(v)); });
}
