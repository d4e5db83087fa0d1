// The formation checks over small orders of battle: each case builds only the records it is
// about and compares the report line for line.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>

#include "ChecksFixture.h"
#include "FormationChecks.h"

using namespace tavrix;
using namespace checkstest;
using ::testing::ElementsAreArray;
using testsupport::fill;
using testsupport::formationRecord;
using testsupport::unitRecord;

namespace {

// Each row gives a trace label, the records to build, and the report lines expected inside
// whatever framing the test adds.
struct Case {
  const char* what;
  Build build;
  Lines expected;
};

// Each case builds into its own freshly made order of battle, so one case's records never show up
// in the next.
std::unique_ptr<OrderOfBattleData> built(const Build& build) {
  auto oob = std::make_unique<OrderOfBattleData>();
  build(*oob);
  return oob;
}

class FormationChecks : public EditorStateTest {};

// The unit class check lists each formation that holds a unit of the class directly in one of its
// slots. A line is the three-digit formation number, two spaces and the trimmed name, and a count
// line ends the report.
TEST_F(FormationChecks, UnitClassListsFormationsHoldingTheClassDirectly) {
  const Case cases[] = {
      {"no unit of the class in any slot: only the count line",
       [](OrderOfBattleData& o) {
         fill(o)
             .unit(1, unitRecord("Rifles").with(&UnitRecord::ClassId, 4))
             .formation(1, formationRecord("Plt").subunits({1}));
       },
       {"0 formations found using UC 7"}},
      {"unnamed formations count, names are trimmed, numbers have three digits",
       [](OrderOfBattleData& o) {
         fill(o)
             .unit(1, unitRecord("Panzer IV").with(&UnitRecord::ClassId, 7))
             .formation(3, formationRecord("").subunits({1}))
             .formation(42, formationRecord("  Tank Plt ").subunits({0, 0, 1}))
             .formation(120, formationRecord("Bn").subunits({1}));
       },
       {"003  ", "042  Tank Plt", "120  Bn", "3 formations found using UC 7"}},
      {"one X3 unit among several of the class marks the formation",
       [](OrderOfBattleData& o) {
         // Units 1 and 3 have radios 2 and 0, but unit 2's radio 13 ends in 3. So "Mixed" gets
         // "*X3 CODE*", while "Plain", which lacks unit 2, does not.
         fill(o)
             .unit(1, unitRecord("Panzer IV").with(&UnitRecord::ClassId, 7).with(&UnitRecord::Radio, 2))
             .unit(2, unitRecord("Panzer IV C").with(&UnitRecord::ClassId, 7).with(&UnitRecord::Radio, 13))
             .unit(3, unitRecord("Panzer IV D").with(&UnitRecord::ClassId, 7).with(&UnitRecord::Radio, 0))
             .formation(1, formationRecord("Mixed").subunits({1, 2, 3}))
             .formation(2, formationRecord("Plain").subunits({1, 3}));
       },
       {"001  Mixed *X3 CODE*", "002  Plain", "2 formations found using UC 7"}},
      {"sub-formations are not followed; an empty unit of the class still counts",
       [](OrderOfBattleData& o) {
         // Formation 2 holds only 1001, a reference to formation 1, and is not listed, so
         // sub-formations are not followed.
         fill(o)
             .unit(1, unitRecord("Panzer IV").with(&UnitRecord::ClassId, 7))
             .formation(1, formationRecord("Plt").subunits({1}))
             .formation(2, formationRecord("Coy").subunits({1001}))
             .formation(3, formationRecord("Odd").subunits({5}));
         // Unit 5 has class 7 but no name, and formation 3, which holds it, is still listed.
         o.Units[5].ClassId = 7;  // no name
       },
       {"001  Plt", "003  Odd", "2 formations found using UC 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(RunUnitClassCheck(*built(c.build), 7), ElementsAreArray(c.expected));
  }
}

TEST_F(FormationChecks, UnitClassZeroMatchesEveryNamelessUnitSlot) {
  auto o = built([](OrderOfBattleData& o) {
    // With class 0, the unnamed units in slots 999 and 1 both match, yet formation 9 is counted
    // once.
    fill(o).formation(9, formationRecord("Ghosts").subunits({999, 1000, 1}));
  });
  EXPECT_THAT(RunUnitClassCheck(*o, 0),
              ElementsAreArray(Lines{"009  Ghosts", "1 formations found using UC 0"}));
}

// Broken Links with the file's nation 2; the first and last lines are checked once below.
TEST_F(FormationChecks, BrokenLinksReportsEachProblemInItsOrder) {
  // An air unit in slot 1 and a sub-formation of two ground units in slot 2.
  const auto kampfgruppe = [](std::uint8_t buyPage) {
    // The inner builder copies buyPage, so it still holds its own page after the outer lambda has
    // returned.
    return [=](OrderOfBattleData& o) {
      fill(o)
          .unit(1, unitRecord("Rifles").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, 2))
          .unit(2, unitRecord("Stuka").with(&UnitRecord::ClassId, 44).with(&UnitRecord::Nation, 2))
          .formation(2, formationRecord("Plt").subunits({1, 1}).with(&FormationRecord::Nation, 2))
          .formation(1, formationRecord("Kampfgruppe")
                            .subunits({2, 1002})
                            .with(&FormationRecord::Nation, 2)
                            .with(&FormationRecord::BuyPage, buyPage));
    };
  };
  const Case cases[] = {
      {"a clean formation gives nothing",
       [](OrderOfBattleData& o) {
         fill(o)
             .unit(1, unitRecord("Rifles").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, 2))
             .formation(2, formationRecord("Plt").subunits({1, 1}).with(&FormationRecord::Nation, 2))
             .formation(1, formationRecord("Coy").subunits({1, 1002}).with(&FormationRecord::Nation, 2));
       },
       {}},
      {"slot 1 holding a formation: the missing blank, then the non-existing unit",
       [](OrderOfBattleData& o) {
         // The single value 1005 yields two lines in this order: the slot-1 finding, then the
         // non-existing unit 1005.
         fill(o).formation(1, formationRecord("HQ").subunits({1005}).with(&FormationRecord::Nation, 2));
       },
       {"Formation 1 - HQ - Formation in slot 1 or unit>1005",
        "Formation 1 - HQ - Slot 1 Points to a non-existing unit 1005"}},
      {"a formation of another nation: the nationality line comes first",
       [](OrderOfBattleData& o) {
         // Nation 3 differs from the file's nation 2, so the nationality line comes before the
         // slot findings; the name " Guards " is trimmed.
         fill(o).formation(4, formationRecord(" Guards ").subunits({7}).with(&FormationRecord::Nation, 3));
       },
       {"Formation 4 - Guards - Formation is not of this nationality ( is 3 )",
        "Formation 4 - Guards - Slot 1 Points to a non-existing unit 7"}},
      {"air and ground through a sub-formation on a purchase page other than 5", kampfgruppe(1),
       {"Formation 1 - Kampfgruppe - Formation contains mixed air and ground units, but is NOT type 5 "
        "purchase screen"}},
      {"the same on purchase page 5 is allowed", kampfgruppe(5), {}},
      {"a sub-formation of air units with empty slots is not mixed",
       [](OrderOfBattleData& o) {
         // Ju 52 (class 255) is treated as air, and the empty slot 0 adds nothing, so "Wing" is
         // not mixed even on page 1.
         fill(o)
             .unit(1, unitRecord("Ju 52").with(&UnitRecord::ClassId, 255).with(&UnitRecord::Nation, 2))
             .formation(2, formationRecord("Flight").subunits({1, 1, 1}).with(&FormationRecord::Nation, 2))
             .formation(1, formationRecord("Wing")
                               .subunits({0, 1002})
                               .with(&FormationRecord::Nation, 2)
                               .with(&FormationRecord::BuyPage, 1));
       },
       {}},
      {"an empty unit counts as ground and makes an air formation mixed",
       [](OrderOfBattleData& o) {
         // Unit 9 is blank with class 0 and counts as ground, which makes "Wing" mixed. The mixed
         // line comes before the slot line.
         fill(o)
             .unit(1, unitRecord("Ju 52").with(&UnitRecord::ClassId, 255).with(&UnitRecord::Nation, 2))
             .formation(1, formationRecord("Wing").subunits({1, 9}).with(&FormationRecord::Nation, 2));
       },
       {"Formation 1 - Wing - Formation contains mixed air and ground units, but is NOT type 5 purchase "
        "screen",
        "Formation 1 - Wing - Slot 2 Points to a non-existing unit 9"}},
      {"a sub-formation holding formations: one ILLEGAL line per such slot, before the mixed line",
       [](OrderOfBattleData& o) {
         // Plt refers to formation 12 twice (1012 in its slots 2 and 4), so Coy's slot 3, which
         // points at Plt, gets two ILLEGAL lines.
         fill(o)
             .unit(1, unitRecord("Rifles").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, 2))
             .formation(12, formationRecord("Sect").subunits({1}).with(&FormationRecord::Nation, 2))
             .formation(4,
                        formationRecord("Plt").subunits({1, 1012, 0, 1012}).with(&FormationRecord::Nation, 2))
             .formation(1, formationRecord("Coy").subunits({1, 0, 1004}).with(&FormationRecord::Nation, 2));
       },
       {"Formation 1 - Coy - Slot 3 points to sub formation 4 Plt which itself contains formations - "
        "ILLEGAL!",
        "Formation 1 - Coy - Slot 3 points to sub formation 4 Plt which itself contains formations - "
        "ILLEGAL!"}},
      {"slot value 1000 names formation 0, which is empty and of nation 0",
       [](OrderOfBattleData& o) {
         // The value 1000 minus 1000 gives formation 0, which is empty, so its slot gets both a
         // non-existing line and a nationality line showing nation 0.
         fill(o)
             .unit(1, unitRecord("Rifles").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, 2))
             .formation(1, formationRecord("Coy").subunits({1, 0, 1000}).with(&FormationRecord::Nation, 2));
       },
       {"Formation 1 - Coy - Slot 3 Points to a non-existing formation 0",
        "Formation 1 - Coy - Slot 3 Points to a sub formation not of the parent nationality 0   (is nation "
        "0)"}},
      {"a value far beyond the tables reads as an empty record",
       [](OrderOfBattleData& o) {
         // 65535 minus 1000 gives 64535, a number past the formation table, and it is reported
         // like an empty record of nation 0.
         fill(o)
             .unit(1, unitRecord("Rifles").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, 2))
             .formation(1, formationRecord("Coy").subunits({1, 65535}).with(&FormationRecord::Nation, 2));
       },
       {"Formation 1 - Coy - Slot 2 Points to a non-existing formation 64535",
        "Formation 1 - Coy - Slot 2 Points to a sub formation not of the parent nationality 64535   (is "
        "nation 0)"}},
      {"sub-formation nationality is compared with the file's nation, also under a foreign parent",
       [](OrderOfBattleData& o) {
         // The sub-formation line compares formation 7's nation 5 with the file's nation 2, not
         // with the parent's nation 5. Formation 7's own nationality line comes after formation
         // 3's lines, following slot order.
         fill(o)
             .unit(1, unitRecord("Rifles").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, 5))
             .formation(7, formationRecord(" Recce Plt").subunits({1}).with(&FormationRecord::Nation, 5))
             .formation(3, formationRecord("Allies").subunits({1, 1007}).with(&FormationRecord::Nation, 5));
       },
       {"Formation 3 - Allies - Formation is not of this nationality ( is 5 )",
        "Formation 3 - Allies - Slot 2 Points to a sub formation not of the parent nationality 7 Recce Plt  "
        "(is nation 5)",
        "Formation 7 - Recce Plt - Formation is not of this nationality ( is 5 )"}},
      {"formations with blank names are skipped, units with blank names are missing",
       [](OrderOfBattleData& o) {
         // Formation 1's blank name hides its bad slots and its nation 7. Unit 1's name of a space
         // and a tab counts as blank, so formation 2's slot 1 is reported as missing.
         fill(o)
             .unit(1, unitRecord(" \t").with(&UnitRecord::ClassId, 1).with(&UnitRecord::Nation, 2))
             .formation(1, formationRecord("  ").subunits({1005, 9}).with(&FormationRecord::Nation, 7))
             .formation(2, formationRecord("Plt").subunits({1}).with(&FormationRecord::Nation, 2));
       },
       {"Formation 2 - Plt - Slot 1 Points to a non-existing unit 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every report opens with "Started at " followed by the time text passed in, and closes with
    // "Run completed"; a clean case gives only these two lines.
    Lines expected{"Started at 17/12/2026 07:15:13"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back("Run completed");
    // The 2 passed here is the file's nation, against which every nationality line compares.
    EXPECT_THAT(RunBrokenLinksCheck(*built(c.build), 2, "17/12/2026 07:15:13"), ElementsAreArray(expected));
  }
}

TEST_F(FormationChecks, X3DatesReportsUnitsThatDoNotCoverTheFormation) {
  // The unit 1 "Funk" with an X3 code in slot 2 of formation 5 "Signals".
  const auto x3 = [](int fromY, int fromM, int toY, int toM, std::uint8_t uFromY, std::uint8_t uFromM,
                      std::uint8_t uToY, std::uint8_t uToM) {
    // The formation's dates go to available() month first, so x3(43, 3, 45, 5, ...) makes the
    // formation run from month 3 of year 43 to month 5 of year 45.
    return [=](OrderOfBattleData& o) {
      fill(o)
          .unit(1, unitRecord("Funk ")
                       .with(&UnitRecord::Radio, 3)
                       .with(&UnitRecord::FirstYearAvail, uFromY)
                       .with(&UnitRecord::FirstMonthAvail, uFromM)
                       .with(&UnitRecord::LastYearAvail, uToY)
                       .with(&UnitRecord::LastMonthAvail, uToM))
          .formation(5, formationRecord("Signals").subunits({0, 1}).available(fromM, fromY, toM, toY));
    };
  };
  // Every finding starts with this line: formation number, name, the slot counted from 1, and the
  // trimmed unit name.
  const std::string slot = "Formation 5 Signals Slot 2 Funk";
  // In the third case the start years are equal, the unit's start month 6 is later than 3, and its
  // end year 44 is before 45, so both findings share one detail line. In the last case year 42 is
  // before 43, so month 12 is never compared.
  const Case cases[] = {
      {"the unit covers the formation exactly", x3(43, 3, 45, 5, 43, 3, 45, 5), {}},
      {"start year too late",
       x3(43, 3, 45, 5, 44, 1, 45, 5),
       {slot, " ==>  -- Unit start year (44) > formation start year (43) "}},
      {"start month too late, and end year too early: both findings in one detail",
       x3(43, 3, 45, 5, 43, 6, 44, 12),
       {slot,
        " ==>  -- Start years equal(43 }, but unit start month (6) > Formation start month (3) -- Unit end "
        "year (44) "
        "< Formation end year (45) "}},
      {"end month too early",
       x3(43, 3, 45, 8, 43, 3, 45, 5),
       {slot, " ==>  -- End Years equal (45), but Unit End Month (5) is < Formation End Month (8) "}},
      {"an earlier start year hides a later month", x3(43, 3, 45, 5, 42, 12, 45, 5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The header line is written even when no unit is reported.
    Lines expected{" problem X3 template units in formations found:"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_THAT(RunX3DatesCheck(*built(c.build)), ElementsAreArray(expected));
  }
}

TEST_F(FormationChecks, X3DatesLooksOnlyAtUnitsWhoseRadioEndsInThree) {
  // Radios 23 and 253 end in 3 and are checked, while 30 is not. Unset formation dates are 0, so a
  // unit start year of 50 is later. Both the unit and the formation end dates are 0, so no end
  // finding appears.
  auto o = built([](OrderOfBattleData& o) {
    fill(o)
        // no name: still checked
        .unit(1, unitRecord("").with(&UnitRecord::Radio, 23).with(&UnitRecord::FirstYearAvail, 50))
        .unit(2, unitRecord("Thirty").with(&UnitRecord::Radio, 30).with(&UnitRecord::FirstYearAvail, 50))
        .unit(3, unitRecord("Late").with(&UnitRecord::Radio, 253).with(&UnitRecord::FirstYearAvail, 50))
        .formation(1, formationRecord("Hq").subunits({1, 2, 1003, 3}))
        .formation(2, formationRecord(" ").subunits({1}));  // no name: skipped
  });
  // The nameless unit leaves "Slot 1 " with a trailing space. Slot 3, holding formation reference
  // 1003, is skipped, yet unit 3 keeps its position number 4. Formation 2's blank name hides its
  // unit 1.
  EXPECT_THAT(RunX3DatesCheck(*o),
              ElementsAreArray(Lines{
                  " problem X3 template units in formations found:", "Formation 1 Hq Slot 1 ",
                  " ==>  -- Unit start year (50) > formation start year (0) ", "Formation 1 Hq Slot 4 Late",
                  " ==>  -- Unit start year (50) > formation start year (0) "}));
}

}  // namespace
