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

namespace {

struct Case {
  const char* what;
  Build build;
  Lines expected;
};

std::unique_ptr<OrderOfBattleData> built(const Build& build) {
  auto oob = std::make_unique<OrderOfBattleData>();
  build(*oob);
  return oob;
}

class FormationChecks : public EditorStateTest {};

TEST_F(FormationChecks, UnitClassListsFormationsHoldingTheClassDirectly) {
  const Case cases[] = {
      {"no unit of the class in any slot: only the count line",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Rifles", 4);
         formation(o, 1, "Plt", {1});
       },
       {"0 formations found using UC 7"}},
      {"unnamed formations count, names are trimmed, numbers have three digits",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Panzer IV", 7);
         formation(o, 3, "", {1});
         formation(o, 42, "  Tank Plt ", {0, 0, 1});
         formation(o, 120, "Bn", {1});
       },
       {"003  ", "042  Tank Plt", "120  Bn", "3 formations found using UC 7"}},
      {"one X3 unit among several of the class marks the formation",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Panzer IV", 7).Radio = 2;
         unit(o, 2, "Panzer IV C", 7).Radio = 13;
         unit(o, 3, "Panzer IV D", 7).Radio = 0;
         formation(o, 1, "Mixed", {1, 2, 3});
         formation(o, 2, "Plain", {1, 3});
       },
       {"001  Mixed *X3 CODE*", "002  Plain", "2 formations found using UC 7"}},
      {"sub-formations are not followed; an empty unit of the class still counts",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Panzer IV", 7);
         o.Units[5].ClassId = 7;  // no name
         formation(o, 1, "Plt", {1});
         formation(o, 2, "Coy", {1001});
         formation(o, 3, "Odd", {5});
       },
       {"001  Plt", "003  Odd", "2 formations found using UC 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(RunUnitClassCheck(*built(c.build), 7), ElementsAreArray(c.expected));
  }
}

TEST_F(FormationChecks, UnitClassZeroMatchesEveryNamelessUnitSlot) {
  auto o = built([](OrderOfBattleData& o) { formation(o, 9, "Ghosts", {999, 1000, 1}); });
  EXPECT_THAT(RunUnitClassCheck(*o, 0),
              ElementsAreArray(Lines{"009  Ghosts", "1 formations found using UC 0"}));
}

// Broken Links with the file's nation 2; the first and last lines are checked once below.
TEST_F(FormationChecks, BrokenLinksReportsEachProblemInItsOrder) {
  // An air unit in slot 1 and a sub-formation of two ground units in slot 2.
  const auto kampfgruppe = [](std::uint8_t buyPage) {
    return [=](OrderOfBattleData& o) {
      unit(o, 1, "Rifles", 1, 2);
      unit(o, 2, "Stuka", 44, 2);
      formation(o, 2, "Plt", {1, 1}, 2);
      formation(o, 1, "Kampfgruppe", {2, 1002}, 2).BuyPage = buyPage;
    };
  };
  const Case cases[] = {
      {"a clean formation gives nothing",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Rifles", 1, 2);
         formation(o, 2, "Plt", {1, 1}, 2);
         formation(o, 1, "Coy", {1, 1002}, 2);
       },
       {}},
      {"slot 1 holding a formation: the missing blank, then the non-existing unit",
       [](OrderOfBattleData& o) { formation(o, 1, "HQ", {1005}, 2); },
       {"Formation 1 - HQ - Formation in slot 1 or unit>1005",
        "Formation 1 - HQ - Slot 1 Points to a non-existing unit 1005"}},
      {"a formation of another nation: the nationality line comes first",
       [](OrderOfBattleData& o) { formation(o, 4, " Guards ", {7}, 3); },
       {"Formation 4 - Guards - Formation is not of this nationality ( is 3 )",
        "Formation 4 - Guards - Slot 1 Points to a non-existing unit 7"}},
      {"air and ground through a sub-formation on a purchase page other than 5", kampfgruppe(1),
       {"Formation 1 - Kampfgruppe - Formation contains mixed air and ground units, but is NOT type 5 "
        "purchase screen"}},
      {"the same on purchase page 5 is allowed", kampfgruppe(5), {}},
      {"a sub-formation of air units with empty slots is not mixed",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Ju 52", 255, 2);
         formation(o, 2, "Flight", {1, 1, 1}, 2);
         formation(o, 1, "Wing", {0, 1002}, 2).BuyPage = 1;
       },
       {}},
      {"an empty unit counts as ground and makes an air formation mixed",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Ju 52", 255, 2);
         formation(o, 1, "Wing", {1, 9}, 2);
       },
       {"Formation 1 - Wing - Formation contains mixed air and ground units, but is NOT type 5 purchase "
        "screen",
        "Formation 1 - Wing - Slot 2 Points to a non-existing unit 9"}},
      {"a sub-formation holding formations: one ILLEGAL line per such slot, before the mixed line",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Rifles", 1, 2);
         formation(o, 12, "Sect", {1}, 2);
         formation(o, 4, "Plt", {1, 1012, 0, 1012}, 2);
         formation(o, 1, "Coy", {1, 0, 1004}, 2);
       },
       {"Formation 1 - Coy - Slot 3 points to sub formation 4 Plt which itself contains formations - "
        "ILLEGAL!",
        "Formation 1 - Coy - Slot 3 points to sub formation 4 Plt which itself contains formations - "
        "ILLEGAL!"}},
      {"slot value 1000 names formation 0, which is empty and of nation 0",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Rifles", 1, 2);
         formation(o, 1, "Coy", {1, 0, 1000}, 2);
       },
       {"Formation 1 - Coy - Slot 3 Points to a non-existing formation 0",
        "Formation 1 - Coy - Slot 3 Points to a sub formation not of the parent nationality 0   (is nation "
        "0)"}},
      {"a value far beyond the tables reads as an empty record",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Rifles", 1, 2);
         formation(o, 1, "Coy", {1, 65535}, 2);
       },
       {"Formation 1 - Coy - Slot 2 Points to a non-existing formation 64535",
        "Formation 1 - Coy - Slot 2 Points to a sub formation not of the parent nationality 64535   (is "
        "nation 0)"}},
      {"sub-formation nationality is compared with the file's nation, also under a foreign parent",
       [](OrderOfBattleData& o) {
         unit(o, 1, "Rifles", 1, 5);
         formation(o, 7, " Recce Plt", {1}, 5);
         formation(o, 3, "Allies", {1, 1007}, 5);
       },
       {"Formation 3 - Allies - Formation is not of this nationality ( is 5 )",
        "Formation 3 - Allies - Slot 2 Points to a sub formation not of the parent nationality 7 Recce Plt  "
        "(is nation 5)",
        "Formation 7 - Recce Plt - Formation is not of this nationality ( is 5 )"}},
      {"formations with blank names are skipped, units with blank names are missing",
       [](OrderOfBattleData& o) {
         unit(o, 1, " \t", 1, 2);
         formation(o, 1, "  ", {1005, 9}, 7);
         formation(o, 2, "Plt", {1}, 2);
       },
       {"Formation 2 - Plt - Slot 1 Points to a non-existing unit 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines expected{"Started at 17/12/2026 07:15:13"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back("Run completed");
    EXPECT_THAT(RunBrokenLinksCheck(*built(c.build), 2, "17/12/2026 07:15:13"), ElementsAreArray(expected));
  }
}

TEST_F(FormationChecks, X3DatesReportsUnitsThatDoNotCoverTheFormation) {
  // The unit 1 "Funk" with an X3 code in slot 2 of formation 5 "Signals".
  const auto x3 = [](int fromY, int fromM, int toY, int toM, int uFromY, int uFromM, int uToY, int uToM) {
    return [=](OrderOfBattleData& o) {
      UnitRecord& u = unit(o, 1, "Funk ");
      u.Radio = 3;
      u.FirstYearAvail = static_cast<std::uint8_t>(uFromY);
      u.FirstMonthAvail = static_cast<std::uint8_t>(uFromM);
      u.LastYearAvail = static_cast<std::uint8_t>(uToY);
      u.LastMonthAvail = static_cast<std::uint8_t>(uToM);
      FormationRecord& f = formation(o, 5, "Signals", {0, 1});
      f.AvailFromYear = static_cast<std::uint8_t>(fromY);
      f.AvailFromMonth = static_cast<std::uint8_t>(fromM);
      f.AvailToYear = static_cast<std::uint8_t>(toY);
      f.AvailToMonth = static_cast<std::uint8_t>(toM);
    };
  };
  const std::string slot = "Formation 5 Signals Slot 2 Funk";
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
    Lines expected{" problem X3 template units in formations found:"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_THAT(RunX3DatesCheck(*built(c.build)), ElementsAreArray(expected));
  }
}

TEST_F(FormationChecks, X3DatesLooksOnlyAtUnitsWhoseRadioEndsInThree) {
  auto o = built([](OrderOfBattleData& o) {
    o.Units[1].Radio = 23;  // no name: still checked
    unit(o, 2, "Thirty").Radio = 30;
    unit(o, 3, "Late").Radio = 253;
    o.Units[3].FirstYearAvail = 50;
    o.Units[1].FirstYearAvail = 50;
    o.Units[2].FirstYearAvail = 50;
    formation(o, 1, "Hq", {1, 2, 1003, 3});
    formation(o, 2, " ", {1});  // no name: skipped
  });
  EXPECT_THAT(RunX3DatesCheck(*o),
              ElementsAreArray(Lines{
                  " problem X3 template units in formations found:", "Formation 1 Hq Slot 1 ",
                  " ==>  -- Unit start year (50) > formation start year (0) ", "Formation 1 Hq Slot 4 Late",
                  " ==>  -- Unit start year (50) > formation start year (0) "}));
}

}  // namespace
