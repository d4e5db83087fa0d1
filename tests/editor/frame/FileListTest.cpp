#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "EditorSettings.h"
#include "FileList.h"
#include "Globals.h"
#include "SampleData.h"
#include "TempDir.h"
#include "TibIO.h"

namespace {
using namespace tavrix;
using testsupport::CurrentDir;
using testsupport::TempDir;

class FileList : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEditorState();
    for (int n = 0; n < kNationNames; ++n) NationNameTable[n] = "Nation " + std::to_string(n);
  }
  void TearDown() override { ResetEditorState(); }

  TempDir dir;
  CurrentDir here{dir.path()};
};

TEST_F(FileList, LabelsCarryTwoDigits) {
  EXPECT_EQ(FileLabel(0), "kvob00");
  EXPECT_EQ(FileLabel(7), "kvob07");
  EXPECT_EQ(FileLabel(12), "kvob12");
  EXPECT_EQ(FileListLine(5, true), "kvob05 - Nation 5");
  EXPECT_EQ(FileListLine(43, false), " ? kvob43 - Nation 43");
}

TEST_F(FileList, MissingFilesAreMarkedAndTheFirstExistingOneIsChosen) {
  testsupport::writeAll(dir / "kvob012.obf", "x");
  testsupport::writeAll(dir / "KVOB003.OBF", "x");  // any case
  testsupport::writeAll(dir / "kvob3.obf", "x");    // not a nation's name
  const FileListing listing = ListOrderOfBattleFiles();
  ASSERT_EQ(listing.lines.size(), 44u);
  EXPECT_EQ(listing.firstExisting, 3);
  EXPECT_EQ(listing.lines[3], "kvob03 - Nation 3");
  EXPECT_EQ(listing.lines[12], "kvob12 - Nation 12");
  for (int n = 0; n < kNationNames; ++n) {
    if (n == 3 || n == 12) continue;
    EXPECT_EQ(listing.lines[n].rfind(" ? kvob", 0), 0u) << listing.lines[n];
  }
}

// The sample's settings and files make a game directory with every nation in it.
TEST_F(FileList, TheSampleListsEveryNationUnderItsOwnName) {
  const TempDir editor;
  sample::writeOrderOfBattleFiles(dir.path());
  sample::writeEditorSettings(editor.path(), dir.path());
  EditorDir = editor.path().string() + "/";
  ReadSettingsFile();
  const FileListing listing = ListOrderOfBattleFiles();
  ASSERT_EQ(listing.lines.size(), 44u);
  EXPECT_EQ(listing.firstExisting, 0);
  std::set<std::string> names;
  for (int n = 0; n < kNationNames; ++n) {
    EXPECT_EQ(listing.lines[n].rfind(FileLabel(n) + " - ", 0), 0u) << listing.lines[n];
    EXPECT_NE(NationNameTable[n], kMissingName) << n;
    names.insert(NationNameTable[n]);
  }
  EXPECT_EQ(names.size(), 44u) << "each nation has a name of its own";
}

// The listing reads the directory once and answers the 44 names from what it read: the lines
// are those of a name-by-name search, among many other files.
TEST_F(FileList, ACrowdedDirectoryListsTheSameLinesAsNameByNameSearches) {
  for (int i = 0; i < 2000; ++i) testsupport::writeAll(dir / ("other" + std::to_string(i) + ".dat"), "");
  for (const char* name :
       {"kvob001.obf", "KVOB003.OBF", "Kvob012.Obf", "kvob020.OBF", "kvob020.obf", "KVOB043.obf"})
    testsupport::writeAll(dir / name, "x");
  std::filesystem::create_directory(dir / "KVOB007.OBF");  // a directory is no file
  const std::set<int> present{1, 3, 12, 20, 43};
  const FileListing listing = ListOrderOfBattleFiles();
  ASSERT_EQ(listing.lines.size(), 44u);
  EXPECT_EQ(listing.firstExisting, 1);
  for (int n = 0; n < kNationNames; ++n) {
    EXPECT_EQ(listing.lines[n], FileListLine(n, present.count(n) > 0));
    EXPECT_EQ(OBFileExists(n), present.count(n) > 0) << n;
  }
}

// At start-up the data directory is read ahead on another thread; the listing made of it is
// the one a fresh read gives, and a read ahead of another directory is not used.
TEST_F(FileList, AListingReadAheadGivesTheSameLines) {
  const TempDir other;
  testsupport::writeAll(other / "KVOB002.OBF", "x");
  testsupport::writeAll(dir / "Kvob005.obf", "x");
  testsupport::writeAll(dir / "kvob009.obf", "x");
  const FileListing fresh = ListOrderOfBattleFiles();
  PrefetchListing(dir.path().string());
  EXPECT_EQ(ListOrderOfBattleFiles().lines, fresh.lines);
  PrefetchListing(other.path().string());
  const FileListing notOther = ListOrderOfBattleFiles();
  EXPECT_EQ(notOther.lines, fresh.lines);
  EXPECT_EQ(notOther.firstExisting, 5);
  PrefetchListing(dir.path().string());
  testsupport::writeAll(dir / "KVOB007.OBF", "x");  // added after the read: the index reads again
  EXPECT_EQ(ListOrderOfBattleFiles().lines[7], FileListLine(7, true));
}

TEST_F(FileList, ADirectoryWithoutFilesListsNothing) {
  std::filesystem::create_directory(dir / "kvob001.obf");  // a directory is no file
  const FileListing listing = ListOrderOfBattleFiles();
  EXPECT_TRUE(listing.lines.empty());
  EXPECT_EQ(listing.firstExisting, -1);
}

TEST_F(FileList, TheDataDirectoryIsTheCurrentOneUntilOneIsChosen) {
  EXPECT_EQ(DataDirectory(), std::filesystem::current_path().string());
  DefaultDir = "/data/kv";
  EXPECT_EQ(DataDirectory(), "/data/kv");
}

}  // namespace
