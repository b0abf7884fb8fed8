#pragma once
// The draw grid of one timetable view: a table view without its own
// headers (row 0 and column 0 are the grid's header cells) whose cells are
// painted from the timetable model, and which reports mouse presses and
// keys to the frame.

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "gui/solution/CellPainter.h"
#include "gui/solution/TimetableModel.h"

namespace vestrado {

class TimetableGridView : public QTableView {
  Q_OBJECT
 public:
  TimetableGridView(SolutionFrameHost& host, int view, QWidget* parent = nullptr);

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

 private:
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
