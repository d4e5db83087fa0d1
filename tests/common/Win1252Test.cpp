/*
 * Tests the Windows-1252 conversion. toUtf8 maps each byte to its character; unassigned bytes such
 * as 0x81 and 0x9D become the C1 code point of the same value, so every byte value survives a
 * round trip. fromUtf8 turns a character outside the code page, a cut UTF-8 sequence or a
 * character beyond the Basic Multilingual Plane into a single '?'.
 */
#include <gtest/gtest.h>

#include "Win1252.h"

namespace {

TEST(Win1252, EveryByteValueRoundTripsThroughUtf8) {
  std::string all;
  // All 256 byte values are included, from 0x00 up.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
}

TEST(Win1252, MapsTheHighBytesToTheirCharacters) {
  struct Case { unsigned char byte; const char* utf8; };
  const Case cases[] = {
      {0x80, "\u20AC"}, {0x8A, "\u0160"}, {0x9F, "\u0178"}, {0xE4, "\u00E4"},
      {0xFF, "\u00FF"}, {0x81, "\u0081"}, {0x9D, "\u009D"}, {'A', "A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252::toUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
  }
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // ä is in the code page as 0xE4, and the CJK character is not, so it becomes '?'.
  EXPECT_EQ(cp1252::fromUtf8("T\u00E4nk \u4E2D!"), "T\xE4nk ?!");
  EXPECT_EQ(cp1252::fromUtf8("\xC3"), "?");  // a cut sequence
  EXPECT_EQ(cp1252::fromUtf8("\U0001F600"), "?");
}

}  // namespace
