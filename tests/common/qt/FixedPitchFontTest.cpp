// The font in which lines line up, against the fonts of the machine the tests run on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "FixedPitchFont.h"

namespace {
using namespace qtfonts;

TEST(FixedPitchFont, LinesOfAnyPrintableCharacterLineUpInTheFixedFont) {
  const QString characters = printableCp1252();
  EXPECT_EQ(characters.size(), 95 + 27 + 96);  // ASCII, the 0x80..0x9F with a character, 0xA0..0xFF
  const QFont fixed = fixedPitchFont();
  EXPECT_TRUE(hasOneAdvance(fixed, characters)) << QFontInfo(fixed).family().toStdString();
  EXPECT_EQ(QFontInfo(fixed).pointSize(),
            QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).pointSize());
}

TEST(FixedPitchFont, AFontWhoseGlyphsDifferInWidthIsReplacedAtItsSize) {
  const QString characters = printableCp1252();
  QFont proportional = QApplication::font();  // the desktop's text font
  proportional.setPixelSize(17);
  ASSERT_FALSE(hasOneAdvance(proportional, QStringLiteral("iW")));
  const QFont replaced = oneAdvanceFont(proportional, characters);
  EXPECT_TRUE(hasOneAdvance(replaced, characters)) << QFontInfo(replaced).family().toStdString();
  EXPECT_EQ(replaced.pixelSize(), 17);

  // A font that lines them up is kept.
  EXPECT_EQ(oneAdvanceFont(replaced, characters), replaced);
}

}  // namespace
