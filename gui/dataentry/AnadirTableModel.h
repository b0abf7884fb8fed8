#pragma once
// The grids of the wizards and of the template window: a table model over a
// cursor of the data module, showing chosen fields of the cursor's visible
// rows in its order. The rows are read into the model at Reload, so that
// painting never moves the cursor; an edit goes to its row through the
// cursor (edit, field, post, so the table's handlers run) and the model is
// read again. Texts are Windows-1252 in the table and Unicode on screen.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "core/dbf/Table.h"

namespace vestrado {

class UserInterface;

struct GridColumn {
  std::string field;
  QString title;      // "~" breaks it into two lines
  int width = 8;      // in characters
  bool readOnly = false;
  // A shown value that is no field of the table (a lookup), or nothing.
  std::function<QString(dbf::Table&)> lookup;
};

class AnadirTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  AnadirTableModel(dbf::Table& table, std::vector<GridColumn> columns, QObject* parent = nullptr);

  dbf::Table& Table() const { return table_; }
  const std::vector<GridColumn>& Columns() const { return columns_; }
  void SetTitle(const std::string& field, const QString& title);
  void SetReadOnly(bool on) { readOnly_ = on; }

  // Reads the visible rows again.
  void Reload();
  // Moves the cursor to a row of the model; false when it is gone. Rows
  // kept in place while one was edited take the table's order when the
  // cursor leaves it.
  bool Goto(int row);
  // The row of the cursor's current record, or -1.
  int CursorRow() const;
  QString Text(int row, const std::string& field) const;
  // The characters a text field of the table holds (0 for other fields).
  int TextWidth(std::string_view field) const;
  // Why the text cannot be stored in the field as it stands (empty when it
  // can): what no cell of the field keeps (StoredText.h).
  std::string Refusal(const UserInterface& ui, const std::string& field, const QString& text) const;
  // Red title of the column the rows are ordered by ("" for none).
  void SetHighlightedField(const std::string& field);
  // A new row that exists only in the grid until its first value is typed:
  // the row is then inserted (the table's handlers give its defaults, shown
  // from the start), the typed values are set and it is posted. A refused
  // post leaves it pending for correction. False when the table refuses
  // new rows.
  bool BeginPendingInsert();
  void CancelPending();
  bool Pending() const { return pending_; }

  // The last refusal of an edit (the table's reason), for the tests.
  const std::string& LastError() const { return error_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  dbf::Table& table_;
  std::vector<GridColumn> columns_;
  std::vector<dbf::Bookmark> rows_;
  std::vector<std::vector<QString>> cells_;
  bool readOnly_ = false;
  std::string error_;
  std::string highlighted_;
  bool pending_ = false;
  std::vector<QString> pendingCells_;
  std::vector<std::pair<std::string, QString>> pendingEdits_;
  bool SetPending(const GridColumn& column, const QString& value);
  std::vector<QString> ReadRow();
  void ReadRows(std::vector<dbf::Bookmark>& rows, std::vector<std::vector<QString>>& cells);
  // After an edit: the cells again, the rows kept where they are shown; an
  // order that the edit changed waits until the cursor leaves the row.
  void ReadEditedRow();
  void Resort();
  bool resortPending_ = false;
};

// Editors of a wizard grid: a column may offer a list of choices (typed
// text allowed or not), and in the columns of hours and session patterns a
// typed double quote becomes the half-hour mark. They take a value as every
// cell editor does (CellEntry.h), with what the column's checks refuse.
class AnadirDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using Choices = std::function<QStringList()>;
  explicit AnadirDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  void SetChoices(int column, Choices choices, bool editable);
  // What a column refuses of a chosen or typed value: the reason told to the
  // user, or "" when the value is taken.
  using Check = std::function<std::string(int row, const QString& value)>;
  void SetCheck(int column, Check check) { checks_.emplace_back(column, std::move(check)); }
  void SetHalfMark(int column) { halfMarkColumns_.push_back(column); }
  // Where the editors say why they refuse what cannot be stored.
  void SetUserInterface(UserInterface* ui) { ui_ = ui; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  struct ChoiceColumn {
    int column;
    Choices choices;
    bool editable;
  };
  const ChoiceColumn* ChoicesOf(int column) const;
  // Why the whole value cannot be stored in the cell (empty when it can).
  std::string Refusal(const QModelIndex& cell, const QString& text) const;
  std::vector<ChoiceColumn> choices_;
  std::vector<int> halfMarkColumns_;
  std::vector<std::pair<int, Check>> checks_;
  UserInterface* ui_ = nullptr;
};

// A grid of a wizard on its model: Enter moves to the next cell, the current
// row follows the cursor, and the double quote types the half-hour mark in
// the columns the delegate marks.
class AnadirGrid : public QTableView {
  Q_OBJECT
 public:
  AnadirGrid(const QString& name, AnadirTableModel* model, QWidget* parent = nullptr);
  AnadirTableModel* Model() const { return model_; }
  AnadirDelegate* Delegate() const { return delegate_; }
  // Reads the model again and shows the cursor's row as current.
  void Reload();
  // Moves the cursor to the grid's current row (before a command on it).
  void SyncCursor();

 signals:
  void CurrentRowChanged(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  AnadirTableModel* model_;
  AnadirDelegate* delegate_;
  bool reloading_ = false;
};

// A navigator bar over a grid: first, prior, next and last row, and insert
// and delete when they are given.
QWidget* MakeNavigator(const QString& name, AnadirGrid* grid, std::function<void()> insert,
                       std::function<void()> remove, QWidget* parent);

// Text typed by the user with a double quote turned into the half-hour mark.
QString WithHalfMarks(QString text);

}  // namespace vestrado
