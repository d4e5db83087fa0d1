// The files around a map: the list of map files, descriptions and the first-line test.
#include <gtest/gtest.h>

#include <filesystem>

#include "MapFiles.h"
#include "OddFiles.h"
#include "TempDir.h"

namespace {
using namespace vrkmap;
using testsupport::writeAll;
namespace fs = std::filesystem;

TEST(MapFileName, TwoDigitsAtLeast) {
  // Numbers are zero-padded to two digits and written in full above 99.
  EXPECT_EQ(MapFileName(0), "Kvmap00.dat");
  EXPECT_EQ(MapFileName(5), "Kvmap05.dat");
  EXPECT_EQ(MapFileName(123), "Kvmap123.dat");
  EXPECT_EQ(DescriptionFileName(7), "Kvmap07.cmt");
}

TEST(ListMapFiles, NumberedFilesWithTheirDescriptions) {
  testsupport::TempDir dir;
  writeAll(dir / "Kvmap123.dat", "x");
  writeAll(dir / "Kvmap05.dat", "x");
  // Only names the list itself would form count: 5 must be written 05, and 1000 exceeds three
  // digits.
  writeAll(dir / "Kvmap5.dat", "x");      // not a name the list forms
  writeAll(dir / "Kvmap1000.dat", "x");   // past 999
  writeAll(dir / "KVMAP07.DAT", "x");     // names are found in any case
  writeAll(dir / "kvmap07.CMT", std::string("Seven\0hidden", 12));
  writeAll(dir / "Kvmap05.cmt", std::string(250, 'L'));
  writeAll(dir / "Kvmap123.cmt", "");
  fs::create_directory(dir / "Kvmap09.dat");  // a directory is no map file

  const std::vector<MapFileEntry> list = ListMapFiles(dir.path());
  // Entries come in number order: 05, 07, then 123. Descriptions stop at the first zero byte and
  // at 200 bytes.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].FileName, "Kvmap05.dat");
  EXPECT_EQ(list[0].Description, std::string(200, 'L'));
  EXPECT_EQ(list[1].FileName, "KVMAP07.DAT");
  // Line() joins the file name and the description with "  --  ", even when the description is
  // empty.
  EXPECT_EQ(list[1].Line(), "KVMAP07.DAT  --  Seven");
  EXPECT_EQ(list[2].FileName, "Kvmap123.dat");
  EXPECT_EQ(list[2].Line(), "Kvmap123.dat  --  ");
}

TEST(ListMapFiles, MissingDescriptionAndExactNamePreferred) {
  testsupport::TempDir dir;
  writeAll(dir / "Kvmap01.dat", "x");
  writeAll(dir / "kvmap01.dat", "x");
  writeAll(dir / "Kvmap02.dat", "x");
  writeAll(dir / "KVMAP02.dat", "x");
  const std::vector<MapFileEntry> list = ListMapFiles(dir.path());
  // Names that differ only in case give one entry, and the exact-case spelling is chosen. A map
  // without a .cmt file shows "No .cmt file!".
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Line(), "Kvmap01.dat  --  No .cmt file!");
  EXPECT_EQ(list[1].FileName, "Kvmap02.dat");
}

TEST(ListMapFiles, EmptyOrMissingDirectoryListsNothing) {
  testsupport::TempDir dir;
  EXPECT_TRUE(ListMapFiles(dir.path()).empty());
  // A directory that does not exist also gives an empty list, not an exception.
  EXPECT_TRUE(ListMapFiles(dir / "Scen").empty());
}

TEST(ReadDescription, FirstTwoHundredBytesUpToAZeroByte) {
  testsupport::TempDir dir;
  const struct {
    std::string content;
    std::string expected;
  } cases[] = {
      {std::string(200, 'a'), std::string(200, 'a')},
      {std::string(201, 'b'), std::string(200, 'b')},
      {std::string("0123456789\0tail", 15), "0123456789"},
      {std::string(199, 'c') + std::string(5, '\0'), std::string(199, 'c')},
      {"Caf\xE9", "Caf\xE9"},
      {"", ""},
  };
  for (const auto& c : cases) {
    writeAll(dir / "d.cmt", c.content);
    EXPECT_EQ(ReadDescription(dir / "d.cmt"), c.expected);
  }
  EXPECT_EQ(ReadDescription(dir / "none.cmt"), "No .cmt file!");
  // A missing file and a directory both give the same placeholder text as a map without a
  // description.
  EXPECT_EQ(ReadDescription(dir.path()), "No .cmt file!");
}

TEST(DescriptionPathFor, LastDotThenCmtInAnyCase) {
  testsupport::TempDir dir;
  // The part after the last dot is replaced by "cmt", and a name without a dot gets ".cmt" added.
  // If a file differing only in case exists, its real name is returned.
  EXPECT_EQ(DescriptionPathFor(dir / "Kvmap01.dat"), dir / "Kvmap01.cmt");
  EXPECT_EQ(DescriptionPathFor(dir / "my.map.dat"), dir / "my.map.cmt");
  EXPECT_EQ(DescriptionPathFor(dir / "noext"), dir / "noext.cmt");
  writeAll(dir / "KVMAP03.CMT", "c");
  EXPECT_EQ(DescriptionPathFor(dir / "Kvmap03.dat"), dir / "KVMAP03.CMT");
}

TEST(CheckMapMagic, OnlyTheExactMagicLine) {
  testsupport::TempDir dir;
  const struct {
    std::string content;
    MagicCheck expected;
  } cases[] = {
      {std::string("VRKTS_SAVE_V100\0\1\0\0\0", 20), MagicCheck::MapFile},
      {"VRKTS_SAVE_V100", MagicCheck::MapFile},
      {std::string("VRKTS_SAVE_V101\0\1\0\0\0", 20), MagicCheck::NotMapFile},
      {"VRKTS_SAVE_V100\nmore", MagicCheck::NotMapFile},
      {"VRKTS_SAVE_V1000", MagicCheck::NotMapFile},
      {"VRKTS_SAVE_V10", MagicCheck::NotMapFile},
      {"", MagicCheck::NotMapFile},
  };
  for (const auto& c : cases) {
    writeAll(dir / "m.dat", c.content);
    EXPECT_EQ(CheckMapMagic(dir / "m.dat"), c.expected) << c.content;
  }
  // A missing path or a directory cannot be opened, which differs from NotMapFile.
  EXPECT_EQ(CheckMapMagic(dir / "none.dat"), MagicCheck::CannotOpen);
  EXPECT_EQ(CheckMapMagic(dir.path()), MagicCheck::CannotOpen);
}

TEST(CheckMapMagic, AnInputThatIsNotARegularFileOfAtMostSixtyFourMebibytesCannotBeOpened) {
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    testsupport::TempDir dir;
    testsupport::makeOddInput(kind, dir / "m.dat", 64 << 20);
    EXPECT_EQ(CheckMapMagic(dir / "m.dat"), MagicCheck::CannotOpen) << describe(kind);
    if (kind != testsupport::OddInput::OverLimit) {  // only a description's start is read
      EXPECT_EQ(ReadDescription(dir / "m.dat"), "No .cmt file!") << describe(kind);
    }
  }
  testsupport::TempDir dir;
  writeAll(dir / "m.dat", "VRKTS_SAVE_V100");
  // resize_file pads with zero bytes, so the magic line still ends at a zero byte. A file of
  // exactly the limit opens, and a 3 GiB file still yields its first 15 bytes as a description.
  fs::resize_file(dir / "m.dat", 64 << 20);
  EXPECT_EQ(CheckMapMagic(dir / "m.dat"), MagicCheck::MapFile) << "a file of the limit opens";
  fs::resize_file(dir / "m.dat", testsupport::kThreeGiB);
  EXPECT_EQ(ReadDescription(dir / "m.dat"), "VRKTS_SAVE_V100");
}

}  // namespace
