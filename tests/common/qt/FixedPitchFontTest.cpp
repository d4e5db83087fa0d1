// The font in which lines line up, against the fonts of the machine the tests run on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "FixedPitchFont.h"

namespace {
using namespace qtfonts;

/// The first family of the machine whose glyphs for `characters` differ in width, with or
/// without one whose glyphs have one width; the tests hold whichever fonts the machine has.
struct MachineFamilies {
  QString proportional;  // empty when every family is fixed-pitch
  bool oneAdvanceExists = false;
};
MachineFamilies machineFamilies(const QString& characters) {
  MachineFamilies found;
  for (const QString& family : QFontDatabase::families()) {
    QFont font(family);
    font.setPixelSize(17);
    if (hasOneAdvance(font, characters)) found.oneAdvanceExists = true;
    else if (found.proportional.isEmpty() && !hasOneAdvance(font, QStringLiteral("iW")))
      found.proportional = family;
  }
  return found;
}

TEST(FixedPitchFont, LinesOfAnyPrintableCharacterLineUpInTheFixedFont) {
  const QString characters = printableCp1252();
  EXPECT_EQ(characters.size(), 95 + 27 + 96);  // ASCII, the 0x80..0x9F with a character, 0xA0..0xFF
  const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QFont fixed = fixedPitchFont();
  if (machineFamilies(characters).oneAdvanceExists) {
    EXPECT_TRUE(hasOneAdvance(fixed, characters)) << QFontInfo(fixed).family().toStdString();
  } else {
    EXPECT_EQ(fixed, system);  // nothing better to be had
  }
  EXPECT_EQ(QFontInfo(fixed).pointSize(), QFontInfo(system).pointSize());
}

TEST(FixedPitchFont, AFontWhoseGlyphsDifferInWidthIsReplacedAtItsSize) {
  const QString characters = printableCp1252();
  const MachineFamilies families = machineFamilies(characters);
  if (families.proportional.isEmpty()) GTEST_SKIP() << "every family of this machine is fixed-pitch";
  QFont proportional(families.proportional);
  proportional.setPixelSize(17);
  ASSERT_FALSE(hasOneAdvance(proportional, QStringLiteral("iW")));
  const QFont replaced = oneAdvanceFont(proportional, characters);
  EXPECT_EQ(replaced.pixelSize(), 17);
  if (!families.oneAdvanceExists) {
    EXPECT_EQ(replaced, proportional);
    return;
  }
  EXPECT_TRUE(hasOneAdvance(replaced, characters)) << QFontInfo(replaced).family().toStdString();
  // A font that lines them up is kept.
  EXPECT_EQ(oneAdvanceFont(replaced, characters), replaced);
}

}  // namespace
