// Set runs over a directory: the whole log, the files written, the numbers never read, and the
// editor's reading of the converted sample files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConvertSetRun.h"
#include "ConverterFixtures.h"
#include "OddFiles.h"
#include "SampleData.h"
#include "TempDir.h"
#include "TibIO.h"
#include "Types.h"

namespace {
namespace fs = std::filesystem;
using convtest::entriesOf;
using tallyconv::ConvertSet;
using tallyconv::OobConverter;
using testing::ElementsAreArray;
using testsupport::CurrentDir;
using testsupport::readBytes;
using testsupport::TempDir;

// Formats the prefix, the number padded to three digits and ".obf". For example, ("Kvob", 7) gives
// "Kvob007.obf" and ("OBAT", 99) gives "OBAT099.obf".
std::string numbered(const char* prefix, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%03d.obf", prefix, n);
  return buf;
}

/// A set run's log written out line by line; `secondLine(n)` gives file n's second line.
template <typename SecondLine>
std::vector<std::string> expectedLog(const std::string& title, const char* prefix, int first,
                                     int last, int errors, SecondLine secondLine) {
  // The title and a blank line come first, so file n's two lines sit at index 2 + 2 * (n - first)
  // and the one after it. The first file's second line is therefore index 3, which later tests
  // read directly.
  std::vector<std::string> log{title, ""};
  for (int n = first; n <= last; ++n) {
    log.push_back(title + " " + numbered(prefix, n));
    log.push_back(secondLine(n));
  }
  // The count and its blank line appear only when errors is positive. With 44 failing files the
  // log has 2 + 88 + 2 + 2 = 94 lines, the size checked below.
  if (errors > 0) {
    log.push_back("");
    log.push_back(std::to_string(errors) + "  Errors found");
  }
  log.push_back("");
  log.push_back("  -- Run complete --");
  return log;
}

// Each test runs inside its own temporary directory made current. Members are built in declaration
// order, so dir_ exists before cd_ enters it. ConvertSet looks for inputs by bare name and writes
// under "out", both relative to that directory.
class ConvertSetRunTest : public testing::Test {
 protected:
  TempDir dir_;
  CurrentDir cd_{dir_.path()};
  std::unique_ptr<OobConverter> converter_ = std::make_unique<OobConverter>();
};

TEST_F(ConvertSetRunTest, AnEmptyDirectoryLogsAFailedLoadForEveryWw2File) {
  // With no inputs, each of files 0 to 43 fails to load, giving 44 errors, and no out directory
  // appears because nothing was written.
  const auto log = ConvertSet(*converter_, tallyconv::kWW2Set);
  EXPECT_THAT(log, ElementsAreArray(expectedLog("Converting WW2 OOB set", "Kvob", 0, 43, 44, [](int n) {
                return "ERROR attempting to load " + numbered("Kvob", n);
              })));
  EXPECT_EQ(log.size(), 2u + 44 * 2 + 4);
  EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(ConvertSetRunTest, ACompleteWw2SetIsWrittenWithoutErrors) {
  // All 44 files load despite their case, and the outputs take the set's "Kvob" spelling. Kvob044
  // lies past the set's last number, 43.
  sample::writeOldLayoutFiles(dir_.path());                       // kvob000 .. kvob043, lower case
  testsupport::writeBytes(dir_ / "Kvob044.obf", sample::oldLayoutImage(44, false));  // never read
  const auto log = ConvertSet(*converter_, tallyconv::kWW2Set);
  EXPECT_THAT(log, ElementsAreArray(expectedLog("Converting WW2 OOB set", "Kvob", 0, 43, 0, [](int n) {
                return numbered("Kvob", n) + " written OK";
              })));
  std::vector<std::string> outputs;
  for (int n = 0; n <= 43; ++n) outputs.push_back(numbered("Kvob", n));
  EXPECT_THAT(entriesOf(dir_ / "out"), ElementsAreArray(outputs));
  for (const auto& name : outputs) EXPECT_EQ(fs::file_size(dir_ / "out" / name), 191080u) << name;
}

TEST_F(ConvertSetRunTest, TheModernSetReadsUpperCaseNamesFromOneAndWritesMixedCase) {
  sample::writeOldLayoutFiles(dir_.path());  // obat001 .. obat003, lower case
  // The modern set counts from 1 to 99, so file 0 is passed over. The three sample files convert
  // and the other 96 numbers log load errors. Inputs are sought under "OBAT" names while outputs
  // are written as "Obat".
  testsupport::writeBytes(dir_ / "OBAT000.obf", sample::oldLayoutImage(0, true));  // never read
  const auto log = ConvertSet(*converter_, tallyconv::kModernSet);
  EXPECT_THAT(log, ElementsAreArray(expectedLog("Converting Modern OOB set", "OBAT", 1, 99, 96, [](int n) {
                return n <= 3 ? numbered("OBAT", n) + " written OK"
                              : "ERROR attempting to load " + numbered("OBAT", n);
              })));
  EXPECT_THAT(entriesOf(dir_ / "out"), testing::ElementsAre("Obat001.obf", "Obat002.obf", "Obat003.obf"));
}

TEST_F(ConvertSetRunTest, AnUnwritableOutIsLoggedUnderTheInputName) {
  testsupport::writeBytes(dir_ / "Kvob000.obf", sample::oldLayoutImage(0, false));
  // Kvob000 converts but cannot be written, since out is a regular file. Kvob001 fails to load.
  // Together with the 42 missing files these make 44 errors.
  convtest::writePatternedFile(dir_ / "Kvob001.obf", 106679);  // one byte short
  testsupport::writeAll(dir_ / "out", "a file where the directory should be");
  const auto log = ConvertSet(*converter_, tallyconv::kWW2Set);
  ASSERT_EQ(log.size(), 2u + 44 * 2 + 4);
  // Index 3 is file 0's second line and index 5 is file 1's.
  EXPECT_EQ(log[3], "ERROR witing file Kvob000.obf");
  EXPECT_EQ(log[5], "ERROR attempting to load Kvob001.obf");
  EXPECT_EQ(log[log.size() - 3], "44  Errors found");
  // out stays the file it was, and nothing else is created.
  EXPECT_THAT(entriesOf(dir_.path()), testing::ElementsAre("Kvob000.obf", "Kvob001.obf", "out"));
}

TEST_F(ConvertSetRunTest, AnInputThatIsNotARegularFileOfAtMostSixteenMebibytesFailsToLoad) {
  for (const testsupport::OddInput kind : testsupport::kOddInputs) {
    // A kind may be a directory or another non-file, so the previous one is removed whole before
    // the next is made. The size passed is 16 << 20 = 16777216 bytes.
    fs::remove_all(dir_ / "Kvob000.obf");
    testsupport::makeOddInput(kind, dir_ / "Kvob000.obf", 16 << 20);
    const auto log = ConvertSet(*converter_, tallyconv::kWW2Set);
    ASSERT_EQ(log.size(), 2u + 44 * 2 + 4) << describe(kind);
    EXPECT_EQ(log[3], "ERROR attempting to load Kvob000.obf") << describe(kind);
    EXPECT_FALSE(fs::exists(dir_ / "out")) << describe(kind);
  }
}

TEST_F(ConvertSetRunTest, AFailedFlushAtTheEndFailsTheRunAndSaysSo) {
  sample::writeOldLayoutFiles(dir_.path());
  std::vector<std::string> log;
  {
    const testsupport::FailingFlushes failing;
    log = ConvertSet(*converter_, tallyconv::kModernSet);
  }
  // The flush error is one extra line after the last file's pair, so the log has 2 + 198 + 5
  // lines. The error sits five from the end, ahead of the blank line, the count, another blank and
  // the closing line.
  ASSERT_EQ(log.size(), 2u + 99 * 2 + 5);
  EXPECT_EQ(log[log.size() - 5], "ERROR Cannot flush the files written to out: Input/output error");
  EXPECT_EQ(log[log.size() - 3], "97  Errors found");  // 96 missing inputs and the flush
  EXPECT_EQ(log.back(), "  -- Run complete --");
}

TEST_F(ConvertSetRunTest, AnOutputThatIsALinkWritesTheLinkedFile) {
  testsupport::writeBytes(dir_ / "Kvob000.obf", sample::oldLayoutImage(0, false));
  fs::create_directories(dir_ / "out");
  fs::create_directories(dir_ / "kept");
  testsupport::writeAll(dir_ / "kept" / "Kvob000.obf", "old");
  fs::create_symlink("../kept/Kvob000.obf", dir_ / "out" / "Kvob000.obf");
  const auto log = ConvertSet(*converter_, tallyconv::kWW2Set);
  EXPECT_EQ(log[3], "Kvob000.obf written OK");
  // The link itself stays in place, and its target, which held 3 bytes, now holds the converted
  // 191080.
  EXPECT_TRUE(fs::is_symlink(dir_ / "out" / "Kvob000.obf"));
  EXPECT_EQ(fs::file_size(dir_ / "kept" / "Kvob000.obf"), 191080u);
}

TEST_F(ConvertSetRunTest, ARepeatedRunReplacesItsLogAndWritesTheSameFiles) {
  sample::writeOldLayoutFiles(dir_.path());
  const auto first = ConvertSet(*converter_, tallyconv::kModernSet);
  const auto firstFile = readBytes(dir_ / "out" / "Obat002.obf");
  // The second run finds out already filled by the first and must still log the same lines and
  // write the same bytes.
  EXPECT_EQ(ConvertSet(*converter_, tallyconv::kModernSet), first);
  EXPECT_EQ(readBytes(dir_ / "out" / "Obat002.obf"), firstFile);
  // The images are reused from file to file: a file converted after others equals the same
  // file converted alone.
  fs::create_directory(dir_ / "alone");
  // The copy takes the upper-case name the modern set looks for, in a directory holding no other
  // input, and is converted by a fresh converter.
  fs::copy_file(dir_ / "obat002.obf", dir_ / "alone" / "OBAT002.obf");
  {
    CurrentDir alone(dir_ / "alone");
    ConvertSet(*std::make_unique<OobConverter>(), tallyconv::kModernSet);
  }
  EXPECT_EQ(readBytes(dir_ / "alone" / "out" / "Obat002.obf"), firstFile);
}

// The editor opens what the converter writes: the converted sample files decode to the
// records the older files were made from, less the winter and desert icons.
struct SampleCase {
  int number;
  bool modern;
};

/// Used slots hold the same records; the others are free. (The sample's encoder corrects the
/// dates of free slots too, which the conversion does not undo; no program reads them.)
template <typename Records>
void expectSameRecords(const Records& decoded, const Records& expected, const char* kind) {
  // Slot 0 is not compared. From slot 1 on, a used expected record must decode equal, and a free
  // one must decode free.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    if (expected[i].used())
      EXPECT_EQ(decoded[i], expected[i]) << kind << " " << i;
    else
      EXPECT_FALSE(decoded[i].used()) << kind << " " << i;
  }
}

class ConvertedSampleTest : public testing::TestWithParam<SampleCase> {};

TEST_P(ConvertedSampleTest, DecodesInTheEditorToTheOriginalRecords) {
  const SampleCase sc = GetParam();
  TempDir dir;
  CurrentDir cd(dir.path());
  sample::writeOldLayoutFiles(dir.path());
  auto converter = std::make_unique<OobConverter>();
  // The whole set is converted into a fresh directory and its log is not checked. Only the one
  // output named by the case is decoded.
  ConvertSet(*converter, sc.modern ? tallyconv::kModernSet : tallyconv::kWW2Set);

  const auto bytes = readBytes(dir / "out" / numbered(sc.modern ? "Obat" : "Kvob", sc.number));
  ASSERT_EQ(bytes.size(), 191080u);
  auto decoded = std::make_unique<tavrix::OrderOfBattleData>();
  tavrix::DecodeOrderOfBattle(bytes, *decoded);

  auto expected = sample::oldLayoutRecords(sc.number, sc.modern);
  // The conversion writes zero to both icon fields, so the expected records are cleared the same
  // way before comparing.
  for (auto& u : expected->Units) u.WinterIconId = u.DesertIconId = 0;
  // The decoded comment and the names of unit 599 and formation 399 must keep their full 80 and 15
  // characters.
  EXPECT_EQ(decoded->Comment.size(), 80u);
  EXPECT_EQ(decoded->Comment, expected->Comment);
  EXPECT_EQ(decoded->Units[599].Name.size(), 15u);
  EXPECT_EQ(decoded->Formations[399].Name.size(), 15u);
  // Unit 599 and formation 399 must be used while unit 600 and formation 400 must be free, which
  // bounds the records carried across.
  EXPECT_TRUE(decoded->Units[599].used() && decoded->Formations[399].used());
  EXPECT_FALSE(decoded->Units[600].used() || decoded->Formations[400].used());
  expectSameRecords(decoded->Units, expected->Units, "unit");
  expectSameRecords(decoded->Weapons, expected->Weapons, "weapon");
  expectSameRecords(decoded->Formations, expected->Formations, "formation");
}

// The cases cover the first and last WW2 files and one modern file, and are named Ww20, Ww243 and
// Modern2.
INSTANTIATE_TEST_SUITE_P(Editions, ConvertedSampleTest,
                         testing::Values(SampleCase{0, false}, SampleCase{43, false},
                                         SampleCase{2, true}),
                         [](const auto& info) {
                           return std::string(info.param.modern ? "Modern" : "Ww2") +
                                  std::to_string(info.param.number);
                         });

}  // namespace
