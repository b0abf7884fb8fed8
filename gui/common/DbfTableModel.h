#pragma once
// A grid's view of one table cursor: its rows in the cursor's index order
// within its range, master link and filter, its columns in the order and
// with the titles of the cursor's display fields ("~" breaks a title into two
// lines). A cell is edited through the cursor (Edit, set, Post), so the
// table's events run as for any other edit; a handler's silent abort cancels
// the edit. Rows are inserted and deleted through the cursor as well. The
// cursor's current row is the grid's current row: SetCurrentRow moves it.
// A row whose edit moves it in the cursor's order stays where it is shown
// until the cursor moves to another row; the rows are put in order then.
//
// The model reads the rows of the shared table directly and does not watch
// the cursor: after a change made through another cursor, or after the
// cursor was given another index, range, master or filter, call Reload (or
// Refresh, which reloads only when the table changed).

#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/dbf/Table.h"

namespace vestrado {

class UserInterface;

// Background and letter colour of a cell.
struct CellColours {
  QColor background;
  QColor text;
};

class DbfTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DbfTableModel(dbf::Table& table, QObject* parent = nullptr);

  dbf::Table& Cursor() const { return table_; }

  // Shows only these fields, in this order (all visible display fields when empty).
  void SetColumns(std::vector<std::string> fields);
  // Titles by field name that replace the display labels ("~" breaks them).
  void SetHeading(const std::string& field, const std::string& title);
  // Fields that cannot be edited; a read-only model edits none.
  void SetReadOnlyFields(std::set<std::string> fields);
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // The field whose title is painted red (none when empty).
  void SetMarkedField(const std::string& field);
  const std::string& MarkedField() const { return markedField_; }
  // Colours of a cell by its field and its text (Windows-1252); none keeps the grid's.
  std::function<std::optional<CellColours>(const std::string& field, const std::string& text)> ColoursOf;
  // What a cell refuses besides what its field cannot store (a code that
  // another row already has): the message saying why, empty to accept.
  std::function<std::string(int row, const std::string& field, const std::string& text)> RefusesText;
  // Where refusals are told; without one they are silent.
  void SetUserInterface(UserInterface* ui) { ui_ = ui; }
  // Why the text cannot be stored in that cell as it stands (empty when it
  // can): a character that Windows-1252 cannot hold, a number the model
  // would not keep, more characters than the field holds, what the entry
  // mask of an assignment field refuses, or what RefusesText says. A value
  // refused never reaches the table: setData tells why and changes nothing.
  std::string Refusal(int row, const std::string& field, const QString& text) const;
  // The characters a text field holds (0 for other fields).
  int TextWidth(std::string_view field) const;

  // Reads the rows and columns again from the cursor; the cursor's row stays.
  void Reload();
  // Reloads when the table changed since the last reading.
  void Refresh();

  int CurrentRow() const;
  bool SetCurrentRow(int row);
  std::string FieldName(int column) const;
  // The column's display width in characters (0 when the table sets none).
  int DisplayWidth(int column) const;
  int ColumnOf(std::string_view field) const;  // -1 when not shown
  // The text of a cell (Windows-1252).
  std::string CellText(int row, std::string_view field) const;
  dbf::Bookmark RowBookmark(int row) const;
  int RowOf(const dbf::Bookmark& mark) const;

  // Appends a row after the last one (the table's new-row defaults apply) and
  // posts it; false when the table refused it.
  bool AppendRow();

  // A row inserted here awaits the user's typing. One that its table did
  // not post itself, left as the defaults made it, is taken back when the
  // cursor moves to another row or when the page is committed; Esc takes it
  // back whatever was typed into it. One that its table posted (the
  // teachers', groups' and rooms' tables do, so their new rows exist at
  // once) stays when the cursor moves on; Esc takes it back while it holds
  // only its defaults. True when a row was taken back.
  bool HasPendingRow() const { return pending_.has_value(); }
  bool SettlePendingRow();
  bool CancelPendingRow();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Inserts count rows, each at the given row (the table's order may place them elsewhere).
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

 signals:
  // A change went through the model into the table (cell posted, row inserted or deleted).
  void TableEdited();

 private:
  struct Column {
    std::string field;
    int index = -1;  // in the table's fields
    std::string title;
    int width = 0;
  };
  std::vector<dbf::Bookmark> ReadRows();
  void ReadColumns();
  // After a change: the rows again, as a change of data, of layout or a reset.
  void Resync();
  void Resync(std::vector<dbf::Bookmark> rows);
  const std::string* RecordOf(int row) const;
  bool Valid(const QModelIndex& index) const;

  dbf::Table& table_;
  std::vector<std::string> wanted_;
  std::vector<std::pair<std::string, std::string>> headings_;
  std::set<std::string> readOnlyFields_;
  bool readOnly_ = false;
  std::string markedField_;
  std::vector<Column> columns_;
  std::vector<dbf::Bookmark> rows_;
  // The row awaiting the user's typing and its bytes as the defaults left them.
  struct PendingRow {
    dbf::Bookmark mark;
    std::string defaults;
    bool posted = false;  // by its table, as it was inserted
  };
  std::optional<PendingRow> pending_;
  bool DropPendingRow(bool evenIfTyped);
  const dbf::TableData* readData_ = nullptr;
  std::uint64_t readVersion_ = 0;
  UserInterface* ui_ = nullptr;
  // An edit changed the rows' order; they keep the order shown until the
  // cursor leaves the row.
  bool resortPending_ = false;
  bool telling_ = false;
};

}  // namespace vestrado
