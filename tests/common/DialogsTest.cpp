/*
 * Tests the dialog seam: code asks through current(), and a ScriptedDialogs object is what
 * current() returns while it is alive. Answers queued with answer() and answerFile() are handed
 * out in the order the questions come, and each question is kept both in asked() and as a
 * "kind|caption|text" string in log(). A question with no answer queued, or an answer left unused,
 * is reported as a nonfatal gtest failure; the failure tests check this with gtest-spi. When a
 * script is destroyed, the implementation installed before it comes back.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "Dialogs.h"
#include "ScriptedDialogs.h"

namespace {
using namespace dialogs;
using testsupport::Asked;
using testsupport::ScriptedDialogs;

// Code that asks through the seam, as a window would.
bool confirmQuit() {
  // Only Yes means quit, so any other answer, including the one an unscripted question gets, keeps
  // the program running.
  return current().messageBox("Do you really want to quit?", "Program Exit", Buttons::YesNo,
                              Icon::Question) == Button::Yes;
}

TEST(Dialogs, ScriptedAnswersComeInOrderAndQuestionsAreRecorded) {
  ScriptedDialogs script;
  // The answers are chained in the order they will be asked for: two message boxes first, then the
  // save dialog.
  script.answer(Button::No).answer(Button::Yes).answerFile(std::string("/tmp/out.obf"));
  EXPECT_FALSE(confirmQuit());
  EXPECT_TRUE(confirmQuit());
  FileDialogOptions save;
  save.title = "Save As";
  EXPECT_EQ(current().saveFile(save), std::optional<std::string>("/tmp/out.obf"));
  ASSERT_EQ(script.asked().size(), 3u);
  // Each log line is the kind of dialog, its caption and its text, joined with '|'.
  EXPECT_EQ(script.log()[0], "messageBox|Program Exit|Do you really want to quit?");
  // A file dialog's title is recorded as its caption.
  EXPECT_EQ(script.asked()[2].kind, Asked::SaveFile);
  EXPECT_EQ(script.asked()[2].caption, "Save As");
}

TEST(Dialogs, AnUnscriptedQuestionFailsTheTestInsteadOfHanging) {
  // EXPECT_NONFATAL_FAILURE passes only if the block raises exactly one nonfatal failure whose
  // message contains the given text. The script lives inside the block, so whatever it reports on
  // destruction is counted as well.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs script;
        EXPECT_FALSE(confirmQuit());  // answered No-like (Cancel), never blocks
      },
      "Unscripted messageBox");
}

TEST(Dialogs, AnAnswerNobodyAskedForFailsTheTest) {
  // The Ok answer is still unused when the block ends and the script is destroyed, and that is
  // when the failure must appear.
  EXPECT_NONFATAL_FAILURE({ ScriptedDialogs script; script.answer(Button::Ok); },
                          "never asked for");
}

TEST(Dialogs, MessageDialogsTakeTheirCaptionFromTheirType) {
  ScriptedDialogs script;
  // Once messages are acknowledged, messageDlg and errorBox go through without a queued answer.
  script.acknowledgeMessages();
  current().messageDlg("Unable to open csv output file x", DlgType::Warning, Buttons::Ok);
  current().errorBox("'-' is not a valid integer value");
  // messageDlg takes its caption from its DlgType, so the log shows "Warning". errorBox logs an
  // empty caption between the two separators.
  EXPECT_EQ(script.log(), (std::vector<std::string>{
                              "messageDlg|Warning|Unable to open csv output file x",
                              "errorBox||'-' is not a valid integer value"}));
}

TEST(Dialogs, InstallingRestoresThePreviousImplementation) {
  ScriptedDialogs outer;
  {
    ScriptedDialogs inner;
    // The newest script replaces the one before it as soon as it is constructed.
    EXPECT_EQ(&current(), &inner);
  }
  // Destroying the inner script puts the outer one back, not a default implementation.
  EXPECT_EQ(&current(), &outer);
}

}  // namespace
