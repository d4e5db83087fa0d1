/*
 * Tests the loading and saving of order-of-battle files, found by nation number, against the big
 * layout. It covers decoding from byte addresses, the cutting and zero padding of names,
 * corrections made at save time, refusal of missing or unusual inputs, failed saves that keep the
 * old file, and OrderOfBattleChanged. All of these work on global editor state: OrderOfBattle,
 * ObFileSize, ObFileName, ObFileBuffer and FileLoaded. The fixture resets that state around each
 * test, LoadOB reads files that put writes into dir, and saved writes into out and reads the
 * result back. Each ScriptedDialogs answer is queued before the call that shows its box, and every
 * box shown is logged.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <random>

#include "Globals.h"
#include "ObLayout.h"
#include "OddFiles.h"
#include "SampleData.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TibIO.h"
#include "Win1252.h"

namespace {
using namespace tavrix;
using testsupport::CurrentDir;
using testsupport::ScriptedDialogs;
using testsupport::TempDir;
namespace fs = std::filesystem;
namespace u = ob::unit;
namespace f = ob::formation;
using Bytes = std::vector<std::uint8_t>;

// Every address below is computed on this geometry; the first test shows that its fileSize() is
// 191080 bytes.
constexpr const ob::FileGeometry& L = ob::kBigLayout;

class TibIO : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the allocation, so no order of battle, size or name carries over from
    // an earlier test.
    ResetEditorState();
    AllocateObFileBuffer();
  }
  void TearDown() override { ResetEditorState(); }

  void put(const std::string& name, const Bytes& bytes) { testsupport::writeBytes(dir / name, bytes); }
  // The save must return 0, and the bytes are read from out under ObFileNameOf(nation), so callers
  // compare exactly what a successful save wrote.
  Bytes saved(int nation) {
    EXPECT_EQ(SaveOB(nation, out.path().string()), 0);
    return testsupport::readBytes(out / ObFileNameOf(nation));
  }

  TempDir dir;
  TempDir out;
  // here is declared after dir, so dir has already been constructed when dir.path() is passed to
  // it.
  CurrentDir here{dir.path()};
};

Bytes randomImage(std::size_t size, unsigned seed) {
  // A fixed seed makes each image repeatable; each byte keeps the low 8 bits of a 32-bit draw.
  std::mt19937 rng(seed);
  Bytes b(size);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

// What a save makes of a loaded image: the corrections applied to slots 1..999, names cut
// at their first zero byte, nothing else touched.
Bytes expectedAfterSave(Bytes b) {
  // fix turns a zero into zeroTo and clamps larger values to max; for example a month of 0 becomes
  // 1 (or 12 for AvailToMonth), 15 becomes 12, and a year of 150 becomes 99.
  auto fix = [&](const ob::Field& field, int slot, std::uint8_t zeroTo, std::uint8_t max) {
    std::uint8_t& v = b[ob::address(L, field, slot)];
    v = v == 0 ? zeroTo : std::min(v, max);
  };
  // Once the first zero byte is seen, every later byte of the field is zeroed, so "Pz\0IV" becomes
  // "Pz\0\0\0"; a field with no zero byte stays whole.
  auto cutName = [&](std::size_t at, std::size_t width) {
    bool ended = false;
    for (std::size_t i = 0; i < width; ++i) {
      ended = ended || b[at + i] == 0;
      if (ended) b[at + i] = 0;
    }
  };
  cutName(0, 80);
  // Only slots from 1 upward are corrected; slot 0 of each table is left exactly as read.
  for (int i = 1; i <= 249; ++i) cutName(ob::address(L, ob::weapon::Name, i), 15);
  for (int i = 1; i <= 999; ++i) {
    cutName(ob::address(L, u::Name, i), 15);
    cutName(ob::address(L, f::Name, i), 15);
    // All seven ERA armour entries of each unit are written as zero, whatever memory holds.
    for (int k = 0; k < 7; ++k) b[ob::address(L, u::EraArmour, i, k)] = 0;
    fix(u::FirstYearAvail, i, 1, 99);
    fix(u::LastYearAvail, i, 1, 99);
    fix(u::FirstMonthAvail, i, 1, 12);
    fix(u::LastMonthAvail, i, 1, 12);
    fix(f::AvailFromYear, i, 1, 99);
    fix(f::AvailToYear, i, 1, 99);
    fix(f::AvailFromMonth, i, 1, 12);
    fix(f::AvailToMonth, i, 12, 12);
  }
  return b;
}

TEST_F(TibIO, LoadThenSaveChangesOnlyTheDocumentedCorrections) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const Bytes input = randomImage(L.fileSize(), seed);
    put("kvob007.obf", input);
    ASSERT_EQ(LoadOB(7), 0);
    // A full-length image sets the size and marks a file as loaded.
    EXPECT_EQ(ObFileSize, 191080);
    EXPECT_EQ(FileLoaded, 1);
    const Bytes output = saved(7);
    ASSERT_EQ(output.size(), input.size());
    const Bytes expected = expectedAfterSave(input);
    std::size_t differences = 0;
    for (std::size_t i = 0; i < output.size(); ++i) differences += output[i] != expected[i];
    EXPECT_EQ(differences, 0u) << "seed " << seed;
  }
}

TEST_F(TibIO, DecodesFieldsFromTheirAddresses) {
  Bytes image(L.fileSize(), 0);
  // Fixed addresses check the layout independently of ob::address.
  image[72090] = 0x34;  // unit 5's cost, low byte first
  image[72091] = 0x12;
  // The second subunit entry of formation 7 is stored low byte first and should read back as
  // 0x0407.
  image[151223] = 0x04;  // formation 7, slot 2, high byte
  image[151222] = 0x07;
  // 0xFB read as a signed byte gives -5.
  image[ob::address(L, f::ExperienceModifier, 9)] = 0xFB;
  // Element 1 of the weapon's Pen field decodes into ApPen.
  image[ob::address(L, ob::weapon::Pen, 3, 1)] = 222;
  put("kvob001.obf", image);
  ASSERT_EQ(LoadOB(1), 0);
  EXPECT_EQ(OrderOfBattle.Units[5].Cost, 0x1234);
  EXPECT_EQ(OrderOfBattle.Formations[7].Subunit[1], 0x0407);
  EXPECT_EQ(OrderOfBattle.Formations[9].ExperienceModifier, -5);
  EXPECT_EQ(OrderOfBattle.Weapons[3].ApPen, 222);
}

TEST_F(TibIO, NamesAreWrittenPaddedWithZerosAndCutAtAZeroByte) {
  Bytes image(L.fileSize(), 0);
  const std::size_t at1 = ob::address(L, u::Name, 1);
  const std::size_t at2 = ob::address(L, u::Name, 2);
  // Fifteen letters fill the name field with no zero byte.
  for (int i = 0; i < 15; ++i) image[at2 + i] = 'A' + i;
  // Ten bytes are copied, so "IV tank" sits after the zero byte; loading drops it and saving
  // writes zeros in its place.
  const char inner[] = "Pz\0IV tank";
  std::copy(inner, inner + 10, image.begin() + static_cast<long>(ob::address(L, u::Name, 3)));
  put("kvob002.obf", image);
  ASSERT_EQ(LoadOB(2), 0);
  EXPECT_EQ(OrderOfBattle.Units[2].Name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(OrderOfBattle.Units[3].Name, "Pz");
  // A three-letter name is written followed by twelve zeros.
  OrderOfBattle.Units[1].Name = "Tig";
  const Bytes output = saved(2);
  EXPECT_EQ(Bytes(output.begin() + at1, output.begin() + at1 + 15),
            (Bytes{'T', 'i', 'g', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A full-width name has no terminator: all 15 bytes are characters.
  EXPECT_EQ(
      std::string(output.begin() + static_cast<long>(at2), output.begin() + static_cast<long>(at2) + 15),
      "ABCDEFGHIJKLMNO");
  const std::size_t at3 = ob::address(L, u::Name, 3);
  EXPECT_EQ(Bytes(output.begin() + at3, output.begin() + at3 + 4), (Bytes{'P', 'z', 0, 0}));
}

TEST_F(TibIO, FormationMonthsOfZeroAreSavedAsTheirDefaults) {
  Bytes image(L.fileSize(), 0);
  put("kvob003.obf", image);
  ASSERT_EQ(LoadOB(3), 0);
  // The image is all zeros, so formation 4's months are zero in memory; the save writes 1 and 12
  // for them. The year 150 is clamped to 99 in the file only.
  OrderOfBattle.Formations[4].Name = "Coy";
  OrderOfBattle.Units[9].LastYearAvail = 150;
  const Bytes output = saved(3);
  EXPECT_EQ(output[ob::address(L, f::AvailFromMonth, 4)], 1);
  EXPECT_EQ(output[ob::address(L, f::AvailToMonth, 4)], 12);
  EXPECT_EQ(output[ob::address(L, u::LastYearAvail, 9)], 99);
  EXPECT_EQ(OrderOfBattle.Units[9].LastYearAvail, 150);  // memory keeps what it held
}

TEST_F(TibIO, AMissingFileIsReportedAndChangesNothing) {
  put("kvob004.obf", randomImage(L.fileSize(), 9));
  ASSERT_EQ(LoadOB(4), 0);
  const UnitRecord before = OrderOfBattle.Units[10];
  ScriptedDialogs script;
  script.answer(dialogs::Button::Ok);
  // A failed load still switches ObFileName to the requested name, but leaves the records and the
  // size of the last load unchanged.
  EXPECT_EQ(LoadOB(5), 1);
  EXPECT_EQ(script.log(), std::vector<std::string>{"messageBox|File Load Error|Unable to find kvob005.obf"});
  EXPECT_EQ(ObFileName, "kvob005.obf");
  EXPECT_EQ(OrderOfBattle.Units[10], before);
  EXPECT_EQ(ObFileSize, 191080);
}

TEST_F(TibIO, AnInputThatIsNotARegularFileOfAtMostSixteenMebibytesFailsLikeAMissingOne) {
  put("kvob004.obf", randomImage(L.fileSize(), 9));
  ASSERT_EQ(LoadOB(4), 0);
  const UnitRecord before = OrderOfBattle.Units[10];
  // The buffer is copied so the test can prove that no refused input wrote into it.
  const Bytes buffer = ObFileBuffer;
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    fs::remove_all(dir / "kvob005.obf");
    // 16 << 20 is 16 MiB, the size a load still accepts, as the end of this test shows.
    testsupport::makeOddInput(kind, dir / "kvob005.obf", 16 << 20);
    ScriptedDialogs script;
    script.answer(dialogs::Button::Ok);
    EXPECT_EQ(LoadOB(5), 1) << describe(kind);
    EXPECT_EQ(script.log(), std::vector<std::string>{"messageBox|File Load Error|Unable to find kvob005.obf"})
        << describe(kind);
    EXPECT_EQ(OrderOfBattle.Units[10], before) << describe(kind);
    EXPECT_EQ(ObFileSize, 191080) << describe(kind);
    EXPECT_EQ(ObFileBuffer, buffer) << describe(kind);
  }
  fs::remove_all(dir / "kvob005.obf");
  put("kvob005.obf", Bytes(16 << 20, 0));
  EXPECT_EQ(LoadOB(5), 0) << "a file of the limit loads";
  // A file of exactly the limit sets ObFileSize to its own length, which is beyond the full
  // layout.
  EXPECT_EQ(ObFileSize, 16 << 20);
}

// A size past 2 GiB once became negative, and the next save wrote an empty file.
TEST_F(TibIO, AThreeGibibyteFileIsRefusedAndTheNextSaveKeepsTheLoadedSize) {
  put("kvob004.obf", randomImage(L.fileSize(), 9));
  ASSERT_EQ(LoadOB(4), 0);
  // A sparse file reaches 3 GiB without writing that much data.
  testsupport::makeSparseFile(dir / "kvob005.obf", testsupport::kThreeGiB);
  ScriptedDialogs script;
  script.answer(dialogs::Button::Ok);
  EXPECT_EQ(LoadOB(5), 1);
  EXPECT_EQ(ObFileSize, 191080);
  // The save under nation 5 writes the size of the nation 4 load, not the refused file's size.
  EXPECT_EQ(saved(5).size(), 191080u);
}

TEST_F(TibIO, ASaveThroughALinkWritesTheLinkedFile) {
  put("kvob004.obf", randomImage(L.fileSize(), 9));
  ASSERT_EQ(LoadOB(4), 0);
  fs::create_directory(out / "real");
  testsupport::writeAll(out / "real" / "kvob004.obf", "old");
  fs::create_symlink("real/kvob004.obf", out / "kvob004.obf");
  EXPECT_EQ(SaveOB(4, out.path().string()), 0);
  // The link stays a link and its target receives the full image.
  EXPECT_TRUE(fs::is_symlink(out / "kvob004.obf"));
  EXPECT_EQ(testsupport::readBytes(out / "real" / "kvob004.obf").size(), 191080u);
}

TEST_F(TibIO, AFileWithoutWritePermissionIsNotSaved) {
  const Bytes original = randomImage(L.fileSize(), 21);
  put("kvob008.obf", original);
  ASSERT_EQ(LoadOB(8), 0);
  OrderOfBattle.Units[1].Name = "Changed";
  // Removing write permission makes the save fail with the system's "Permission denied" text in
  // the box.
  fs::permissions(dir / "kvob008.obf", fs::perms::owner_read | fs::perms::group_read);
  ScriptedDialogs script;
  script.answer(dialogs::Button::Ok);
  EXPECT_EQ(SaveOB(8, dir.path().string()), 1);
  const std::string file = dir.path().string() + "/kvob008.obf";
  EXPECT_EQ(script.log(), std::vector<std::string>{"messageBox|File Save Error|Unable to save " + file +
                                                   "\nCannot write " + file + ": Permission denied"});
  EXPECT_EQ(testsupport::readBytes(dir / "kvob008.obf"), original);
}

TEST_F(TibIO, FileNamesAreFoundInAnyCase) {
  put("KVOB012.OBF", Bytes(L.fileSize(), 0));
  EXPECT_TRUE(OBFileExists(12));
  // ObFileName is set to the lower-case name whether or not the file is found.
  EXPECT_EQ(ObFileName, "kvob012.obf");
  EXPECT_FALSE(OBFileExists(13));
  EXPECT_EQ(ObFileName, "kvob013.obf");
  EXPECT_EQ(LoadOB(12), 0);
  EXPECT_EQ(ObFileNameOf(7), "kvob007.obf");
  // Nation numbers are padded to three digits.
  EXPECT_EQ(ObFileNameOf(43), "kvob043.obf");
}

TEST_F(TibIO, AShortFileDecodesAsZerosPastItsEndAndSavesItsOwnLength) {
  put("kvob001.obf", randomImage(L.fileSize(), 5));
  ASSERT_EQ(LoadOB(1), 0);
  // The earlier load fills formation names, so the zeros seen after the next load come from
  // decoding, not from leftover empty state.
  ASSERT_FALSE(OrderOfBattle.Formations[900].Name.empty() && OrderOfBattle.Formations[901].Name.empty());
  // Every byte is 0x41, so a field inside the 150000 bytes decodes as 'A'. AvailToMonth reads 0
  // for every formation, which places all of those fields past the end.
  put("kvob002.obf", Bytes(150000, 0x41));
  ASSERT_EQ(LoadOB(2), 0);
  EXPECT_EQ(ObFileSize, 150000);
  for (int i = 1; i <= 999; ++i) ASSERT_EQ(OrderOfBattle.Formations[i].AvailToMonth, 0) << i;
  EXPECT_EQ(OrderOfBattle.Units[1].Name, std::string(15, 'A'));
  EXPECT_EQ(saved(2).size(), 150000u);
}

TEST_F(TibIO, AFileLongerThanTheBufferKeepsItsTail) {
  // The file is 200100 bytes, longer than the 191080-byte layout; the bytes past the layout must
  // be saved unchanged.
  Bytes input = randomImage(200100, 11);
  put("kvob006.obf", input);
  ASSERT_EQ(LoadOB(6), 0);
  EXPECT_EQ(ObFileSize, 200100);
  const Bytes output = saved(6);
  ASSERT_EQ(output.size(), 200100u);
  EXPECT_TRUE(std::equal(input.begin() + 191080, input.end(), output.begin() + 191080));
}

TEST_F(TibIO, SaveAsCutsTheNameToTwelveCharacters) {
  put("kvob012.obf", Bytes(L.fileSize(), 0));
  ASSERT_EQ(LoadOB(12), 0);
  // The name is cut to twelve characters, so "kvob012_backup.obf" becomes "kvob012_back".
  EXPECT_EQ(SaveOBAs("kvob012_backup.obf", out.path().string()), 0);
  EXPECT_EQ(ObFileName, "kvob012_back");
  EXPECT_TRUE(fs::exists(out / "kvob012_back"));
  EXPECT_EQ(SaveOBAs("x.obf", out.path().string() + "/"), 0);  // a doubled separator is fine
  // Twelve characters, not twelve bytes: a name from the file dialog is UTF-8.
  EXPECT_EQ(SaveOBAs("Panzerj\u00E4ger-1944.obf", out.path().string()), 0);
  // The ä takes two bytes, so these twelve characters occupy thirteen bytes.
  EXPECT_EQ(ObFileName, "Panzerj\u00E4ger-");
  EXPECT_TRUE(fs::exists(out / "Panzerj\u00E4ger-"));
  EXPECT_EQ(FirstCharacters("ab", 12), "ab");
  // Each euro sign is three bytes, so two characters give six bytes.
  EXPECT_EQ(FirstCharacters("\u20AC\u20AC\u20AC", 2), "\u20AC\u20AC");
  EXPECT_TRUE(fs::exists(out / "x.obf"));
}

TEST_F(TibIO, AFailedSaveIsReportedAndLeavesTheOldFileIntact) {
  const Bytes original = randomImage(L.fileSize(), 21);
  put("kvob008.obf", original);
  ASSERT_EQ(LoadOB(8), 0);
  OrderOfBattle.Units[1].Name = "Changed";

  ScriptedDialogs script;
  script.answer(dialogs::Button::Ok);
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
  // process.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;  // the disk fills up part-way through the write
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = SaveOB(8, dir.path().string());
  // The limit and the handler are restored right after the save, before any check runs.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(result, 1);
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.asked()[0].caption, "File Save Error");
  EXPECT_NE(script.asked()[0].text.find("kvob008.obf"), std::string::npos);
  // The old file must be unchanged byte for byte after the failed write.
  EXPECT_EQ(testsupport::readBytes(dir / "kvob008.obf"), original);
}

// A failed save leaves no file with the bytes it encoded, so what is unsaved is still decided
// against the file last read: a random image holds values a save corrects, which count as no
// change before the save and after it.
TEST_F(TibIO, AFailedSaveNeitherMakesNorHidesAChange) {
  put("kvob008.obf", randomImage(L.fileSize(), 25));
  // The folder does not exist, so every save below fails.
  const std::string noFolder = (dir / "no-such-folder").string();
  const struct {
    const char* what;
    std::function<void(OrderOfBattleData&)> edit;
    bool changed;
  } cases[] = {
      {"no edit", [](auto&) {}, false},
      {"unit 7's name", [](auto& o) { o.Units[7].Name = "Changed"; }, true},
  };
  ScriptedDialogs script;
  for (const auto& c : cases) {
    ASSERT_EQ(LoadOB(8), 0);
    c.edit(OrderOfBattle);
    script.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
    EXPECT_EQ(SaveOB(8, noFolder), 1) << c.what;
    EXPECT_EQ(SaveOBAs("copy.obf", noFolder), 1) << c.what;
    // With no edit the result is false, even though the random image holds values a save would
    // correct.
    EXPECT_EQ(OrderOfBattleChanged(), c.changed) << c.what;
  }
  // Two cases with two failed saves each give four boxes.
  ASSERT_EQ(script.asked().size(), 4u);

  // The edit undone after the failed saves leaves nothing unsaved.
  ASSERT_EQ(LoadOB(8), 0);
  const std::string name = OrderOfBattle.Units[7].Name;
  OrderOfBattle.Units[7].Name = "Changed";
  script.answer(dialogs::Button::Ok);
  EXPECT_EQ(SaveOB(8, noFolder), 1);
  // Restoring the name after the failed save returns memory to the loaded state.
  OrderOfBattle.Units[7].Name = name;
  EXPECT_FALSE(OrderOfBattleChanged());
}

// Whether memory differs from the last file loaded or saved is decided on the bytes a save
// would write: a random image holds years, months and ERA values that a save corrects and names
// with bytes after their end, none of which count as a change.
TEST_F(TibIO, OnlyChangedBytesSinceTheLastSuccessfulOpenOrSaveCountAsAChange) {
  // With nothing loaded there is nothing to differ from.
  EXPECT_FALSE(OrderOfBattleChanged());  // nothing loaded
  put("kvob008.obf", randomImage(L.fileSize(), 23));
  ASSERT_EQ(LoadOB(8), 0);
  EXPECT_FALSE(OrderOfBattleChanged());

  const struct {
    const char* what;
    std::function<void(OrderOfBattleData&)> change;
    bool changed;
  } cases[] = {
      {"ERA armour, which a save writes as 0", [](auto& o) { o.Units[500].EraArmour[HF] ^= 0x40; }, false},
      {"unit 500's name", [](auto& o) { o.Units[500].Name = "Changed"; }, true},
      {"unit 999's desert icon", [](auto& o) { ++o.Units[999].DesertIconId; }, true},
      {"weapon 249's range", [](auto& o) { ++o.Weapons[249].Range; }, true},
      {"formation 1's morale", [](auto& o) { ++o.Formations[1].MoraleModifier; }, true},
      {"the comment", [](auto& o) { o.Comment += "!"; }, true},
  };
  for (const auto& c : cases) {
    const OrderOfBattleData before = OrderOfBattle;
    c.change(OrderOfBattle);
    EXPECT_EQ(OrderOfBattleChanged(), c.changed) << c.what;
    // Memory is restored after each case, and the assertion checks that the restore clears the
    // change before the next case runs.
    OrderOfBattle = before;
    ASSERT_FALSE(OrderOfBattleChanged()) << c.what;
  }

  OrderOfBattle.Units[3].Name = "Changed";
  ScriptedDialogs script;
  script.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
  // A failed load keeps the edit, so it still counts as a change; a failed save does not update
  // the baseline either.
  EXPECT_EQ(LoadOB(9), 1);  // no such file
  EXPECT_TRUE(OrderOfBattleChanged());
  EXPECT_EQ(SaveOB(8, (dir / "no-such-folder").string()), 1);
  EXPECT_TRUE(OrderOfBattleChanged());
  // Only a successful save makes the saved bytes the new baseline.
  EXPECT_EQ(SaveOB(8, out.path().string()), 0);
  EXPECT_FALSE(OrderOfBattleChanged());

  OrderOfBattle.Units[3].Name = "Changed again";
  // A successful Save As also becomes the new baseline.
  EXPECT_EQ(SaveOBAs("copy.obf", out.path().string()), 0);
  EXPECT_FALSE(OrderOfBattleChanged());
  OrderOfBattle.Units[3].Name = "Once more";
  ASSERT_TRUE(OrderOfBattleChanged());
  // Reloading replaces the edit and the baseline together.
  EXPECT_EQ(LoadOB(8), 0);
  EXPECT_FALSE(OrderOfBattleChanged());
  OrderOfBattle.Units[3].Name = "And again";
  // A reset leaves nothing loaded, so nothing counts as a change.
  ResetEditorState();
  EXPECT_FALSE(OrderOfBattleChanged());
}

// A file shorter than the full layout is saved at its own length, so an edit of a field that
// lies past its end changes none of the bytes a save writes and is no change.
TEST_F(TibIO, InAShortFileOnlyTheBytesASaveWritesCountAsAChange) {
  constexpr std::size_t kLength = 150000;
  TempDir sampleDir;
  sample::writeOrderOfBattleFiles(sampleDir.path());
  Bytes sampleCut = testsupport::readBytes(sampleDir / "kvob005.obf");
  // The sample file is cut to 150000 bytes, so later fields lie past its end.
  sampleCut.resize(kLength);
  const struct {
    const char* what;
    Bytes image;
    bool savedAsRead;  // a save of it writes the bytes it was read with
  } files[] = {
      {"the sample's kvob005 cut short", sampleCut, true},
      {"random bytes, with values a save corrects", randomImage(kLength, 31), false},
  };
  // These checks confirm the edits fall where their labels say: formation 5's type and morale at
  // or past the end, and unit 5's two-byte cost before it.
  ASSERT_GE(ob::address(L, f::FormationType, 5), kLength);
  ASSERT_GE(ob::address(L, f::MoraleModifier, 5), kLength);
  ASSERT_LT(ob::address(L, u::Cost, 5) + 2, kLength);
  const struct {
    const char* what;
    std::function<void(OrderOfBattleData&)> change;
    bool changed;
  } edits[] = {
      {"formation 5's type, past the end", [](auto& o) { o.Formations[5].FormationType ^= 0x21; }, false},
      {"formation 5's morale, past the end", [](auto& o) { o.Formations[5].MoraleModifier ^= 0x11; }, false},
      {"formation 5's name, inside", [](auto& o) { o.Formations[5].Name = "Changed"; }, true},
      {"unit 5's cost, inside", [](auto& o) { o.Units[5].Cost ^= 0x101; }, true},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    put("kvob005.obf", file.image);
    ASSERT_EQ(LoadOB(5), 0);
    ASSERT_FALSE(OrderOfBattleChanged());
    for (const auto& edit : edits) {
      const OrderOfBattleData before = OrderOfBattle;
      edit.change(OrderOfBattle);
      EXPECT_EQ(OrderOfBattleChanged(), edit.changed) << edit.what;
      // Only the sample saves back byte for byte as read; there, an edit past the end must leave
      // the saved file equal to the cut image.
      if (!edit.changed && file.savedAsRead) {
        EXPECT_EQ(saved(5), file.image) << edit.what;
      }
      OrderOfBattle = before;
    }
  }
}

TEST_F(TibIO, AWindows1252NameSurvivesLoadDisplayAndSave) {
  std::string name;
  // The fifteen bytes are 0xFF and 0x81 to 0x8E, all at 0x80 or above, so each must survive the
  // conversion to UTF-8 and back.
  for (int b = 0x80; b < 0x80 + 15; ++b) name.push_back(static_cast<char>(b == 0x80 ? 0xFF : b));
  Bytes image(L.fileSize(), 0);
  std::copy(name.begin(), name.end(), image.begin() + static_cast<long>(ob::address(L, u::Name, 12)));
  put("kvob009.obf", image);
  ASSERT_EQ(LoadOB(9), 0);
  // Shown in a window as UTF-8 and committed back.
  const std::string shown = cp1252::toUtf8(OrderOfBattle.Units[12].Name);
  OrderOfBattle.Units[12].Name = cp1252::fromUtf8(shown);
  const Bytes output = saved(9);
  EXPECT_EQ(std::string(output.begin() + static_cast<long>(ob::address(L, u::Name, 12)),
                        output.begin() + static_cast<long>(ob::address(L, u::Name, 12)) + 15),
            name);
}

TEST_F(TibIO, UninterpretedBytesOfTheSampleFileSurviveASave) {
  // The sample's bytes include nonzero reserved ranges and slot 0, which the expected image leaves
  // as read.
  sample::writeOrderOfBattleFiles(dir.path());
  const Bytes input = testsupport::readBytes(dir / "kvob007.obf");
  ASSERT_EQ(LoadOB(7), 0);
  const Bytes output = saved(7);
  EXPECT_EQ(output, expectedAfterSave(input));
  // Slot 0 and the reserved ranges were all set, and stay so.
  EXPECT_NE(output[ob::address(L, u::Cost, 0)], 0);
  EXPECT_NE(output[ob::address(L, u::Reserved95, 500, 25)], 0);
  EXPECT_NE(output[ob::address(L, ob::weapon::Reserved16, 100)], 0);
}

}  // namespace
