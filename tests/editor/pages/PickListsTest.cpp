// The pick list's kinds: captions, lines and the value behind each line.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "PickLists.h"
#include "RecordBuilders.h"

using namespace tavrix;

// Uses the editor state fixture so PickLines has the record tables behind oob() to read names
// from.
class PickListsTest : public EditorStateTest {};

TEST_F(PickListsTest, EveryKindHasItsCaptionAndLineCount) {
  struct Case {
    PickKind kind;
    const char* caption;
    std::size_t lines;
    const char* first;
  };
  // Padding differs by kind: unit, formation and weapon lines show three digits and the rest two,
  // though unit class values from 100 up print three.
  const Case cases[] = {
      {PickUnit, "Pick List : Unit", 1000, "000 - NO UNIT"},
      {PickFormation, "Pick List : Formation", 1000, "000 - NO UNIT"},
      {PickMoveClass, "Pick List : Movement Class", 10, "00 - Default"},
      {PickFormationType, "Pick List : Formation Type", 6, "00 - Section"},
      {PickNationality, "Pick List : Nationality", 66, "00 - Nation 0"},
      {PickUnitClass, "Pick List : Unit Class", 256, "00 - Class 0"},
      {PickUnitWeapon, "Pick List : Unit Weapon", 250, "000 - NO WEAPON IN SLOT"},
      {PickWeaponClass, "Pick List : Weapon Class", 20, "00 - Unknown Class"},
      {PickPurchasePage, "Pick List : Purchase Page", 11, "00 - Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(PickCaption(c.kind), c.caption);
    const auto lines = PickLines(oob(), c.kind);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front(), c.first);
  }
}

TEST_F(PickListsTest, LinesShowValueAndText) {
  // Names go on unit 42, formation 3 and weapon 249; position 249 is the last of the 250 weapon
  // lines.
  testsupport::fill(oob())
      .units({{42, "Pz IV"}})
      .formations({{3, " Rifle Plt "}})
      .weapons({{249, "Last gun"}});
  struct Case {
    PickKind kind;
    std::size_t position;
    const char* line;
  };
  const Case cases[] = {
      {PickUnit, 42, "042 - Pz IV"},
      {PickUnit, 7, "007 - "},                 // unit 7 not in use: still offered
      {PickUnit, 999, "999 - "},
      {PickFormation, 3, "003 -  Rifle Plt "},  // names as stored, not trimmed
      {PickUnitWeapon, 249, "249 - Last gun"},
      {PickMoveClass, 9, "09 - UNKNOWN"},
      {PickFormationType, 5, "05 - Bn HQ"},
      {PickNationality, 43, "43 - Nation 43"},
      {PickNationality, 44, "70 - Unknown"},
      {PickNationality, 65, "91 - Unknown"},
      {PickUnitClass, 5, "05 - Class 5"},
      {PickUnitClass, 100, "100 - Class 100"},
      {PickUnitClass, 255, "255 - Class 255"},
      {PickWeaponClass, 19, "19 - Auto Cannon"},
      {PickPurchasePage, 10, "10 - Battalion HQ."},
  };
  // at() rather than [] turns a position past the end of the list into a failing exception instead
  // of an out-of-range read.
  for (const Case& c : cases) EXPECT_EQ(PickLines(oob(), c.kind).at(c.position), c.line);
}

// Positions 0 to 43 keep their value and positions 44 to 65 stand for 70 to 91, so the list holds
// 44 + 22 = 66 lines.
TEST_F(PickListsTest, NationalityPositionsFrom44StandFor70To91) {
  EXPECT_EQ(PickedValue(PickNationality, 0), 0);
  EXPECT_EQ(PickedValue(PickNationality, 43), 43);
  EXPECT_EQ(PickedValue(PickNationality, 44), 70);
  EXPECT_EQ(PickedValue(PickNationality, 65), 91);
  // Checks every one of the 66 positions, so none of them lands in the gap from 44 to 69.
  for (int position = 0; position < 66; ++position) {
    const int v = PickedValue(PickNationality, position);
    EXPECT_FALSE(v >= 44 && v <= 69) << "position " << position << " gives " << v;
  }
  // Every other kind: the position is the value.
  EXPECT_EQ(PickedValue(PickUnit, 44), 44);
  EXPECT_EQ(PickedValue(PickUnitClass, 200), 200);
}
