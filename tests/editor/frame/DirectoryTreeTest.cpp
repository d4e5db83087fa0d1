// The directory browser's model: only the directories along the way are read, in the
// background, and each directory's subdirectories come sorted, hidden ones left out.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "DirectoryTree.h"
#include "TempDir.h"

namespace {
namespace fs = std::filesystem;

QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

class DirectoryTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"data", "b10", "B2", "a", ".hidden", "data/inner", "b10/deeper"})
      fs::create_directories(dir / name);
    testsupport::writeAll(dir / "file.txt", "not a directory");
  }
  /// Reveals `path` and waits until the model says where it got to.
  QModelIndex reveal(const fs::path& path) {
    QSignalSpy revealed(&tree, &DirectoryTree::revealed);
    tree.reveal(text(path));
    if (revealed.isEmpty() && !revealed.wait(5000)) return {};
    return revealed.front().front().value<QModelIndex>();
  }
  QStringList namesUnder(const QModelIndex& parent) {
    QStringList names;
    for (int row = 0; row < tree.rowCount(parent); ++row)
      names << tree.data(tree.index(row, 0, parent)).toString();
    return names;
  }

  testsupport::TempDir dir;
  DirectoryTree tree;
};

TEST_F(DirectoryTreeTest, RevealingShowsTheWayDownAndTheDirectorysOwnSubdirectories) {
  const QModelIndex data = reveal(dir / "data");
  ASSERT_TRUE(data.isValid());
  EXPECT_EQ(tree.filePath(data), text(dir / "data"));
  const QModelIndex parent = data.parent();
  EXPECT_EQ(tree.filePath(parent), text(dir.path()));
  EXPECT_EQ(namesUnder(parent), QStringList{"data"});  // its siblings wait until dir is opened
  EXPECT_FALSE(tree.canFetchMore(parent));  // expanding it does not read it
  QTRY_VERIFY(!tree.reading());
  EXPECT_EQ(namesUnder(data), QStringList{"inner"});
  EXPECT_FALSE(tree.index(text(dir / "b10")).isValid());
}

// Opening a directory on the way reads the rest of it around the way down, which keeps its
// place and its subtree: an index of it stays valid.
TEST_F(DirectoryTreeTest, OpeningADirectoryOnTheWayReadsItInTheBackground) {
  const QPersistentModelIndex data = reveal(dir / "data");
  QTRY_VERIFY(!tree.reading());
  const QModelIndex parent = data.parent();
  QSignalSpy loaded(&tree, &DirectoryTree::directoryLoaded);
  tree.open(parent);
  EXPECT_TRUE(tree.reading());
  ASSERT_TRUE(loaded.wait(5000));
  EXPECT_EQ(loaded.front().front().toString(), text(dir.path()));
  EXPECT_EQ(namesUnder(parent), (QStringList{"a", "b10", "B2", "data"}));
  EXPECT_FALSE(tree.canFetchMore(parent));
  ASSERT_TRUE(data.isValid());
  EXPECT_EQ(data.row(), 3);
  EXPECT_EQ(tree.filePath(data), text(dir / "data"));
  EXPECT_EQ(namesUnder(data), QStringList{"inner"});
  const QModelIndex a = tree.index(text(dir / "a"));
  EXPECT_EQ(a, tree.index(0, 0, parent));
  EXPECT_TRUE(tree.hasChildren(a));  // not read yet: it may have some
  EXPECT_TRUE(tree.canFetchMore(a));
  tree.fetchMore(a);
  QTRY_VERIFY(!tree.reading());
  EXPECT_FALSE(tree.hasChildren(a));  // read, and empty
}

TEST_F(DirectoryTreeTest, APathThatDoesNotExistRevealsTheDeepestDirectoryThatDoes) {
  EXPECT_EQ(tree.filePath(reveal(dir / "data" / "gone" / "deeper")), text(dir / "data"));
}

}  // namespace
