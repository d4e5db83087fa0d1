// The scale table: one scale per unit class in column 2 of the scale grid, the only store of
// the scales, and the scale-set files ("*.sss") that keep a column of them.
//
// A scale-set file holds 256 lines, line k the scale of class k - 1 cut to 3 characters, each
// ended by CR LF. It is read back as blank-separated tokens, not lines.
#pragma once

#include <filesystem>
#include <string>

#include "CalcState.h"

namespace vrk {

inline constexpr int kClassCount = 256;
inline constexpr const char* kDefaultScale = "40";

/// Row `row` of the scale grid: the class number, the edition's class name and "40".
void InitScaleRow(CalcState& state, int row);
/// Every row 0..255 reset.
void InitScaleRows(CalcState& state);

/// The class's scale as an integer; 0 for a cell that is empty or not an integer.
int GetScale(const CalcState& state, int cls);

/// Reads a scale-set file into column 2. True when all 256 rows were set; a file that cannot
/// be read, ends early or holds a token that is not an integer gives false, and the rows read
/// before the failure keep their new values.
bool ReadScaleSet(CalcState& state, const std::filesystem::path& path);
/// The same over a file's text.
bool ReadScaleSetText(CalcState& state, std::string_view text);

/// The file text of column 2: each cell's first 3 characters and CR LF, 256 lines.
std::string ScaleSetText(const CalcState& state);

/// Writes column 2 to a scale-set file, replacing any old file whole; false on failure.
bool WriteScaleSet(const CalcState& state, const std::filesystem::path& path);

}  // namespace vrk
