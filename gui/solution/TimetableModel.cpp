/*
 * Presents one timetable view as a table. Row and column counts are cached by Reshape, while each
 * cell is built anew on request from a TimetableGrid made from the host's model, the texts cached
 * at Reshape, the view's cell layout and the shown entity. Header cells give their header text;
 * data cells give their content's text, or the full session list as a tooltip. Reshape must run
 * after layout or data changes for the counts to match; Repaint only asks the views to redraw.
 */
#include "gui/solution/TimetableModel.h"

#include "gui/common/Text.h"

namespace vestrado {

TimetableModel::TimetableModel(SolutionFrameHost& host, int view, QObject* parent)
    : QAbstractTableModel(parent), host_(host), view_(view) {
  // The texts are taken once here and renewed only by Reshape.
  texts_ = host_.Texts();
}

TimetableGrid TimetableModel::Grid() const {
  return TimetableGrid{host_.TheModel(), texts_, view_, host_.Layout(ViewCellLayout(view_)), shownEntity_};
}

void TimetableModel::Reshape() {
  // The reset brackets the change of counts, so views drop their old indexes.
  beginResetModel();
  texts_ = host_.Texts();
  const TimetableGrid grid = Grid();
  // A kind without entities shows an empty grid.
  rows_ = grid.Rows();
  columns_ = grid.Columns();
  endResetModel();
}

void TimetableModel::Repaint() {
  // An empty grid emits nothing, since index(-1, -1) would be invalid.
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

CellContent TimetableModel::Content(int row, int column) const {
  const TimetableGrid grid = Grid();
  TimetableCell cell;
  if (!CellAt(grid, column, row, cell)) return {};
  return BuildCellContent(grid, cell);
}

int TimetableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TimetableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TimetableModel::data(const QModelIndex& index, int role) const {
  // Indexes beyond the cached counts give no data.
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  if (index.row() == 0 || index.column() == 0) return FromAnsi(HeaderText(Grid(), index.column(), index.row()));
  if (role == Qt::ToolTipRole) {
    // The tip lists every session of the cell, those its lines leave out too.
    const TimetableGrid grid = Grid();
    TimetableCell cell;
    if (!CellAt(grid, index.column(), index.row(), cell)) return {};
    // The true argument asks for every session of the cell, as the tip lists them all.
    return FromAnsi(CellContentText(BuildCellContent(grid, cell, true)));
  }
  return FromAnsi(CellContentText(Content(index.row(), index.column())));
}

}  // namespace vestrado

#include "moc_TimetableModel.cpp"
