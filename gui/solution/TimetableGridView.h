#pragma once
// The draw grid of one timetable view: a table view without its own
// headers (row 0 and column 0 are the grid's header cells) whose cells are
// painted from the timetable model, and which reports mouse presses and
// keys to the frame.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "gui/solution/CellPainter.h"
#include "gui/solution/TimetableModel.h"

namespace vestrado {

// The header row (horizontal) or header column (vertical) of a timetable
// grid: the grid's row 0 or column 0, painted as header cells. They stay in
// place while the grid scrolls, and their section lines resize the grid's
// columns and rows. The header's own inner edge (the line between the names
// and the cells) is dragged like any other section line: it resizes row 0 or
// column 0, that is, the header itself.
class TimetableHeader : public QHeaderView {
  Q_OBJECT
 public:
  TimetableHeader(Qt::Orientation orientation, SolutionFrameHost& host, int view, QWidget* parent);

  // The header's extent across its sections: the header column's width or
  // the header row's height.
  int Depth() const;
  void SetDepth(int depth);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The distance of a point from the header's start, across its sections.
  int Across(const QPoint& at) const;
  bool OnInnerEdge(const QPoint& at) const;

  SolutionFrameHost& host_;
  int view_;
  int pressedAt_ = -1;  // while the inner edge is dragged: where the drag began
  int depthAtPress_ = 0;
};

class TimetableGridView : public QTableView {
  Q_OBJECT
 public:
  TimetableGridView(SolutionFrameHost& host, int view, QWidget* parent = nullptr);

  // The sizes of the header row and of the header column.
  void SetHeaderSizes(int rowHeight, int columnWidth);
  // A press on a header cell (row 0 or column 0 of the model).
  std::function<void(int row, int column)> onHeaderPress;

  TimetableModel& Timetable() { return *model_; }
  int View() const { return model_->View(); }

  // The frame's handlers: a press at a point of the viewport; a key before
  // the grid moves (true: handled, the grid does not move) and after it.
  std::function<void(const QPoint&)> onMousePress;
  // A release at a point of the viewport (the end of a drag).
  std::function<void(const QPoint&)> onMouseRelease;
  std::function<bool(QKeyEvent*)> onKeyDown;
  std::function<void(QKeyEvent*)> onKeyUp;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Row 0 and column 0 show in the headers, not among the cells.
  void HideHeaderCells();

  TimetableModel* model_;
};

// Paints every cell through CellPainter with the fonts of the view's layout.
class TimetableDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TimetableDelegate(SolutionFrameHost& host, TimetableModel& model, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  SolutionFrameHost& host_;
  TimetableModel& model_;
};

}  // namespace vestrado
