// Whole calculation runs, the trace file, loading a file and writing the costs back, and the
// settings file.
#include <gmock/gmock.h>

#include "CalcFixture.h"
#include "CalcRun.h"
#include "OddFiles.h"
#include "ScriptedDialogs.h"

namespace vrktest {
namespace {
using namespace vrk;
using ::testing::ElementsAre;
using testsupport::readBytes;
using testsupport::ScriptedDialogs;
using testsupport::writeAll;
using testsupport::writeBytes;

class RunTest : public CalcFixture {
 protected:
  /// A small file: one weapon, a tank, an unused slot, an infantry squad.
  void buildSmallFile() {
    // Unit slot 2 is never set, so it stays zeroed and appears as UNUSED. Rounds {20, 30} are the
    // first slot's HE and AP counts.
    setWeapon(1, {.name = "75mm Gun", .cls = 6, .warhead = 2, .hePen = 3, .apPen = 10,
                  .heKill = 4, .accuracy = 5, .range = 40});
    setUnit(1, {.name = "Tank", .cls = 13, .size = 2, .crew = 4, .weapons = {1},
                .rounds = {20, 30}, .speed = 30, .steel = {10, 5, 3, 5, 4, 3, 1}, .cost = 321,
                .nation = 7});
    setUnit(3, {.name = "Squad", .cls = 1, .size = 0, .crew = 9, .weapons = {1}, .speed = 3,
                .nation = 7});
  }
  // Reads the 11 columns of one cost-grid row; row 0 holds the headers.
  std::vector<std::string> costRow(int u) {
    std::vector<std::string> out;
    for (int c = 0; c < 11; ++c) out.push_back(cost(c, u));
    return out;
  }
  // The run writes this trace into ProgramDir, which the fixture set to the temporary directory.
  std::filesystem::path traceFile() { return dir_ / "VRKDebug.txt"; }
};

// The run itself fills the weapon grid, so the AP text shows the fifteen-digit form. Unused rows
// get "0" for Base and old points, with the remaining cells empty, up to the last row, 999.
TEST_F(RunTest, SmallFileCellByCell) {
  buildSmallFile();
  RunCalc(s());
  EXPECT_THAT(costRow(0), ElementsAre("ID", "Name", "Base", "Ammo", "Cost", "Extras", "Total",
                                      "*Scaled Value*", "Old OOB Points", "Class", "Nation"));
  // Tank: crew 2 x 40, move 30 / 3 x 40 / 2, armour (10 + 7.5 + 3 + 5 + 4 + 3 + 1) -> 33 x 40
  // / 4 + 240; ammo HE 20 x 0.34 -> 7, AP 30 x 1.35266666666667 -> 41, x 3.
  EXPECT_THAT(costRow(1), ElementsAre("1", "Tank", "850", "144", "994", "0", "994", "24", "321",
                                      "Medium Tank", "7"));
  EXPECT_THAT(costRow(2), ElementsAre("2", "UNUSED", "0", "", "", "", "", "", "0", "", ""));
  // Squad: crew 5 x 40, size 0 with crew 9: 160, move 1 x 40 / 2; one slot of a size-0 unit.
  EXPECT_THAT(costRow(3), ElementsAre("3", "Squad", "380", "0", "380", "10", "390", "9", "0",
                                      "Infantry", "7"));
  EXPECT_THAT(costRow(999), ElementsAre("999", "UNUSED", "0", "", "", "", "", "", "0", "", ""));
  EXPECT_EQ(s().StringGridWpns.Cell(wpncol::OnMapHE, 1), "0.34");
  EXPECT_EQ(s().StringGridWpns.Cell(wpncol::AP, 1), "1.35266666666667");
}

// A name of only blanks and a tab counts as unused. Unit 3's first name byte sits right after unit
// 2's fifteen characters, yet only fifteen are shown.
TEST_F(RunTest, BlankNamesAreUnusedAndFifteenCharacterNamesShowWhole) {
  setUnit(1, {.name = " \t "});
  setUnit(2, {.name = "ABCDEFGHIJKLMNO"});
  s().BigOobImage[ob::address(ob::kBigLayout, ob::unit::Name, 3)] = 'Z';  // follows unit 2's name
  RunCalc(s());
  EXPECT_EQ(cost(costcol::Name, 1), "UNUSED");
  EXPECT_EQ(cost(costcol::Name, 2), "ABCDEFGHIJKLMNO");
}

// The trace uses "\n" line ends only and ends with one. Each used unit's header follows a line
// holding a single space, so two used units give two such lines. The second run's file equals the
// first, so a run replaces the trace rather than adding to it.
TEST_F(RunTest, TraceOfAWholeRun) {
  buildSmallFile();
  s().DebugText = true;
  RunCalc(s());
  const std::string text = testsupport::readAll(traceFile());
  const auto l = splitLines(text);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.front(), "== Start Run ==");
  EXPECT_EQ(l[1], "weapon 1 -> 75mm Gun");
  EXPECT_EQ(l.back(), "== End Run ==");
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const auto header = std::find(l.begin(), l.end(), "KVM >>>>> Process unit 1 - Tank");
  ASSERT_NE(header, l.end());
  EXPECT_EQ(*(header - 1), " ");
  EXPECT_EQ(std::count(l.begin(), l.end(), " "), 2) << "two used units";
  EXPECT_NE(std::find(l.begin(), l.end(), "KVM >>>>> Process unit 3 - Squad"), l.end());
  // The same run again gives the same trace.
  RunCalc(s());
  EXPECT_EQ(testsupport::readAll(traceFile()), text);
}

TEST_F(RunTest, TraceOfAFileWithNothingUsed) {
  s().DebugText = true;
  RunCalc(s());
  EXPECT_EQ(testsupport::readAll(traceFile()), "== Start Run ==\n== End Run ==\n");
}

// Without DebugText an existing trace is left untouched; with it, the old text is replaced.
TEST_F(RunTest, NoTraceFileIsTouchedWithoutTheSetting) {
  writeAll(traceFile(), "old trace");
  RunCalc(s());
  EXPECT_EQ(testsupport::readAll(traceFile()), "old trace");
  s().DebugText = true;
  RunCalc(s());
  EXPECT_EQ(testsupport::readAll(traceFile()), "== Start Run ==\n== End Run ==\n");
}

// The trace directory does not exist, so no trace can be opened, but the run still fills the
// costs.
TEST_F(RunTest, TraceThatCannotBeCreatedIsLostQuietly) {
  buildSmallFile();
  s().DebugText = true;
  s().ProgramDir = (dir_ / "missing").string();
  RunCalc(s());
  EXPECT_EQ(cost(costcol::Scaled, 1), "24");
}

class FileTest : public RunTest {
 protected:
  // Fills size bytes, then copies "A comment" with its terminating zero (sizeof counts it) to the
  // start, clipped so that a size of 0 copies nothing.
  std::vector<std::uint8_t> fileBytes(std::size_t size, std::uint8_t fill) {
    std::vector<std::uint8_t> bytes(size, fill);
    const char comment[] = "A comment";
    std::copy_n(comment, std::min(sizeof comment, size), bytes.begin());
    return bytes;
  }
  // answer() queues the button a dialog will return. Each failed load shows one error dialog, so a
  // reply is queued only before an expected failure.
  ScriptedDialogs dialogs_;
};

// 191080 bytes is the smallest size accepted; larger is fine, while 191079 and an empty file fail.
// The host shows the comment from the start of the file, the debug file name and the file buttons.
TEST_F(FileTest, LoadAcceptsFilesOfAtLeastTheFullSize) {
  const struct {
    std::size_t size;
    bool ok;
  } cases[] = {{191080, true}, {191081, true}, {191079, false}, {0, false}};
  for (const auto& c : cases) {
    const auto path = dir_ / ("f" + std::to_string(c.size) + ".obf");
    writeBytes(path, fileBytes(c.size, 0x11));
    if (!c.ok) dialogs_.answer(dialogs::Button::Ok);
    EXPECT_EQ(calc().LoadFile(path), c.ok) << c.size;
  }
  EXPECT_THAT(dialogs_.log(),
              ElementsAre("messageDlg|Error|Could not Load", "messageDlg|Error|Could not Load"));
  EXPECT_EQ(host_.comment, "A comment");
  EXPECT_EQ(host_.status(), "Debug File is VRKDebug.txt");
  EXPECT_TRUE(host_.buttonsShown);
}

// A failed load, including one of a missing file, leaves the path, the image bytes and the status
// list unchanged. answer() chains, queuing one Ok per failure.
TEST_F(FileTest, FailedLoadKeepsThePreviousFile) {
  writeBytes(dir_ / "good.obf", fileBytes(191080, 0x22));
  writeBytes(dir_ / "short.obf", fileBytes(191079, 0x33));
  ASSERT_TRUE(calc().LoadFile(dir_ / "good.obf"));
  host_.statuses.clear();
  dialogs_.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
  EXPECT_FALSE(calc().LoadFile(dir_ / "short.obf"));
  EXPECT_FALSE(calc().LoadFile(dir_ / "none.obf"));
  EXPECT_EQ(s().OBFilePath, (dir_ / "good.obf").string());
  EXPECT_EQ(s().BigOobImage[191079], 0x22);
  EXPECT_TRUE(host_.statuses.empty());
}

// remove_all first, since an earlier odd kind may have left something other than a plain file at
// the path. Each kind costs exactly one dialog, and a file of exactly 16 << 20 bytes still loads,
// so the limit is inclusive.
TEST_F(FileTest, AnInputThatIsNotARegularFileOfAtMostSixteenMebibytesFailsToLoad) {
  writeBytes(dir_ / "good.obf", fileBytes(191080, 0x22));
  ASSERT_TRUE(calc().LoadFile(dir_ / "good.obf"));
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    std::filesystem::remove_all(dir_ / "odd.obf");
    testsupport::makeOddInput(kind, dir_ / "odd.obf", 16 << 20);
    dialogs_.answer(dialogs::Button::Ok);
    EXPECT_FALSE(calc().LoadFile(dir_ / "odd.obf")) << describe(kind);
    EXPECT_EQ(dialogs_.log().back(), "messageDlg|Error|Could not Load") << describe(kind);
    EXPECT_EQ(s().OBFilePath, (dir_ / "good.obf").string()) << describe(kind);
    EXPECT_EQ(s().BigOobImage[191079], 0x22) << describe(kind);
  }
  EXPECT_EQ(dialogs_.log().size(), std::size(testsupport::kOddInputs));
  writeBytes(dir_ / "limit.obf", fileBytes(16 << 20, 0x44));
  EXPECT_TRUE(calc().LoadFile(dir_ / "limit.obf")) << "a file of the limit loads";
  EXPECT_EQ(s().BigOobImage[191079], 0x44);
}

// The write follows the link: the link stays a link, and the target receives unit 1's scaled cost
// of 24. With the target made owner-read-only, WriteOOB returns false and the target's bytes stay
// as they were.
TEST_F(FileTest, WriteBackGoesThroughALinkAndNeverReplacesAReadOnlyFile) {
  std::filesystem::create_directory(dir_ / "real");
  writeBytes(dir_ / "real" / "kvob001.obf", fileBytes(191080, 0));
  std::filesystem::create_symlink("real/kvob001.obf", dir_ / "kvob001.obf");
  ASSERT_TRUE(calc().LoadFile(dir_ / "kvob001.obf"));
  buildSmallFile();
  RunCalc(s());
  ASSERT_TRUE(calc().WriteOOB());
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "kvob001.obf"));
  const auto written = readBytes(dir_ / "real" / "kvob001.obf");
  EXPECT_EQ(ob::ImageReader(written, ob::kBigLayout).u16(ob::unit::Cost, 1), 24);

  const auto before = readBytes(dir_ / "real" / "kvob001.obf");
  std::filesystem::permissions(dir_ / "real" / "kvob001.obf", std::filesystem::perms::owner_read);
  setUnit(1, {.name = "Tank", .cls = 13, .size = 2, .crew = 5, .speed = 30});
  RunCalc(s());
  EXPECT_FALSE(calc().WriteOOB());
  EXPECT_EQ(readBytes(dir_ / "real" / "kvob001.obf"), before);
}

// With no zero byte among the first 80, the comment shows all 80 characters.
TEST_F(FileTest, CommentWithoutATerminatorShowsAllEightyCharacters) {
  writeBytes(dir_ / "c.obf", std::vector<std::uint8_t>(191080, 'c'));
  ASSERT_TRUE(calc().LoadFile(dir_ / "c.obf"));
  EXPECT_EQ(host_.comment, std::string(80, 'c'));
}

// The expected image is taken after the fixture edits but before the run, so only the run's
// changes differ. The file written is 191080 bytes even though 191081 were loaded.
TEST_F(FileTest, WriteBackChangesOnlyTheCostWords) {
  // Every byte non-zero, so that anything but a cost word changing shows.
  std::vector<std::uint8_t> original(191081);
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<std::uint8_t>(i * 7 + 1);
  writeBytes(dir_ / "kvob005.obf", original);
  ASSERT_TRUE(calc().LoadFile(dir_ / "kvob005.obf"));
  buildSmallFile();  // the tank as unit 1 and the squad as unit 3 over the loaded bytes
  setUnit(2, {.name = ""});
  std::vector<std::uint8_t> expected(s().BigOobImage.begin(), s().BigOobImage.end());
  RunCalc(s());
  ASSERT_TRUE(calc().WriteOOB());
  const auto written = readBytes(dir_ / "kvob005.obf");
  ASSERT_EQ(written.size(), 191080u) << "the byte beyond the file's size is not written";
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < written.size(); ++i)
    if (written[i] != expected[i]) changed.push_back(i);
  const auto costAt = [](int u, int byte) {
    return ob::address(ob::kBigLayout, ob::unit::Cost, static_cast<std::size_t>(u),
                       static_cast<std::size_t>(byte));
  };
  // Every changed byte must lie between the first byte of unit 1's cost and the second byte of
  // unit 999's.
  for (std::size_t i : changed) {
    EXPECT_GE(i, costAt(1, 0));
    EXPECT_LE(i, costAt(999, 1));
  }
  const ob::ImageReader r(written, ob::kBigLayout);
  EXPECT_EQ(r.u16(ob::unit::Cost, 1), 24);
  EXPECT_EQ(r.u16(ob::unit::Cost, 2), 0) << "unused";
  EXPECT_EQ(r.u16(ob::unit::Cost, 0), ob::ImageReader(expected, ob::kBigLayout).u16(ob::unit::Cost, 0))
      << "slot 0 kept";
  // The nation cell of unused row 2 still matches the written image, so that column is refreshed
  // for every row.
  EXPECT_EQ(cost(costcol::Nation, 2), std::to_string(r.u8(ob::unit::Nation, 2))) << "refreshed for every row";
}

// With its directory gone, the write fails. Once the directory exists again, the write creates the
// file afresh at 191080 bytes.
TEST_F(FileTest, FailedWriteLeavesTheFileOnDiskAlone) {
  const auto sub = dir_ / "gone";
  std::filesystem::create_directory(sub);
  writeBytes(sub / "obat001.obf", fileBytes(191080, 0));
  ASSERT_TRUE(calc().LoadFile(sub / "obat001.obf"));
  RunCalc(s());
  std::filesystem::remove_all(sub);
  EXPECT_FALSE(calc().WriteOOB());
  std::filesystem::create_directory(sub);
  EXPECT_TRUE(calc().WriteOOB()) << "a deleted file is created anew";
  EXPECT_EQ(readBytes(sub / "obat001.obf").size(), 191080u);
}

// The file name decides the edition: "KVOB" gives WW2, and so does a parent directory named
// "Kvob", while plain "obat001" in the temporary directory gives Modern ("KVM OOB"). Names are
// shown in lower case, OBDir ends with "/", scale 7 is reset to 40, and class names follow the
// edition.
TEST_F(FileTest, ChosenFileSetsEditionTextsScalesAndRuns) {
  const auto sub = dir_ / "Kvob";
  std::filesystem::create_directory(sub);
  writeBytes(sub / "OBAT012.obf", fileBytes(191080, 0));
  writeBytes(dir_ / "KVOB005.OBF", fileBytes(191080, 0));
  s().StringGridScales.SetCell(scalecol::Scale, 3, "7");
  ASSERT_TRUE(calc().LoadChosenFile((dir_ / "KVOB005.OBF").string()));
  EXPECT_TRUE(s().IsWW2);
  EXPECT_EQ(host_.status(), "WW2 OOB kvob005.obf loaded");
  EXPECT_EQ(host_.fileName, "WW2 OOB kvob005.obf");
  EXPECT_EQ(s().OBDir, dir_.path().string() + "/");
  EXPECT_EQ(s().StringGridScales.Cell(scalecol::Scale, 3), "40");
  EXPECT_EQ(s().StringGridScales.Cell(scalecol::Name, 9), "Howitzer");
  EXPECT_EQ(cost(costcol::Name, 1), "UNUSED");
  ASSERT_TRUE(calc().LoadChosenFile((sub / "OBAT012.obf").string()));
  EXPECT_TRUE(s().IsWW2) << "the directory's name holds kvob";
  EXPECT_EQ(host_.status(), "WW2 OOB obat012.obf loaded");
  writeBytes(dir_ / "obat001.obf", fileBytes(191080, 0));
  ASSERT_TRUE(calc().LoadChosenFile((dir_ / "obat001.obf").string()));
  EXPECT_FALSE(s().IsWW2);
  EXPECT_EQ(host_.fileName, "KVM OOB obat001.obf");
}

// The settings file takes the executable's name with its extension replaced by INI, and file name,
// section and key all match in any case. Any nonzero integer turns DebugText on, while "yes"
// leaves it off. ProgramDir becomes the executable's directory.
TEST(Settings, DebugTextFromTheIniNamedAfterTheExecutable) {
  testsupport::TempDir dir;
  RecordingHost host;
  auto calc = std::make_unique<Calculator>(host);
  calc->ReadSettings(dir / "VRK");
  EXPECT_FALSE(calc->DebugText) << "no settings file";
  EXPECT_EQ(calc->ProgramDir, dir.path().string());
  const struct { const char* file; const char* exe; const char* text; bool debug; } cases[] = {
      {"VRK.INI", "VRK", "[Options]\nDebugText=1\n", true},
      {"vrk.ini", "VRK", "[options]\ndebugtext=7\n", true},
      {"VRK.INI", "VRK", "[Options]\nDebugText=0\n", false},
      {"VRK.INI", "VRK", "[Options]\nDebugText=yes\n", false},
      {"Calc2.INI", "Calc2.exe", "[Options]\nDebugText=1\n", true},
  };
  for (const auto& c : cases) {
    // Clears the directory so each row's file is the only settings file present.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    writeAll(dir / c.file, c.text);
    calc->ReadSettings(dir / c.exe);
    EXPECT_EQ(calc->DebugText, c.debug) << c.file << ": " << c.text;
  }
}

}  // namespace
}  // namespace vrktest
