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

TEST_F(DirectoryTreeTest, RevealingReadsOnlyTheDirectoriesAlongTheWay) {
  const QModelIndex data = reveal(dir / "data");
  ASSERT_TRUE(data.isValid());
  EXPECT_EQ(tree.filePath(data), text(dir / "data"));
  EXPECT_FALSE(tree.reading());
  const QModelIndex parent = data.parent();
  EXPECT_EQ(tree.filePath(parent), text(dir.path()));
  EXPECT_EQ(namesUnder(parent), (QStringList{"a", "b10", "B2", "data"}));
  // The data directory and its siblings are not read until opened; till then they may have some.
  EXPECT_EQ(tree.rowCount(data), 0);
  EXPECT_TRUE(tree.hasChildren(data));
  EXPECT_TRUE(tree.canFetchMore(data));
  EXPECT_EQ(tree.index(text(dir / "b10")), tree.index(1, 0, parent));
  EXPECT_FALSE(tree.index(text(dir / "b10" / "deeper")).isValid());
}

TEST_F(DirectoryTreeTest, OpeningADirectoryReadsItInTheBackground) {
  reveal(dir / "a");  // reads the directories down to dir, not a
  const QModelIndex b10 = tree.index(text(dir / "b10"));
  ASSERT_TRUE(b10.isValid());
  QSignalSpy loaded(&tree, &DirectoryTree::directoryLoaded);
  tree.fetchMore(b10);
  EXPECT_TRUE(tree.reading());
  ASSERT_TRUE(loaded.wait(5000));
  EXPECT_EQ(loaded.front().front().toString(), text(dir / "b10"));
  EXPECT_EQ(namesUnder(b10), QStringList{"deeper"});
  EXPECT_FALSE(tree.canFetchMore(b10));
  tree.fetchMore(tree.index(text(dir / "a")));
  QTRY_VERIFY(!tree.reading());
  EXPECT_FALSE(tree.hasChildren(tree.index(text(dir / "a"))));  // read, and empty
}

TEST_F(DirectoryTreeTest, APathThatDoesNotExistRevealsTheDeepestDirectoryThatDoes) {
  EXPECT_EQ(tree.filePath(reveal(dir / "data" / "gone" / "deeper")), text(dir / "data"));
}

}  // namespace
