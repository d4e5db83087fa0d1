/*
 * Bounds-checked cells in a row-major vector: a read outside the grid returns one shared empty
 * string, and a write outside it is dropped.
 */
#include "StringGrid.h"

namespace vrk {

namespace {
const std::string kEmpty;
}

const std::string& StringGrid::Cell(int col, int row) const {
  return inside(col, row) ? cells_[index(col, row)] : kEmpty;
}

void StringGrid::SetCell(int col, int row, std::string_view text) {
  if (inside(col, row)) cells_[index(col, row)].assign(text);
}

void StringGrid::Clear() {
  for (std::string& c : cells_) c.clear();
}

}  // namespace vrk
