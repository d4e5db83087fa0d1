/*
 * Shows a StringGrid to Qt views by reference, without copying its cells. A view row is shifted by
 * firstRow_ to skip the grid's header row, and texts are converted from and to Windows-1252 on
 * each read and edit. Only editableColumn_ takes edits, and only while editable_ is set. A change
 * made to the grid outside the model needs refresh before views show it.
 */
#include "GridModel.h"

#include "QtText.h"

GridModel::GridModel(vrk::StringGrid& grid, bool headerRow, QStringList headers, int editableColumn,
                     QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      firstRow_(headerRow ? 1 : 0),
      headers_(std::move(headers)),
      editableColumn_(editableColumn) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.RowCount() - firstRow_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return qtext::fromCp1252(grid_.Cell(index.column(), gridRow(index)));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Edits are checked against flags, so a model locked by setEditable(false) rejects a write even
  // from an editor that is already open.
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  grid_.SetCell(index.column(), gridRow(index), qtext::toCp1252(value.toString()));
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // The numbers shown are grid rows, so with a header row the first row shown is numbered 1.
  if (orientation == Qt::Vertical) return section + firstRow_;
  if (firstRow_ == 1) return qtext::fromCp1252(grid_.Cell(section, 0));
  return section < headers_.size() ? headers_[section] : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // An editableColumn_ of -1, the default, matches no column, so such a model never takes edits.
  if (editable_ && index.column() == editableColumn_) f |= Qt::ItemIsEditable;
  return f;
}

void GridModel::refresh() {
  // Every cell may have changed, but never the grid's size: the views keep their column widths.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
