// The map file reader over generated files: the result, the arrays and the exact load trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MapIO.h"
#include "SampleMapWriter.h"
#include "TempDir.h"

namespace {
using namespace vrkmap;
using sample::Int32Bytes;
using sample::MapFileBuilder;
using Bytes = std::vector<std::uint8_t>;

Bytes filled(std::size_t n, std::uint8_t value) { return Bytes(n, value); }

// One row of the parameterized table: the bytes to write, what ReadSections must return, the trace
// after its first line, a check of the arrays afterwards, and the section list handed to the
// reader.
struct ReadCase {
  const char* name;
  std::function<MapFileBuilder()> file;
  bool expected;
  std::string trace;  // after "Read File = <path>\n"; "-" when nothing at all is traced
  std::function<void(const MapArrays&)> check;
  // Most rows read with ViewerSectionList. The last row sets nullptr, and that load keeps section
  // 1 and drops 48.
  const SectionList* list = &ViewerSectionList;
};

// Trace fragments for one section. kept(38, 4) is the header line, then "  Bytes Read = 4", then
// the "Buffer IN LIST - Process!" line. dropped leaves out that last line, and skipped puts the
// not-in-table line before the byte count.
std::string section(int id) { return "== Section ID Number = " + std::to_string(id) + "\n"; }
std::string kept(int id, long long bytes) {
  return section(id) + "  Bytes Read = " + std::to_string(bytes) + "\n  Buffer IN LIST - Process!\n";
}
std::string dropped(int id, long long bytes) {
  return section(id) + "  Bytes Read = " + std::to_string(bytes) + "\n";
}
std::string skipped(int id, long long bytes) {
  return section(id) + "  Section ID Number not in table - skip\n  Bytes Read = " + std::to_string(bytes) +
         "\n";
}

// Builder that starts with a header the reader accepts, so any sections added to it are read.
MapFileBuilder withHeader() { return std::move(MapFileBuilder().Header()); }

// Compares the whole MapArrays object byte for byte with a value-initialized one. The fixture's
// make_unique also value-initializes, so any byte a read writes anywhere fails this check.
void untouched(const MapArrays& a) {
  const MapArrays zero{};
  EXPECT_TRUE(std::equal(reinterpret_cast<const char*>(&a), reinterpret_cast<const char*>(&a + 1),
                         reinterpret_cast<const char*>(&zero)))
      << "the arrays changed";
}

const std::vector<ReadCase>& cases() {
  // Across the rows: a file without the magic, or shorter than 20 bytes, returns false and traces
  // nothing. An id with no table row (0, 44 to 47, above 54, negative) is skipped even when
  // listed. A section claiming more bytes than the file holds ends the load with false, after
  // tracing the bytes that were there.
  static const std::vector<ReadCase> all = {
      {"OnlyAHeader", [] { return withHeader(); }, true, "", untouched},
      {"OtherVersionSkipsTwelveHeaderBytes",
       [] {
         // These are only the twelve magic bytes, with no version. CheckSaveHeader gives 12 for
         // such a header, so the sections start right after them.
         return std::move(
             MapFileBuilder().Text("VRKTS_SAVE_V").Plain(38, Int32Bytes(77)).Plain(39, Int32Bytes(55)));
       },
       true, kept(38, 4) + kept(39, 4),
       [](const MapArrays& a) {
         EXPECT_EQ(a.MapWidth(), 77);
         EXPECT_EQ(a.MapHeight(), 55);
       }},
      {"NoMagicIsNoMapFile",
       [] { return std::move(MapFileBuilder().Text("VRKTS_SAVX_V100").Bytes(filled(30, 0))); }, false, "-",
       untouched},
      {"HeaderShorterThanTwentyBytes",
       [] { return std::move(MapFileBuilder().Text("VRKTS_SAVE_V100").Bytes(filled(3, 0))); }, false, "-",
       untouched},
      {"SectionHeaderCutShort",
       [] { return std::move(withHeader().Plain(38, Int32Bytes(90)).Bytes(filled(5, 2))); }, false,
       kept(38, 4), [](const MapArrays& a) { EXPECT_EQ(a.MapWidth(), 90); }},
      {"IdZeroHasNoRowAndIsSkipped",
       [] { return std::move(withHeader().Plain(38, Int32Bytes(90)).Plain(0, Int32Bytes(1))); }, true,
       kept(38, 4) + skipped(0, 4), [](const MapArrays& a) { EXPECT_EQ(a.MapWidth(), 90); }},
      {"Id44IsSkippedAndTheNextSectionRead",
       [] { return std::move(withHeader().Plain(44, filled(7, 1)).Plain(38, Int32Bytes(90))); }, true,
       skipped(44, 7) + kept(38, 4), [](const MapArrays& a) { EXPECT_EQ(a.MapWidth(), 90); }},
      {"Id47IsListedButHasNoRowAndIsSkipped",
       [] {
         // Id 47 has no table row, so it is skipped although the viewer list names it. Its length
         // of -3 is taken as 3 bytes, and the reader then lands on section 38.
         return std::move(withHeader()
                              .Plain(39, Int32Bytes(80))
                              .Section(47, -3, 1, filled(3, 9))
                              .Plain(38, Int32Bytes(90)));
       },
       true, kept(39, 4) + skipped(47, 3) + kept(38, 4),
       [](const MapArrays& a) {
         EXPECT_EQ(a.MapHeight(), 80);
         EXPECT_EQ(a.MapWidth(), 90);
       }},
      {"IdAbove54IsSkipped", [] { return std::move(withHeader().Plain(55, filled(2000, 1))); }, true,
       skipped(55, 2000), untouched},
      {"NegativeIdIsSkipped", [] { return std::move(withHeader().Plain(-38, Int32Bytes(1))); }, true,
       skipped(-38, 4), untouched},
      {"UnknownSectionPastTheEndIsAFault",
       [] { return std::move(withHeader().Plain(38, Int32Bytes(12)).Section(46, 100, 0, filled(10, 7))); },
       false, kept(38, 4) + skipped(46, 10), [](const MapArrays& a) { EXPECT_EQ(a.MapWidth(), 12); }},
      {"WidthSectionOfEightBytesFillsOnlyTheWidth",
       [] {
         // Eight bytes go to a four-byte destination. Only the first four are copied, so the 0xFF
         // bytes never reach the height.
         return std::move(withHeader().Plain(38, Bytes{100, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
       },
       true, kept(38, 8),
       [](const MapArrays& a) {
         EXPECT_EQ(a.MapWidth(), 100);
         EXPECT_EQ(a.MapHeight(), 0);
       }},
      {"OverlongPackedLayerFillsTheLayerOnly",
       [] { return std::move(withHeader().Packed(2, filled(64000 + 5000, 0x11))); }, true,
       kept(2, static_cast<long long>(sample::PackRuns(filled(64000 + 5000, 0x11)).size())),
       [](const MapArrays& a) {
         // The packed section unpacks to more than layer 2 holds, and the excess is not written
         // into layer 3. The trace counts the packed bytes in the file.
         const auto layer = a.TileLayer(2);
         EXPECT_TRUE(std::all_of(layer.begin(), layer.end(), [](std::uint8_t b) { return b == 0x11; }));
         const auto next = a.TileLayer(3);
         EXPECT_TRUE(std::all_of(next.begin(), next.end(), [](std::uint8_t b) { return b == 0; }));
       }},
      {"OverlongPlainSectionFillsItsArrayOnly",
       [] { return std::move(withHeader().Plain(54, filled(6400 + 300, 'x'))); }, true, kept(54, 6700),
       [](const MapArrays& a) {
         // Of the 6700 text bytes, text 99 receives 64 'x' bytes, and the scratch area that takes
         // section 48 stays zero.
         EXPECT_EQ(a.MapText(99), std::string(64, 'x'));
         EXPECT_EQ(a.ScratchSink[0], 0);
       }},
      {"OverlongPlainSectionThenTheNextSection",
       [] { return std::move(withHeader().Plain(54, filled(6400 + 300, 'x')).Plain(38, Int32Bytes(21))); },
       true, kept(54, 6700) + kept(38, 4), [](const MapArrays& a) { EXPECT_EQ(a.MapWidth(), 21); }},
      {"LargeUnlistedSectionThenTheNextSection",
       [] { return std::move(withHeader().Plain(1, filled(70000, 5)).Plain(38, Int32Bytes(9))); }, true,
       dropped(1, 70000) + kept(38, 4),
       [](const MapArrays& a) {
         // Section 1 is outside the viewer list. Its 70000 bytes are passed over uncopied, and
         // section 38 after them is still found.
         EXPECT_EQ(a.Section1[0], 0);
         EXPECT_EQ(a.MapWidth(), 9);
       }},
      {"NegativeLengthReadsItsAbsoluteValue",
       [] {
         // A length of -6 is read as 6 bytes. The first four give width 61, and section 39 is
         // found after all six.
         return std::move(
             withHeader().Section(38, -6, 0, Bytes{61, 0, 0, 0, 9, 9}).Plain(39, Int32Bytes(70)));
       },
       true, kept(38, 6) + kept(39, 4),
       [](const MapArrays& a) {
         EXPECT_EQ(a.MapWidth(), 61);
         EXPECT_EQ(a.MapHeight(), 70);
       }},
      {"MostNegativeLengthReadsWhatTheFileHolds",
       [] { return std::move(withHeader().Section(38, INT32_MIN, 0, Int32Bytes(44))); }, false, kept(38, 4),
       untouched},
      {"SixtySectionsReadOnlyFiftyFour",
       [] {
         // These are sixty one-byte sections of id 48. The reader stops after 54 of them and still
         // returns true. Each one overwrites ScratchSink[0], which ends holding 53, the byte of
         // the 54th section.
         MapFileBuilder f = withHeader();
         for (int i = 0; i < 60; ++i) f.Plain(48, Bytes{static_cast<std::uint8_t>(i)});
         return f;
       },
       true,
       [] {
         std::string t;
         for (int i = 0; i < 54; ++i) t += kept(48, 1);
         return t;
       }(),
       [](const MapArrays& a) { EXPECT_EQ(a.ScratchSink[0], 53); }},
      {"Section48StaysInsideTheScratchArea",
       [] { return std::move(withHeader().Plain(48, filled(5000, 0xAB))); }, true, kept(48, 5000),
       [](const MapArrays& a) {
         // 5000 bytes of 0xAB fill the whole scratch area, while Section1[0] and the last byte of
         // MapTexts stay zero.
         EXPECT_TRUE(std::all_of(a.ScratchSink.begin(), a.ScratchSink.end(),
                                 [](std::uint8_t b) { return b == 0xAB; }));
         EXPECT_EQ(a.Section1[0], 0);
         EXPECT_EQ(a.MapTexts.back(), 0);
       }},
      {"RecorderEndsTheReading",
       [] {
         // Section 49 is a RECORDER section: its trace line has no newline, the load returns
         // false, and section 39 after it is never read.
         return std::move(
             withHeader().Plain(38, Int32Bytes(33)).Plain(49, filled(10, 1)).Plain(39, Int32Bytes(44)));
       },
       false, kept(38, 4) + section(49) + "  Section ID Number is RECORDER - ignore",
       [](const MapArrays& a) {
         EXPECT_EQ(a.MapWidth(), 33);
         EXPECT_EQ(a.MapHeight(), 0);
       }},
      {"ListedSectionPastTheEndIsNotCopied",
       [] { return std::move(withHeader().Section(8, 480000, 0, filled(100, 7))); }, false, kept(8, 100),
       untouched},
      {"UnlistedSectionPastTheEndIsAFault",
       [] { return std::move(withHeader().Plain(38, Int32Bytes(12)).Section(9, 1000, 0, filled(10, 7))); },
       false, kept(38, 4) + dropped(9, 10),
       [](const MapArrays& a) {
         // Section 9 is unlisted and claims 1000 bytes with only 10 in the file. The trace shows
         // the 10, and the width read before it remains.
         EXPECT_EQ(a.MapWidth(), 12);
         EXPECT_EQ(a.Section9[0], 0);
       }},
      {"UnlistedSectionsAreDropped",
       [] {
         return std::move(withHeader().Plain(1, filled(10, 5)).Plain(52, filled(10, 5)).Plain(16, Bytes{3}));
       },
       true, dropped(1, 10) + dropped(52, 10) + kept(16, 1),
       [](const MapArrays& a) {
         EXPECT_EQ(a.Section1[0], 0);
         EXPECT_EQ(a.Section52[0], 0);
         EXPECT_EQ(a.Section16[0], 3);
       }},
      {"PackedRunPastTheDataStops",
       [] {
         // A run that needs more than the section's five bytes ends the unpacking. Text 0 keeps
         // only the output before that run, and the load still returns true.
         return std::move(withHeader().Section(54, 5, 1, Bytes{0x82, 'A', 0x05, 'b', 'c'}));
       },
       true, kept(54, 5), [](const MapArrays& a) { EXPECT_EQ(a.MapText(0), "AA"); }},
      {"DefaultListKeepsSection1",
       [] { return std::move(withHeader().Plain(1, filled(10, 5)).Plain(48, filled(10, 5))); }, true,
       kept(1, 10) + dropped(48, 10),
       [](const MapArrays& a) {
         // With a null list, section 1 is copied and 48 dropped, the reverse of the viewer list.
         EXPECT_EQ(a.Section1[9], 5);
         EXPECT_EQ(a.ScratchSink[0], 0);
       },
       nullptr},
  };
  return all;
}

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Each test gets its own temporary directory, zeroed arrays, and a reader tracing into
// DebugText.Txt there. Members initialize in declaration order, so arrays must stay above reader,
// which binds to *arrays.
class ReadSectionsTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  testsupport::TempDir dir;
  std::unique_ptr<MapArrays> arrays = std::make_unique<MapArrays>();
  TMapIO reader{*arrays, dir / "DebugText.Txt"};
};

TEST_P(ReadSectionsTest, ResultArraysAndTrace) {
  const ReadCase& c = GetParam();
  const auto path = dir / "Kvmap01.dat";
  c.file().WriteTo(path);
  EXPECT_EQ(reader.ReadSections(path, c.list), c.expected);
  const std::string expectedTrace = c.trace == "-" ? "" : "Read File = " + path.string() + "\n" + c.trace;
  EXPECT_EQ(testsupport::readAll(reader.TracePath()), expectedTrace);
  c.check(*arrays);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadSectionsTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSections, MissingFileIsFalseAndTracesNothing) {
  testsupport::TempDir dir;
  auto arrays = std::make_unique<MapArrays>();
  TMapIO reader(*arrays, dir / "DebugText.Txt");
  EXPECT_FALSE(reader.ReadSections(dir / "nothing.dat", &ViewerSectionList));
  EXPECT_FALSE(reader.ReadSections(dir.path(), &ViewerSectionList));  // a directory
  EXPECT_EQ(testsupport::readAll(reader.TracePath()), "");
}

TEST(ReadSections, EachLoadStartsFromEmptyArrays) {
  testsupport::TempDir dir;
  auto arrays = std::make_unique<MapArrays>();
  TMapIO reader(*arrays, dir / "DebugText.Txt");
  withHeader().Plain(38, Int32Bytes(120)).Plain(39, Int32Bytes(90)).Plain(54, filled(200, 'x'))
      .Plain(1, filled(5, 1)).WriteTo(dir / "a.dat");
  withHeader().Plain(38, Int32Bytes(30)).Plain(54, filled(10, 'y')).WriteTo(dir / "b.dat");
  // There is no list argument here, and this load keeps section 1, as the null-list row does.
  ASSERT_TRUE(reader.ReadSections(dir / "a.dat"));
  ASSERT_EQ(arrays->Section1[4], 1);
  ASSERT_TRUE(reader.ReadSections(dir / "b.dat", &ViewerSectionList));
  EXPECT_EQ(arrays->MapWidth(), 30);
  EXPECT_EQ(arrays->MapHeight(), 0);         // a section the file lacks
  EXPECT_EQ(arrays->MapText(0), "yyyyyyyyyy");  // no tail of the longer text before it
  EXPECT_EQ(arrays->MapText(1), "");
  EXPECT_EQ(arrays->Section1[4], 0);         // also the arrays the viewer does not list
  // A read that stops at a fault keeps what came before it and nothing of the map before.
  withHeader()
      .Plain(38, Int32Bytes(55))
      .Plain(50, filled(2, 7))
      .Plain(54, filled(10, 'z'))
      .WriteTo(dir / "f.dat");
  // This reads a.dat again with the viewer list, so that f.dat fails over a full map. Width 55
  // replaces 120, and a.dat's height and text are gone, though the load stopped at section 50
  // before reaching 54.
  ASSERT_TRUE(reader.ReadSections(dir / "a.dat", &ViewerSectionList));
  EXPECT_FALSE(reader.ReadSections(dir / "f.dat", &ViewerSectionList));
  EXPECT_EQ(arrays->MapWidth(), 55);
  EXPECT_EQ(arrays->MapHeight(), 0);
  EXPECT_EQ(arrays->MapText(0), "");
  ASSERT_TRUE(reader.ReadSections(dir / "b.dat", &ViewerSectionList));
  // A file that is no map file leaves the arrays alone.
  testsupport::writeAll(dir / "c.dat", "no map at all, not even close");
  EXPECT_FALSE(reader.ReadSections(dir / "c.dat", &ViewerSectionList));
  EXPECT_EQ(arrays->MapWidth(), 30);
  // The trace grows with every load until it is cleared.
  const std::string readA = "Read File = " + (dir / "a.dat").string() + "\n" + kept(38, 4) + kept(39, 4);
  const std::string readB = "Read File = " + (dir / "b.dat").string() + "\n" + kept(38, 4) + kept(54, 10);
  // The trace holds the loads in order: a.dat with the default list, b.dat, a.dat with the viewer
  // list, f.dat up to its RECORDER line, and b.dat again; c.dat adds nothing. The RECORDER line
  // has no newline, so the next Read File line follows straight on.
  EXPECT_EQ(testsupport::readAll(reader.TracePath()),
            readA + kept(54, 200) + kept(1, 5) + readB + readA + kept(54, 200) + dropped(1, 5) +
                "Read File = " + (dir / "f.dat").string() + "\n" + kept(38, 4) + section(50) +
                "  Section ID Number is RECORDER - ignore" + readB);
  reader.ClearDebugLog();
  EXPECT_EQ(testsupport::readAll(reader.TracePath()), "");
}

// Failure() names what stopped the last load. The reader gets an empty trace path, and only the
// messages are checked.
TEST(ReadSections, FailureSaysWhatStoppedTheRead) {
  testsupport::TempDir dir;
  auto arrays = std::make_unique<MapArrays>();
  TMapIO reader(*arrays, {});
  // Each row overwrites m.dat. A length of INT32_MIN is reported as 2147483648 bytes, and section
  // 45, which has no table row, fails with the same wording as sections that have one.
  const struct {
    MapFileBuilder file;
    std::string failure;
  } cases[] = {
      {std::move(withHeader().Plain(38, Int32Bytes(1)).Bytes(filled(8, 0))),
       "the file ends inside a section header"},
      {std::move(withHeader().Section(8, 480000, 0, filled(100, 7))),
       "section 8 should hold 480000 bytes, but the file ends after 100"},
      {std::move(withHeader().Section(2, 5000, 1, filled(10, 7))),
       "section 2 should hold 5000 bytes, but the file ends after 10"},
      {std::move(withHeader().Section(9, INT32_MIN, 0, filled(3, 7))),
       "section 9 should hold 2147483648 bytes, but the file ends after 3"},
      {std::move(withHeader().Section(45, 6, 0, filled(5, 7))),
       "section 45 should hold 6 bytes, but the file ends after 5"},
      {std::move(withHeader().Plain(50, filled(2, 7))),
       "section 50 is a RECORDER section, and reading stops there"},
      {std::move(MapFileBuilder().Text("VRKTS_SAVE_X")), "it is no map file"},
  };
  for (const auto& c : cases) {
    c.file.WriteTo(dir / "m.dat");
    EXPECT_FALSE(reader.ReadSections(dir / "m.dat", &ViewerSectionList)) << c.failure;
    EXPECT_EQ(reader.Failure(), c.failure);
  }
  // A successful load resets Failure() to an empty string.
  withHeader().Plain(38, Int32Bytes(1)).WriteTo(dir / "m.dat");
  EXPECT_TRUE(reader.ReadSections(dir / "m.dat", &ViewerSectionList));
  EXPECT_EQ(reader.Failure(), "");
}

// A result of 20 needs "VRKTS_SAVE_V100", a zero byte and at least 20 bytes in the file, and a
// longer file still gives 20. A result of 12 means only "VRKTS_SAVE_V" matched. The result is -1
// for a short file, a lower-case magic, all zeros or a missing file.
TEST(CheckSaveHeader, HeaderLengths) {
  testsupport::TempDir dir;
  const struct {
    std::string bytes;
    int expected;
  } cases[] = {
      {std::string("VRKTS_SAVE_V100\0abcd", 20), 20},
      {std::string("VRKTS_SAVE_V100\0abcdEFGH", 24), 20},
      {std::string("VRKTS_SAVE_V101\0abcd", 20), 12},
      {std::string("VRKTS_SAVE_V100Xabcd", 20), 12},  // no zero byte after the magic
      {std::string("VRKTS_SAVE_V100\0abc", 19), -1},
      {std::string("vrkts_save_V100\0abcd", 20), -1},
      {std::string(20, '\0'), -1},
  };
  for (const auto& c : cases) {
    testsupport::writeAll(dir / "m.dat", c.bytes);
    EXPECT_EQ(TMapIO::CheckSaveHeader(dir / "m.dat"), c.expected) << c.bytes;
  }
  EXPECT_EQ(TMapIO::CheckSaveHeader(dir / "missing.dat"), -1);
}

// SectionTable has 54 rows: ids 1 to 43, then 48 to 54, then four rows of id 0 that FindSection
// never returns. Thirty rows send their bytes to ScratchSink, and each destination's size equals
// its row's Size.
TEST(SectionTable, RowsInIdOrderWithTheirDestinations) {
  std::vector<std::int32_t> ids;
  for (const SectionRow& row : SectionTable) ids.push_back(row.Id);
  std::vector<std::int32_t> expected;
  for (int id = 1; id <= 43; ++id) expected.push_back(id);
  for (int id = 48; id <= 54; ++id) expected.push_back(id);
  expected.resize(54, 0);
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(std::count_if(SectionTable.begin(), SectionTable.end(),
                          [](const SectionRow& r) { return r.Target == SectionTarget::ScratchSink; }),
            30);
  // Every destination is exactly the size its row gives.
  auto arrays = std::make_unique<MapArrays>();
  for (const SectionRow& row : SectionTable)
    EXPECT_EQ(DestinationOf(*arrays, row.Target).size(), static_cast<std::size_t>(row.Size)) << row.Id;
}

// Ids 1 to 43 give id minus 1, 48 gives 43 and 54 gives 49. Ids 44, 47, 0, 55 and negatives give
// -1.
TEST(FindSection, RowsOfIds) {
  const struct {
    std::int32_t id;
    int row;
  } cases[] = {{1, 0}, {43, 42}, {44, -1}, {47, -1}, {48, 43}, {49, 44}, {54, 49},
               {55, -1}, {0, -1}, {-1, -1}, {INT32_MIN, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindSection(c.id), c.row) << c.id;
}

// The viewer list holds 47 and 54 but not 1, and DefaultSectionList holds 52 but not 48. Neither
// list matches 0.
TEST(SectionInList, ZeroNeverMatches) {
  EXPECT_TRUE(SectionInList(47, ViewerSectionList));
  EXPECT_TRUE(SectionInList(54, ViewerSectionList));
  EXPECT_FALSE(SectionInList(1, ViewerSectionList));
  EXPECT_FALSE(SectionInList(0, ViewerSectionList));
  EXPECT_TRUE(SectionInList(52, DefaultSectionList));
  EXPECT_FALSE(SectionInList(48, DefaultSectionList));
  EXPECT_FALSE(SectionInList(0, DefaultSectionList));
}

// DebugLog formats printf-style and appends to the trace. When the trace's directory does not
// exist, DebugLog and ClearDebugLog write nothing and create no file.
TEST(DebugLog, AppendsFormattedTextAndDropsItWhenTheTraceCannotBeOpened) {
  testsupport::TempDir dir;
  auto arrays = std::make_unique<MapArrays>();
  TMapIO reader(*arrays, dir / "DebugText.Txt");
  reader.DebugLog("a %d", 1);
  reader.DebugLog(" %s\n", "b");
  EXPECT_EQ(testsupport::readAll(reader.TracePath()), "a 1 b\n");
  TMapIO nowhere(*arrays, dir / "missing" / "DebugText.Txt");
  nowhere.DebugLog("lost");
  nowhere.ClearDebugLog();
  EXPECT_FALSE(std::filesystem::exists(nowhere.TracePath()));
}

}  // namespace
