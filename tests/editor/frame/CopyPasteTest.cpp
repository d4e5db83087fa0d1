// Copy and paste through the paste buffers in the running main window: the toolbar's Copy and
// Paste buttons, the copy/paste dialog worked with the mouse and the keyboard, and the files
// saved afterwards.
#include <gmock/gmock.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "EditorWindows.h"
#include "FormationsPage.h"
#include "FixedPitchFont.h"
#include "FrameFixture.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "ModalDialog.h"
#include "ObFiles.h"
#include "TempDir.h"
#include "TibIO.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "paster.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;
using testsupport::formationRecord;
using testsupport::unitRecord;
using testsupport::weaponRecord;

// fileImage fills every byte outside the decoded records with this value, and expectedFile encodes
// over those same bytes, so a save that changed any of them would fail the byte-for-byte
// comparison of savedFile with expectedFile.
constexpr std::uint8_t kFiller = 0x5A;  // the bytes the editor does not decode

// The fixture writes order-of-battle files, starts the main window on them and drives the global
// paste dialog PasterDlg. The images map keeps the bytes of each file as written, so a later save
// can be checked against the same image re-encoded.
class CopyPaste : public Frame {
 protected:
  void TearDown() override {
    Frame::TearDown();
    // PasterDlg is a global that startOn sets for each test; clearing it after Frame::TearDown
    // leaves no pointer to this test's dialog for the next test.
    PasterDlg = nullptr;
  }

  /// Writes the files of the given nations, starts the editor on them and opens the first.
  void startOn(std::initializer_list<std::pair<int, OrderOfBattleData>> files) {
    for (const auto& [nation, oob] : files) {
      // The image is kept before it is written, so expectedFile starts from exactly the bytes the
      // editor loaded.
      images[nation] = testsupport::fileImage(oob, kFiller);
      testsupport::writeBytes(dataDir / ObFileNameOf(nation), images[nation]);
    }
    // The data directory is set before start so the editor lists these files; the dialog is made
    // after start because it takes the form as its parent.
    useDataDirectory();
    start();
    PasterDlg = new TPasterDlg(form.get());
    form->show();
    // The window has to be exposed before mouse clicks can reach its widgets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The first nation given is the one opened: startOn({{5, first}, {43, second}}) opens nation
    // 5.
    openFile(files.begin()->first);
  }

  void openFile(int nation) {
    form->Viewer->setCurrentIndex(LoadTab);
    // The row of the file list is the nation number itself, so row 43 selects nation 43;
    // CurrentNation shows whether the open took effect.
    form->loadPage->TibListBox->setCurrentRow(nation);
    form->loadPage->OpenBtnClick();
    ASSERT_EQ(CurrentNation, nation);
  }

  /// Shows record `n` of a record page.
  void showRecord(Tab tab, QListWidget* list, int n) {
    form->Viewer->setCurrentIndex(tab);
    // Records count from 1 and list rows from 0, so record 12 is row 11.
    list->setCurrentRow(n - 1);
  }

  /// Clicks Copy or Paste on the toolbar; `user` works the dialog and closes it.
  void clickWithDialog(QToolButton* button, const std::function<void()>& user) {
    // The button's click shows the dialog modally, so every check on the dialog has to run inside
    // `user` while it is shown.
    testsupport::withModalDialog(
        PasterDlg, [button] { QTest::mouseClick(button, Qt::LeftButton); }, user);
  }

  static QPoint lineCentre(int slot) {
    // Slots count from 1 and rows from 0. Scrolling first is needed because a line such as slot
    // 999 lies outside the visible list, and a click at its rectangle would miss.
    QListWidgetItem* item = PasterDlg->ListBox1->item(slot - 1);
    PasterDlg->ListBox1->scrollToItem(item);
    return PasterDlg->ListBox1->visualItemRect(item).center();
  }
  static void clickLine(int slot) {
    QTest::mouseClick(PasterDlg->ListBox1->viewport(), Qt::LeftButton, {}, lineCentre(slot));
  }
  static void doubleClickLine(int slot) {
    const QPoint at = lineCentre(slot);
    // A real double click starts with a single click, which selects the line; the double click
    // follows at the same point.
    QTest::mouseClick(PasterDlg->ListBox1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(PasterDlg->ListBox1->viewport(), Qt::LeftButton, {}, at);
  }
  static QString line(int slot) { return PasterDlg->ListBox1->item(slot - 1)->text(); }

  /// Where `column` of each of the lines of `lineSlots` starts on screen, in the list's font.
  static std::vector<qreal> columnPositions(std::initializer_list<int> lineSlots, QChar column) {
    // Measures the text in front of the first `column` character. For "003: ill.ijl          [07]
    // Nation 7" and '[' it measures "003: ill.ijl          "; equal widths across lines mean that
    // column lines up.
    const QFontMetricsF metrics(PasterDlg->ListBox1->font());
    std::vector<qreal> x;
    for (int slot : lineSlots)
      x.push_back(metrics.horizontalAdvance(line(slot).left(line(slot).indexOf(column))));
    return x;
  }

  // F12 in the name edit commits the page's edits into OrderOfBattle; the tests show that a paste
  // changes only the page until then.
  void commitKey(RecordKind kind) { QTest::keyClick(nameEdit(kind), Qt::Key_F12); }

  /// The file of `nation` as a save must write `oob` into the image it was loaded from.
  std::vector<std::uint8_t> expectedFile(int nation, const OrderOfBattleData& oob) {
    // The encoding goes over a copy of the image loaded at start, so bytes outside the records
    // stay as they were first written.
    std::vector<std::uint8_t> image = images[nation];
    EncodeOrderOfBattle(oob, image);
    return image;
  }
  std::vector<std::uint8_t> savedFile(int nation) {
    // The menu action saves the file that is open at the moment, so `nation` must be the current
    // one for the path read back to be the file just saved.
    form->SaveCurrentFileItem->trigger();
    return testsupport::readBytes(dataDir / ObFileNameOf(nation));
  }

  QLineEdit* unitEdit(const char* name) const { return form->unitsPage->edit(name); }

  // Bytes of each nation's file as startOn wrote them, keyed by nation number.
  std::map<int, std::vector<std::uint8_t>> images;
};

// ---- the dialog ----

TEST_F(CopyPaste, TheDialogListsTheBufferAndEscLeavesEverythingAsItWas) {
  // Unit 1 gives the Units page a record whose name shows whether Esc changed anything.
  startOn({{5, testsupport::orderOfBattle({{1, "Lone Unit"}})}});
  // Names of wide and of narrow letters: their columns line up only if every letter has one width.
  struct Entry {
    int slot;
    const char* name;  // Windows-1252
    int nation;
  };
  for (const Entry& e :
       {Entry{2, "MMMMWWWWMMMMWW", 43}, Entry{3, "ill.ijl", 7}, Entry{4, "\xC9t\xE9 \xAB\x80\xBB", 99}}) {
    // The slots are filled straight into the global buffer; the nations 43, 7 and 99 appear in the
    // dialog as two-digit codes, for example [07].
    UnitPasteBuffer[e.slot].Used = 1;
    UnitPasteBuffer[e.slot].record.Name = e.name;
    UnitPasteBuffer[e.slot].SourceNation = e.nation;
  }
  form->Viewer->setCurrentIndex(UnitsTab);
  // The status text is kept so the test can check that cancelling leaves it as it was.
  const QString status = form->statusText();
  EXPECT_EQ(PasterDlg->windowTitle(), "Copy/Paste Dialogue");
  clickWithDialog(form->PasteButton, [] {
    EXPECT_EQ(PasterDlg->LabelStatus->text(), "Select unit buffer to PASTE from");
    // The dialog lists one line for each of the 999 slots. Each line holds the slot in three
    // digits, the name padded to a fixed width and the nation in brackets, with *Unused* and [..]
    // on empty slots.
    ASSERT_EQ(PasterDlg->ListBox1->count(), 999);
    EXPECT_EQ(line(1), "001: *Unused*         [..]  ...");
    EXPECT_EQ(line(3), "003: ill.ijl          [07]  Nation 7");
    EXPECT_EQ(line(999), "999: *Unused*         [..]  ...");
    EXPECT_EQ(PasterDlg->ListBox1->currentRow(), 0);
    // Columns line up wherever the machine has a font that lines them up.
    if (qtfonts::hasOneAdvance(qtfonts::fixedPitchFont(), qtfonts::printableCp1252())) {
      for (QChar column : {QChar(':'), QChar('['), QChar(']')}) {
        const std::vector<qreal> x = columnPositions({1, 2, 3, 4}, column);
        for (qreal at : x)
          EXPECT_NEAR(at, x.front(), 0.5) << "column " << column.toLatin1() << " of "
                                          << PasterDlg->ListBox1->font().family().toStdString();
      }
    }
    EXPECT_EQ(PasterDlg->CopyAllBtn->text(), "All");
    EXPECT_EQ(PasterDlg->CopyAllBtn->toolTip(),
              "Copy all to paste buffer OR Paste all from paste buffer (overwrites)");
    // Import and Export are shown but cannot be pressed.
    for (QPushButton* b : {PasterDlg->ImpBtn, PasterDlg->ExpBtn}) {
      EXPECT_TRUE(b->isVisible());
      EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_EQ(PasterDlg->ImpBtn->text(), "Import");
    EXPECT_EQ(PasterDlg->ExpBtn->text(), "Export");
    // Esc is sent to the list itself; the dialog closes with mrCancel.
    QTest::keyClick(PasterDlg->ListBox1, Qt::Key_Escape);
  });
  EXPECT_EQ(PasterDlg->result(), TPasterDlg::mrCancel);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "Lone Unit");
  EXPECT_EQ(form->statusText(), status);

  form->Viewer->setCurrentIndex(WeaponsTab);
  clickWithDialog(form->CopyButton, [] {
    // The double space is part of the text the dialog shows in copy mode.
    EXPECT_EQ(PasterDlg->LabelStatus->text(), "Select weapon buffer  to COPY to");
    QTest::mouseClick(PasterDlg->CancelBtn, Qt::LeftButton);
  });
  EXPECT_EQ(PasterDlg->result(), TPasterDlg::mrCancel);
  // Cancelling a copy marks no weapon slot used; all slots from 1 to kPasteSlots are checked.
  for (int slot = 1; slot <= kPasteSlots; ++slot) ASSERT_EQ(WeaponPasteBuffer[slot].Used, 0) << slot;
}

TEST_F(CopyPaste, CopyAndPasteDoNothingOnTheInfoAndLoadSavePages) {
  startOn({{5, testsupport::orderOfBattle({{1, "Lone Unit"}})}});
  // The Info page keeps the buttons enabled and the Load page disables them, so the test clicks in
  // the first case and calls the handlers directly in the second.
  form->Viewer->setCurrentIndex(InfoTab);
  ASSERT_TRUE(form->CopyButton->isEnabled());  // the Info page keeps the toolbar as it was
  QTest::mouseClick(form->CopyButton, Qt::LeftButton);
  QTest::mouseClick(form->PasteButton, Qt::LeftButton);
  form->Viewer->setCurrentIndex(LoadTab);
  form->CopyButtonClick();  // the buttons are disabled here; their handlers do nothing either
  form->PasteButtonClick();
  EXPECT_TRUE(dialogs.asked().empty());  // no dialog was shown
  EXPECT_FALSE(PasterDlg->isVisible());
}

// ---- one record from one file into another ----

TEST_F(CopyPaste, AWeaponCopiedFromOneFileIsPastedIntoAnotherAndSaved) {
  OrderOfBattleData first = testsupport::orderOfBattle({}, {{12, "Gun Twelve"}});
  // Weapon 12 is given a full set of values so the paste can be checked field by field; weapon 40
  // of the second file differs in its range.
  first.Weapons[12] = {"Gun Twelve", 6, 75, 30, 40, 50, 222, 7, 60, 80, 90, 100, 110};
  OrderOfBattleData second = testsupport::orderOfBattle({}, {{40, "Old Forty"}});
  second.Weapons[40].Range = 3;
  startOn({{5, first}, {43, second}});

  showRecord(WeaponsTab, form->wpnlistbox, 12);
  // Slot 3 is clicked and confirmed with OK; the buffer records nation 5 as the source.
  clickWithDialog(form->CopyButton, [] {
    clickLine(3);
    QTest::mouseClick(PasterDlg->OKBtn, Qt::LeftButton);
  });
  EXPECT_EQ(WeaponPasteBuffer[3].Used, 1);
  EXPECT_EQ(WeaponPasteBuffer[3].SourceNation, 5);
  EXPECT_TRUE(WeaponPasteBuffer[3].record == first.Weapons[12]);

  // The buffer outlives the change of file: the second file's paste dialog still lists slot 3 from
  // nation 5.
  openFile(43);
  showRecord(WeaponsTab, form->wpnlistbox, 40);
  clickWithDialog(form->PasteButton, [] {
    EXPECT_EQ(line(3), "003: Gun Twelve       [05]  Nation 5");
    EXPECT_EQ(line(2), "002: *Unused*         [..]  ...");
    doubleClickLine(3);
  });
  // A double click closes the dialog with mrOk. The number label keeps the target's 040, and the
  // name edit gets the focus.
  EXPECT_EQ(PasterDlg->result(), TPasterDlg::mrOk);
  EXPECT_EQ(nameEdit(RecordKind::Weapon)->text(), "Gun Twelve");
  EXPECT_EQ(form->weaponsPage->findChild<QLabel*>("WeaponNumberLabel")->text(), "Weapon 040");
  EXPECT_EQ(form->weaponsPage->edit("WeaponAPPenEdit")->text(), "222");
  EXPECT_EQ(form->focusWidget(), nameEdit(RecordKind::Weapon));
  EXPECT_EQ(OrderOfBattle.Weapons[40].Name, "Old Forty");  // stored only at Commit

  commitKey(RecordKind::Weapon);
  // Only after the commit does the list line show the new name; the saved file is the second file
  // with weapon 40 replaced by weapon 12.
  EXPECT_EQ(form->wpnlistbox->item(39)->text(), "040  Gun Twelve");
  OrderOfBattleData expected = second;
  expected.Weapons[40] = first.Weapons[12];
  EXPECT_EQ(savedFile(43), expectedFile(43, expected));
}

TEST_F(CopyPaste, AUnitKeepsMonthZeroInTheBufferAndItsHiddenBytesButNotItsEraOnAPaste) {
  using U = UnitRecord;
  // Unit 3 and unit 9 carry different hidden bytes (0xAB/0xCD against 0x11/0x22), so the test can
  // tell which record each byte came from.
  OrderOfBattleData oob;
  oob.Weapons[7].Name = "MG 42";
  oob.Units[3] = unitRecord("Source Unit")
                     .with(&U::Nation, 5)
                     .with(&U::ClassId, 44)
                     .with(&U::Cost, 300)
                     .with(&U::FirstMonthAvail, 4)
                     .with(&U::LastMonthAvail, 9)
                     .with(&U::Weapon, {7, 0, 0, 0})
                     .with(&U::HiddenByte16, 0xAB)
                     .with(&U::HiddenByte90, 0xCD);
  oob.Units[9] = unitRecord("Target Unit").with(&U::HiddenByte16, 0x11).with(&U::HiddenByte90, 0x22);
  startOn({{5, oob}});
  // Reactive armour is read into memory but never saved, so it is set here.
  OrderOfBattle.Units[3].EraArmour = {1, 2, 3, 4, 5, 6, 7};
  OrderOfBattle.Units[9].EraArmour = {9, 9, 9, 9, 9, 9, 9};
  const UnitRecord source = OrderOfBattle.Units[3];
  const UnitRecord target = OrderOfBattle.Units[9];

  showRecord(UnitsTab, form->UnitListBox, 3);
  // Typing 0 before the copy shows that a copy takes the month from the page's edit, not from the
  // stored record.
  testsupport::typeInto(unitEdit("UnitMonthAvailEdit"), "0");
  clickWithDialog(form->CopyButton, [] { QTest::keyClick(PasterDlg->ListBox1, Qt::Key_Return); });  // slot 1
  const PasteEntry<UnitRecord>& slot1 = UnitPasteBuffer[1];
  // The copy keeps month 0 as typed, together with the source's hidden bytes and reactive armour.
  EXPECT_EQ(slot1.record.FirstMonthAvail, 0);
  EXPECT_EQ(slot1.record.HiddenByte16, 0xAB);
  EXPECT_EQ(slot1.record.EraArmour, source.EraArmour);

  showRecord(UnitsTab, form->UnitListBox, 9);
  // Return with the first row current pastes from slot 1.
  clickWithDialog(form->PasteButton, [] { QTest::keyClick(PasterDlg->ListBox1, Qt::Key_Return); });
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "Source Unit");
  EXPECT_EQ(unitEdit("UnitMonthAvailEdit")->text(), "0");
  // The number label stays the target's, the weapon name is looked up from weapon 7, and the
  // nation label comes from the pasted record's nation 5.
  EXPECT_EQ(form->unitsPage->findChild<QLabel*>("UnitNumLabel")->text(), "Unit 009");
  EXPECT_EQ(form->unitsPage->findChild<QLabel*>("UnitWpn1NameLbl")->text(), "MG 42");
  EXPECT_EQ(form->unitsPage->findChild<QLabel*>("UnitNationLabel")->text(), "Nation 5");
  commitKey(RecordKind::Unit);
  // After the commit, unit 9 is the source with month 1, its own hidden bytes and its own reactive
  // armour.
  UnitRecord expected = source;
  expected.FirstMonthAvail = 1;  // Commit raises the month to 1
  expected.HiddenByte16 = 0x11;  // the page does not carry what it does not show
  expected.HiddenByte90 = 0x22;
  expected.EraArmour = target.EraArmour;
  EXPECT_TRUE(OrderOfBattle.Units[9] == expected);

  // The last paste left unit 3's hidden bytes in the transfer record; a copy of unit 9 takes
  // unit 9's own.
  clickWithDialog(form->CopyButton, [] {
    // Slot 2 is clicked so this copy does not overwrite slot 1.
    clickLine(2);
    QTest::keyClick(PasterDlg->ListBox1, Qt::Key_Return);
  });
  EXPECT_EQ(UnitPasteBuffer[2].record.HiddenByte16, 0x11);
  EXPECT_EQ(UnitPasteBuffer[2].record.HiddenByte90, 0x22);
  EXPECT_EQ(UnitPasteBuffer[2].record.EraArmour, target.EraArmour);
}

TEST_F(CopyPaste, AFormationCarriesUntilMonthZeroAsTwelveAndAPasteLeavesTheSlotColumns) {
  // Formation 5, "Sub Coy", gives slot 2 of formation 8 a name to show. Formation 9 starts with
  // one subunit, which the TotalCount label shows before the commit.
  OrderOfBattleData oob = testsupport::orderOfBattle({{12, "Rifles"}}, {}, {{5, "Sub Coy"}});
  oob.Formations[5].Subunit = {12, 12, 0, 0, 0, 0, 0, 0, 0, 0};
  oob.Formations[8] =
      formationRecord("Copied Bn").available(3, 41, 0, 44).subunits({12, 1005, 0, 0, 0, 0, 0, 0, 0, 0});
  oob.Formations[9] = formationRecord("Plain Coy").subunits({12, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  startOn({{5, oob}});
  // A save writes an until-month of 0 as 12; a file written elsewhere may still hold 0.
  OrderOfBattle.Formations[8].AvailToMonth = 0;

  showRecord(FormationsTab, form->FormationListBox, 8);
  // The page shows the stored 0 as it is; only the copy turns it into 12.
  EXPECT_EQ(form->formationsPage->edit("FormMonthUnAvailEdit")->text(), "0");
  // OK with the first row current copies into slot 1.
  clickWithDialog(form->CopyButton, [] { QTest::mouseClick(PasterDlg->OKBtn, Qt::LeftButton); });
  EXPECT_EQ(FormationPasteBuffer[1].record.AvailToMonth, 12);  // as the save writes it, not January

  showRecord(FormationsTab, form->FormationListBox, 9);
  clickWithDialog(form->PasteButton, [] { QTest::mouseClick(PasterDlg->OKBtn, Qt::LeftButton); });
  auto label = [this](const char* name) { return form->formationsPage->findChild<QLabel*>(name)->text(); };
  EXPECT_EQ(nameEdit(RecordKind::Formation)->text(), "Copied Bn");
  EXPECT_EQ(label("FormNamelabel"), "Formation 009");
  EXPECT_EQ(label("Formslot2Label"), "Sub Coy");
  // Before the commit, TotalCount still shows formation 9's old count of 1; after it, the label
  // shows 3.
  EXPECT_EQ(label("Form02TypeLabel"), "unit");  // the slot columns wait for the next show
  EXPECT_EQ(label("TotalCount"), "1");
  commitKey(RecordKind::Formation);
  EXPECT_EQ(label("TotalCount"), "3");
  // Formation 9 becomes formation 8's record with the until-month written as 12.
  FormationRecord expected = oob.Formations[8];
  expected.AvailToMonth = 12;
  EXPECT_TRUE(OrderOfBattle.Formations[9] == expected);

  // The Formations page's own Commit keeps an until-month of 0 at the year's end as well.
  showRecord(FormationsTab, form->FormationListBox, 8);
  commitKey(RecordKind::Formation);
  EXPECT_EQ(OrderOfBattle.Formations[8].AvailToMonth, 12);
}

// ---- what a paste or copy must not do ----

TEST_F(CopyPaste, PastingFromAnUnusedSlotChangesNothingAndSaysSo) {
  startOn({{5, testsupport::orderOfBattle({}, {{1, "Gun One"}})}});
  // The transfer record and slot 42's name are set, but slot 42 is not marked used, so the test
  // can show that neither reaches the page.
  WeaponXfer.record.Name = "Stale";  // what an earlier copy left
  WeaponPasteBuffer[42].record.Name = "Named, unused";
  showRecord(WeaponsTab, form->wpnlistbox, 1);
  testsupport::typeInto(form->weaponsPage->edit("WeaponRangeEdit"), "17");
  clickWithDialog(form->PasteButton, [] {
    clickLine(42);
    QTest::mouseClick(PasterDlg->OKBtn, Qt::LeftButton);
  });
  // The slot number appears in three digits in the status message, and the typed range of 17
  // survives the refused paste.
  EXPECT_EQ(form->statusText(), "Slot 042 is unused");
  EXPECT_EQ(nameEdit(RecordKind::Weapon)->text(), "Gun One");
  EXPECT_EQ(form->weaponsPage->edit("WeaponRangeEdit")->text(), "17");  // the typing stays
  EXPECT_EQ(WeaponXfer.record.Name, "Stale");
}

TEST_F(CopyPaste, ACopyStoppedByATextThatIsNoNumberKeepsTheTransferRecordAndOpensNoDialog) {
  startOn({{5, testsupport::orderOfBattle({{1, "Unit One"}})}});
  // The transfer record holds an earlier unit so the test can show that the failed copy leaves it
  // untouched.
  UnitXfer.record = unitRecord("Earlier").with(&UnitRecord::Cost, 12);
  const UnitRecord before = UnitXfer.record;
  showRecord(UnitsTab, form->UnitListBox, 1);
  testsupport::typeInto(unitEdit("UnitCrewEdit"), "-");  // after the cost in commit order
  // The error box is answered by the scripted dialogs; exactly one is expected, and no copy/paste
  // dialog follows it.
  dialogs.acknowledgeMessages();
  QTest::mouseClick(form->CopyButton, Qt::LeftButton);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, testsupport::Asked::ErrorBox);
  EXPECT_EQ(dialogs.asked()[0].text, "'-' is not a valid integer value");
  EXPECT_TRUE(UnitXfer.record == before);
}

// ---- whole tables ----

TEST_F(CopyPaste, AllInCopyModeFillsTheWeaponSlotsOfTheTableOnly) {
  startOn({{5, testsupport::orderOfBattle({}, {{1, "Gun One"}, {249, "Gun Last"}})}});
  // Slot 250 lies beyond the table's 249 weapons, and its contents show whether All in copy mode
  // writes past the table.
  WeaponPasteBuffer[250].record.Name = "Beyond";
  WeaponPasteBuffer[250].Used = 1;
  WeaponPasteBuffer[250].SourceNation = 3;
  form->Viewer->setCurrentIndex(WeaponsTab);
  clickWithDialog(form->CopyButton, [] { QTest::mouseClick(PasterDlg->CopyAllBtn, Qt::LeftButton); });
  EXPECT_EQ(PasterDlg->result(), TPasterDlg::mrAll);
  // Every slot of the table gets nation 5 as its source. Only slots whose weapon has a name are
  // marked used, so slot 2 stays unused, while slot 250 keeps its name and nation 3.
  EXPECT_EQ(WeaponPasteBuffer[1].record.Name, "Gun One");
  EXPECT_EQ(WeaponPasteBuffer[249].Used, 1);
  EXPECT_EQ(WeaponPasteBuffer[2].Used, 0);
  EXPECT_EQ(WeaponPasteBuffer[2].SourceNation, 5);
  EXPECT_EQ(WeaponPasteBuffer[250].record.Name, "Beyond");
  EXPECT_EQ(WeaponPasteBuffer[250].SourceNation, 3);
  clickWithDialog(form->PasteButton, [] {
    // The paste dialog lists the copied weapon 249 and the untouched slot 250 side by side.
    EXPECT_EQ(line(249), "249: Gun Last         [05]  Nation 5");
    EXPECT_EQ(line(250), "250: Beyond           [03]  Nation 3");
    QTest::keyClick(PasterDlg->ListBox1, Qt::Key_Escape);
  });
}

TEST_F(CopyPaste, AllInPasteModeAfterStartUpEmptiesTheUnitsWithoutAsking) {
  const OrderOfBattleData oob =
      testsupport::orderOfBattle({{1, "Unit One"}, {999, "Unit Last"}}, {{3, "Gun"}});
  startOn({{5, oob}});
  // Record 999 is shown first so the test can check that the current row stays on it after the
  // tables are emptied.
  showRecord(UnitsTab, form->UnitListBox, 999);
  // After start-up no slot is used, so All in paste mode turns every unit into an empty record,
  // without a confirmation.
  clickWithDialog(form->PasteButton, [] { QTest::mouseClick(PasterDlg->CopyAllBtn, Qt::LeftButton); });
  for (int u = 1; u <= kUnitSlots; ++u) ASSERT_TRUE(OrderOfBattle.Units[u] == UnitRecord{}) << u;
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "");
  EXPECT_EQ(form->UnitListBox->item(998)->text(), "999  ");
  EXPECT_EQ(form->UnitListBox->currentRow(), 998);
  EXPECT_TRUE(dialogs.asked().empty());

  OrderOfBattleData expected = oob;
  expected.Units = {};
  // The save writes the file as loaded but with every unit empty.
  EXPECT_EQ(savedFile(5), expectedFile(5, expected));
}

}  // namespace
}  // namespace frametest
