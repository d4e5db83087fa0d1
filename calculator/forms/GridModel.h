// A table model over one of the calculator's string grids, so that a view shows its thousands
// of cells on demand. The grid's fixed header row, when it has one, becomes the view's column
// headers; one column may be editable in place. Texts are converted between the grid's
// Windows-1252 bytes and the display.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "StringGrid.h"

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  /// `headerRow`: the grid's row 0 holds the column headers; otherwise `headers` name them.
  GridModel(vrk::StringGrid& grid, bool headerRow, QStringList headers = {},
            int editableColumn = -1, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  /// The grid changed behind the model's back: show it anew.
  void refresh();

  /// Whether the editable column takes edits now (it does from the start).
  void setEditable(bool editable) { editable_ = editable; }
  bool isEditable() const { return editable_; }

 private:
  int gridRow(const QModelIndex& index) const { return index.row() + firstRow_; }

  vrk::StringGrid& grid_;
  int firstRow_;
  QStringList headers_;
  int editableColumn_;
  bool editable_ = true;
};
