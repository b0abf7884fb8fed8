#include "gui/solution/TimetableGridView.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vestrado {

TimetableHeader::TimetableHeader(Qt::Orientation orientation, SolutionFrameHost& host, int view, QWidget* parent)
    : QHeaderView(orientation, parent), host_(host), view_(view) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setMinimumSectionSize(1);
}

void TimetableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QAbstractItemModel* cells = model();
  if (cells == nullptr) return;
  const QModelIndex index = orientation() == Qt::Horizontal ? cells->index(0, logicalIndex) : cells->index(logicalIndex, 0);
  PaintHeaderCell(*painter, rect, index.data().toString(), host_.LayoutFont(ViewCellLayout(view_), 0));
  painter->save();
  painter->setPen(QColor(0x80, 0x80, 0x80));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->restore();
}

TimetableGridView::TimetableGridView(SolutionFrameHost& host, int view, QWidget* parent)
    : QTableView(parent), model_(new TimetableModel(host, view, this)) {
  setHorizontalHeader(new TimetableHeader(Qt::Horizontal, host, view, this));
  setVerticalHeader(new TimetableHeader(Qt::Vertical, host, view, this));
  setModel(model_);
  setItemDelegate(new TimetableDelegate(host, *model_, this));
  setCornerButtonEnabled(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, WindowsColour(0xFEFDE0));
  setPalette(colours);
  // The corner is a header cell without text.
  for (QAbstractButton* corner : findChildren<QAbstractButton*>()) corner->installEventFilter(this);
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { HideHeaderCells(); });
  connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int column) {
    if (onHeaderPress) onHeaderPress(0, column);
  });
  connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) {
    if (onHeaderPress) onHeaderPress(row, 0);
  });
  HideHeaderCells();
}

void TimetableGridView::HideHeaderCells() {
  if (model_->rowCount() > 0) setRowHidden(0, true);
  if (model_->columnCount() > 0) setColumnHidden(0, true);
}

void TimetableGridView::SetHeaderSizes(int rowHeight, int columnWidth) {
  HideHeaderCells();
  horizontalHeader()->setFixedHeight(rowHeight);
  verticalHeader()->setFixedWidth(columnWidth);
}

bool TimetableGridView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    auto* corner = static_cast<QWidget*>(watched);
    QPainter painter(corner);
    painter.fillRect(corner->rect(), WindowsColour(cellcolours::Header));
    return true;
  }
  return QTableView::eventFilter(watched, event);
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
