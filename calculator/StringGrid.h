// A grid of text cells, the calculator's working store: the weapon values, the cost breakdown
// and the scales live here as text, and the windows show these grids as they are.
// Texts are Windows-1252 bytes, as in the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vrk {

class StringGrid {
 public:
  StringGrid(int colCount, int rowCount)
      : cols_(colCount), rows_(rowCount), cells_(static_cast<std::size_t>(colCount * rowCount)) {}

  int ColCount() const { return cols_; }
  int RowCount() const { return rows_; }

  /// The cell's text; a cell outside the grid reads as empty.
  const std::string& Cell(int col, int row) const;
  /// Sets a cell; a cell outside the grid is not written.
  void SetCell(int col, int row, std::string_view text);
  /// Empties every cell.
  void Clear();

 private:
  bool inside(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < rows_; }
  std::size_t index(int col, int row) const { return static_cast<std::size_t>(row * cols_ + col); }

  int cols_;
  int rows_;
  std::vector<std::string> cells_;
};

}  // namespace vrk
