// A font in which lines of text line up in columns. Whether the system marks a font as fixed-pitch
// says little: fontconfig leaves the mark off some fonts whose glyphs all have one width, and the
// system's fixed font may be an alias for a font whose glyphs do not. So this measures the glyphs.
#pragma once

#include <QFont>
#include <QString>

namespace qtfonts {

/// The printable characters of Windows-1252, the texts the programs show.
QString printableCp1252();

/// Whether every character of `characters` has the same advance width in `font`.
bool hasOneAdvance(const QFont& font, const QString& characters);

/// `preferred` when its glyphs for `characters` have one advance width; otherwise, at the size of
/// `preferred`, the first family of the machine in which they do, the families the system marks as
/// fixed-pitch first. `preferred` itself when no family qualifies.
QFont oneAdvanceFont(const QFont& preferred, const QString& characters);

/// The system's fixed font, or in its place the first family whose glyphs for the printable
/// Windows-1252 characters have one advance width.
QFont fixedPitchFont();

}  // namespace qtfonts
