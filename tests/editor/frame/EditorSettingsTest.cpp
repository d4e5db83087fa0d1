/*
 * These tests cover ReadSettingsFile, which reads the settings file in EditorDir. It returns the
 * hint settings and fills the globals TransparentColour, DefaultDir, NationNameTable and
 * UnitClassArray. The fixture resets the editor state before and after each test and points
 * EditorDir at a fresh directory. Each test also runs in a temporary current directory, so a
 * change made by DefaultDir can be seen and compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EditorSettings.h"
#include "Globals.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {
using namespace tavrix;
using testsupport::CurrentDir;
using testsupport::ScriptedDialogs;
using testsupport::TempDir;
namespace fs = std::filesystem;

class EditorSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEditorState();
    // EditorDir is set after the reset, with a trailing '/', so the settings file is looked up in
    // this test's own directory.
    EditorDir = editorDir.path().string() + "/";
  }
  void TearDown() override { ResetEditorState(); }

  HintSettings readWith(const std::string& tavrixSection) {
    // The lines are placed under a [Tavrix] header, with CRLF line ends as in the tests' other
    // files.
    testsupport::writeAll(editorDir / kSettingsFileName, "[Tavrix]\r\n" + tavrixSection);
    return ReadSettingsFile();
  }

  TempDir editorDir;
  TempDir startDir;
  // The tests compare fs::current_path with startDir, which is the current directory during each
  // test.
  CurrentDir here{startDir.path()};
};

TEST_F(EditorSettings, MissingFileGivesEveryDefaultWithoutAMessage) {
  ScriptedDialogs dialogs;
  // The colour is set to 7 first, so the test can show that a missing file puts it back to 240.
  TransparentColour = 7;
  const HintSettings hints = ReadSettingsFile();
  EXPECT_TRUE(hints.show);
  EXPECT_EQ(hints.pauseMs, 500);
  EXPECT_EQ(TransparentColour, 240);
  EXPECT_EQ(DefaultDir, "");
  EXPECT_EQ(NationNameTable[0], kMissingName);
  EXPECT_EQ(NationNameTable[43], kMissingName);
  EXPECT_EQ(UnitClassArray[255], kMissingName);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(EditorSettings, TransparentColourIsHeldTo0To255) {
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"-5", 0}, {"300", 255}, {"17", 17}, {"0", 0}, {"255", 255}, {"red", 240}, {"", 240}};
  for (const auto& c : cases) {
    readWith(std::string("TransparentColour=") + c.value + "\r\n");
    EXPECT_EQ(TransparentColour, c.expected) << "TransparentColour=" << c.value;
  }
}

TEST_F(EditorSettings, HintsShowOnlyForOneAndThePauseCountsHalfSeconds) {
  const struct {
    const char* lines;
    bool show;
    std::optional<int> pauseMs;
  } cases[] = {
      {"Hints=1\r\nHintDelay=4\r\n", true, 2000},
      {"Hints=1\r\n", true, 500},
      {"Hints=0\r\nHintDelay=4\r\n", false, std::nullopt},
      {"Hints=2\r\n", false, std::nullopt},
      {"Hints=yes\r\n", true, 500},  // not a number: the default 1
      {"Hints=1\r\nHintDelay=-3\r\n", true, 0},
      {"Hints=1\r\nHintDelay=10000000\r\n", true, 2147483500},  // held where 500 times it fits
      {"Hints=1\r\nHintDelay=99999999999\r\n", true, 500},      // beyond 32 bits: no number
  };
  for (const auto& c : cases) {
    const HintSettings hints = readWith(c.lines);
    EXPECT_EQ(hints.show, c.show) << c.lines;
    EXPECT_EQ(hints.pauseMs, c.pauseMs) << c.lines;
  }
}

TEST_F(EditorSettings, NamesAreReadByDecimalKeyAndMissingOnesAreMarked) {
  // tav07 is a separate key from tav7, so nation 7 takes Poland; nation 6 and class 41 have no
  // keys and are marked missing.
  testsupport::writeAll(editorDir / "txkrv.INI",
                        "[nationnames]\r\ntav7=Poland\r\ntav07=Wrong\r\ntav43=Gr\xF6nland\r\n"
                        "[UnitClassNames]\r\nUnitClass42=Heavy Tank\r\n");
  ReadSettingsFile();
  EXPECT_EQ(NationNameTable[7], "Poland");
  EXPECT_EQ(NationNameTable[43], "Gr\xF6nland");  // bytes kept as they are
  EXPECT_EQ(NationNameTable[6], kMissingName);
  EXPECT_EQ(UnitClassArray[42], "Heavy Tank");
  EXPECT_EQ(UnitClassArray[41], kMissingName);
}

TEST_F(EditorSettings, AnExistingDefaultDirBecomesTheCurrentDirectory) {
  TempDir data;
  ScriptedDialogs dialogs;
  readWith("DefaultDir=" + data.path().string() + "\r\n");
  EXPECT_EQ(DefaultDir, data.path().string());
  // An existing DefaultDir is kept as given and also becomes the current directory.
  EXPECT_EQ(fs::current_path(), data.path());
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(EditorSettings, AMissingDefaultDirIsReportedOnceAndForgotten) {
  ScriptedDialogs dialogs;
  dialogs.acknowledgeMessages();
  // A missing directory produces exactly one message and is cleared, and the current directory
  // stays startDir.
  readWith("DefaultDir=" + (startDir / "no such dir").string() + "\r\n");
  EXPECT_EQ(DefaultDir, "");
  EXPECT_EQ(fs::current_path(), startDir.path());
  EXPECT_EQ(dialogs.log(),
            std::vector<std::string>{std::string("showMessage||") + kMissingDefaultDirMessage});
}

}  // namespace
