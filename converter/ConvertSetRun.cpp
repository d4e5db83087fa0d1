/*
 * Runs one edition's set through the converter, one file number at a time, and builds the log
 * lines the window shows. SetFileName makes each input and output name. A directory index is lent
 * to the converter for the run and taken back before the single flush at the end.
 */
#include "ConvertSetRun.h"

#include <cstdio>

namespace tallyconv {

std::string SetFileName(std::string_view prefix, int number) {
  char digits[16];
  // %03d pads to at least three digits: 7 gives "007", 43 gives "043", and 1234 stays "1234".
  std::snprintf(digits, sizeof digits, "%03d", number);
  std::string name(prefix);
  name += digits;
  name += ".obf";
  return name;
}

std::vector<std::string> ConvertSet(OobConverter& converter, const EditionSet& set) {
  const std::string title(set.title);
  std::vector<std::string> log{title, ""};
  int errors = 0;
  int written = 0;
  files::DirectoryIndexes lookups;  // each directory of the run read once
  // The converter only borrows this index, which dies with this frame, so the pointer is reset to
  // null before the function returns.
  converter.Lookups = &lookups;
  for (int n = set.first; n <= set.last; ++n) {
    converter.InFileName = SetFileName(set.inputPrefix, n);
    converter.OutFileName = SetFileName(set.outputPrefix, n);
    log.push_back(title + " " + converter.InFileName);
    if (!converter.LoadOldOob()) {
      ++errors;
      log.push_back("ERROR attempting to load " + converter.InFileName);
    } else if (!converter.WriteBigOob()) {
      ++errors;
      log.push_back("ERROR witing file " + converter.InFileName);
    } else {
      ++written;
      log.push_back(converter.InFileName + " written OK");
    }
  }
  converter.Lookups = nullptr;
  // The files were written without a flush each: until this flush they may not be on disk.
  if (written > 0) {
    if (const files::WriteResult flushed = converter.FlushOutputs(); !flushed) {
      ++errors;
      log.push_back("ERROR " + flushed.error);
    }
  }
  if (errors > 0) {
    log.emplace_back();
    log.push_back(std::to_string(errors) + "  Errors found");
  }
  log.emplace_back();
  log.push_back("  -- Run complete --");
  return log;
}

}  // namespace tallyconv
