// The viewer's JPEG exports meet a name that is not a regular file: the view, the minimap and
// a tile of the tiled export onto a FIFO, named directly or through a link. Each export says
// why it failed and leaves the FIFO a FIFO.
#include <gtest/gtest.h>

#include "OddFiles.h"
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

}  // namespace
