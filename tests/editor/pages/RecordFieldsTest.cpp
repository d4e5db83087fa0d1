// The field tables of the three record pages: each edit commits into its own field, with
// its range, and a value wider than its field is clamped to the field's largest value.
#include <gtest/gtest.h>

#include <limits>

#include "CoreFixture.h"
#include "RecordFields.h"

using namespace tavrix;

namespace {

// Pairs a control name with a function that sets, on a value-initialized Record, the one field
// that committing "7" there should change; captureless lambdas convert to these function pointers,
// so the tables stay plain constant arrays.
template <typename Record>
struct Mapping {
  const char* control;
  void (*setSeven)(Record&);  // what committing "7" into the control must change
};

// Commits "7" through each control alone and expects exactly the named field to change; the
// tables must hold exactly these controls, so none is missing, doubled or swapped.
template <typename Record>
void expectMappings(std::span<const NumericField<Record>> fields, std::span<const Mapping<Record>> expected) {
  // Only an EXPECT, so the loop still runs and names each expected control that the table lacks or
  // writes wrongly.
  EXPECT_EQ(fields.size(), expected.size());
  for (const Mapping<Record>& m : expected) {
    const std::size_t i = FieldIndex(fields, m.control);
    // Stops this mapping before fields[i] is read whenever FieldIndex gives an index at or past
    // the end of the table.
    ASSERT_LT(i, fields.size()) << m.control;
    // Both records start value-initialized, so they differ only if the commit wrote a field other
    // than the expected one, wrote more than one, or stored something other than 7.
    Record committed{};
    CommitField(fields[i], committed, "7");
    Record want{};
    m.setSeven(want);
    EXPECT_TRUE(committed == want) << m.control << " commits into the wrong field";
  }
}

using U = UnitRecord;
// Shell counts are interleaved per weapon: weapon n's HE count sits at WeaponRounds[2n-2] and its
// AP count at [2n-1], so Wpn3 HE is index 4 and Wpn4 AP is index 7.
const Mapping<U> kUnitMappings[] = {
    {"UnitNationEdit", [](U& u) { u.Nation = 7; }},
    {"UnitClassEdit", [](U& u) { u.ClassId = 7; }},
    {"UnitMCEdit", [](U& u) { u.MoveClass = 7; }},
    {"UnitYrAvailEdit", [](U& u) { u.FirstYearAvail = 7; }},
    {"UnitWinterIconEdit", [](U& u) { u.WinterIconId = 7; }},
    {"UnitDesertIconEdit", [](U& u) { u.DesertIconId = 7; }},
    {"UnitYrUnavailEdit", [](U& u) { u.LastYearAvail = 7; }},
    {"UnitCostEdit", [](U& u) { u.Cost = 7; }},
    {"UnitCrewEdit", [](U& u) { u.Crew = 7; }},
    {"UnitSizeEdit", [](U& u) { u.Size = 7; }},
    {"UnitCarryEdit", [](U& u) { u.LiftCapacity = 7; }},
    {"UnitWeightEdit", [](U& u) { u.LoadCost = 7; }},
    {"UnitLBMEdit", [](U& u) { u.PictureId = 7; }},
    {"UnitSpeedEdit", [](U& u) { u.Speed = 7; }},
    {"UnitSwimEdit", [](U& u) { u.SwimSpeed = 7; }},
    {"UnitEWEdit", [](U& u) { u.EwFactor = 7; }},
    {"UnitRadioEdit", [](U& u) { u.Radio = 7; }},
    {"UnitVisionEdit", [](U& u) { u.Vision = 7; }},
    {"UnitIconEdit", [](U& u) { u.IconId = 7; }},
    {"UnitFCEdit", [](U& u) { u.FireControl = 7; }},
    {"UnitROFEdit", [](U& u) { u.RateOfFire = 7; }},
    {"UnitSDEdit", [](U& u) { u.SmokeDischargers = 7; }},
    {"UnitRFEdit", [](U& u) { u.RangeFinder = 7; }},
    {"UnitStabiliserEdit", [](U& u) { u.Stabiliser = 7; }},
    {"UnitSabotAmmoEdit", [](U& u) { u.SabotRounds = 7; }},
    {"UnitHEATAmmoEdit", [](U& u) { u.HeatRounds = 7; }},
    {"UnitSurviveEdit", [](U& u) { u.Survivability = 7; }},
    {"UnitWpn1Edit", [](U& u) { u.Weapon[0] = 7; }},
    {"UnitWpn2Edit", [](U& u) { u.Weapon[1] = 7; }},
    {"UnitWpn3Edit", [](U& u) { u.Weapon[2] = 7; }},
    {"UnitWpn4Edit", [](U& u) { u.Weapon[3] = 7; }},
    {"UnitWpn1HEAmmoEdit", [](U& u) { u.WeaponRounds[0] = 7; }},
    {"UnitWpn1APAmmoEdit", [](U& u) { u.WeaponRounds[1] = 7; }},
    {"UnitWpn2HEAmmoEdit", [](U& u) { u.WeaponRounds[2] = 7; }},
    {"UnitWpn2APAmmoEdit", [](U& u) { u.WeaponRounds[3] = 7; }},
    {"UnitWpn3HEAmmoEdit", [](U& u) { u.WeaponRounds[4] = 7; }},
    {"UnitWpn3APAmmoEdit", [](U& u) { u.WeaponRounds[5] = 7; }},
    {"UnitWpn4HEAmmoEdit", [](U& u) { u.WeaponRounds[6] = 7; }},
    {"UnitWpn4APAmmoEdit", [](U& u) { u.WeaponRounds[7] = 7; }},
    {"UnitSteelHFEdit", [](U& u) { u.SteelArmour[HF] = 7; }},
    {"UnitSteelHSEdit", [](U& u) { u.SteelArmour[HS] = 7; }},
    {"UnitSteelHREdit", [](U& u) { u.SteelArmour[HR] = 7; }},
    {"UnitSteelTFEdit", [](U& u) { u.SteelArmour[TF] = 7; }},
    {"UnitSteelTSEdit", [](U& u) { u.SteelArmour[TS] = 7; }},
    {"UnitSteelTREdit", [](U& u) { u.SteelArmour[TR] = 7; }},
    {"UnitSteelTopEdit", [](U& u) { u.SteelArmour[Top] = 7; }},
    {"UnitHEATHFEdit", [](U& u) { u.HeatArmour[HF] = 7; }},
    {"UnitHEATHSEdit", [](U& u) { u.HeatArmour[HS] = 7; }},
    {"UNITHEATHREdit", [](U& u) { u.HeatArmour[HR] = 7; }},
    {"UnitHEATTFEdit", [](U& u) { u.HeatArmour[TF] = 7; }},
    {"UNITHEATTSEdit", [](U& u) { u.HeatArmour[TS] = 7; }},
    {"UnitHEATTREdit", [](U& u) { u.HeatArmour[TR] = 7; }},
    {"UnitHEATTopEdit", [](U& u) { u.HeatArmour[Top] = 7; }},
    {"UnitMonthAvailEdit", [](U& u) { u.FirstMonthAvail = 7; }},
    {"UnitMonthUnAvailEdit", [](U& u) { u.LastMonthAvail = 7; }},
    {"UnitSoundByteEdit", [](U& u) { u.UnitSound = 7; }},
    {"UnitWPNSound1Edit", [](U& u) { u.WeaponSound[0] = 7; }},
    {"UnitWPNSound2Edit", [](U& u) { u.WeaponSound[1] = 7; }},
    {"UnitWPNSound3Edit", [](U& u) { u.WeaponSound[2] = 7; }},
    {"UnitWPNSound4Edit", [](U& u) { u.WeaponSound[3] = 7; }},
};

using W = WeaponRecord;
const Mapping<W> kWeaponMappings[] = {
    {"WeaponClassEdit", [](W& w) { w.WeaponClass = 7; }},
    {"WeaponSizeEdit", [](W& w) { w.WeaponSize = 7; }},
    {"WarheadSizeEdit", [](W& w) { w.WarheadSize = 7; }},
    {"WeaponHEPenEdit", [](W& w) { w.HePen = 7; }},
    {"WeaponHEKillEdit", [](W& w) { w.HeKill = 7; }},
    {"WeaponAPPenEdit", [](W& w) { w.ApPen = 7; }},
    {"WeaponAPKillEdit", [](W& w) { w.ApKill = 7; }},
    {"WeaponSabotPenEdit", [](W& w) { w.SabotPen = 7; }},
    {"WeaponsabotrangeEdit", [](W& w) { w.SabotRange = 7; }},
    {"WeaponHEATPenEdit", [](W& w) { w.HeatPen = 7; }},
    {"WeaponRangeEdit", [](W& w) { w.Range = 7; }},
    {"WeaponAccuracyEdit", [](W& w) { w.Accuracy = 7; }},
};

using F = FormationRecord;
// Slot edits are numbered from 1 and Subunit from 0, so FormSlot10Edit writes Subunit[9].
const Mapping<F> kFormationMappings[] = {
    {"FormNationEdit", [](F& f) { f.Nation = 7; }},
    {"FormAvailEdit", [](F& f) { f.AvailFromYear = 7; }},
    {"FormMonthAvailEdit", [](F& f) { f.AvailFromMonth = 7; }},
    {"FormUntilEdit", [](F& f) { f.AvailToYear = 7; }},
    {"FormMonthUnAvailEdit", [](F& f) { f.AvailToMonth = 7; }},
    {"FormPageEdit", [](F& f) { f.BuyPage = 7; }},
    {"FormTypeEdit", [](F& f) { f.FormationType = 7; }},
    {"FormExpModEdit", [](F& f) { f.ExperienceModifier = 7; }},
    {"FormMoraleModEdit", [](F& f) { f.MoraleModifier = 7; }},
    {"FormSlot1Edit", [](F& f) { f.Subunit[0] = 7; }},
    {"FormSlot2Edit", [](F& f) { f.Subunit[1] = 7; }},
    {"FormSlot3Edit", [](F& f) { f.Subunit[2] = 7; }},
    {"FormSlot4Edit", [](F& f) { f.Subunit[3] = 7; }},
    {"FormSlot5Edit", [](F& f) { f.Subunit[4] = 7; }},
    {"FormSlot6Edit", [](F& f) { f.Subunit[5] = 7; }},
    {"FormSlot7Edit", [](F& f) { f.Subunit[6] = 7; }},
    {"FormSlot8Edit", [](F& f) { f.Subunit[7] = 7; }},
    {"FormSlot9Edit", [](F& f) { f.Subunit[8] = 7; }},
    {"FormSlot10Edit", [](F& f) { f.Subunit[9] = 7; }},
};

}  // namespace

// Record is given explicitly because template deduction does not see through the conversion from a
// C array or table to std::span.
TEST(RecordFields, EachEditCommitsIntoItsOwnField) {
  expectMappings<U>(UnitFields(), kUnitMappings);
  expectMappings<W>(WeaponFields(), kWeaponMappings);
  expectMappings<F>(FormationFields(), kFormationMappings);
}

TEST(RecordFields, UnitShowOrderFillsEveryEditOnce) {
  // Sorted copies of both lists must be equal, so each control appears in the show order exactly
  // as often as in the commit table and no edit is skipped or filled twice.
  std::vector<std::string> shown(UnitShowOrder().begin(), UnitShowOrder().end());
  std::vector<std::string> committed;
  for (const UnitField& f : UnitFields()) committed.push_back(f.control);
  std::sort(shown.begin(), shown.end());
  std::sort(committed.begin(), committed.end());
  EXPECT_EQ(shown, committed);
  // The icon preview reads the nation, class and crew edits: they are filled first.
  const auto order = UnitShowOrder();
  // Position of a control in the show order; a control that is not there gives order.size().
  auto position = [&](std::string_view c) {
    return std::find(order.begin(), order.end(), c) - order.begin();
  };
  for (const char* input : {"UnitNationEdit", "UnitClassEdit", "UnitCrewEdit"})
    EXPECT_LT(position(input), position("UnitIconEdit")) << input;
}

TEST(RecordFields, ValueWiderThanItsFieldStoresTheLargestValue) {
  struct Case {
    const char* control;
    const char* text;
    std::int32_t stored;
  };
  const Case cases[] = {
      {"UnitNationEdit", "300", 255},        // 0..999 committed into a byte
      {"UnitNationEdit", "255", 255},
      {"UnitIconEdit", "70000", 65535},      // 0..99999 committed into a word
      {"UnitLBMEdit", "99999", 65535},
      {"UnitWinterIconEdit", "65535", 65535},
      {"UnitDesertIconEdit", "6000", 6000},  // beyond the arrows' 5000, within the field
      {"UnitCostEdit", "1200", 999},         // the commit range comes first
  };
  // Each case starts from a zeroed record, so the stored value comes from this one commit alone,
  // clamped first to the control's range and then to the field's width.
  for (const Case& c : cases) {
    UnitRecord u{};
    const UnitField& f = UnitFields()[FieldIndex(UnitFields(), c.control)];
    CommitField(f, u, c.text);
    EXPECT_EQ(FieldValue(f.field(u)), c.stored) << c.control << " " << c.text;
  }
}

TEST(RecordFields, OnlyTheFormationUntilMonthCommitsZeroAsTwelve) {
  struct Case {
    const char* control;
    const char* text;
    std::int32_t stored;
  };
  // Empty text and "-0" read as zero, so they become 12 too, while "-3" is not zero and clamps up
  // to 1; the month-from edit has no such rule and clamps 0 to 1.
  const Case cases[] = {
      {"FormMonthUnAvailEdit", "0", 12},  // as a save writes it
      {"FormMonthUnAvailEdit", "", 12},
      {"FormMonthUnAvailEdit", "-0", 12},
      {"FormMonthUnAvailEdit", "-3", 1},  // every other value keeps the 1..12 clamp
      {"FormMonthUnAvailEdit", "1", 1},
      {"FormMonthUnAvailEdit", "13", 12},
      {"FormMonthAvailEdit", "0", 1},
      {"FormMonthAvailEdit", "", 1},
  };
  for (const Case& c : cases) {
    FormationRecord f{};
    const FormationField& field = FormationFields()[FieldIndex(FormationFields(), c.control)];
    CommitField(field, f, c.text);
    EXPECT_EQ(FieldValue(field.field(f)), c.stored) << c.control << " \"" << c.text << "\"";
  }
  // All unit fields must keep zeroCommitsAs at 0, so no unit edit turns zero into another value.
  for (const UnitField& u : UnitFields()) EXPECT_EQ(u.zeroCommitsAs, 0) << u.control;
}

TEST(RecordFields, ACopyKeepsUnitMonthZeroWhereACommitRaisesItToOne) {
  // Commits text through the given table into a fresh unit record and reads the field back, so one
  // control can be compared between the copy table and the commit table.
  const auto committed = [](std::span<const UnitField> fields, const char* control, const char* text) {
    UnitRecord u{};
    const UnitField& f = fields[FieldIndex(fields, control)];
    CommitField(f, u, text);
    return FieldValue(f.field(u));
  };
  for (const char* control : {"UnitMonthAvailEdit", "UnitMonthUnAvailEdit"}) {
    SCOPED_TRACE(control);
    // The copy table's month range starts at 0 and the commit table's at 1; both stop at 12.
    EXPECT_EQ(committed(UnitCopyFields(), control, "0"), 0);
    EXPECT_EQ(committed(UnitFields(), control, "0"), 1);
    EXPECT_EQ(committed(UnitCopyFields(), control, "13"), 12);
  }
  // Every other range is the commit's.
  ASSERT_EQ(UnitCopyFields().size(), UnitFields().size());
  // Fields are matched by position, which needs the size check above and the same order of
  // controls in both tables.
  for (std::size_t i = 0; i < UnitFields().size(); ++i) {
    const std::string_view control = UnitFields()[i].control;
    if (control == "UnitMonthAvailEdit" || control == "UnitMonthUnAvailEdit") continue;
    EXPECT_EQ(UnitCopyFields()[i].lo, UnitFields()[i].lo) << control;
    EXPECT_EQ(UnitCopyFields()[i].hi, UnitFields()[i].hi) << control;
  }
}

TEST(RecordFields, StoreClampsToTheWidthOfEachKindOfField) {
  std::uint8_t byte = 0;
  std::uint16_t word = 0;
  std::int8_t signedByte = 0;
  // 256 is one past a byte's largest value and stores 255; -1 stores 0 instead of wrapping to 255.
  StoreField(&byte, 256);
  EXPECT_EQ(byte, 255);
  StoreField(&byte, -1);
  EXPECT_EQ(byte, 0);
  StoreField(&word, 65536);
  EXPECT_EQ(word, 65535);
  // A signed byte clamps to its own range of -128 to 127: -200 stores -128 and INT32_MAX stores
  // 127.
  StoreField(&signedByte, -200);
  EXPECT_EQ(signedByte, -128);
  StoreField(&signedByte, -25);
  // FieldText prints the signed byte as a signed number, -25, not as its unsigned bit pattern.
  EXPECT_EQ(FieldText(&signedByte), "-25");
  StoreField(&signedByte, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(signedByte, 127);
}

TEST(RecordFields, TextThatIsNoNumberStoresNothing) {
  UnitRecord u{};
  u.Cost = 5;
  const UnitField& cost = UnitFields()[FieldIndex(UnitFields(), "UnitCostEdit")];
  // "-" has no digits, "1-2" and "--5" have a sign out of place, and 99999999999 is beyond 32
  // bits; each must throw ConversionError.
  for (const char* text : {"-", "1-2", "--5", "99999999999"}) {
    try {
      CommitField(cost, u, text);
      ADD_FAILURE() << text << " was taken as a number";
    } catch (const ConversionError& e) {
      // The message quotes KeepDigits of the text, not the raw text.
      EXPECT_EQ(std::string(e.what()), "'" + KeepDigits(text) + "' is not a valid integer value");
    }
    // Checked after the catch as well, so a commit that throws must not have written Cost before
    // failing.
    EXPECT_EQ(u.Cost, 5) << text;
  }
}

TEST(RecordFields, CommittedNameKeepsFifteenWindows1252Characters) {
  struct Case {
    const char* typed;  // UTF-8
    const char* stored; // Windows-1252
  };
  // Fifteen characters are counted after conversion: the u-umlaut is two bytes in UTF-8 but one in
  // Windows-1252, so "Panzerbüchse 39" is exactly 15 and " L" is dropped.
  const Case cases[] = {
      {"MG 42", "MG 42"},
      {"  Tiger I  ", "  Tiger I  "},                         // no trimming
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},                 // exactly 15 stays whole
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
      {"Panzerb\xC3\xBC" "chse 39 L", "Panzerb\xFC" "chse 39"},  // u-umlaut is one character
      {"T-34 \xE2\x9C\x93", "T-34 ?"},                         // a check mark has no byte
      {"\xE2\x82\xAC" "uro", "\x80" "uro"},                     // the euro sign has one
  };
  // Compares byte strings, so the expected values must be written in Windows-1252, as with byte
  // 0x80 for the euro sign.
  for (const Case& c : cases) EXPECT_EQ(CommittedName(c.typed), c.stored) << c.typed;
}
