// A set run: converts every file of one edition's set, number by number, and returns the log
// the converter's window shows. A file that fails is logged and counted; the run goes on. The
// files written are flushed to disk once at the end; a failed flush is logged and counted too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "OobConversion.h"

namespace tallyconv {

/// One edition's set of files: the file numbers and how the names are built from them.
struct EditionSet {
  std::string_view title;         // first log line and prefix of each file's line
  std::string_view inputPrefix;   // the name is prefix + three-digit number + ".obf"
  std::string_view outputPrefix;
  int first;
  int last;
};

inline constexpr EditionSet kWW2Set{"Converting WW2 OOB set", "Kvob", "out/Kvob", 0, 43};
inline constexpr EditionSet kModernSet{"Converting Modern OOB set", "OBAT", "out/Obat", 1, 99};

/// prefix + `number` with at least three digits, zero-padded + ".obf".
std::string SetFileName(std::string_view prefix, int number);

/// Converts every file of `set` in the current directory into its output name, reusing the
/// converter's images, and returns the log lines.
std::vector<std::string> ConvertSet(OobConverter& converter, const EditionSet& set);

}  // namespace tallyconv
