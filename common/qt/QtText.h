// The programs keep 8-bit texts as raw Windows-1252 bytes; these turn them into the strings
// the Qt widgets show, and back when the user commits.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "Win1252.h"

namespace qtext {

inline QString fromCp1252(std::string_view bytes) {
  return QString::fromStdString(cp1252::toUtf8(bytes));
}

inline std::string toCp1252(const QString& text) { return cp1252::fromUtf8(text.toStdString()); }

}  // namespace qtext
