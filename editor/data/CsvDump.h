// The CSV dump: the order of battle in memory as three comma-separated files (units, weapons,
// formations) for reading in a spreadsheet. Nothing reads them back.
#pragma once

#include <cstdint>
#include <string>

namespace tavrix {

/// The stem of the dump files: "kvobDUMP0" + n for n of 9 or less, else "kvobDUMP" + n.
std::string CsvStem(std::int32_t nation);

/// The three files' contents (CR LF lines, a comma after every cell).
std::string UnitCsv();
std::string WeaponCsv();
std::string FormationCsv();

/// Writes the three files into `dir` (the current directory when empty). A file that cannot
/// be written is reported ("Unable to open csv output file " + its name) and the dump goes on
/// with the next one. Returns the number of files written.
int DumpCSV(std::int32_t nation, const std::string& dir);

}  // namespace tavrix
