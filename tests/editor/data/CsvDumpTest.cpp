/*
 * Tests the three CSV texts built from the editor's global order of battle (units, weapons and
 * formations) and DumpCSV, which writes them to files named after a nation. The fixture resets the
 * globals, names nation 3 and one unit class, and fills a few weapon, unit and formation slots.
 * Each test then compares whole rows. The rows show that every line ends in CR LF, that every cell
 * is followed by a comma, and that unused slots print XUNUSEDX plus filler cells. Dialogs are
 * scripted, so a failed write can be checked from the log of warnings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CsvDump.h"
#include "Globals.h"
#include "RecordBuilders.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {
using namespace tavrix;
using testsupport::ScriptedDialogs;
using testsupport::TempDir;

// Splits only at CR LF pairs and skips both bytes of each pair. Empty text gives no lines. A tail
// without CR LF fails the test and is dropped.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Every cell is followed by a comma, so a line has as many cells as commas.
std::size_t cellCount(const std::string& line) {
  // A comma inside a cell's text counts as an extra cell, which the weapon-name test relies on.
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
}

class CsvDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals are shared by every test, so each test starts from, and leaves behind, the reset
    // state.
    ResetEditorState();
    NationNameTable[3] = "Great Britain";
    UnitClassArray[13] = "Medium Tank";
    // Every row in these files begins with "3,Great Britain".
    CurrentNation = 3;

    // The values appear in this order in weapon row 2 of the weapon file, so their order is also
    // the order of the columns.
    OrderOfBattle.Weapons[2] = {"75mm Gun", 6, 7, 8, 40, 50, 90, 60, 12, 30, 5, 0, 0};
    testsupport::fill(OrderOfBattle).weapons({{200, "Rifle, bolt"}});  // a comma in a name

    using U = UnitRecord;
    // The row shows how fields map to cells. MoveClass 4 prints as "Track". Weapon {2,0,250,200}
    // gives weapon 1 "75mm Gun", weapon 2 slot 0 with an empty name, weapon 3 slot 250 with an
    // empty name, and weapon 4 "Rifle, bolt". WeaponRounds is read as HE/AP pairs per weapon
    // (50/20, 0/0, 1/2, 3/4). HEAT and SABOT rounds belong only to weapon 1. EraArmour has no
    // column.
    OrderOfBattle.Units[1] = testsupport::unitRecord("Cromwell")
        .with(&U::Nation, 3)
        .with(&U::ClassId, 13)
        .with(&U::Cost, 1200)
        .with(&U::Size, 4)
        .with(&U::Crew, 5)
        .with(&U::Speed, 32)
        .with(&U::SwimSpeed, 0)
        .with(&U::MoveClass, 4)
        .with(&U::Radio, 93)
        .with(&U::Survivability, 2)
        .with(&U::LiftCapacity, 6)
        .with(&U::LoadCost, 7)
        .with(&U::FirstMonthAvail, 1)
        .with(&U::FirstYearAvail, 44)
        .with(&U::LastMonthAvail, 12)
        .with(&U::LastYearAvail, 45)
        .with(&U::FireControl, 3)
        .with(&U::Stabiliser, 1)
        .with(&U::Vision, 2)
        .with(&U::SmokeDischargers, 6)
        .with(&U::RateOfFire, 8)
        .with(&U::EwFactor, 0)
        .with(&U::RangeFinder, 1)
        .with(&U::Weapon, {2, 0, 250, 200})
        .with(&U::WeaponRounds, {50, 20, 0, 0, 1, 2, 3, 4})
        .with(&U::HeatRounds, 9)
        .with(&U::SabotRounds, 10)
        .with(&U::WeaponSound, {11, 12, 13, 14})
        .with(&U::SteelArmour, {76, 50, 40, 90, 60, 50, 15})
        .with(&U::HeatArmour, {1, 2, 3, 4, 5, 6, 7})
        .with(&U::EraArmour, {99, 99, 99, 99, 99, 99, 99})
        .with(&U::UnitSound, 33)
        .with(&U::IconId, 4000)
        .with(&U::PictureId, 65535);

    using F = FormationRecord;
    testsupport::fill(OrderOfBattle)
        .units({{3, "Sherman"}})
        .formations({{3, "Tank Plt"}})
        .formation(1, testsupport::formationRecord("Sqn HQ")
                          .with(&F::Nation, 3)
                          .with(&F::FormationType, 2)
                          .with(&F::BuyPage, 10)
                          .available(6, 44, 5, 45)
                          .with(&F::ExperienceModifier, -5)
                          .with(&F::MoraleModifier, 25)
                          .subunits({3, 1003, 0, 5, 1000, 2000, 999, 1999, 65535, 1}));
  }
  void TearDown() override { ResetEditorState(); }
};

TEST_F(CsvDump, TheUnitFileHasAHeaderAndOneRowPerSlot) {
  const auto lines = linesOf(UnitCsv());
  // One header line followed by one row for each slot from 1 to 999.
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines[0],
            "Nation ID,Nationality,OB Slot No,Name,Nation,Class ID,Class,Cost,Size,Crew,Speed,"
            "Swim Spd,Move Class ID,Move Class,Radio%,Survivability,Lift Cap,Load Cost,"
            "1st Month Avail,1st Year Avail,Last Month Avail,Last Year Avail,Fire Control,"
            "Stabiliser,Vision,Nr S/D,Rate of Fire,EW,Range Finder,Weapon 1,Wpn 1 Name,"
            "Wpn1 HE Rds,Wpn1 AP Rds,Wpn1 HEAT Rds,Wpn1 SABOT Rds,Wpn1 Sound,Weapon 2,"
            "Wpn 2 Name,Wpn2 HE Rds,Wpn2 AP Rds,Wpn2 Sound,Weapon 3,Wpn 3 Name,Wpn3 HE Rds,"
            "Wpn3 AP Rds,Wpn3 Sound,Weapon 4,Wpn 4 Name,Wpn4 HE Rds,Wpn4 AP Rds,Wpn4 Sound,"
            "Steel HF,Steel HS,Steel HR,Steel TF,Steel TS,Steel TR,Steel Top,HEAT HF,HEAT HS,"
            "HEAT HR,HEAT TF,HEAT TS,HEAT TR,HEAT Top,Unit Sound,Graphic (Icon) ID,"
            "Picture (LBM) ID,");
  EXPECT_EQ(cellCount(lines[0]), 68u);
  // Weapon 3 names slot 250 (no record) and weapon 4 an unused name with a comma in it.
  EXPECT_EQ(lines[1],
            "3,Great Britain,1,Cromwell,3,13,Medium Tank,1200,4,5,32,0,4,Track,93,2,6,7,1,44,12,"
            "45,3,1,2,6,8,0,1,2,75mm Gun,50,20,9,10,11,0,,0,0,12,250,,1,2,13,200,Rifle, bolt,3,4,"
            "14,76,50,40,90,60,50,15,1,2,3,4,5,6,7,33,4000,65535,");
  // An unused slot keeps its nation, number and the XUNUSEDX name, then fills 64 cells with "-".
  // That makes 4 + 64 = 68 cells, the same as the header.
  EXPECT_EQ(lines[2], "3,Great Britain,2,XUNUSEDX," + [] {
              std::string d;
              for (int i = 0; i < 64; ++i) d += "-,";
              return d;
            }());
  EXPECT_EQ(cellCount(lines[2]), 68u);
  EXPECT_EQ(cellCount(lines[1]), 69u);  // the comma inside the weapon name adds a cell
}

TEST_F(CsvDump, TheWeaponFileRowsAndTheirCellCounts) {
  const auto lines = linesOf(WeaponCsv());
  // One header line followed by rows for weapon slots 1 to 249.
  ASSERT_EQ(lines.size(), 250u);
  EXPECT_EQ(lines[0],
            "Nation ID,Nationality,OB Slot No,Name,Weapon Class,Weapon Size,Warhead Size,HE Pen,"
            "HE Kill,AP Pen,AP Kill,Accuracy,Range,Sabot Range,Sabot Pen,HEAT Pen,");
  EXPECT_EQ(lines[2], "3,Great Britain,2,75mm Gun,6,7,8,40,50,90,60,12,30,5,0,0,");
  EXPECT_EQ(cellCount(lines[0]), 16u);
  EXPECT_EQ(cellCount(lines[1]), 20u);  // unused: four more than the header
  EXPECT_EQ(lines[249].substr(0, 25), "3,Great Britain,249,XUNUS");
}

TEST_F(CsvDump, TheFormationFileDescribesEachSubunit) {
  const auto lines = linesOf(FormationCsv());
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines[0],
            "Nation ID,Nationality,OB Slot No,Name,Country,Form Type,FT Desc,Buy Page,BP Desc,"
            "Avail From Mo,Avail From Yr,Avail To Mo,Avail To Yr,Exp Mod,Mor Mod,Subunit 01,"
            "Description1,Subunit 02,Description2,Subunit 03,Description3,Subunit 04,"
            "Description4,Subunit 05,Description5,Subunit 06,Description6,Subunit 07,"
            "Description7,Subunit 08,Description8,Subunit 09,Description9,Subunit 10,"
            "Description,");
  // The subunit cells show how codes are described. Unit codes print the unit name in brackets: 3
  // gives [Sherman], 1 gives [Cromwell], and the unnamed 5 and 999 give []. 1003 gives the
  // formation name "Tank Plt" without brackets. 0, 1000, 1999, 2000 and 65535 give an empty cell.
  // FormationType 2 prints as "Company" and BuyPage 10 as "Battalion HQ.".
  EXPECT_EQ(lines[1],
            "3,Great Britain,1,Sqn HQ,3,2,Company,10,Battalion HQ.,6,44,5,45,-5,25,3,[Sherman],"
            "1003,Tank Plt,0,,5,[],1000,,2000,,999,[],1999,,65535,,1,[Cromwell],");
  EXPECT_EQ(cellCount(lines[0]), 35u);
  EXPECT_EQ(cellCount(lines[1]), 35u);
  EXPECT_EQ(cellCount(lines[2]), 34u);  // unused: one fewer than the header
}

TEST_F(CsvDump, WritesThreeFilesNamedAfterTheNation) {
  TempDir dir;
  ScriptedDialogs script;
  // The result counts the files written. CsvStem pads the nation number to two digits, and each
  // file adds unit, wpns or fmns to that stem.
  EXPECT_EQ(DumpCSV(3, dir.path().string()), 3);
  EXPECT_EQ(testsupport::readAll(dir / "kvobDUMP03unit.csv"), UnitCsv());
  EXPECT_EQ(testsupport::readAll(dir / "kvobDUMP03wpns.csv"), WeaponCsv());
  EXPECT_EQ(testsupport::readAll(dir / "kvobDUMP03fmns.csv"), FormationCsv());
  EXPECT_EQ(CsvStem(5), "kvobDUMP05");
  EXPECT_EQ(CsvStem(9), "kvobDUMP09");
  EXPECT_EQ(CsvStem(10), "kvobDUMP10");
  EXPECT_EQ(CsvStem(43), "kvobDUMP43");
}

TEST_F(CsvDump, AnUnwritableDirectoryIsReportedOncePerFile) {
  TempDir dir;
  const std::string missing = (dir / "gone").string();
  ScriptedDialogs script;
  // Each of the three files fails on its own and shows its own warning, so one Ok answer is queued
  // for each.
  script.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
  EXPECT_EQ(DumpCSV(12, missing), 0);
  EXPECT_EQ(script.log(),
            (std::vector<std::string>{
                "messageDlg|Warning|Unable to open csv output file " + missing + "/kvobDUMP12unit.csv",
                "messageDlg|Warning|Unable to open csv output file " + missing + "/kvobDUMP12wpns.csv",
                "messageDlg|Warning|Unable to open csv output file " + missing + "/kvobDUMP12fmns.csv"}));
}

}  // namespace
