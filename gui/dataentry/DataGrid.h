#pragma once
// A grid of the data window over a table model: rows are selected by Ctrl
// and Shift clicks (a plain click empties the selection) and painted blue,
// except the N column and the focused cell; a click on a title button asks
// for a sort; Insert adds a row and Ctrl+Delete deletes the current one
// (after a question) where the grid allows it; in the grids of assignments
// the double-quote key types "½", so that hours such as 2½ can be entered.
// Tab and Shift+Tab walk the cells that can be typed into, row by row: past
// the last one of a row to the first one of the next row.

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <string>

#include "gui/common/CellEntry.h"

namespace vestrado {

class DbfTableModel;
class UserInterface;

class DataGrid : public QTableView {
  Q_OBJECT
 public:
  DataGrid(const QString& name, DbfTableModel* model, QWidget* parent = nullptr);

  DbfTableModel* Model() const { return model_; }
  void SetTitleButtons(bool on) { titleButtons_ = on; }
  void SetHalfKey(bool on) { halfKey_ = on; }
  bool HalfKey() const { return halfKey_; }
  void SetAllowInsertDelete(bool on) { allowInsertDelete_ = on; }
  // The first columns that Tab passes by (a row number the program gives).
  void SetFixedColumns(int count) { fixedColumns_ = count; }
  // Adds a row after the current one, in place of the model's own insert:
  // the Insert key calls it, and so does Tab past the last cell of the last
  // row (without it Tab stops there).
  std::function<void()> AddRow;
  // The first column of a row that Tab stops at (-1 when none).
  int FirstTypingColumn() const;
  // Adds a row as the Insert key does: by AddRow, from the row's first
  // typing cell; else through the model at the current row, in the current
  // column unless Tab passes it by.
  void InsertRowHere();
  bool AllowInsertDelete() const { return allowInsertDelete_; }
  // The question before a deletion; true to delete.
  std::function<bool()> ConfirmDelete;
  // Says why a row may not be added (insert) or deleted here now (nothing
  // when the grid never takes new rows).
  std::function<void(bool insert)> InsertDeleteRefused;
  // Where the cell editors say why they refuse what cannot be stored.
  void SetUserInterface(UserInterface* ui);
  UserInterface* Ui() const { return ui_; }

  // Selected rows, in row order.
  std::vector<int> SelectedRows() const;
  void SelectRow(int row, bool selected);
  void ClearRowSelection();
  // Makes a column the current one, on the current row, and keeps it for
  // the rows a reload shows.
  void SetCurrentColumn(int column);
  // Reads the model again and shows the cursor's row as the current one.
  void Reload();
  // What Esc does to a row just added: takes it back (a row its table
  // posted itself only while it holds its defaults). True when it went.
  bool TakeBackNewRow();
  // The width that shows every column whole beside the row headers, with
  // room for the vertical scroll bar.
  int FullWidth() const;
  // Shows the cell, and the columns before it when they fit beside it.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  void TitleClicked(const std::string& field);
  void SelectionCountChanged(int count);
  void CurrentRowMoved(int row);
  // The columns were sized anew from their contents' widths.
  void ColumnsFitted();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowCursorRow();
  bool TypingColumn(int column) const;
  void ShiftSelect(int clicked);
  // Sizes the columns from their display widths and titles when the
  // columns shown changed (the user's own widths stay otherwise).
  void FitColumns();
  DbfTableModel* model_;
  bool titleButtons_ = false;
  bool halfKey_ = false;
  bool allowInsertDelete_ = true;
  int fixedColumns_ = 0;
  bool following_ = false;
  int column_ = 0;
  std::vector<std::string> fittedFields_;
  UserInterface* ui_ = nullptr;
};

// Paints the selection and the cell colours of a data grid and, in the grids
// of assignments, turns the double quote typed into an editor into "½". Its
// editors take a value as every cell editor does (CellEntry.h), with what
// the grid's model refuses.
class DataGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DataGridDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool eventFilter(QObject* object, QEvent* event) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  // What the grid's model refuses of a whole value.
  CellRefusal Refusal() const;

 private:
  DataGrid& grid_;
};

// The key event that types "½" in place of a double quote, or nothing.
bool IsDoubleQuoteKey(const QKeyEvent& event);

}  // namespace vestrado
