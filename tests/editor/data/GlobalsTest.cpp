/*
 * Tests the shared helpers in Globals. KeepDigits and ClampText turn an edit box's text into a
 * number held within a range. The lookups turn codes into display names. InitPasteBuffers and
 * ResetEditorState set the editor's starting values, and a record's used() decides whether a slot
 * counts. Several tests write global tables and settings, so each sets or resets the entries it
 * checks.
 */
#include <gtest/gtest.h>

#include "Globals.h"

namespace {
using namespace tavrix;

// Every character except digits and '-' is dropped, in order, with no check that the result is a
// number; a result that would be empty becomes "0". A byte above 127 is dropped too.
TEST(KeepDigits, KeepsDigitsAndMinusSignsInOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "0"},      {"abc", "0"},   {" 1.5e3 ", "153"}, {"+7", "7"},
      {"12-3", "12-3"}, {"--", "--"}, {"1,200", "1200"},  {"\xE4" "5", "5"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(KeepDigits(in), out) << '"' << in << '"';
}

// Texts are cleaned as KeepDigits does ("12a5" reads as 125), read as integers and printed back,
// so "007" becomes "7". The upper bound is checked first. When lo > hi, 7 and 99 exceed hi = 5 and
// give 5, while 3 is not above 5 but is below lo = 10 and gives 10.
TEST(ClampText, CleansReadsAndClampsToTheRange) {
  struct Case { std::int32_t lo, hi; const char* text; const char* expected; };
  const Case cases[] = {
      {0, 255, "300", "255"},   {0, 255, "-5", "0"},     {-25, 25, "-30", "-25"},
      {1, 12, "", "1"},         {0, 999, "007", "7"},    {0, 255, "12a5", "125"},
      {-25, 25, "-0", "0"},     {0, 65535, "2147483647", "65535"},
      {0, 255, "-2147483648", "0"},
      {10, 5, "7", "5"},       {10, 5, "3", "10"},      {10, 5, "99", "5"},  // Lo > Hi
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampText(c.lo, c.hi, c.text), c.expected) << c.lo << ".." << c.hi << " '" << c.text << "'";
}

// The cleaned text must read as one signed 32-bit integer. 2147483648 overflows and throws, while
// 2147483647 in the test above is read and then clamped.
TEST(ClampText, TextsWithoutAnIntegerReadingRaiseTheConversionError) {
  const std::pair<const char*, const char*> cases[] = {
      {"-", "'-' is not a valid integer value"},
      {"1-2", "'1-2' is not a valid integer value"},
      {"--5", "'--5' is not a valid integer value"},
      {"99999999999", "'99999999999' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"x-y", "'-' is not a valid integer value"},  // the message quotes the cleaned text
  };
  for (const auto& [text, message] : cases) {
    try {
      ClampText(0, 255, text);
      // Reached only when no error is thrown; an error of any other type escapes the catch and
      // fails the test as well.
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(Lookups, CodesGiveTheirTextsAtEveryBoundary) {
  // Emptied first so names left in the shared table by other tests cannot match by chance. Codes 0
  // to 43 come from the table, and any higher code gives "Unknown".
  NationNameTable.fill("");
  NationNameTable[0] = "Nation zero";
  NationNameTable[43] = "Nation 43";
  EXPECT_EQ(NationName(0), "Nation zero");
  EXPECT_EQ(NationName(43), "Nation 43");
  for (int n : {44, 70, 99, 65535}) EXPECT_EQ(NationName(static_cast<std::uint16_t>(n)), "Unknown");

  UnitClassArray[255] = "Air Strike";
  EXPECT_EQ(UnitClassName(255), "Air Strike");

  struct Case { std::string (*lookup)(std::uint8_t); int code; const char* text; };
  // Each lookup has its own fallback text ("Unknown Class", "UNKNOWN", "Unknown"), and the known
  // codes are not contiguous: move class 1, buy page 6 and formation type 3 fall back even though
  // higher codes have names.
  const Case cases[] = {
      {WeaponClassName, 0, "Unknown Class"},
      {WeaponClassName, 1, "Primary Inf Weapon (Rifles, SMGs etc)"},
      {WeaponClassName, 11, "Aircraft Weapon - Mg, Cannon, Bombs, Rockets"},
      {WeaponClassName, 19, "Auto Cannon"},
      {WeaponClassName, 20, "Unknown Class"},
      {WeaponClassName, 255, "Unknown Class"},
      {MoveClassName, 0, "Default"},   {MoveClassName, 1, "UNKNOWN"},
      {MoveClassName, 3, "A/T Wheel"}, {MoveClassName, 7, "Ship"},
      {MoveClassName, 8, "UNKNOWN"},   {MoveClassName, 255, "UNKNOWN"},
      {BuyPageName, 0, "Default"},     {BuyPageName, 5, "Air Transport + Troops"},
      {BuyPageName, 6, "Unknown"},     {BuyPageName, 10, "Battalion HQ."},
      {BuyPageName, 11, "Unknown"},
      {FormationTypeName, 0, "Section"}, {FormationTypeName, 3, "Unknown"},
      {FormationTypeName, 5, "Bn HQ"},   {FormationTypeName, 6, "Unknown"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.lookup(static_cast<std::uint8_t>(c.code)), c.text) << c.code;
}

TEST(PasteBuffers, StartUpEmptiesEverySlotAndLeavesTheTransferRecords) {
  ResetEditorState();
  UnitPasteBuffer[5].record.Name = "Kept";
  UnitPasteBuffer[5].Used = 1;
  FormationPasteBuffer[999].Used = 1;
  UnitXfer.SourceNation = 12;
  // Clears Used in slots 1 to kPasteSlots and sets each weapon slot's nation to kNoNation, but
  // leaves the records and the transfer records as they were.
  InitPasteBuffers();
  for (int slot = 1; slot <= kPasteSlots; ++slot) {
    EXPECT_EQ(UnitPasteBuffer[slot].Used, 0);
    EXPECT_EQ(WeaponPasteBuffer[slot].SourceNation, kNoNation);
    EXPECT_EQ(FormationPasteBuffer[slot].Used, 0);
  }
  EXPECT_EQ(UnitPasteBuffer[5].record.Name, "Kept");  // the record itself stays
  EXPECT_EQ(UnitXfer.SourceNation, 12);
}

TEST(ResetEditorState, ReturnsThePictureAndHintSettingsToTheirStartValues) {
  TransparentColour = 7;
  ShpImageIndex = 9;
  ShpPath = "data/shp";
  HintsShown = false;
  HintPauseMs = 500;
  ResetEditorState();
  // The start values are transparent colour 240, image 0, an empty path, hints on, and a pause of
  // 3000 ms.
  EXPECT_EQ(TransparentColour, 240);
  EXPECT_EQ(ShpImageIndex, 0);
  EXPECT_EQ(ShpPath, "");
  EXPECT_TRUE(HintsShown);
  EXPECT_EQ(HintPauseMs, 3000);
}

// Only Name decides whether a slot is used; other fields set on an unnamed record do not count.
TEST(Records, ASlotIsUsedOnlyWhenItHasAName) {
  UnitRecord u;
  u.Cost = 100;
  u.ClassId = 4;
  EXPECT_FALSE(u.used());
  u.Name = "x";
  EXPECT_TRUE(u.used());
}

}  // namespace
