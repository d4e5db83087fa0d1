// The editor's writers meet a name that is not a regular file: the order-of-battle save and
// Save As, the CSV dump and the scratchpad save onto a FIFO, named directly or through a link.
// Each one reports the failure and leaves the FIFO a FIFO. And they meet files of a shared
// desktop, which they save keeping owner, group and mode, or refuse with the old bytes whole.
#include <gtest/gtest.h>

#include "CsvDump.h"
#include "Globals.h"
#include "OddFiles.h"
#include "SaveSituations.h"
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

/// The editor's four savers, writing the order of battle in memory and a long note into `dir`.
struct EditorSaves {
  static constexpr int kNation = 5;
  std::string stem = CsvStem(kNation);
  std::vector<std::string> names = {ObFileNameOf(kNation), "mine.obf",        stem + "unit.csv",
                                    stem + "wpns.csv",     stem + "fmns.csv", "notes.txt"};
  std::vector<std::string> note = std::vector<std::string>(300, "Check the weapons of the second platoon.");

  /// Saves everything; the scratchpad's result is returned, the others report through dialogs.
  files::WriteResult saveAll(const fs::path& dir) const {
    SaveOB(kNation, dir.string());
    SaveOBAs("mine.obf", dir.string());
    DumpCSV(kNation, dir.string());
    return WriteScratchpadFile(dir / "notes.txt", note);
  }
};

// Where the saver may add files, the savers first write new files, then files placed there.
TEST_F(SaveTargets, EverySaveKeepsTheFilesOfASharedDesktopOrLeavesThemWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  const EditorSaves saves;
  testsupport::letOthersIn(dir.path());
  fs::create_directory(dir / "fresh");
  ASSERT_TRUE(saves.saveAll(dir / "fresh"));  // what a save to new files writes
  const std::string notTried = testsupport::forEachSaveCase(
      dir.path(), "data", [&](const testsupport::SaveCase& c, testsupport::SaveFolder& folder) {
        if (testsupport::takesNewFiles(c)) {
          const std::size_t questionsBefore = dialogs.log().size();
          files::WriteResult notes;
          {
            const auto saver = folder.saving();
            notes = saves.saveAll(folder.path());
          }
          EXPECT_TRUE(notes.ok) << notes.error;
          EXPECT_EQ(dialogs.log().size(), questionsBefore) << lastQuestion();
          for (const std::string& name : saves.names) {
            EXPECT_TRUE(folder.newFileAsExpected(name, testsupport::readBytes(dir / "fresh" / name)));
            fs::remove(folder / name);
          }
        }
        for (const std::string& name : saves.names) folder.place(name, "old");
        if (c.situation == testsupport::SaveSituation::FullDisk) folder.fill();
        const std::size_t questionsBefore = dialogs.log().size();
        if (!c.saves)
          for (int box = 0; box < 5; ++box) dialogs.answer(dialogs::Button::Ok);
        files::WriteResult notes;
        {
          const auto saver = folder.saving();
          notes = saves.saveAll(folder.path());
        }
        EXPECT_EQ(notes.ok, c.saves) << notes.error;
        if (!c.saves) {
          const std::string ob = (folder / saves.names[0]).string();
          ASSERT_EQ(dialogs.log().size(), questionsBefore + 5);
          EXPECT_EQ(dialogs.log()[questionsBefore], "messageBox|File Save Error|Unable to save " + ob +
                                                        "\nCannot write " + ob + ": " + c.reason);
          EXPECT_EQ(dialogs.log().back(), "messageDlg|Warning|Unable to open csv output file " +
                                              (folder / (saves.stem + "fmns.csv")).string());
        } else {
          EXPECT_EQ(dialogs.log().size(), questionsBefore) << lastQuestion();
        }
        for (const std::string& name : saves.names)
          EXPECT_TRUE(folder.savedAsExpected(name, testsupport::readBytes(dir / "fresh" / name)));
      });
  if (!notTried.empty()) GTEST_SKIP() << "not tried: " << notTried;
}

// Under a file size limit smaller than the order of battle, Save and Save As say why they failed
// and leave the old files as they were, on either route; nothing ends the program.
TEST_F(SaveTargets, SaveAndSaveAsRefuseAFileLargerThanTheSizeLimit) {
  if (::geteuid() != 0) GTEST_SKIP() << "the situations are made as root and saved as other users";
  testsupport::letOthersIn(dir.path());
  const EditorSaves saves;
  testsupport::forEachSaveCase(
      dir.path(), "data",
      [&](const testsupport::SaveCase& c, testsupport::SaveFolder& folder) {
        folder.place(saves.names[0], "old");
        folder.place(saves.names[1], "old");
        dialogs.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);
        {
          const auto saver = folder.saving();
          EXPECT_EQ(SaveOB(EditorSaves::kNation, folder.path().string()), 1);
          EXPECT_EQ(SaveOBAs(saves.names[1], folder.path().string()), 1);
        }
        for (int i = 0; i < 2; ++i) {
          const std::string file = (folder / saves.names[i]).string();
          EXPECT_EQ(dialogs.log()[dialogs.log().size() - 2 + i],
                    "messageBox|File Save Error|Unable to save " + file + "\nCannot write " + file + ": " +
                        c.reason);
          EXPECT_TRUE(folder.savedAsExpected(saves.names[i], std::vector<std::uint8_t>{}));
        }
      },
      testsupport::kSizeLimitCases);
}

}  // namespace
