#include "gui/solution/TimetableGridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vestrado {

TimetableGridView::TimetableGridView(SolutionFrameHost& host, int view, QWidget* parent)
    : QTableView(parent), model_(new TimetableModel(host, view, this)) {
  setModel(model_);
  setItemDelegate(new TimetableDelegate(host, *model_, this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, WindowsColour(0xFEFDE0));
  setPalette(colours);
}

void TimetableGridView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at.isValid()) setCurrentIndex(at);
  if (onMousePress) onMousePress(event->position().toPoint());
}

void TimetableGridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at.isValid()) setCurrentIndex(at);
  if (onMouseRelease) onMouseRelease(event->position().toPoint());
}

void TimetableGridView::keyPressEvent(QKeyEvent* event) {
  if (onKeyDown && onKeyDown(event)) return;
  QTableView::keyPressEvent(event);
}

void TimetableGridView::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  if (onKeyUp && !event->isAutoRepeat()) onKeyUp(event);
}

TimetableDelegate::TimetableDelegate(SolutionFrameHost& host, TimetableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), host_(host), model_(model) {}

void TimetableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const CellView layoutView = ViewCellLayout(model_.View());
  CellPaintFonts fonts;
  fonts.other = host_.LayoutFont(layoutView, 0);
  if (index.row() == 0 || index.column() == 0) {
    PaintHeaderCell(*painter, option.rect, index.data().toString(), fonts.other);
    return;
  }
  for (int e = 0; e < CellElementCount; ++e) fonts.elements[e] = host_.LayoutFont(layoutView, e + 1);
  PaintDataCell(*painter, option.rect, model_.Content(index.row(), index.column()), host_.Layout(layoutView),
                IsOneTimetableView(model_.View()), fonts);
}

}  // namespace vestrado
