#pragma once
// One timetable view of the solution as a table model: the grid's columns
// and rows, header cells included (column 0 and row 0), each cell's text
// for display and its full content for the painter.

#include <QAbstractTableModel>

#include "core/timetable/CellContents.h"
#include "gui/common/SolutionFrameHost.h"

namespace vestrado {

class TimetableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The role that gives a data cell's CellContent as a pointer-sized key:
  // use Content() instead; DisplayRole gives the text.
  TimetableModel(SolutionFrameHost& host, int view, QObject* parent = nullptr);

  int View() const { return view_; }
  // The entity of views 1-3.
  void SetShownEntity(int entity) { shownEntity_ = entity; }
  int ShownEntity() const { return shownEntity_; }

  // Takes the grid's shape and texts anew (after a layout or data change).
  void Reshape();
  // Every cell changed (the solution or the selection).
  void Repaint();

  TimetableGrid Grid() const;
  // The content of the data cell at (row, column); not painted for a header.
  CellContent Content(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  SolutionFrameHost& host_;
  int view_;
  int shownEntity_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  TimetableTexts texts_;
};

}  // namespace vestrado
