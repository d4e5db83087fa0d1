// The finders' lists and results over small orders of battle in a file of nation 2.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "ChecksFixture.h"
#include "Finders.h"

using namespace tavrix;
using namespace checkstest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::SizeIs;
using testsupport::fill;
using testsupport::formationRecord;
using testsupport::unitRecord;

namespace {

// This is the nation of the file being edited; a formation of any other nation gets a "nation is
// N!" mark in the lists below.
constexpr std::uint8_t kFileNation = 2;

class Finders : public EditorStateTest {};

TEST_F(Finders, UnitClassLinesHaveAtLeastTwoDigits) {
  const Lines lines = UnitClassLines();
  // There is one line per class id from 0 to 255, and a line's index is its class; ids under 10
  // get a leading zero.
  ASSERT_THAT(lines, SizeIs(256));
  EXPECT_EQ(lines[0], "00 - Class 0");
  EXPECT_EQ(lines[9], "09 - Class 9");
  EXPECT_EQ(lines[10], "10 - Class 10");
  EXPECT_EQ(lines[255], "255 - Class 255");
}

TEST_F(Finders, TemplateUnitListMarksUnitsHeldBySlots) {
  // Unit 4 has a radio code and is held by formation 7 but has no name, so its line stays a bare
  // "004 - ".
  oob().Units[4].Radio = 3;  // no name
  fill(oob())
      .units({{1, "Rifles"}, {5, " Pak "}})
      .unit(2, unitRecord("Funk").with(&UnitRecord::Radio, 13))
      .unit(3, unitRecord("Radio").with(&UnitRecord::Radio, 3))
      .formation(3, formationRecord("").subunits({2, 2}))  // unnamed formations count too
      .formation(999, formationRecord("Last").subunits({0, 0, 0, 0, 0, 0, 0, 0, 0, 5}))
      .formation(7, formationRecord("Coy").subunits({4, 1001}));  // the empty unit stays a bare number

  // Units 2 and 5 sit in formation slots and get " - Template Unit ". Unit 2's radio 13 ends in 3,
  // which adds "(X3!)". Unit 3 has radio 3 but no holder, so it gets no mark. Unit 1 appears only
  // as 1001, a formation reference, so it stays plain. The name " Pak " is trimmed.
  const Lines lines = FillTemplateUnitList(oob());
  ASSERT_THAT(lines, SizeIs(999));
  EXPECT_THAT(Lines(lines.begin(), lines.begin() + 5),
              ElementsAre("001 - Rifles", "002 - Funk - Template Unit  (X3!)", "003 - Radio", "004 - ",
                          "005 - Pak - Template Unit "));
  EXPECT_EQ(lines[998], "999 - ");
}

TEST_F(Finders, TemplateUnitUsersListEachFormationOnce) {
  fill(oob())
      .unit(2, unitRecord("Funk ").with(&UnitRecord::Radio, 253))
      .units({{5, "Pak"}})
      .formation(3, formationRecord("").subunits({2, 2}))
      .formation(9, formationRecord(" HQ").subunits({1, 5, 2}))
      .formation(10, formationRecord("Other").subunits({5}));
  // Unit 2 fills two slots of formation 3, yet formation 3 is named once. Radio 253 ends in 3, so
  // the header carries the X3 note. The unnamed formation 3 leaves a trailing space, and " HQ" is
  // trimmed.
  EXPECT_THAT(ShowTemplateUnitUsers(oob(), 2), ElementsAre("unit 2 Funk has an X3 Radio Code",
                                                           "Used in Formation 3 ", "Used in Formation 9 HQ"));
  EXPECT_THAT(ShowTemplateUnitUsers(oob(), 5),
              ElementsAre("unit 5 Pak", "Used in Formation 9 HQ", "Used in Formation 10 Other"));
}

// Eight formations of types 0 to 5 are set up for the tests below. Formations 2 and 7 belong to
// nation 3, formation 5 has no name, and formations 4 and 7 refer to formation 2 through 1002.
class FormationFinders : public Finders {
 protected:
  void SetUp() override {
    Finders::SetUp();
    const struct {
      int slot;
      const char* name;
      std::array<std::uint16_t, 10> subunits;
      std::uint8_t nation;
      std::uint8_t type;
    } formations[] = {
        {1, "Sect", {}, kFileNation, 0},  {2, " Plt ", {}, 3, 1},
        {3, "Boats", {}, kFileNation, 4}, {4, "Coy", {1002, 0, 1002}, kFileNation, 2},
        {5, "", {}, kFileNation, 1},      {6, "*invalid* plt", {}, kFileNation, 1},
        {7, "Odd", {1002}, 3, 3},         {8, "HQ", {}, kFileNation, 5},
    };
    for (const auto& f : formations)
      fill(oob()).formation(f.slot, formationRecord(f.name)
                                        .subunits(f.subunits)
                                        .with(&FormationRecord::Nation, f.nation)
                                        .with(&FormationRecord::FormationType, f.type));
  }
};

TEST_F(FormationFinders, PlatoonListOffersTypesZeroOneAndFour) {
  const Lines lines = FillPlatoonList(oob(), kFileNation);
  ASSERT_THAT(lines, SizeIs(999));
  // Only named formations of types 0, 1 and 4 are offered. Other types, the nameless formation 5
  // and the empty slot 9 all read "*INVALID*", while formation 6 shows its own name "*invalid*
  // plt".
  EXPECT_THAT(Lines(lines.begin(), lines.begin() + 9),
              ElementsAre("001 - Sect", "002 - Plt - nation is 3!", "003 - Boats", "004 - *INVALID*",
                          "005 - *INVALID*", "006 - *invalid* plt", "007 - *INVALID*", "008 - *INVALID*",
                          "009 - *INVALID*"));
}

TEST_F(FormationFinders, CompanyListOffersTypesTwoAndThree) {
  const Lines lines = FillCompanyList(oob(), kFileNation);
  ASSERT_THAT(lines, SizeIs(999));
  // Types 2 and 3 are offered with a type name, "Company" or "Unknown", and the foreign-nation
  // mark comes after the type name.
  EXPECT_THAT(Lines(lines.begin(), lines.begin() + 8),
              ElementsAre("001 - *INVALID*", "002 - *INVALID*", "003 - *INVALID*", "004 - Coy - Company",
                          "005 - *INVALID*", "006 - *INVALID*", "007 - Odd - Unknown - nation is 3!",
                          "008 - *INVALID*"));
}

TEST_F(FormationFinders, InvalidLinesAreTheMarkedOnesAndNamesThatLookLikeThem) {
  const struct {
    const char* line;
    bool invalid;
  } cases[] = {{"004 - *INVALID*", true},
               {"006 - *invalid* plt", true},
               {"002 - Plt - nation is 3!", false},
               {"010 - INVALID", false},
               {"011 - *Inv\xE9lid*", false}};
  // A line counts as invalid only if it contains the mark with its asterisks, in any letter case.
  // The plain word does not count, and neither does a mark with another byte inside it.
  for (const auto& c : cases) EXPECT_EQ(IsInvalidLine(c.line), c.invalid) << c.line;
}

TEST_F(FormationFinders, PlatoonUsersNameEachHolderOnceWithItsType) {
  // Formation 4 refers to platoon 2 twice but is named once. Formation 7, of nation 3, is still
  // listed. A platoon with no holder gives only the header.
  EXPECT_THAT(ShowPlatoonUsers(oob(), 2), ElementsAre("Platoon 2 Plt used in the following:",
                                                      "Used in Formation 4 Coy of type 2 - Company",
                                                      "Used in Formation 7 Odd of type 3 - Unknown"));
  EXPECT_THAT(ShowPlatoonUsers(oob(), 3), ElementsAre("Platoon 3 Boats used in the following:"));
}

TEST_F(FormationFinders, CompanyMembersOneLinePerFilledSlot) {
  fill(oob())
      .unit(12, unitRecord("Rifles ").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, kFileNation))
      .formation(20, formationRecord("Coy B")
                         .subunits({12, 0, 1000, 9, 1002, 1500, 1008, 1001})
                         .with(&FormationRecord::Nation, kFileNation)
                         .with(&FormationRecord::FormationType, 2));
  oob().Units[9].ClassId = 4;  // no name
  // Slot 0 is skipped. Values 12, 9 and 1000 are read as units, and values above 1000 as formation
  // value minus 1000, so 1500 is formation 500. A nameless record is a "BROKEN LINK!", and its
  // nation 0 gives "Wrong Country! (0)". Types 0, 1 and 5 read Section, Platoon and Bn HQ.
  EXPECT_THAT(ShowCompanyMembers(oob(), kFileNation, 20),
              ElementsAre("Company 20 Coy B uses the following subordinate units or platoons:",
                          "Template Unit 12 Rifles (class 1 Class 1)", "Template Unit 1000 BROKEN LINK!",
                          "Template Unit 9 BROKEN LINK! (class 4 Class 4) Wrong Country! (0)",
                          "Formation 2 Plt (Platoon) Wrong Country! (3)",
                          "Formation 500 BROKEN LINK! (Section) Wrong Country! (0)", "Formation 8 HQ (Bn HQ)",
                          "Formation 1 Sect (Section)"));
}

TEST_F(Finders, UnitsOfClassCutNamesAndPadDates) {
  fill(oob())
      .unit(3, unitRecord("  Sturmgeschutz III G ")
                   .with(&UnitRecord::ClassId, 7)
                   .with(&UnitRecord::Radio, 3)
                   .with(&UnitRecord::FirstMonthAvail, 4)
                   .with(&UnitRecord::FirstYearAvail, 43)
                   .with(&UnitRecord::LastMonthAvail, 5)
                   .with(&UnitRecord::LastYearAvail, 45))
      .unit(12, unitRecord("Jagdpanzer")
                    .with(&UnitRecord::ClassId, 7)
                    .with(&UnitRecord::FirstMonthAvail, 11)
                    .with(&UnitRecord::FirstYearAvail, 101)
                    .with(&UnitRecord::LastMonthAvail, 12)
                    .with(&UnitRecord::LastYearAvail, 255))
      .unit(21, unitRecord("Other").with(&UnitRecord::ClassId, 8));
  oob().Units[20].ClassId = 7;  // no name
  // Names are trimmed and cut short, as the first unit shows. Months get two digits and years
  // three, so 4 and 43 read 04/043. Radio 3 adds the X3 note. Unit 20 is of class 7 but has no
  // name, so it is left out.
  EXPECT_THAT(ShowUnitsOfClass(oob(), 7),
              ElementsAre("Searching for Units of class 7 Class 7",
                          "003 - Sturmgeschutz I  - Available 04/043 to 05/045 *has X3 Radio Code*",
                          "012 - Jagdpanzer  - Available 11/101 to 12/255 "));
  EXPECT_THAT(ShowUnitsOfClass(oob(), 9), ElementsAre("Searching for Units of class 9 Class 9"));
}

TEST_F(Finders, ForeignUnitsAreNamedUnitsOfOtherNations) {
  fill(oob())
      .unit(1, unitRecord("Own").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, kFileNation))
      .unit(2, unitRecord(" Yak ").with(&UnitRecord::ClassId, 44).with(&UnitRecord::Nation, 3))
      .unit(3, unitRecord("Stranger").with(&UnitRecord::ClassId, 5).with(&UnitRecord::Nation, 70));
  oob().Units[4].Nation = 9;  // no name
  // Unit 1 is of the file's nation and unit 4 has no name, so neither is listed. Nation 70 reads
  // "Unknown" where nation 3 reads "Nation 3".
  EXPECT_THAT(ShowForeignUnits(oob(), kFileNation),
              ElementsAre("Foreign uints found:",
                          "Unit 002 -  Yak (class 44 Class 44) is assigned to nation 3 Nation 3",
                          "Unit 003 -  Stranger (class 5 Class 5) is assigned to nation 70 Unknown"));
}

TEST_F(Finders, WeaponUsersOneLinePerSlot) {
  oob().Weapons[1].Name = " MG 42";
  fill(oob())
      .unit(5, unitRecord("Rifles").with(&UnitRecord::Weapon, {1, 0, 1, 0}))
      .unit(6, unitRecord("Truck").with(&UnitRecord::Weapon, {2, 0, 0, 1}));
  oob().Units[7].Weapon = {1, 1, 1, 1};  // no name
  const Lines list = FillWeaponList(oob());
  ASSERT_THAT(list, SizeIs(249));
  EXPECT_EQ(list[0], "001 - MG 42");
  EXPECT_EQ(list[1], "002 - ");
  EXPECT_EQ(list[248], "249 - ");
  // Each weapon slot holding the weapon gets its own line, numbered from 1, so Rifles gets lines
  // for slots 1 and 3. The nameless unit 7 holds the weapon in all four slots and gets none.
  EXPECT_THAT(ShowWeaponUsers(oob(), 1), ElementsAre("users of weapon ID 1 MG 42:", "005 - Rifles : 1",
                                                     "005 - Rifles : 3", "006 - Truck : 4"));
}

TEST_F(Finders, WeaponsOfClassIncludeNamelessSlots) {
  const Lines classes = FillWeaponClassList();
  ASSERT_THAT(classes, SizeIs(18));
  EXPECT_EQ(classes[0], "001 - Primary Inf Weapon (Rifles, SMGs etc)");
  EXPECT_EQ(classes[17], "018 - Napalm");

  oob().Weapons[3] = {"75mm KwK", 6};
  oob().Weapons[200].WeaponClass = 6;
  oob().Weapons[201] = {"88mm", 7};
  // Weapon 200 has a class but no name and is still listed; weapon 201, of class 7, is not.
  EXPECT_THAT(ShowWeaponsOfClass(oob(), 6),
              ElementsAre("Weapons of weapon Class 6:", "003 - 75mm KwK", "200 - "));
}

}  // namespace
