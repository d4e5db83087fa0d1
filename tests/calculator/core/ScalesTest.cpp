// The scale grid and scale-set files.
#include <gmock/gmock.h>

#include "CalcFixture.h"
#include "Calculator.h"
#include "OddFiles.h"
#include "RecordingHost.h"
#include "Scales.h"

namespace vrktest {
namespace {
using namespace vrk;
using testsupport::readAll;
using testsupport::writeAll;

// Each test gets its own temporary directory, host and calculator. `host` is declared before
// `calc`, so it is built first and can be handed to the Calculator in the initializer. The
// constructor fills the default scale rows.
class ScalesTest : public ::testing::Test {
 protected:
  ScalesTest() : calc(std::make_unique<Calculator>(host)) { InitScaleRows(*calc); }
  // Returns the text of the Scale column in the given row, before any conversion to a number.
  std::string scale(int row) { return calc->StringGridScales.Cell(scalecol::Scale, row); }
  void setScale(int row, const std::string& text) {
    calc->StringGridScales.SetCell(scalecol::Scale, row, text);
  }
  std::string file(const std::string& name) { return (dir / name).string(); }
  /// The status names the file by its whole path, lower-cased.
  std::string shown(const std::string& name) {
    // The whole path is lower-cased, directory included, so `shown("a/B.sss")` yields "a/b.sss" to
    // match the status text.
    std::string out = file(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }

  testsupport::TempDir dir;
  RecordingHost host;
  std::unique_ptr<Calculator> calc;
};

// Row 9's name depends on `IsWW2`, so `InitScaleRows` has to be run again after the flag changes.
// Row 255 starts at "40" like the other default rows.
TEST_F(ScalesTest, InitialRowsFollowTheEdition) {
  EXPECT_EQ(calc->StringGridScales.Cell(scalecol::Id, 9), "9");
  EXPECT_EQ(calc->StringGridScales.Cell(scalecol::Name, 9), "Field Gun");
  EXPECT_EQ(scale(255), "40");
  calc->IsWW2 = true;
  InitScaleRows(*calc);
  EXPECT_EQ(calc->StringGridScales.Cell(scalecol::Name, 9), "Howitzer");
}

// Empty text, letters, trailing letters and a value beyond `int` all read as 0. A leading '+' is
// accepted.
TEST_F(ScalesTest, GetScaleReadsTheCellAsAnInteger) {
  const struct { const char* text; int scale; } cases[] = {
      {"40", 40}, {"-5", -5}, {"", 0}, {"abc", 0}, {"12ab", 0}, {"+7", 7}, {"99999999999", 0},
  };
  for (const auto& c : cases) {
    setScale(3, c.text);
    EXPECT_EQ(GetScale(*calc, 3), c.scale) << '"' << c.text << '"';
  }
}

// "1000" is cut to "100", while "7x" is written unchanged. The size check covers all 256 rows with
// CRLF endings: "100\r\n" is 5 bytes, "7x\r\n" is 4, and the other 254 rows are "40\r\n" at 4
// bytes each.
TEST_F(ScalesTest, SavedFileHasOneCutValuePerLineAndLoadsBack) {
  setScale(0, "1000");
  setScale(1, "7x");
  calc->SaveScaleSetFile(file("set.sss"));
  EXPECT_EQ(host.status(), "ScaleSet " + shown("set.sss") + " saved OK");
  const std::string text = readAll(dir / "set.sss");
  EXPECT_EQ(text.substr(0, 15), "100\r\n7x\r\n40\r\n40");
  EXPECT_EQ(text.size(), 5u + 4u + 254u * 4u);
  // Row 1 goes back to a number before the second save, because a file holding "7x" would not
  // load. Row 0 is then set to 5 to show the load bringing back "100".
  setScale(1, "40");
  calc->SaveScaleSetFile(file("set.sss"));
  setScale(0, "5");
  calc->LoadScaleSetFile(file("set.sss"));
  EXPECT_EQ(host.status(), "ScaleSet " + shown("set.sss") + " loaded OK");
  EXPECT_EQ(scale(0), "100");
}

// Three tokens are too few, so the load fails. Even so, the first three rows have already been
// taken, which is why row 2 now shows "3".
TEST_F(ScalesTest, StatusShowsTheLowerCasedName) {
  writeAll(dir / "Mixed.SSS", "1 2 3");
  calc->LoadScaleSetFile(file("Mixed.SSS"));
  EXPECT_EQ(host.status(), "ScaleSet " + shown("mixed.sss") + " LOAD FAILED!");
  EXPECT_EQ(scale(2), "3");
}

struct LoadCase {
  const char* what;
  std::string content;
  bool ok;
  // Only the rows listed are checked after each load.
  std::vector<std::pair<int, std::string>> expected;  // row, scale after the load
};

// Gives `count` consecutive numbers starting at `first`, one per CRLF line. For example,
// numbers(3, 6) is "6\r\n7\r\n8\r\n".
std::string numbers(int count, int first = 1) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::to_string(first + i) + "\r\n";
  return out;
}

TEST_F(ScalesTest, LoadingTokens) {
  // The empty line is skipped, which leaves only 255 tokens: row 254 gets 255, row 255 keeps 40,
  // and the load reports failure. In `tenthIsX`, rows 0..8 load and the load stops at the 'x'.
  std::string emptySixthLine = numbers(5) + "\r\n" + numbers(250, 6);  // rows 5.. take 6..
  std::string tenthIsX = numbers(9) + "x\r\n" + numbers(246, 11);
  const LoadCase cases[] = {
      {"300 numbers: the first 256 count", numbers(300), true, {{0, "1"}, {255, "256"}}},
      {"an empty line shifts the rest up", emptySixthLine, false,
       {{4, "5"}, {5, "6"}, {254, "255"}, {255, "40"}}},
      {"an 'x' token stops the load", tenthIsX, false, {{8, "9"}, {9, "40"}, {10, "40"}}},
      {"an empty file changes nothing", "", false, {{0, "40"}}},
      {"leading zeros and signs are normalised", "040 +7 -3\n" + numbers(253), true,
       {{0, "40"}, {1, "7"}, {2, "-3"}, {3, "1"}}},
      {"blanks and tabs separate like line ends", "1 2\t3\n\n\n   4 " + numbers(252, 5), true,
       {{3, "4"}, {4, "5"}}},
      {"a token longer than 51 characters fails", std::string(52, '1') + "\n" + numbers(255), false,
       {{0, "40"}}},
      {"a number beyond 32 bits fails", "99999999999\n" + numbers(255), false, {{0, "40"}}},
  };
  for (const LoadCase& c : cases) {
    // Each case starts from the default rows so that values left by an earlier case cannot pass as
    // loaded.
    InitScaleRows(*calc);
    writeAll(dir / "in.sss", c.content);
    EXPECT_EQ(ReadScaleSet(*calc, dir / "in.sss"), c.ok) << c.what;
    for (const auto& [row, value] : c.expected) EXPECT_EQ(scale(row), value) << c.what << " row " << row;
  }
  EXPECT_FALSE(ReadScaleSet(*calc, dir / "missing.sss"));
}

// Every odd input fails and leaves row 0 at "5". A regular file padded with blanks to exactly 1
// MiB still loads, so the limit is inclusive.
TEST_F(ScalesTest, AnInputThatIsNotARegularFileOfAtMostOneMebibyteFailsToLoad) {
  setScale(0, "5");
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    std::filesystem::remove_all(dir / "odd.sss");
    testsupport::makeOddInput(kind, dir / "odd.sss", 1 << 20);
    calc->LoadScaleSetFile(file("odd.sss"));
    EXPECT_EQ(host.status(), "ScaleSet " + shown("odd.sss") + " LOAD FAILED!") << describe(kind);
    EXPECT_EQ(scale(0), "5") << describe(kind);
  }
  std::string big = numbers(256);
  big.resize(1 << 20, ' ');
  writeAll(dir / "big.sss", big);
  calc->LoadScaleSetFile(file("big.sss"));
  EXPECT_EQ(host.status(), "ScaleSet " + shown("big.sss") + " loaded OK") << "a file of the limit loads";
}

// The save follows the link: the link stays a link and the target receives the rows. An
// owner-read-only file makes the save fail with its old bytes untouched.
TEST_F(ScalesTest, SaveThroughALinkWritesTheLinkedFileAndAReadOnlyFileIsNotReplaced) {
  writeAll(dir / "real.sss", "old");
  std::filesystem::create_symlink("real.sss", dir / "link.sss");
  calc->SaveScaleSetFile(file("link.sss"));
  EXPECT_EQ(host.status(), "ScaleSet " + shown("link.sss") + " saved OK");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.sss"));
  EXPECT_EQ(readAll(dir / "real.sss").substr(0, 4), "40\r\n");

  writeAll(dir / "locked.sss", "old");
  std::filesystem::permissions(dir / "locked.sss", std::filesystem::perms::owner_read);
  calc->SaveScaleSetFile(file("locked.sss"));
  EXPECT_EQ(host.status(), "ScaleSet " + shown("locked.sss") + " SAVE FAILED!");
  EXPECT_EQ(readAll(dir / "locked.sss"), "old");
}

// Both the FIFO and a link to it are refused, and `leftAlone` confirms nothing was done to the
// FIFO.
TEST_F(ScalesTest, TheScaleSetSaveFailsOnAFifoNamedDirectlyOrThroughALink) {
  const testsupport::FifoAndLink fifo(dir.path(), "link");
  for (const char* name : {"fifo", "link"}) {
    calc->SaveScaleSetFile(file(name));
    EXPECT_EQ(host.status(), "ScaleSet " + shown(name) + " SAVE FAILED!");
    EXPECT_TRUE(fifo.leftAlone()) << file(name);
  }
}

TEST_F(ScalesTest, SaveIntoAMissingDirectoryFails) {
  calc->SaveScaleSetFile(file("no/such/dir.sss"));
  EXPECT_EQ(host.status(), "ScaleSet " + shown("no/such/dir.sss") + " SAVE FAILED!");
}

}  // namespace
}  // namespace vrktest
