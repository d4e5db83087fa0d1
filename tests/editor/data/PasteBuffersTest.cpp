// The paste buffers' operations: the dialog's lines and status texts, filling a transfer
// record from a page's texts, storing and fetching slots, and whole tables.
#include <gtest/gtest.h>

#include <string>

#include "Globals.h"
#include "PasteBuffers.h"
#include "RecordBuilders.h"

using namespace tavrix;
using testsupport::unitRecord;
using testsupport::weaponRecord;

namespace {

class PasteBufferOperations : public ::testing::Test {
 protected:
  // Every nation gets a distinct name so the list lines show which nation was printed, and the
  // buffers start empty.
  void SetUp() override {
    ResetEditorState();
    for (int n = 0; n < kNationNames; ++n) NationNameTable[n] = "Nation " + std::to_string(n);
    NationNameTable[43] = "Far Republic";
    InitPasteBuffers();
  }
  void TearDown() override { ResetEditorState(); }
};

TEST_F(PasteBufferOperations, ListLinesPadShortNamesToSixteenAndLeaveFifteenAlone) {
  struct Case {
    int slot;
    bool used;
    std::string name;
    std::int32_t nation;
    std::string line;
  };
  // The slot is padded to three digits. A name shorter than 16 is padded to 16 with spaces, but a
  // 15-letter name is left at 15. The nation code is padded to two digits, followed by its name.
  // An unused slot prints "*Unused*" padded to 16, and "[..]" and "..." in place of the nation.
  const Case cases[] = {
      {7, true, "Panzer7", 5, "007: Panzer7" + std::string(9, ' ') + " [05]  Nation 5"},
      {8, true, "Fifteen letters", 43, "008: Fifteen letters [43]  Far Republic"},
      {9, true, "Fourteen lette", 10, "009: Fourteen lette   [10]  Nation 10"},
      {42, false, "Kept name", 5, "042: *Unused*" + std::string(8, ' ') + " [..]  ..."},
      {999, true, "", 0, "999: " + std::string(16, ' ') + " [00]  Nation 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(PasteListLine(c.slot, c.used, c.name, c.nation), c.line) << c.slot;

  // A slot counts by its Used byte, not by its name.
  UnitPasteBuffer[42].record.Name = "Kept name";
  EXPECT_EQ(PasteListLine(42, UnitPasteBuffer[42]), cases[3].line);
}

TEST_F(PasteBufferOperations, StatusTextsNameTheBufferAndTheDirection) {
  // The strings are compared exactly, so the spacing matters: the weapon and formation texts have
  // two spaces before "to", the unit text one.
  EXPECT_EQ(PasteStatusText(kWeaponBuffer, kPasteFromSlot), "Select weapon buffer  to PASTE from");
  EXPECT_EQ(PasteStatusText(kWeaponBuffer, kCopyToSlot), "Select weapon buffer  to COPY to");
  EXPECT_EQ(PasteStatusText(kUnitBuffer, kPasteFromSlot), "Select unit buffer to PASTE from");
  EXPECT_EQ(PasteStatusText(kUnitBuffer, kCopyToSlot), "Select unit buffer to COPY to");
  EXPECT_EQ(PasteStatusText(kFormationBuffer, kPasteFromSlot), "Select formation buffer  to PASTE from");
  EXPECT_EQ(PasteStatusText(kFormationBuffer, kCopyToSlot), "Select formation buffer  to COPY to");
  EXPECT_EQ(UnusedSlotText(42), "Slot 042 is unused");
}

/// The texts an unedited Weapons page shows for `w`.
PageTexts textsOf(const WeaponRecord& w) {
  PageTexts t{w.Name, {}};
  WeaponRecord copy = w;
  for (const WeaponField& f : WeaponFields()) t.fields.push_back(FieldText(f.field(copy)));
  return t;
}

// A text that is not a number makes the fill throw before anything is written, so the transfer
// record and its nation stay as they were. Once the text is fixed, the fill clamps it and sets the
// nation from its argument.
TEST_F(PasteBufferOperations, AFillThatMeetsATextThatIsNoNumberLeavesTheTransferRecordWhole) {
  const WeaponRecord before = weaponRecord("Old Gun").with(&WeaponRecord::Range, 9);
  WeaponXfer.record = before;
  WeaponXfer.SourceNation = 3;
  const WeaponRecord shown =
      weaponRecord("New Gun").with(&WeaponRecord::WeaponClass, 4).with(&WeaponRecord::Range, 30);
  PageTexts texts = textsOf(shown);
  texts.fields[FieldIndex(WeaponFields(), "WeaponsabotrangeEdit")] = "-";

  EXPECT_THROW(FillTransfer(WeaponXfer, shown, 7, WeaponFields(), texts), ConversionError);
  EXPECT_TRUE(WeaponXfer.record == before);  // not a mix of old and new fields
  EXPECT_EQ(WeaponXfer.SourceNation, 3);

  texts.fields[FieldIndex(WeaponFields(), "WeaponsabotrangeEdit")] = "300";
  FillTransfer(WeaponXfer, shown, 7, WeaponFields(), texts);
  WeaponRecord expected = shown;
  expected.SabotRange = 255;  // clamped as a Commit clamps it
  EXPECT_TRUE(WeaponXfer.record == expected);
  EXPECT_EQ(WeaponXfer.SourceNation, 7);
}

// Fields with no text on the page, such as the hidden bytes and ERA armour, come from the record
// being copied, not from the previous transfer. Name comes from the page texts, and Cost "1200" is
// clamped to 999.
TEST_F(PasteBufferOperations, AFilledUnitCarriesTheHiddenBytesOfTheRecordBeingCopied) {
  // The last paste left another unit's hidden bytes in the transfer record.
  UnitXfer.record =
      unitRecord("Earlier").with(&UnitRecord::HiddenByte16, 0x22).with(&UnitRecord::HiddenByte90, 0x33);
  UnitXfer.record.EraArmour.fill(9);
  UnitRecord current =
      unitRecord("Copied").with(&UnitRecord::HiddenByte16, 0xAB).with(&UnitRecord::HiddenByte90, 0xCD);
  current.EraArmour = {1, 2, 3, 4, 5, 6, 7};
  PageTexts texts{"On the page", std::vector<std::string>(UnitCopyFields().size(), "0")};
  texts.fields[FieldIndex(UnitCopyFields(), "UnitMonthAvailEdit")] = "0";
  texts.fields[FieldIndex(UnitCopyFields(), "UnitCostEdit")] = "1200";

  FillTransfer(UnitXfer, current, 5, UnitCopyFields(), texts);
  EXPECT_EQ(UnitXfer.record.Name, "On the page");
  EXPECT_EQ(UnitXfer.record.HiddenByte16, 0xAB);
  EXPECT_EQ(UnitXfer.record.HiddenByte90, 0xCD);
  EXPECT_EQ(UnitXfer.record.EraArmour, current.EraArmour);
  EXPECT_EQ(UnitXfer.record.FirstMonthAvail, 0);  // a copied month 0 stays 0
  EXPECT_EQ(UnitXfer.record.Cost, 999);
}

// A store marks the slot used and copies the record and nation. A fetch needs Used to be set,
// since a name alone does not count. A failed fetch leaves the transfer record untouched, and a
// successful one replaces the record but not the nation.
TEST_F(PasteBufferOperations, StoreUsesASlotAndFetchBringsOnlyAUsedSlotBack) {
  WeaponXfer.record = weaponRecord("Copied").with(&WeaponRecord::HePen, 40);
  WeaponXfer.SourceNation = 5;
  StoreSlot(WeaponPasteBuffer, 3, WeaponXfer);
  EXPECT_EQ(WeaponPasteBuffer[3].Used, 1);
  EXPECT_EQ(WeaponPasteBuffer[3].SourceNation, 5);
  EXPECT_TRUE(WeaponPasteBuffer[3].record == WeaponXfer.record);

  WeaponXfer.record = weaponRecord("Other");
  WeaponXfer.SourceNation = 8;
  EXPECT_FALSE(FetchSlot(WeaponPasteBuffer, 4, WeaponXfer));
  EXPECT_EQ(WeaponXfer.record.Name, "Other");
  WeaponPasteBuffer[4].record.Name = "Named but unused";
  EXPECT_FALSE(FetchSlot(WeaponPasteBuffer, 4, WeaponXfer));
  EXPECT_EQ(WeaponXfer.record.Name, "Other");

  EXPECT_TRUE(FetchSlot(WeaponPasteBuffer, 3, WeaponXfer));
  EXPECT_TRUE(WeaponXfer.record == WeaponPasteBuffer[3].record);
  EXPECT_EQ(WeaponXfer.SourceNation, 8);  // a fetch keeps the transfer record's nation
}

// Slots 1 to 249 are overwritten from the table: each gets nation 12, and Used follows whether the
// weapon has a name. Slot 250 lies beyond the table and keeps its record and nation. Slot 999
// still has the kNoNation set by InitPasteBuffers.
TEST_F(PasteBufferOperations, CopyAllFillsTheTableSlotsAndLeavesTheRest) {
  OrderOfBattleData oob = testsupport::orderOfBattle({}, {{1, "First"}, {249, "Last"}});
  WeaponPasteBuffer[2].Used = 1;  // its weapon is unused: the slot empties
  WeaponPasteBuffer[250].record.Name = "Beyond";
  WeaponPasteBuffer[250].Used = 1;
  WeaponPasteBuffer[250].SourceNation = 3;

  CopyAllToBuffer(oob.Weapons, kWeaponSlots, 12, WeaponPasteBuffer);
  EXPECT_EQ(WeaponPasteBuffer[1].Used, 1);
  EXPECT_EQ(WeaponPasteBuffer[1].record.Name, "First");
  EXPECT_EQ(WeaponPasteBuffer[2].Used, 0);
  EXPECT_EQ(WeaponPasteBuffer[2].SourceNation, 12);  // used or not
  EXPECT_EQ(WeaponPasteBuffer[249].Used, 1);
  EXPECT_EQ(WeaponPasteBuffer[250].record.Name, "Beyond");
  EXPECT_EQ(WeaponPasteBuffer[250].SourceNation, 3);
  EXPECT_EQ(WeaponPasteBuffer[999].SourceNation, kNoNation);
}

// Every slot's record is copied whether Used is set or not. Buffer slot 999 holds a default
// record, so "Last" is replaced by an empty one.
TEST_F(PasteBufferOperations, PasteAllReplacesEveryRecordEvenFromUnusedSlots) {
  OrderOfBattleData oob = testsupport::orderOfBattle({{1, "One"}, {999, "Last"}});
  UnitPasteBuffer[1].record = unitRecord("Pasted").with(&UnitRecord::HiddenByte16, 7);
  UnitPasteBuffer[1].Used = 1;
  UnitPasteBuffer[2].record.Name = "Unused slot";  // its record goes in all the same

  PasteAllFromBuffer(UnitPasteBuffer, kUnitSlots, oob.Units);
  EXPECT_TRUE(oob.Units[1] == UnitPasteBuffer[1].record);
  EXPECT_EQ(oob.Units[2].Name, "Unused slot");
  EXPECT_TRUE(oob.Units[999] == UnitRecord{});
}

}  // namespace
