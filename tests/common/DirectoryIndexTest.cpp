/*
 * Tests DirectoryIndex, which looks up names in one directory without regard to case, against
 * findInDirectory, the one-name search it must always agree with. A lookup prefers the exact name
 * and otherwise takes the byte-wise smallest name that differs only in case. Files and directories
 * are kept apart by Kind. The index reads the directory again once it has changed. An empty path
 * means the current directory and gives bare names, and DirectoryIndexes resolves a relative path
 * one component at a time.
 */
#include <gtest/gtest.h>

#include "DirectoryIndex.h"
#include "TempDir.h"

namespace {
using testsupport::TempDir;
namespace fs = std::filesystem;

/// A folder with names that differ only in case, and a directory among files.
struct MixedFolder {
  TempDir dir;
  // The folder holds two names that differ only in case, a directory Shp, and a directory
  // KVOB004.OBF beside a file kvob004.obf, so that the exact name can be of the wrong kind.
  MixedFolder() {
    for (const char* name : {"KVOB001.OBF", "Kvob001.obf", "kvob002.OBF", "kvob003.obf"})
      testsupport::writeAll(dir / name, "x");
    fs::create_directory(dir / "Shp");
    fs::create_directory(dir / "KVOB004.OBF");
    testsupport::writeAll(dir / "kvob004.obf", "x");
  }
};

TEST(DirectoryIndex, AnswersEveryLookupAsTheOneNameSearchDoes) {
  MixedFolder folder;
  const files::DirectoryIndex index(folder.dir.path());
  struct Case {
    const char* name;
    files::Kind kind;
    const char* expected;  // nullptr: not found
  };
  // Worked example for the first row: "kvob001.obf" has no exact match, and of KVOB001.OBF and
  // Kvob001.obf the first wins because 'V' (0x56) sorts before 'v' (0x76).
  const Case cases[] = {
      {"kvob001.obf", files::Kind::File, "KVOB001.OBF"},  // the smallest of two in another case
      {"Kvob001.obf", files::Kind::File, "Kvob001.obf"},  // the exact name first
      {"KVOB002.obf", files::Kind::File, "kvob002.OBF"},
      {"kvob003.obf", files::Kind::File, "kvob003.obf"},
      {"KVOB004.OBF", files::Kind::File, "kvob004.obf"},  // the exact name is a directory
      {"Kvob004.obf", files::Kind::Directory, "KVOB004.OBF"},
      {"shp", files::Kind::File, nullptr},
      {"SHP", files::Kind::Directory, "Shp"},
      {"shp", files::Kind::Any, "Shp"},
      {"kvob005.obf", files::Kind::Any, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // find gives nothing when no name of the asked kind matches, but resolve still gives the
    // directory joined with the name as asked, so a new file can be written under that name.
    const auto found = index.find(c.name, c.kind);
    ASSERT_EQ(found.has_value(), c.expected != nullptr);
    if (c.expected) {
      EXPECT_EQ(*found, folder.dir / c.expected);
      EXPECT_EQ(files::findInDirectory(folder.dir.path(), c.name, c.kind), found);
    }
    EXPECT_EQ(index.resolve(c.name, c.kind), folder.dir / (c.expected ? c.expected : c.name));
  }
}

TEST(DirectoryIndex, NamesAddedAfterTheReadAreFoundInAnyCase) {
  TempDir dir;
  testsupport::writeAll(dir / "KVOB001.OBF", "x");
  const files::DirectoryIndex index(dir.path());
  // The first lookup is the one that reads the directory.
  EXPECT_EQ(index.find("kvob001.obf"), dir / "KVOB001.OBF");  // reads the directory
  EXPECT_FALSE(index.find("kvob002.obf"));
  testsupport::writeAll(dir / "KVOB002.OBF", "x");
  testsupport::writeAll(dir / "kvob003.obf", "x");
  EXPECT_EQ(index.find("kvob002.obf"), dir / "KVOB002.OBF");  // the directory changed: read again
  EXPECT_EQ(index.find("kvob003.obf"), dir / "kvob003.obf");
  // A removed name stops being found as well, so the index does not answer from names it read
  // earlier.
  fs::remove(dir / "KVOB001.OBF");
  EXPECT_FALSE(index.find("kvob001.obf"));
}

TEST(DirectoryIndex, TheCurrentDirectoryGivesBareNamesAndAMissingOneNothing) {
  MixedFolder folder;
  testsupport::CurrentDir here(folder.dir.path());
  // With an empty path the result is a bare relative name, found in the current directory that
  // CurrentDir switched to.
  EXPECT_EQ(files::DirectoryIndex({}).find("KVOB003.OBF"), fs::path("kvob003.obf"));
  EXPECT_EQ(files::DirectoryIndex({}).resolve("kvob009.obf"), fs::path("kvob009.obf"));
  // A directory that does not exist gives no result instead of an error.
  EXPECT_FALSE(files::DirectoryIndex(folder.dir / "missing").find("kvob003.obf"));
}

TEST(DirectoryIndexes, ResolveEachComponentOfARelativePath) {
  TempDir dir;
  fs::create_directories(dir / "OLD" / "Sets");
  testsupport::writeAll(dir / "OLD" / "Sets" / "OBAT001.OBF", "x");
  files::DirectoryIndexes indexes;
  EXPECT_EQ(indexes.resolveRelative(dir.path(), "old/sets/obat001.obf"),
            dir / "OLD" / "Sets" / "OBAT001.OBF");
  // Components that exist take the case they have on disk ("OLD"), and the rest keep the case they
  // were given ("new", "obat002.obf").
  EXPECT_EQ(indexes.resolveRelative(dir.path(), "old/new/obat002.obf"), dir / "OLD" / "new" / "obat002.obf");
}

}  // namespace
