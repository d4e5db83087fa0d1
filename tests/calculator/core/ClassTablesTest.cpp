// The per-class tables: complete, and as each edition defines them.
#include <gtest/gtest.h>

#include "ClassTables.h"

namespace {
using namespace vrk;

// Ranges include both ends, so "0-3, 10, 254-255" holds 4 + 1 + 2 = 7 classes. 255 is the highest
// class accepted and 256 is rejected, as is any entry that is not a number.
TEST(ClassTables, ParseClassSetReadsRangesAndRejectsNonsense) {
  const ClassSet set = ParseClassSet("0-3, 10, 254-255");
  EXPECT_EQ(set.count(), 7u);
  EXPECT_TRUE(set.test(255));
  EXPECT_THROW(ParseClassSet("1, x"), std::invalid_argument);
  EXPECT_THROW(ParseClassSet("256"), std::invalid_argument);
}

// Each row pairs an edition with a class, because the same class can fall in a different category
// per edition: 216 is category 8 in Modern but 0 in WW2, and 255 is 0 in Modern but 7 in WW2.
TEST(ClassTables, CategoriesOfEachEdition) {
  const struct { Edition e; int cls; int category; } cases[] = {
      {Edition::Modern, 0, 0},   {Edition::Modern, 26, 1},  {Edition::Modern, 11, 2},
      {Edition::Modern, 13, 3},  {Edition::Modern, 41, 4},  {Edition::Modern, 42, 5},
      {Edition::Modern, 34, 6},  {Edition::Modern, 44, 7},  {Edition::Modern, 216, 8},
      {Edition::Modern, 253, 7}, {Edition::Modern, 255, 0}, {Edition::Modern, 245, 3},
      {Edition::WW2, 216, 0},    {Edition::WW2, 253, 3},    {Edition::WW2, 255, 7},
      {Edition::WW2, 232, 1},    {Edition::WW2, 230, 2},    {Edition::WW2, 138, 1},
      {Edition::Modern, 138, 3}, {Edition::WW2, 243, 7},    {Edition::Modern, 243, 0},
  };
  // Streaming the class into the failure message names the row that failed, since all rows share
  // one EXPECT.
  for (const auto& c : cases)
    EXPECT_EQ(ClassCategoryOf(c.e, c.cls), c.category) << "class " << c.cls;
}

// Rows come in edition pairs where the routine differs: 255 is Mortar in Modern but TransportPlane
// in WW2, and 210 is OFFMapArty in Modern but Others in WW2.
TEST(ClassTables, RoutineOfEachClass) {
  const struct { Edition e; int cls; Routine r; } cases[] = {
      {Edition::Modern, 255, Routine::Mortar},        {Edition::WW2, 255, Routine::TransportPlane},
      {Edition::WW2, 242, Routine::Mortar},           {Edition::Modern, 242, Routine::Others},
      {Edition::Modern, 236, Routine::OnMapArty},     {Edition::WW2, 237, Routine::OnMapArty},
      {Edition::Modern, 253, Routine::StrikePlane},   {Edition::WW2, 244, Routine::StrikePlane},
      {Edition::Modern, 210, Routine::OFFMapArty},    {Edition::WW2, 210, Routine::Others},
      {Edition::Modern, 50, Routine::Spotter},        {Edition::Modern, 204, Routine::Helicopter},
      {Edition::WW2, 204, Routine::Others},           {Edition::Modern, 181, Routine::AAA},
      {Edition::Modern, 216, Routine::Others},        {Edition::WW2, 254, Routine::Others},
  };
  for (const auto& c : cases) EXPECT_EQ(RoutineOf(c.e, c.cls), c.r) << "class " << c.cls;
}

// ClassExtraOf gives null where the class has no extra in that edition; a non-null extra carries
// either a unit count or a text, and the text for 219 differs by edition.
TEST(ClassTables, ExtrasAndRules) {
  ASSERT_NE(ClassExtraOf(Edition::Modern, 229), nullptr);
  EXPECT_EQ(ClassExtraOf(Edition::Modern, 229)->units, 30);
  EXPECT_EQ(ClassExtraOf(Edition::WW2, 229), nullptr);
  EXPECT_EQ(ClassExtraOf(Edition::Modern, 245)->text, "Extras - 10 for rocket APC");
  EXPECT_EQ(ClassExtraOf(Edition::WW2, 245), nullptr);
  EXPECT_EQ(ClassExtraOf(Edition::WW2, 219)->text, "Extras - 1 for sniper or engineer");
  EXPECT_EQ(ClassExtraOf(Edition::Modern, 219)->text, "Extras - 5 for mineproof APC");
  EXPECT_EQ(ClassExtraOf(Edition::Modern, 135)->units, 25);
  EXPECT_TRUE(IsEliteClass(Edition::Modern, 229));
  EXPECT_FALSE(IsEliteClass(Edition::WW2, 229));
  EXPECT_TRUE(IsFortClass(Edition::WW2, 254));
  EXPECT_FALSE(IsFortClass(Edition::Modern, 254));
  // Checks every class of both editions, not just the listed ones, so no class is ever both elite
  // and fort.
  for (Edition e : {Edition::Modern, Edition::WW2})
    for (int c = 0; c < 256; ++c) EXPECT_FALSE(IsEliteClass(e, c) && IsFortClass(e, c)) << c;
}

// IsInfantryClass takes no edition, so both editions share one set of 144 classes; class 0 is in
// it and class 144 is not.
TEST(ClassTables, InfantryClassesAreTheSameHundredAndFortyFour) {
  int count = 0;
  for (int c = 0; c < 256; ++c) count += IsInfantryClass(c);
  EXPECT_EQ(count, 144);
  EXPECT_TRUE(IsInfantryClass(0));
  EXPECT_FALSE(IsInfantryClass(144));
}

// The trailing space in "COIN Scout " is part of the expected name. The loop compares the two name
// arrays entry by entry and expects 83 of the 256 to differ.
TEST(ClassTables, NamesOfBothEditions) {
  EXPECT_EQ(ClassName(Edition::Modern, 9), "Field Gun");
  EXPECT_EQ(ClassName(Edition::WW2, 9), "Howitzer");
  EXPECT_EQ(ClassName(Edition::Modern, 228), "COIN Scout ");
  EXPECT_EQ(ClassName(Edition::Modern, 216), "No Unit - ERROR!");
  EXPECT_EQ(ClassName(Edition::WW2, 255), "Heavy Glider");
  EXPECT_EQ(ClassName(Edition::Modern, 255), "Mortar");
  int renamed = 0;
  for (std::size_t c = 0; c < 256; ++c) renamed += ModernClassNames[c] != WW2ClassNames[c];
  EXPECT_EQ(renamed, 83);
}

// The first entry is 2, index 29 holds 43, and the list ends with 999.
TEST(ClassTables, WW2BatchNumbersEndWithTheMark) {
  EXPECT_EQ(WW2BatchNumbers.front(), 2);
  EXPECT_EQ(WW2BatchNumbers[29], 43);
  EXPECT_EQ(WW2BatchNumbers.back(), 999);
}

}  // namespace
