/*
 * A modal dialog that lists the slots of one of three global paste buffers (weapons, units or
 * formations) and moves records between a slot and a caller's transfer entry. A Setup call must
 * come first: it sets the mode, the buffer kind and the transfer pointer that storeSlot and
 * fetchSlot later dereference, then fills the list. OK or a double click turns the selected row
 * into a 1-based slot and stores into it in copy mode, or fetches from it otherwise. It also
 * records chosenSlot_ and chosenSlotUsed_ for the caller. The All button moves the whole
 * order-of-battle table instead, and each exit path ends with its own result code: mrOk, mrAll or
 * mrCancel.
 */
#include "paster.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "FixedPitchFont.h"
#include "Globals.h"
#include "PageControls.h"
#include "PasteBuffers.h"
#include "QtText.h"

using namespace tavrix;

namespace {

// The list's minimum width is 48 digit widths and its minimum height is 20 lines of the
// fixed-pitch font.
constexpr int kListColumns = 48;  // a line with a long nation name
constexpr int kListLines = 20;

template <typename Record>
QStringList listLines(const PasteBuffer<Record>& buffer) {
  QStringList lines;
  lines.reserve(kPasteSlots);
  // Slots are numbered from 1, so list row r shows slot r + 1; OKBtnClick reverses this with its +
  // 1.
  for (int i = 1; i <= kPasteSlots; ++i) lines << qtext::fromCp1252(PasteListLine(i, buffer[i]));
  return lines;
}

/// All in copy mode copies the table into the buffer; in paste mode the buffer replaces it.
template <typename Record, std::size_t N>
void copyOrPasteAll(bool copy, std::array<Record, N>& table, int count, PasteBuffer<Record>& buffer) {
  // Copy passes CurrentNation along with the table; paste overwrites the first `count` entries of
  // the table from the buffer.
  if (copy)
    CopyAllToBuffer(table, count, CurrentNation, buffer);
  else
    PasteAllFromBuffer(buffer, count, table);
}

}  // namespace

TPasterDlg::TPasterDlg(QWidget* parent)
    : QDialog(parent),
      Panel1(new QFrame(this)),
      ListBox1(new QListWidget(Panel1)),
      LabelStatus(new QLabel(this)),
      OKBtn(pages::newNamedButton("OKBtn", QStringLiteral("OK"), this)),
      CancelBtn(pages::newNamedButton("CancelBtn", QStringLiteral("Cancel"), this)),
      CopyAllBtn(pages::newNamedButton("CopyAllBtn", QStringLiteral("All"), this)),
      ImpBtn(pages::newNamedButton("ImpBtn", QStringLiteral("Import"), this)),
      ExpBtn(pages::newNamedButton("ExpBtn", QStringLiteral("Export"), this)) {
  setObjectName("PasterDlg");
  setWindowTitle(QStringLiteral("Copy/Paste Dialogue"));
  // Drops the title-bar help button, which the dialog has no handler for.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Panel1->setObjectName("Panel1");
  ListBox1->setObjectName("ListBox1");
  LabelStatus->setObjectName("LabelStatus");

  // The columns of the lines line up only in a font whose characters have one width.
  ListBox1->setFont(qtfonts::fixedPitchFont());
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setUniformItemSizes(true);
  const QFontMetrics metrics(ListBox1->font());
  ListBox1->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * kListColumns,
                           metrics.height() * kListLines);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(ListBox1);

  OKBtn->setDefault(true);  // Enter
  CopyAllBtn->setToolTip(
      QStringLiteral("Copy all to paste buffer OR Paste all from paste buffer (overwrites)"));
  // The buffers have no file form: importing and exporting them is not offered.
  ImpBtn->setEnabled(false);
  ExpBtn->setEnabled(false);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {OKBtn, CancelBtn, CopyAllBtn, ImpBtn, ExpBtn}) buttons->addWidget(b);
  buttons->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(Panel1, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelStatus);
  layout->addLayout(body);
  // Fixes the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(OKBtn, &QPushButton::clicked, this, &TPasterDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPasterDlg::reject);
  connect(CopyAllBtn, &QPushButton::clicked, this, &TPasterDlg::CopyAllBtnClick);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TPasterDlg::ListBox1DblClick);
}

void TPasterDlg::SetupWeapons(std::uint8_t Mode, PasteEntry<WeaponRecord>& Xfer) {
  PasteMode = Mode;
  WeaponXferRef = &Xfer;
  BufferKind = kWeaponBuffer;
  RefreshPasteList();
}

void TPasterDlg::SetupUnits(std::uint8_t Mode, PasteEntry<UnitRecord>& Xfer) {
  PasteMode = Mode;
  UnitXferRef = &Xfer;
  BufferKind = kUnitBuffer;
  RefreshPasteList();
}

void TPasterDlg::SetupFormations(std::uint8_t Mode, PasteEntry<FormationRecord>& Xfer) {
  PasteMode = Mode;
  FormationXferRef = &Xfer;
  BufferKind = kFormationBuffer;
  RefreshPasteList();
}

void TPasterDlg::RefreshPasteList() {
  ListBox1->clear();
  FillPasteList();
}

void TPasterDlg::ShowPasteMode() {
  LabelStatus->setText(QString::fromLatin1(PasteStatusText(BufferKind, PasteMode)));
}

void TPasterDlg::FillPasteList() {
  ShowPasteMode();
  // Repaints are held off while the list is filled and turned back on afterwards.
  ListBox1->setUpdatesEnabled(false);
  switch (BufferKind) {
    case kWeaponBuffer:
      ListBox1->addItems(listLines(WeaponPasteBuffer));
      break;
    case kUnitBuffer:
      ListBox1->addItems(listLines(UnitPasteBuffer));
      break;
    // Any kind other than weapon or unit is treated as the formation buffer, here and in each
    // switch below.
    default:
      ListBox1->addItems(listLines(FormationPasteBuffer));
      break;
  }
  // Preselects slot 1, so OK or Enter with no other choice uses the first slot.
  ListBox1->setCurrentRow(0);
  ListBox1->setUpdatesEnabled(true);
}

void TPasterDlg::OKBtnClick() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  // If the user has cleared the selection, chosenSlot_ is 0: nothing is stored or fetched, yet the
  // dialog still ends with mrOk.
  chosenSlot_ = selected.isEmpty() ? 0 : ListBox1->row(selected.first()) + 1;
  chosenSlotUsed_ = false;
  if (chosenSlot_ > 0) {
    if (PasteMode == kCopyToSlot)
      storeSlot(chosenSlot_);
    else
      chosenSlotUsed_ = fetchSlot(chosenSlot_);
  }
  done(mrOk);
}

void TPasterDlg::ListBox1DblClick() { OKBtnClick(); }

void TPasterDlg::CopyAllBtnClick() {
  const bool copy = PasteMode == kCopyToSlot;
  OrderOfBattleData& oob = OrderOfBattle;
  switch (BufferKind) {
    case kWeaponBuffer:
      copyOrPasteAll(copy, oob.Weapons, kWeaponSlots, WeaponPasteBuffer);
      break;
    case kUnitBuffer:
      copyOrPasteAll(copy, oob.Units, kUnitSlots, UnitPasteBuffer);
      break;
    default:
      copyOrPasteAll(copy, oob.Formations, kFormationSlots, FormationPasteBuffer);
      break;
  }
  // chosenSlot_ is not touched here, so the caller must tell this path apart by the mrAll result.
  done(mrAll);
}

// Cancel and the Escape key both end here, and the caller receives mrCancel rather than
// QDialog::Rejected.
void TPasterDlg::reject() { done(mrCancel); }

void TPasterDlg::storeSlot(int i) {
  switch (BufferKind) {
    case kWeaponBuffer:
      // Returning a void call just leaves the function.
      return StoreSlot(WeaponPasteBuffer, i, *WeaponXferRef);
    case kUnitBuffer:
      return StoreSlot(UnitPasteBuffer, i, *UnitXferRef);
    default:
      return StoreSlot(FormationPasteBuffer, i, *FormationXferRef);
  }
}

bool TPasterDlg::fetchSlot(int i) {
  switch (BufferKind) {
    case kWeaponBuffer:
      return FetchSlot(WeaponPasteBuffer, i, *WeaponXferRef);
    case kUnitBuffer:
      return FetchSlot(UnitPasteBuffer, i, *UnitXferRef);
    default:
      return FetchSlot(FormationPasteBuffer, i, *FormationXferRef);
  }
}
