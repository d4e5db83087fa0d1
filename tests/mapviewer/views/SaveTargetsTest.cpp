// The viewer's JPEG exports meet a name that is not a regular file: the view, the minimap and
// a tile of the tiled export onto a FIFO, named directly or through a link. Each export says
// why it failed and leaves the FIFO a FIFO. On the files of a shared desktop the exports keep
// owner, group and mode, or say why they failed and leave the old files whole.
#include <gtest/gtest.h>

#include "OddFiles.h"
#include "SaveSituations.h"
#include "ViewFixtures.h"

namespace {
using namespace mapviewertest;
namespace fs = std::filesystem;

class SaveTargetsTest : public ViewerFixture {
 protected:
  void SetUp() override { load(25, 15); }
  /// The one error box the export showed after its save dialog.
  std::string errorShown() {
    EXPECT_EQ(dialogs.asked().size(), 2u);
    if (dialogs.asked().size() != 2u) return {};
    EXPECT_EQ(dialogs.asked()[1].kind, testsupport::Asked::ErrorBox);
    return dialogs.asked()[1].text;
  }
  testsupport::FifoAndLink fifo_{dir.path(), "link.jpg"};
};

TEST_F(SaveTargetsTest, TheViewAndTheMiniMapAreNotSavedOntoAFifo) {
  for (const char* name : {"fifo", "link.jpg"}) {
    const std::string path = (dir / name).string();
    dialogs.clear();
    dialogs.answerFile(path).answer(dialogs::Button::Ok);
    form->SaveMapImage1Click();
    EXPECT_EQ(errorShown(), "Cannot write " + path + ": not a regular file");
    EXPECT_TRUE(fifo_.leftAlone());

    form->StratMap1Click();
    dialogs.clear();
    dialogs.answerFile(path).answer(dialogs::Button::Ok);
    strat.SaveStartMapImage1Click();
    EXPECT_EQ(errorShown(), "Cannot write " + path + ": not a regular file");
    EXPECT_TRUE(fifo_.leftAlone());
  }
}

TEST_F(SaveTargetsTest, ATiledExportStopsAtATileThatIsAFifo) {
  fs::create_directory(dir / "out");
  fs::create_symlink("../fifo", dir / "out" / "TilemapX020_Y000.jpg");
  dialogs.answerFile((dir / "out" / "Tilemap.jpg").string()).answer(dialogs::Button::Ok);
  form->SaveEntireMapTiledImageSet1Click();
  ASSERT_EQ(dialogs.asked().size(), 3u);  // the map chooser, the save dialog, the error
  const std::string where = (dir / "out").string();
  EXPECT_EQ(dialogs.asked()[2].text,
            "Cannot write " + where + "/TilemapX020_Y000.jpg: not a regular file\n\n1 tile was written to " +
                where + ".");
  EXPECT_TRUE(fifo_.leftAlone());
  EXPECT_TRUE(fs::is_symlink(dir / "out" / "TilemapX020_Y000.jpg"));
}

/// The viewer's three exports into one folder: the view, the minimap and the tiled set.
class SharedDesktopTest : public ViewerFixture {
 protected:
  void SetUp() override {
    load(25, 15);
    form->StratMap1Click();
  }
  /// Exports all three into `dir`, acting as the saver of `folder` (none: as root); the error
  /// boxes shown.
  std::vector<std::string> exportAll(const fs::path& dir, const testsupport::SaveFolder* folder) {
    dialogs.clear();
    dialogs.acknowledgeMessages();
    const auto acting = folder ? folder->saving() : nullptr;
    dialogs.answerFile((dir / "view.jpg").string());
    form->SaveMapImage1Click();
    dialogs.answerFile((dir / "mini.jpg").string());
    strat.SaveStartMapImage1Click();
    dialogs.answerFile((dir / "Tilemap.jpg").string());
    form->SaveEntireMapTiledImageSet1Click();
    std::vector<std::string> errors;
    for (const testsupport::Question& q : dialogs.asked())
      if (q.kind == testsupport::Asked::ErrorBox) errors.push_back(q.text);
    return errors;
  }
  /// Exports all three, as root, into the new folder "fresh"; the names of the files there in
  /// `names`, and the error boxes shown.
  std::vector<std::string> exportIntoFreshFolder(std::vector<std::string>& names) {
    fs::create_directory(dir / "fresh");
    const std::vector<std::string> errors = exportAll(dir / "fresh", nullptr);
    for (const auto& entry : fs::directory_iterator(dir / "fresh"))
      names.push_back(entry.path().filename().string());
    return errors;
  }
  /// That the three exports into `dir` failed for `reason`, with no tile written.
  static void expectEveryExportRefused(const std::vector<std::string>& errors, const fs::path& dir,
                                       const std::string& reason) {
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Cannot write " + (dir / "view.jpg").string() + ": " + reason);
    EXPECT_EQ(errors[1], "Cannot write " + (dir / "mini.jpg").string() + ": " + reason);
    EXPECT_NE(errors[2].find(": " + reason + "\n\nNo tiles were written."), std::string::npos) << errors[2];
  }
};

// Where the saver may add files, the exports first write new files, then over files placed there.
TEST_F(SharedDesktopTest, TheExportsKeepTheFilesOfASharedDesktopOrLeaveThemWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  testsupport::letOthersIn(dir.path());
  std::vector<std::string> names;
  ASSERT_EQ(exportIntoFreshFolder(names), std::vector<std::string>{});
  ASSERT_EQ(names.size(), 4u);  // the view, the minimap and two tiles
  const std::string notTried = testsupport::forEachSaveCase(
      dir.path(), "data", [&](const testsupport::SaveCase& c, testsupport::SaveFolder& folder) {
        if (testsupport::takesNewFiles(c)) {
          EXPECT_EQ(exportAll(folder.path(), &folder), std::vector<std::string>{});
          for (const std::string& name : names) {
            EXPECT_TRUE(folder.newFileAsExpected(name, testsupport::readBytes(dir / "fresh" / name))) << name;
            fs::remove(folder / name);
          }
        }
        for (const std::string& name : names) folder.placeSparse(name, 100000);
        if (c.situation == testsupport::SaveSituation::FullDisk) folder.fill();
        const std::vector<std::string> errors = exportAll(folder.path(), &folder);
        if (c.saves) {
          EXPECT_EQ(errors, std::vector<std::string>{});
        } else {
          expectEveryExportRefused(errors, folder.path(), c.reason);
        }
        for (const std::string& name : names)
          EXPECT_TRUE(folder.savedAsExpected(name, testsupport::readBytes(dir / "fresh" / name))) << name;
      });
  if (!notTried.empty()) GTEST_SKIP() << "not tried: " << notTried;
}

// Under a file size limit smaller than any export, each export says why it failed and leaves the
// old file as it was, on either route; nothing ends the program.
TEST_F(SharedDesktopTest, AnExportLargerThanTheFileSizeLimitIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  testsupport::letOthersIn(dir.path());
  std::vector<std::string> names;
  ASSERT_EQ(exportIntoFreshFolder(names), std::vector<std::string>{});
  std::uintmax_t smallest = UINTMAX_MAX;
  for (const std::string& name : names) smallest = std::min(smallest, fs::file_size(dir / "fresh" / name));
  // The exports of the small map are smaller than the usual 64 KiB limit.
  std::vector<testsupport::SaveCase> cases(std::begin(testsupport::kSizeLimitCases),
                                           std::end(testsupport::kSizeLimitCases));
  for (testsupport::SaveCase& c : cases) c.sizeLimit = smallest / 2;
  testsupport::forEachSaveCase(
      dir.path(), "data",
      [&](const testsupport::SaveCase& c, testsupport::SaveFolder& folder) {
        for (const std::string& name : names) folder.place(name, "old");
        const std::vector<std::string> errors = exportAll(folder.path(), &folder);
        expectEveryExportRefused(errors, folder.path(), c.reason);
        for (const std::string& name : names)
          EXPECT_TRUE(folder.savedAsExpected(name, std::vector<std::uint8_t>{})) << name;
      },
      cases);
}

}  // namespace
