/*
 * Tests IniFile, read from text and from disk. Section and key names match in any case, values are
 * trimmed unless they are quoted, and the first of repeated keys wins. Bytes above 0x7F pass
 * through unchanged. Integers are read in decimal or with a $ for hex, and anything else gives the
 * default. A missing file reads as empty, with loaded() false.
 */
#include <gtest/gtest.h>

#include "IniFile.h"
#include "TempDir.h"

namespace {

// CRLF line endings, a leading ';' comment line and spaces around '=' are all part of what the
// parser must handle.
const char* kText =
    "; a comment\r\n"
    "[Tavrix]\r\n"
    "DefaultDir =  /data/kv  \r\n"
    "TransparentColour=300\r\n"
    "Hints=abc\r\n"
    "HintDelay=$10\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    "[NationNames]\r\n"
    "tav0=Gr\xF6nland\r\n"
    "[Options]\r\n"
    "DebugText=1\r\n"
    "Off=0\r\n";

TEST(IniFile, SectionsAndKeysIgnoreCaseAndValuesAreTrimmed) {
  const ini::IniFile f = ini::IniFile::fromText(kText);
  EXPECT_EQ(f.readString("tavrix", "DEFAULTDIR", "x"), "/data/kv");
  // The quotes are removed and the spaces inside them are kept.
  EXPECT_EQ(f.readString("Tavrix", "Quoted", "x"), "  spaced  ");
  EXPECT_EQ(f.readString("Tavrix", "Twice", "x"), "first");
  EXPECT_EQ(f.readString("NationNames", "tav0", ""), "Gr\xF6nland");
  EXPECT_EQ(f.readString("NationNames", "tav1", "*NO INI FILE!*"), "*NO INI FILE!*");
  EXPECT_EQ(f.readString("Missing", "tav0", "d"), "d");
}

TEST(IniFile, IntegersAndBooleansFallBackToTheDefault) {
  const ini::IniFile f = ini::IniFile::fromText(kText);
  struct Case { const char* key; long long def; long long expected; };
  // Worked values: "300" reads as 300, "$10" as hex 16, and "abc" and "/data/kv" fall back to
  // their defaults of 1 and 5.
  const Case cases[] = {
      {"TransparentColour", 240, 300}, {"Hints", 1, 1},  {"HintDelay", 1, 16},
      {"Missing", 7, 7},               {"DefaultDir", 5, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(f.readInteger("Tavrix", c.key, c.def), c.expected) << c.key;
  // "1" reads as true and "0" as false, whatever the default.
  EXPECT_TRUE(f.readBool("Options", "DebugText", false));
  EXPECT_FALSE(f.readBool("Options", "Off", true));
  EXPECT_FALSE(f.readBool("Options", "Missing", false));
  EXPECT_TRUE(f.readBool("Tavrix", "Hints", true));  // not a number: the default
}

TEST(IniFile, AMissingFileReadsAsEmpty) {
  testsupport::TempDir dir;
  const ini::IniFile missing(dir / "none.ini");
  EXPECT_FALSE(missing.loaded());
  EXPECT_EQ(missing.readInteger("Tavrix", "Hints", 1), 1);
  // LF-only line endings and a lowercase section name on disk are found by the mixed-case names
  // asked for.
  testsupport::writeAll(dir / "VRK.INI", "[options]\ndebugtext=1\n");
  const ini::IniFile present(dir / "VRK.INI");
  EXPECT_TRUE(present.loaded());
  EXPECT_TRUE(present.readBool("Options", "DebugText", false));
}

}  // namespace
