/*
 * Shows one timetable view in a QTableView whose model keeps its header texts in row 0 and column
 * 0. Those cells are hidden from the body and painted instead by two TimetableHeader objects,
 * which stay in place while the grid scrolls and let the user drag their inner edge to change
 * their own depth. TimetableDelegate paints the cells with the fonts of the view's cell layout:
 * font 0 for headers and fonts 1 onward for the cell's elements. The grid passes mouse presses,
 * releases, keys and header presses to the std::function handlers the frame sets.
 */
#include "gui/solution/TimetableGridView.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace vestrado {

TimetableHeader::TimetableHeader(Qt::Orientation orientation, SolutionFrameHost& host, int view, QWidget* parent)
    : QHeaderView(orientation, parent), host_(host), view_(view) {
  // Sections stay clickable so that sectionPressed reaches onHeaderPress. Mouse tracking on the
  // viewport sends moves with no button held, which the edge cursor needs.
  setSectionsClickable(true);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setMinimumSectionSize(1);
  viewport()->setMouseTracking(true);
}

int TimetableHeader::Depth() const { return orientation() == Qt::Vertical ? width() : height(); }

void TimetableHeader::SetDepth(int depth) {
  if (orientation() == Qt::Vertical) {
    setFixedWidth(depth);
  } else {
    setFixedHeight(depth);
  }
  // The grid places its cells beside the header again.
  emit geometriesChanged();
}

int TimetableHeader::Across(const QPoint& at) const { return orientation() == Qt::Vertical ? at.x() : at.y(); }

bool TimetableHeader::OnInnerEdge(const QPoint& at) const {
  // The edge zone is the style's grip margin, at least 2 pixels. With a grip of 4 and a depth of
  // 60, points from 56 to 60 across the header count as the edge.
  const int grip = std::max(2, style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this));
  const int across = Across(at);
  return across >= Depth() - grip && across <= Depth();
}

void TimetableHeader::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && OnInnerEdge(at)) {
    // A press on the edge resizes; it is no press on the name beside it.
    pressedAt_ = Across(at);
    depthAtPress_ = Depth();
    return;
  }
  QHeaderView::mousePressEvent(event);
}

void TimetableHeader::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (pressedAt_ >= 0) {
    // Never so thin that the edge cannot be taken again.
    const int least = 2 * std::max(2, style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this));
    // The new depth is the depth at the press plus the movement since it. A press at 58 with a
    // depth of 60, moved to 80, gives 82.
    SetDepth(std::max(least, depthAtPress_ + Across(at) - pressedAt_));
    return;
  }
  QHeaderView::mouseMoveEvent(event);
  if (event->buttons() == Qt::NoButton && OnInnerEdge(at)) {
    viewport()->setCursor(orientation() == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
  }
}

void TimetableHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (pressedAt_ >= 0 && event->button() == Qt::LeftButton) {
    // The release ends the drag without reaching the base class, which never saw the press.
    pressedAt_ = -1;
    return;
  }
  QHeaderView::mouseReleaseEvent(event);
}

void TimetableHeader::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double-click on the edge is not passed on, so the header's own handling never treats it as a
  // click on a section.
  if (OnInnerEdge(event->position().toPoint())) return;
  QHeaderView::mouseDoubleClickEvent(event);
}

// Each section shows the model's hidden header cell: row 0 for the horizontal header, column 0 for
// the vertical one, in font 0 of the view's layout. The grey right and bottom lines then stand in
// for grid lines.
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
  // Row 0 and column 0 are hidden again after every reset, since Reshape resets the model and its
  // counts.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { HideHeaderCells(); });
  // The header cells' model coordinates are passed on: row 0 with the pressed column, or the
  // pressed row with column 0.
  connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int column) {
    if (onHeaderPress) onHeaderPress(0, column);
  });
  connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) {
    if (onHeaderPress) onHeaderPress(row, 0);
  });
  HideHeaderCells();
}

void TimetableGridView::HideHeaderCells() {
  // An empty grid, such as that of a kind without entities, has no row or column to hide.
  if (model_->rowCount() > 0) setRowHidden(0, true);
  if (model_->columnCount() > 0) setColumnHidden(0, true);
}

void TimetableGridView::SetHeaderSizes(int rowHeight, int columnWidth) {
  HideHeaderCells();
  // The casts hold because the constructor installs TimetableHeader for both headers.
  static_cast<TimetableHeader*>(horizontalHeader())->SetDepth(rowHeight);
  static_cast<TimetableHeader*>(verticalHeader())->SetDepth(columnWidth);
}

bool TimetableGridView::eventFilter(QObject* watched, QEvent* event) {
  // Only the corner buttons are filtered. Their paint is replaced by a fill in the header colour,
  // and returning true keeps the button from painting itself.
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
  // The current index follows the press even with NoSelection, so keyboard moves start from the
  // pressed cell.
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
  // A true result from onKeyDown consumes the key, and the grid does not move.
  if (onKeyDown && onKeyDown(event)) return;
  QTableView::keyPressEvent(event);
}

void TimetableGridView::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  // Auto-repeated releases are skipped, so onKeyUp sees a held key only once, when it is released.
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
  // Element fonts are the layout's fonts 1 to CellElementCount; font 0 serves the headers.
  for (int e = 0; e < CellElementCount; ++e) fonts.elements[e] = host_.LayoutFont(layoutView, e + 1);
  // The content comes from the model's Content, not from the index's display text.
  PaintDataCell(*painter, option.rect, model_.Content(index.row(), index.column()), host_.Layout(layoutView),
                IsOneTimetableView(model_.View()), fonts);
}

}  // namespace vestrado

#include "moc_TimetableGridView.cpp"
