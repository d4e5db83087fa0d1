#include "FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

#include "Win1252.h"

namespace qtfonts {
namespace {

/// Widths closer than this are one width: the advances of a fixed-pitch font are equal to the
/// bit, and any proportional font differs by whole pixels somewhere.
constexpr qreal kSameWidth = 0.01;

/// The machine's families, those the system marks as fixed-pitch first.
QStringList familiesFixedPitchFirst() {
  QStringList marked;
  QStringList others;
  for (const QString& family : QFontDatabase::families())
    (QFontDatabase::isFixedPitch(family) ? marked : others) << family;
  return marked + others;
}

}  // namespace

QString printableCp1252() {
  QString characters;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    // DEL and the five bytes Windows-1252 leaves undefined map to control characters.
    const char32_t c = cp1252::toCodePoint(static_cast<unsigned char>(byte));
    if (c < 0x7F || c > 0x9F) characters += QChar(static_cast<char16_t>(c));
  }
  return characters;
}

bool hasOneAdvance(const QFont& font, const QString& characters) {
  if (characters.isEmpty()) return true;
  const QFontMetricsF metrics(font);
  const qreal width = metrics.horizontalAdvance(characters.front());
  for (const QChar c : characters)
    if (std::abs(metrics.horizontalAdvance(c) - width) > kSameWidth) return false;
  return width > 0;
}

QFont oneAdvanceFont(const QFont& preferred, const QString& characters) {
  if (hasOneAdvance(preferred, characters)) return preferred;
  for (const QString& family : familiesFixedPitchFirst()) {
    QFont candidate = preferred;
    candidate.setFamilies({family});
    // Measured as drawn: a character the family lacks comes from another family, and must
    // have the same width too.
    if (hasOneAdvance(candidate, characters)) return candidate;
  }
  return preferred;
}

QFont fixedPitchFont() {
  return oneAdvanceFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), printableCp1252());
}

}  // namespace qtfonts
