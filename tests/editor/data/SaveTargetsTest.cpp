// The editor's writers meet a name that is not a regular file: the order-of-battle save and
// Save As, the CSV dump and the scratchpad save onto a FIFO, named directly or through a link.
// Each one reports the failure and leaves the FIFO a FIFO.
#include <gtest/gtest.h>

#include "CsvDump.h"
#include "Globals.h"
#include "OddFiles.h"
#include "Scratchpad.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TibIO.h"

namespace {
using namespace tavrix;
namespace fs = std::filesystem;

/// A FIFO under a name a save writes to, or a link under that name to a FIFO.
struct Placed {
  std::string path;  // the name saved to
  fs::path fifo;
  testsupport::FileIdentity identity;
};

class SaveTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEditorState();
    AllocateObFileBuffer();
    ObFileSize = static_cast<std::int32_t>(kObFileBufferSize);
    ASSERT_TRUE(testsupport::makeOddTarget(testsupport::OddTarget::Fifo, dir / "fifo"));
  }
  void TearDown() override { ResetEditorState(); }

  Placed place(const std::string& name, bool throughALink) {
    const fs::path fifo = throughALink ? dir / "fifo" : dir / name;
    if (throughALink)
      fs::create_symlink("fifo", dir / name);
    else
      EXPECT_TRUE(testsupport::makeOddTarget(testsupport::OddTarget::Fifo, fifo));
    return {(dir / name).string(), fifo, testsupport::identityOf(fifo)};
  }
  static void expectLeftAlone(const Placed& placed) {
    EXPECT_EQ(testsupport::identityOf(placed.fifo), placed.identity) << placed.path;
  }
  std::string lastQuestion() const { return dialogs.log().empty() ? "(none)" : dialogs.log().back(); }
  static std::string notAFile(const Placed& placed) {
    return "Cannot write " + placed.path + ": not a regular file";
  }

  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
};

TEST_F(SaveTargets, SaveAndSaveAsReportAFifoAndLeaveIt) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "through a link" : "directly");
    const Placed save = place(link ? "kvob004.obf" : "kvob005.obf", link);
    dialogs.answer(dialogs::Button::Ok);
    EXPECT_EQ(SaveOB(link ? 4 : 5, dir.path().string()), 1);
    EXPECT_EQ(lastQuestion(),
              "messageBox|File Save Error|Unable to save " + save.path + "\n" + notAFile(save));
    expectLeftAlone(save);

    const Placed saveAs = place(link ? "mine.obf" : "mine2.obf", link);
    dialogs.answer(dialogs::Button::Ok);
    EXPECT_EQ(SaveOBAs(fs::path(saveAs.path).filename().string(), dir.path().string()), 1);
    EXPECT_EQ(lastQuestion(),
              "messageBox|File Save Error|Unable to save " + saveAs.path + "\n" + notAFile(saveAs));
    expectLeftAlone(saveAs);
  }
}

TEST_F(SaveTargets, TheCsvDumpAndTheScratchpadReportAFifoAndLeaveIt) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "through a link" : "directly");
    const int nation = link ? 12 : 13;
    const std::string stem = CsvStem(nation);
    const Placed units = place(stem + "unit.csv", link);
    dialogs.answer(dialogs::Button::Ok);
    EXPECT_EQ(DumpCSV(nation, dir.path().string()), 2);  // the other two files are written
    EXPECT_EQ(lastQuestion(), "messageDlg|Warning|Unable to open csv output file " + units.path);
    expectLeftAlone(units);
    EXPECT_TRUE(fs::is_regular_file(dir / (stem + "wpns.csv")));

    const Placed notes = place(link ? "notes.txt" : "notes2.txt", link);
    const files::WriteResult saved = WriteScratchpadFile(notes.path, {"a note"});
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, notAFile(notes));
    expectLeftAlone(notes);
  }
}

}  // namespace
