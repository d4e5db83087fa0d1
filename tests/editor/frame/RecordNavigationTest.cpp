/*
 * Tests the record helpers without a window: the list-line format, steps held within the records,
 * the code page's case mapping, and name search over the global OrderOfBattle, which FindByName
 * resets before and after each test.
 */
#include <gtest/gtest.h>

#include "Globals.h"
#include "RecordBuilders.h"
#include "RecordNavigation.h"

namespace {
using namespace tavrix;

TEST(RecordNavigation, ListLinesCarryThreeDigitsTwoBlanksAndTheName) {
  EXPECT_EQ(RecordListLine(7, "MG 42"), "007  MG 42");
  EXPECT_EQ(RecordListLine(8, ""), "008  ");
  EXPECT_EQ(RecordListLine(999, "Gr\xF6nland"), "999  Gr\xF6nland");
}

TEST(RecordNavigation, StepsStayWithinTheRecords) {
  const struct {
    const char* what;
    // The back steps take no highest record, so lambdas wrap them to fit this signature.
    std::uint16_t (*step)(std::uint16_t, int);
    std::uint16_t from;
    int highest;
    std::uint16_t expected;
  } cases[] = {
      {"next", NextRecord, 248, 249, 249},
      {"next at the end", NextRecord, 249, 249, 249},
      {"ten on", TenRecordsOn, 995, 999, 999},
      {"ten on", TenRecordsOn, 989, 999, 999},
      {"ten on", TenRecordsOn, 5, 999, 15},
      {"back", [](std::uint16_t c, int) { return PreviousRecord(c); }, 2, 999, 1},
      {"back at the start", [](std::uint16_t c, int) { return PreviousRecord(c); }, 1, 999, 1},
      {"ten back from 7", [](std::uint16_t c, int) { return TenRecordsBack(c); }, 7, 999, 7},
      {"ten back from 10", [](std::uint16_t c, int) { return TenRecordsBack(c); }, 10, 999, 10},
      {"ten back from 11", [](std::uint16_t c, int) { return TenRecordsBack(c); }, 11, 999, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.step(c.from, c.highest), c.expected) << c.what << " from " << c.from;
}

TEST(RecordNavigation, CaseMappingCoversTheCodePagesLetters) {
  // The expected strings fix the mapping of single bytes above the ASCII range, including bytes
  // that pass through unchanged.
  EXPECT_EQ(UpperText("j\xE4ger \x9A\xFF x\xF7"), "J\xC4GER \x8A\x9F X\xF7");
  EXPECT_EQ(LowerText("J\xC4GER \x8A\x9F X\xD7\xDF"), "j\xE4ger \x9A\xFF x\xD7\xDF");
  EXPECT_EQ(TrimText(" \t tiger \r\n"), "tiger");
  EXPECT_EQ(TrimText("   "), "");
}

class FindByName : public ::testing::Test {
 protected:
  void SetUp() override { ResetEditorState(); }
  void TearDown() override { ResetEditorState(); }
};

// The search runs from the record after the current one to the last, then wraps from record 1 up
// to and including the current one: from 5 it finds 12, from 12 it wraps to 5, and no match gives
// 0.
TEST_F(FindByName, GoesOnFromTheCurrentRecordAndWrapsIncludingIt) {
  testsupport::fill(OrderOfBattle).units({{5, "Tiger I"}, {12, "King Tiger"}, {20, "Panther"}});
  EXPECT_EQ(FindRecordByName(RecordKind::Unit, 5, "TIGER"), 12);
  EXPECT_EQ(FindRecordByName(RecordKind::Unit, 12, "TIGER"), 5);
  EXPECT_EQ(FindRecordByName(RecordKind::Unit, 999, "TIGER"), 5);
  EXPECT_EQ(FindRecordByName(RecordKind::Unit, 5, "PANZER"), 0);
}

// From record 1 there is no wrap pass, so unit 1 itself is not found; from 2 the wrap reaches it.
TEST_F(FindByName, FromRecordOneTheWrapPassIsSkipped) {
  testsupport::fill(OrderOfBattle).units({{1, "Tiger I"}});
  EXPECT_EQ(FindRecordByName(RecordKind::Unit, 1, "TIGER"), 0);
  EXPECT_EQ(FindRecordByName(RecordKind::Unit, 2, "TIGER"), 1);
}

// Stored names are trimmed and upper-cased before they are compared with the upper-case search
// text.
TEST_F(FindByName, NamesAreComparedUpperCasedAndTrimmed) {
  testsupport::fill(OrderOfBattle).weapons({{249, "  mg 42 "}}).formations({{3, "J\xE4ger Coy"}});
  EXPECT_EQ(FindRecordByName(RecordKind::Weapon, 1, "MG 42"), 249);
  EXPECT_EQ(FindRecordByName(RecordKind::Formation, 1, "J\xC4GER"), 3);
  EXPECT_EQ(FindRecordByName(RecordKind::Unit, 1, "J\xC4GER"), 0);  // only the kind searched
}

}  // namespace
