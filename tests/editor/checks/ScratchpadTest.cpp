// The scratchpad's text files: line breaks, 8-bit bytes, refused inputs and a failed save,
// and the printer-font caption.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "OddFiles.h"
#include "Scratchpad.h"
#include "TempDir.h"

using namespace tavrix;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Each of CR LF, a lone LF and a lone CR ends a line. A break at the very end closes the last line
// rather than opening a new one, so "\r\n\r\n" gives two empty lines, not three. LF followed by CR
// is two breaks, not one pair, which is why "a\n\rb" gives three lines. Tabs and trailing spaces
// stay in the line.
TEST(Scratchpad, LinesEndAtAnyBreakAndTheLastBreakAddsNoLine) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"tab\there \r\n",
       {
           "tab\there ",
       }},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
  // Joining puts CR LF after every line, so joining and then splitting gives the same lines back;
  // no lines join to an empty string.
  EXPECT_EQ(JoinTextLines({"one", "", "two"}), "one\r\n\r\ntwo\r\n");
  EXPECT_EQ(JoinTextLines({}), "");
}

// Every byte value from 1 to 255 except CR and LF goes on one line; the expected file contents
// show bytes above 127 are written unchanged, one byte each, and every line, the last one too,
// ends in CR LF.
TEST(Scratchpad, EveryByteButTheBreaksSurvivesASaveAndLoad) {
  TempDir dir;
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') bytes.push_back(static_cast<char>(b));
  const Lines lines{bytes, "", "Panzer \xC4\xD6\xDC \x80 \x9F"};
  ASSERT_TRUE(WriteScratchpadFile(dir / "notes.txt", lines));
  EXPECT_EQ(testsupport::readAll(dir / "notes.txt"), bytes + "\r\n\r\nPanzer \xC4\xD6\xDC \x80 \x9F\r\n");
  EXPECT_EQ(ReadScratchpadFile(dir / "notes.txt"), lines);
}

TEST(Scratchpad, OnlyRegularFilesOfASaneSizeAreRead) {
  TempDir dir;
  testsupport::writeAll(dir / "empty.txt", "");
  // An empty file is read successfully and gives no lines, unlike a missing file, which gives no
  // result at all.
  EXPECT_THAT(ReadScratchpadFile(dir / "empty.txt").value(), IsEmpty());
  EXPECT_FALSE(ReadScratchpadFile(dir / "missing.txt"));
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    // Each kind is made afresh at the same path; remove_all also clears a directory left by the
    // previous kind.
    fs::remove_all(dir / "odd.txt");
    testsupport::makeOddInput(kind, dir / "odd.txt", kMaxScratchpadBytes);
    EXPECT_FALSE(ReadScratchpadFile(dir / "odd.txt")) << describe(kind);  // a FIFO would block forever
  }
  EXPECT_EQ(ScratchpadOpenError("/x/y.txt"), "Cannot open file \"/x/y.txt\"");
}

// The parent folders do not exist. The save must fail with an error naming the file, and it must
// not create those folders.
TEST(Scratchpad, AFailedSaveSaysWhyAndLeavesNoFile) {
  TempDir dir;
  const files::WriteResult result = WriteScratchpadFile(dir / "no" / "such" / "notes.txt", {"text"});
  EXPECT_FALSE(result);
  EXPECT_THAT(result.error, ::testing::HasSubstr("notes.txt"));
  EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST(Scratchpad, PrinterFontCaptionNamesSizeThenStyle) {
  // The size comes before the style words, Bold before Italic, and each word appears only when its
  // flag is set; the third argument is Bold and the fourth is Italic.
  EXPECT_EQ(PrinterFontCaption("DejaVu Sans", 8, false, false), "Printer Font DejaVu Sans 8 pt");
  EXPECT_EQ(PrinterFontCaption("Courier", 10, true, true), "Printer Font Courier 10 pt Bold Italic");
  EXPECT_EQ(PrinterFontCaption("Courier", 12, false, true), "Printer Font Courier 12 pt Italic");
}

}  // namespace
