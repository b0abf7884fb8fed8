/*
 * Implements the data window's grid and the delegate that paints and edits its cells. The grid
 * keeps its own row selection, built from Ctrl, Shift and plain clicks on cells or row headers;
 * selectionCommand returns NoUpdate, so Qt's cursor moves select nothing, and the selected count
 * is emitted after clicks and key releases. When the view's current row changes, the model's
 * current row follows it, except while following_ is set: ShowCursorRow and SetCurrentColumn then
 * push the model's row into the view instead. Tab walks only the visible, editable columns past
 * the fixed ones and may call AddRow at the end. The delegate recolours selected rows, guards line
 * editors against text the model refuses, and turns the double quote into the half sign.
 */
#include "gui/dataentry/DataGrid.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "gui/common/CellEntry.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/StoredText.h"

namespace vestrado {
namespace {

// The half sign typed in place of a double quote, used both by the grid's key handler and by the
// delegate's editor filter.
const QString OneHalf = QString(QChar(0xBD));

}  // namespace

// Compares the produced text, not the key code, so the test follows whatever keyboard layout
// yields the quote.
bool IsDoubleQuoteKey(const QKeyEvent& event) { return event.text() == QStringLiteral("\""); }

DataGrid::DataGrid(const QString& name, DbfTableModel* model, QWidget* parent) : QTableView(parent), model_(model) {
  setObjectName(name);
  setModel(model);
  // The delegate's constructor passes the grid as its parent, so the view owns it.
  setItemDelegate(new DataGridDelegate(*this));
  // MultiSelection only permits many selected rows; since selectionCommand returns NoUpdate, rows
  // are selected solely by SelectRow calls from the click handlers.
  setSelectionMode(QAbstractItemView::MultiSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab to a column past the right edge shows just that column, not the
  // whole width of the columns before it.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  // Row height is the font height plus 6 pixels; changeEvent repeats this when the font changes.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // The field name is sent rather than the section index, and only while title buttons are on.
    if (titleButtons_) emit TitleClicked(model_->FieldName(section));
  });
  // A click on a row's header selects that row (Ctrl and Shift as in the cells).
  connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    if (keys & Qt::ControlModifier) {
      // Ctrl toggles just this row and leaves the other selected rows as they are.
      SelectRow(row, !selectionModel()->isRowSelected(row, QModelIndex()));
    } else if (keys & Qt::ShiftModifier) {
      ShiftSelect(row);
    } else {
      ClearRowSelection();
      SelectRow(row, true);
    }
    viewport()->update();
    // Emitted after every header click, even when the count did not change.
    emit SelectionCountChanged(static_cast<int>(SelectedRows().size()));
  });
  // A reload of the table resets the view's current cell: the column the
  // user stood in is kept, so that find and replace stay on their field.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    // An invalid index, as after a reset, leaves the remembered column untouched.
    if (current.isValid()) column_ = current.column();
  });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // Without this guard, the view moves made by ShowCursorRow and SetCurrentColumn would
            // call SetCurrentRow back on the model.
            if (following_ || !current.isValid()) return;
            // The record's bookmark is read before the move, so RowOf can find the record again
            // after the rows shift.
            const dbf::Bookmark target = model_->RowBookmark(current.row());
            model_->SetCurrentRow(current.row());
            // An untyped new row left behind is taken back: the rows below it move up.
            const int row = model_->RowOf(target);
            if (row != current.row()) ShowCursorRow();
            // Listeners get the record's row after any shift, which can differ from current.row().
            emit CurrentRowMoved(row);
          });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    // After a reset, the view's current index is gone; ShowCursorRow puts it back on the model's
    // current row.
    FitColumns();
    ShowCursorRow();
  });
  connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { ShowCursorRow(); });
  FitColumns();
  ShowCursorRow();
}

void DataGrid::SetUserInterface(UserInterface* ui) {
  ui_ = ui;
  model_->SetUserInterface(ui);
}

void DataGrid::FitColumns() {
  std::vector<std::string> fields;
  for (int c = 0; c < model_->columnCount(); ++c) fields.push_back(model_->FieldName(c));
  // The same field list as last time returns at once, so a reload of the same table does not
  // resize anything.
  if (fields == fittedFields_) return;
  fittedFields_ = fields;
  const QFontMetrics metrics(font());
  const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
  const int wide = metrics.horizontalAdvance(QLatin1Char('W'));
  for (int c = 0; c < model_->columnCount(); ++c) {
    const int chars = model_->DisplayWidth(c);
    if (chars <= 0) continue;
    // Codes are short and often capitals: one wide letter's room more.
    const int cells = std::min(chars, 40) * digit + wide + 8;
    setColumnWidth(c, std::max(cells, horizontalHeader()->sectionSizeHint(c)));
  }
  // Emitted only when the field list changed, not on every call.
  emit ColumnsFitted();
}

void DataGrid::Reload() {
  // After the model reads again, the view's current cell is set from the model's current row.
  model_->Reload();
  ShowCursorRow();
}

bool DataGrid::TakeBackNewRow() {
  // False when no row is pending or the model declines to cancel it; the view is moved only when a
  // row was taken back.
  if (!model_->HasPendingRow() || !model_->CancelPendingRow()) return false;
  ShowCursorRow();
  return true;
}

void DataGrid::ShowCursorRow() {
  const int row = model_->CurrentRow();
  // A negative row means the model has no current row, and the view is left as it is.
  if (row < 0) return;
  // The column comes from the view's current index, else from column_; the min below clamps it
  // when the table now has fewer columns.
  const int column = std::max(0, currentIndex().isValid() ? currentIndex().column() : column_);
  // The rows read again stand where the user had scrolled them across; the
  // row is brought into sight, not the column.
  const int across = horizontalScrollBar()->value();
  following_ = true;
  // NoUpdate moves only the current index and leaves the row selection as it is.
  selectionModel()->setCurrentIndex(model_->index(row, std::min(column, model_->columnCount() - 1)),
                                    QItemSelectionModel::NoUpdate);
  following_ = false;
  horizontalScrollBar()->setValue(across);
}

std::vector<int> DataGrid::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
  // selectedRows() returns rows in selection order; sorting them lets ShiftSelect use front() and
  // back() as the lowest and highest rows.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void DataGrid::SelectRow(int row, bool selected) {
  // Rows out of range are ignored, so callers need no bounds check.
  if (row < 0 || row >= model_->rowCount()) return;
  // Selecting column 0 with the Rows flag extends the selection over the whole row.
  selectionModel()->select(model_->index(row, 0), (selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect) |
                                                      QItemSelectionModel::Rows);
}

void DataGrid::ClearRowSelection() { selectionModel()->clearSelection(); }

void DataGrid::SetCurrentColumn(int column) {
  if (column < 0 || column >= model_->columnCount()) return;
  column_ = column;
  // The row is the view's current one, or the model's when the view has none; the column is
  // remembered even when no valid row is found.
  const int row = currentIndex().isValid() ? currentIndex().row() : model_->CurrentRow();
  if (row < 0 || row >= model_->rowCount()) return;
  following_ = true;
  selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
  following_ = false;
}

bool DataGrid::TypingColumn(int column) const {
  // A column counts as typable only if it is past the fixed columns, visible, and editable on the
  // current row.
  if (column < fixedColumns_ || column >= model_->columnCount() || isColumnHidden(column)) return false;
  // currentIndex().row() is -1 with no current index; max turns that into row 0.
  const int row = std::max(0, currentIndex().row());
  return row < model_->rowCount() && (model_->flags(model_->index(row, column)) & Qt::ItemIsEditable);
}

int DataGrid::FirstTypingColumn() const {
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (TypingColumn(c)) return c;
  }
  return -1;
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex at = currentIndex();
  const int first = FirstTypingColumn();
  // Only Tab and Shift+Tab are handled here; other moves, or a grid with no typable column, use
  // QTableView's behaviour.
  if ((action != MoveNext && action != MovePrevious) || !at.isValid() || first < 0) {
    return QTableView::moveCursor(action, modifiers);
  }
  // An invalid index leaves the grid to the next control, as at its ends.
  if (action == MovePrevious) {
    for (int c = at.column() - 1; c >= 0; --c) {
      if (TypingColumn(c)) return model_->index(at.row(), c);
    }
    // From the first row there is no row above, so Shift+Tab leaves the grid.
    if (at.row() == 0) return {};
    // Wraps to the last typable column of the row above.
    for (int c = model_->columnCount() - 1; c >= first; --c) {
      if (TypingColumn(c)) return model_->index(at.row() - 1, c);
    }
    return {};
  }
  for (int c = at.column() + 1; c < model_->columnCount(); ++c) {
    if (TypingColumn(c)) return model_->index(at.row(), c);
  }
  // For example, with column 0 fixed and columns 1 to 3 typable, Tab from row 2, column 3 lands on
  // row 3, column 1.
  if (at.row() + 1 < model_->rowCount()) return model_->index(at.row() + 1, first);
  // On the last row, Tab leaves the grid unless AddRow is set and inserts are allowed.
  if (!AddRow || !allowInsertDelete_) return {};
  // The next row is a new one, typed from its first cell.
  AddRow();
  // The model's current row after AddRow is taken as the new row; if it is out of range, the
  // invalid index lets the focus move on.
  const int row = model_->CurrentRow();
  return row >= 0 && row < model_->rowCount() ? model_->index(row, first) : QModelIndex();
}

int DataGrid::FullWidth() const {
  // Counts both frame sides and the vertical scroll bar's hinted width, whether the bar is shown
  // or not.
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  if (!verticalHeader()->isHidden()) width += verticalHeader()->sizeHint().width();
  for (int c = 0; c < model_->columnCount(); ++c) width += isColumnHidden(c) ? 0 : columnWidth(c);
  return width;
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  // A cell that fits beside the columns before it shows them all: the row
  // number stays in sight while the row is typed.
  if (!index.isValid()) return;
  int right = 0;
  // Sums the widths of the visible columns up to and including the cell's. For example, with
  // columns of 40, 100 and 120 px and a 300 px viewport, a cell in column 2 ends at 260, so the
  // bar returns to 0.
  for (int c = 0; c <= index.column(); ++c) right += isColumnHidden(c) ? 0 : columnWidth(c);
  if (right <= viewport()->width()) horizontalScrollBar()->setValue(0);
}

void DataGrid::InsertRowHere() {
  if (AddRow) {
    AddRow();
  } else {
    // With no current index, the row goes in at row 0; the min keeps the position no greater than
    // rowCount().
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    model_->insertRows(std::min(row, model_->rowCount()), 1);
  }
  const int first = FirstTypingColumn();
  const int column = currentIndex().isValid() ? currentIndex().column() : column_;
  // A row added by its grid's own rule is typed from its first cell.
  if (first >= 0 && (AddRow || !TypingColumn(column))) SetCurrentColumn(first);
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex&, const QEvent*) const {
  // The grid keeps its selection list itself; moving the current row selects nothing.
  return QItemSelectionModel::NoUpdate;
}

void DataGrid::ShiftSelect(int clicked) {
  const std::vector<int> selected = SelectedRows();
  int from = -1;
  // Extends from the lowest selected row when the click is below it, else from the highest when
  // the click is above it. For example, with rows 3 and 7 selected, a click on 5 selects rows 3 to
  // 5. With nothing selected, or a click on the only selected row, nothing changes.
  if (!selected.empty() && selected.front() < clicked) {
    from = selected.front();
  } else if (!selected.empty() && selected.back() > clicked) {
    from = selected.back();
  }
  if (from < 0) return;
  for (int r = std::min(from, clicked); r <= std::max(from, clicked); ++r) SelectRow(r, true);
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // The selection is set before the base handler runs, so the repaint and the count below see it.
  // A plain click empties the selection; it does not select the clicked row.
  if (event->button() == Qt::LeftButton && index.isValid()) {
    const int row = index.row();
    if (event->modifiers() & Qt::ControlModifier) {
      SelectRow(row, !selectionModel()->isRowSelected(row, QModelIndex()));
    } else if (event->modifiers() & Qt::ShiftModifier) {
      ShiftSelect(row);
    } else {
      ClearRowSelection();
    }
  }
  QTableView::mousePressEvent(event);
  viewport()->update();
  emit SelectionCountChanged(static_cast<int>(SelectedRows().size()));
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  if (halfKey_ && IsDoubleQuoteKey(*event)) {
    // The substitute event carries the half sign's text to the base handler, which can open the
    // cell's editor with it as typed text; whether it was accepted is copied back to the original
    // event.
    QKeyEvent half(QEvent::KeyPress, Qt::Key_onehalf, event->modifiers(), OneHalf);
    QTableView::keyPressEvent(&half);
    event->setAccepted(half.isAccepted());
    return;
  }
  // Outside editing, Esc first tries to take back a pending new row; only when nothing was taken
  // back does the key reach the base handler.
  if (state() != QAbstractItemView::EditingState && event->key() == Qt::Key_Escape && TakeBackNewRow()) return;
  // Insert counts only without modifiers and Delete only with Ctrl held, so a plain Delete stays
  // with the view.
  const bool insert = event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier;
  const bool remove = event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier);
  if (state() != QAbstractItemView::EditingState && (insert || remove)) {
    // The key stays with this grid: refused here, it reaches no other.
    if (!allowInsertDelete_) {
      if (InsertDeleteRefused) InsertDeleteRefused(insert);
      return;
    }
    if (insert) {
      InsertRowHere();
    } else if (currentIndex().isValid() && (!ConfirmDelete || ConfirmDelete())) {
      // Without a ConfirmDelete callback, the row is removed without asking.
      model_->removeRows(currentIndex().row(), 1);
    }
    return;
  }
  QTableView::keyPressEvent(event);
}

void DataGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Clearing the remembered fields forces FitColumns to resize, because the character widths
    // changed.
    fittedFields_.clear();
    FitColumns();
  }
}

void DataGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  // Reported after every key release, whether or not the selection changed.
  emit SelectionCountChanged(static_cast<int>(SelectedRows().size()));
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // A cell the base delegate gives no editor is returned as it is.
  if (editor == nullptr) return editor;
  MarkCellEditor(*editor, index);
  // The const_cast is needed because createEditor is const while installEventFilter takes a
  // non-const object.
  if (grid_.HalfKey()) editor->installEventFilter(const_cast<DataGridDelegate*>(this));
  auto* edit = qobject_cast<QLineEdit*>(editor);
  // The length guard applies only to line editors, and only once SetUserInterface has given a UI
  // to report through.
  if (edit != nullptr && grid_.Ui() != nullptr) {
    const std::string field = grid_.Model()->FieldName(index.column());
    GuardStoredText(*edit, *grid_.Ui(), field, grid_.Model()->TextWidth(field));
  }
  return editor;
}

CellRefusal DataGridDelegate::Refusal() const {
  DbfTableModel* model = grid_.Model();
  // Captures the model pointer, not the delegate, and maps a cell to its row and field name for
  // the model's check.
  return [model](const QModelIndex& cell, const QString& text) {
    return model->Refusal(cell.row(), model->FieldName(cell.column()), text);
  };
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event) {
  if (auto* editor = qobject_cast<QWidget*>(object)) {
    // HoldCellEntry decides first; when it returns a value, that value ends the event's handling
    // here.
    if (const auto held = HoldCellEntry(*editor, *event, grid_.Ui(), Refusal())) return *held;
  }
  if (event->type() == QEvent::KeyPress && IsDoubleQuoteKey(*static_cast<QKeyEvent*>(event))) {
    // The quote is swallowed and the half sign is inserted at the cursor, only in line editors.
    if (auto* edit = qobject_cast<QLineEdit*>(object)) {
      edit->insert(OneHalf);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void DataGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Clears the style's own selected state, so only the grid's row selection colours the cells.
  option->state &= ~QStyle::State_Selected;
  const bool selected = grid_.selectionModel()->isRowSelected(index.row(), QModelIndex());
  const bool focused = index == grid_.currentIndex();
  // The N column keeps its normal colours in a selected row, and the focused cell is never painted
  // blue.
  if (selected && !focused && grid_.Model()->FieldName(index.column()) != "N") {
    option->backgroundBrush = QBrush(QColor(0, 0, 255));
    option->palette.setColor(QPalette::Text, Qt::white);
  } else if (focused && !grid_.hasFocus()) {
    // Without the focus the grid draws no focus frame: the current cell is
    // marked, so that a row found from the find dialog shows.
    option->backgroundBrush = grid_.palette().brush(QPalette::Active, QPalette::Highlight);
    option->palette.setColor(QPalette::Text, grid_.palette().color(QPalette::Active, QPalette::HighlightedText));
  }
}

}  // namespace vestrado

#include "moc_DataGrid.cpp"
