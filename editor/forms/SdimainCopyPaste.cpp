// The main window's side of copy and paste: the toolbar's Copy and Paste buttons fill a
// transfer record from the record page or show one on it, and the copy/paste dialog moves it
// to or from a slot of the paste buffer.
#include <QString>

#include <span>

#include "Dialogs.h"
#include "EditorWindows.h"
#include "FormationsPage.h"
#include "Globals.h"
#include "PageControls.h"
#include "PasteBuffers.h"
#include "RecordFields.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "paster.h"

using tavrix::CurrentNation;
using tavrix::CurrentPage;
using tavrix::OrderOfBattle;

namespace {

/// Fills `xfer` from a page's texts over the record being copied; the error box on a text
/// that is no number.
template <typename Record>
bool fillXfer(tavrix::PasteEntry<Record>& xfer, const Record& current,
              std::span<const tavrix::NumericField<Record>> fields, const tavrix::PageTexts& texts) {
  return pages::commitReportingErrors(
      [&] { tavrix::FillTransfer(xfer, current, CurrentNation, fields, texts); });
}

}  // namespace

int TSDIAppForm::runPasterDlg() {
  return dialogs::current().runDialog(PasterDlg->windowTitle().toStdString(),
                                      [] { return PasterDlg->exec(); });
}

void TSDIAppForm::CopyButtonClick() {
  switch (CurrentPage) {
    case tavrix::PageWeapons:
      if (!FillXferBufferWpn()) return;
      PasterDlg->SetupWeapons(tavrix::kCopyToSlot, tavrix::WeaponXfer);
      break;
    case tavrix::PageUnits:
      if (!FillXferBufferUnit()) return;
      PasterDlg->SetupUnits(tavrix::kCopyToSlot, tavrix::UnitXfer);
      break;
    case tavrix::PageFormations:
      if (!FillXferBufferFormation()) return;
      PasterDlg->SetupFormations(tavrix::kCopyToSlot, tavrix::FormationXfer);
      break;
    default:
      return;
  }
  runPasterDlg();  // the dialog has done the copying
}

void TSDIAppForm::PasteButtonClick() {
  switch (CurrentPage) {
    case tavrix::PageWeapons:
      PasterDlg->SetupWeapons(tavrix::kPasteFromSlot, tavrix::WeaponXfer);
      break;
    case tavrix::PageUnits:
      PasterDlg->SetupUnits(tavrix::kPasteFromSlot, tavrix::UnitXfer);
      break;
    case tavrix::PageFormations:
      PasterDlg->SetupFormations(tavrix::kPasteFromSlot, tavrix::FormationXfer);
      break;
    default:
      return;
  }
  const RecordPage* page = currentRecordPage();
  switch (runPasterDlg()) {
    case TPasterDlg::mrOk:
      // Only a record fetched from a used slot is shown: an unused slot or no line leaves the
      // page as it was, so that a Commit cannot store a stale transfer record.
      if (PasterDlg->ChosenSlotUsed()) {
        if (CurrentPage == tavrix::PageWeapons) PasteToWeapon();
        if (CurrentPage == tavrix::PageUnits) PasteToUnit();
        if (CurrentPage == tavrix::PageFormations) PasteToFormation();
      } else if (PasterDlg->ChosenSlot() > 0) {
        SetStatus(QString::fromStdString(tavrix::UnusedSlotText(PasterDlg->ChosenSlot())));
      }
      break;
    case TPasterDlg::mrAll:  // the dialog replaced the page's whole table
      page->show();
      fillRecordList(*page, *page->current);
      break;
    default:
      break;
  }
}

bool TSDIAppForm::FillXferBufferWpn() {
  return fillXfer(tavrix::WeaponXfer, OrderOfBattle.Weapons[tavrix::CurrentWeapon], tavrix::WeaponFields(),
                  weaponsPage->pageTexts());
}

bool TSDIAppForm::FillXferBufferUnit() {
  return fillXfer(tavrix::UnitXfer, OrderOfBattle.Units[tavrix::CurrentUnit], tavrix::UnitCopyFields(),
                  unitsPage->pageTexts());
}

bool TSDIAppForm::FillXferBufferFormation() {
  return fillXfer(tavrix::FormationXfer, OrderOfBattle.Formations[tavrix::CurrentFormation],
                  tavrix::FormationFields(), formationsPage->pageTexts());
}

void TSDIAppForm::PasteToWeapon() { weaponsPage->ShowWeaponRecord(tavrix::WeaponXfer.record); }
void TSDIAppForm::PasteToUnit() { unitsPage->ShowUnitRecord(tavrix::UnitXfer.record); }
void TSDIAppForm::PasteToFormation() { formationsPage->ShowPastedFormation(tavrix::FormationXfer.record); }
