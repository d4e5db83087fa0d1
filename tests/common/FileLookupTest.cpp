/*
 * Tests the single-lookup functions. findInDirectory matches a name in any case, prefers an exact
 * match, keeps files and directories apart by Kind, and gives nothing for an absent name or a
 * missing directory. resolveInDirectory and resolveRelative use the on-disk case of whatever
 * exists and keep the given spelling for the rest, so a new file can be written. An empty
 * directory stands for the current one.
 */
#include <gtest/gtest.h>

#include "FileLookup.h"
#include "TempDir.h"

namespace {
using testsupport::TempDir;
namespace fs = std::filesystem;

TEST(FileLookup, FindsANameInAnyCaseAndPrefersTheExactOne) {
  TempDir dir;
  testsupport::writeAll(dir / "Kvob005.obf", "a");
  EXPECT_EQ(files::findInDirectory(dir.path(), "kvob005.obf"), dir / "Kvob005.obf");
  EXPECT_EQ(files::findInDirectory(dir.path(), "KVOB005.OBF"), dir / "Kvob005.obf");
  // Once a file with the exact case exists, it wins over the other-case file found before.
  testsupport::writeAll(dir / "kvob005.obf", "b");
  EXPECT_EQ(files::findInDirectory(dir.path(), "kvob005.obf"), dir / "kvob005.obf");
  EXPECT_FALSE(files::findInDirectory(dir.path(), "kvob006.obf"));
  EXPECT_FALSE(files::findInDirectory(dir / "missing", "kvob005.obf"));
}

TEST(FileLookup, KindsKeepFilesAndDirectoriesApart) {
  TempDir dir;
  fs::create_directory(dir / "Shp");
  // Asked for a File, the directory Shp is not a match even though its name matches in any case.
  EXPECT_FALSE(files::findInDirectory(dir.path(), "shp", files::Kind::File));
  EXPECT_EQ(files::findInDirectory(dir.path(), "shp", files::Kind::Directory), dir / "Shp");
}

TEST(FileLookup, ResolvingForWritingRewritesTheFileInItsOwnCase) {
  TempDir dir;
  testsupport::writeAll(dir / "OBAT001.OBF", "x");
  EXPECT_EQ(files::resolveInDirectory(dir.path(), "Obat001.obf"), dir / "OBAT001.OBF");
  EXPECT_EQ(files::resolveInDirectory(dir.path(), "Obat002.obf"), dir / "Obat002.obf");
}

TEST(FileLookup, RelativePathsResolveComponentByComponent) {
  TempDir dir;
  fs::create_directory(dir / "SHP");
  testsupport::writeAll(dir / "SHP" / "icon0010.SHP", "x");
  EXPECT_EQ(files::resolveRelative(dir.path(), "shp/Icon0010.shp"), dir / "SHP" / "icon0010.SHP");
  // The directory keeps its on-disk case SHP, while the missing file keeps the case it was given.
  EXPECT_EQ(files::resolveRelative(dir.path(), "shp/Icon0011.shp"), dir / "SHP" / "Icon0011.shp");
}

TEST(FileLookup, AnEmptyDirectoryMeansTheCurrentOne) {
  TempDir dir;
  testsupport::writeAll(dir / "TXKRV.INI", "x");
  testsupport::CurrentDir here(dir.path());
  // The result is the bare name in its on-disk case, with no directory in front.
  EXPECT_EQ(files::findInDirectory({}, "txkrv.ini"), fs::path("TXKRV.INI"));
}

}  // namespace
