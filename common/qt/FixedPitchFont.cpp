#include "FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>
#include <string>

#include "QtText.h"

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
  std::string bytes;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F || (byte >= 0x80 && byte <= 0x9F)) continue;
    bytes += static_cast<char>(byte);
  }
  // Of the bytes 0x80..0x9F, those Windows-1252 gives a character.
  bytes +=
      "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C"
      "\x9E\x9F";
  return qtext::fromCp1252(bytes);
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
