/*
 * Presents an open dbf::Table as a Qt table model. Columns come from the table's visible display
 * fields, or from a list set with SetColumns. Rows are bookmarks gathered by walking the table
 * once. Edits, inserts and deletes go through the table's own Edit, Post, Insert and Delete, and
 * afterwards the rows are read again. Resync then reconciles them with the views as a data change,
 * a reorder or a reset. A newly inserted row is kept as pending with its default record, so
 * leaving it untouched removes it. A reorder caused by an edit waits until the user moves to
 * another row.
 */
#include "gui/common/DbfTableModel.h"

#include <algorithm>

#include "core/base/UserInterface.h"
#include "core/dbf/FieldValue.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

// Two bookmarks are the same row only when both the record number and the owning data object
// match. Marks taken from data that has since been replaced never match.
bool SameMark(const dbf::Bookmark& a, const dbf::Bookmark& b) { return a.record == b.record && a.table == b.table; }

// A '~' in a title becomes a line break in the header.
QString ShownTitle(const std::string& title) { return FromAnsi(title).replace(QLatin1Char('~'), QLatin1Char('\n')); }

}  // namespace

DbfTableModel::DbfTableModel(dbf::Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {
  ReadColumns();
  rows_ = ReadRows();
}

void DbfTableModel::SetColumns(std::vector<std::string> fields) {
  wanted_ = std::move(fields);
  Reload();
}

void DbfTableModel::SetHeading(const std::string& field, const std::string& title) {
  // The heading is remembered so that ReadColumns applies it again after the columns are reread.
  // Matching columns that already exist are retitled at once.
  auto it = std::find_if(headings_.begin(), headings_.end(), [&](const auto& h) { return h.first == field; });
  if (it == headings_.end()) {
    headings_.emplace_back(field, title);
  } else {
    it->second = title;
  }
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
    if (columns_[static_cast<std::size_t>(c)].field == field) {
      columns_[static_cast<std::size_t>(c)].title = title;
      emit headerDataChanged(Qt::Horizontal, c, c);
    }
  }
}

void DbfTableModel::SetReadOnlyFields(std::set<std::string> fields) { readOnlyFields_ = std::move(fields); }

void DbfTableModel::SetMarkedField(const std::string& field) {
  if (field == markedField_) return;
  markedField_ = field;
  // The marked field's header turns red in headerData, so every section is refreshed.
  if (!columns_.empty()) emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(columns_.size()) - 1);
}

void DbfTableModel::ReadColumns() {
  columns_.clear();
  if (!table_.Active()) return;
  const std::vector<dbf::FieldDisplay> displays = table_.DisplayFields();
  auto add = [&](const dbf::FieldDisplay& d) {
    const dbf::Field f = table_.FindField(d.name);
    // Names that the table lacks are skipped, so there can be fewer columns than names wanted.
    if (!f.IsValid()) return;
    Column c{d.name, f.Index(), d.label.empty() ? d.name : d.label, d.width};
    for (const auto& [field, title] : headings_) {
      if (field == d.name) c.title = title;
    }
    columns_.push_back(std::move(c));
  };
  if (wanted_.empty()) {
    for (const dbf::FieldDisplay& d : displays) {
      if (d.visible) add(d);
    }
  } else {
    for (const std::string& name : wanted_) add(table_.DisplayOf(name));
  }
}

std::vector<dbf::Bookmark> DbfTableModel::ReadRows() {
  std::vector<dbf::Bookmark> rows;
  // The data pointer and version are recorded before the early return, so Refresh has something to
  // compare with even while the table is closed.
  readData_ = table_.Data().get();
  readVersion_ = readData_ != nullptr ? readData_->Version() : 0;
  if (!table_.Active()) return rows;
  table_.CheckBrowseMode();
  // The current row is kept. If it is no longer among the rows read, the table falls back to its
  // first row.
  const dbf::Bookmark here = table_.GetBookmark();
  // Reading the rows is no move of the user's: the scroll handlers stay
  // quiet and the views and details hear of it once, at the end.
  dbf::Table::Hook leaving = std::move(table_.BeforeScroll);
  dbf::Table::Hook scroll = std::move(table_.AfterScroll);
  table_.BeforeScroll = nullptr;
  table_.AfterScroll = nullptr;
  table_.DisableControls();
  if (table_.First()) {
    do {
      rows.push_back(table_.GetBookmark());
    } while (table_.Next());
  }
  const bool stays = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return SameMark(r, here); });
  if (stays) {
    table_.GotoBookmark(here);
  } else {
    table_.First();
  }
  table_.BeforeScroll = std::move(leaving);
  table_.AfterScroll = std::move(scroll);
  table_.EnableControls();
  // Recorded again after the walk, so Refresh compares with the state the rows were read in.
  readVersion_ = readData_ != nullptr ? readData_->Version() : 0;
  return rows;
}

void DbfTableModel::Reload() {
  resortPending_ = false;
  beginResetModel();
  ReadColumns();
  rows_ = ReadRows();
  endResetModel();
}

void DbfTableModel::Refresh() {
  const dbf::TableData* data = table_.Data().get();
  // A reload happens when the data object was replaced, its version moved, or the record count no
  // longer matches the rows held.
  if (data != readData_ || (data != nullptr && data->Version() != readVersion_) ||
      static_cast<int>(rows_.size()) != table_.RecordCount()) {
    Reload();
  }
}

void DbfTableModel::Resync() {
  resortPending_ = false;
  Resync(ReadRows());
}

void DbfTableModel::Resync(std::vector<dbf::Bookmark> rows) {
  // A different count means rows appeared or vanished, so the views are reset.
  if (rows.size() != rows_.size()) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return;
  }
  const bool same = std::equal(rows.begin(), rows.end(), rows_.begin(), SameMark);
  if (same) {
    // Same records in the same order: only values can have changed, so one dataChanged covers the
    // whole grid.
    if (!rows_.empty() && !columns_.empty()) {
      emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    return;
  }
  // Given equal sizes, every new mark being known means only the order changed. Anything else
  // resets.
  const bool sameSet = std::all_of(rows.begin(), rows.end(), [&](const auto& r) { return RowOf(r) >= 0; });
  if (!sameSet) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return;
  }
  emit layoutAboutToBeChanged();
  // Persistent indices, such as the current cell and the selection, move with their records. A
  // record that was at row 0 and now sits third gets index(2, column).
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  for (const QModelIndex& i : before) {
    const dbf::Bookmark mark = rows_[static_cast<std::size_t>(i.row())];
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return SameMark(r, mark); });
    after.push_back(index(static_cast<int>(it - rows.begin()), i.column()));
  }
  rows_ = std::move(rows);
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

bool DbfTableModel::Valid(const QModelIndex& index) const {
  // Rejects indexes of another model and ones past the current rows or columns, such as indexes
  // left stale by a reset.
  return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

const std::string* DbfTableModel::RecordOf(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  const dbf::Bookmark& mark = rows_[static_cast<std::size_t>(row)];
  const auto data = table_.Data();
  // Null when the data was replaced since the read or the record is no longer live.
  if (!data || data.get() != mark.table || !data->IsLive(mark.record)) return nullptr;
  return &data->Record(mark.record);
}

int DbfTableModel::CurrentRow() const { return RowOf(table_.GetBookmark()); }

bool DbfTableModel::SetCurrentRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const dbf::Bookmark mark = rows_[static_cast<std::size_t>(row)];
  // Leaving a new row that holds only its defaults takes it back; one that
  // its table posted stays, and Esc on it still takes it back.
  if (pending_ && !pending_->posted && !SameMark(pending_->mark, mark)) SettlePendingRow();
  // Already on the row and not editing: nothing moves and no pending resort runs, because the user
  // has not left the row.
  if (SameMark(table_.GetBookmark(), mark) && table_.State() == dbf::TableState::Browse) return true;
  if (!table_.GotoBookmark(mark)) return false;
  // The rows take the order of their edits once the user leaves the row edited.
  if (resortPending_) Resync();
  return true;
}

std::string DbfTableModel::FieldName(int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
  return columns_[static_cast<std::size_t>(column)].field;
}

int DbfTableModel::ColumnOf(std::string_view field) const {
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].field == field) return static_cast<int>(c);
  }
  return -1;
}

std::string DbfTableModel::CellText(int row, std::string_view field) const {
  const std::string* record = RecordOf(row);
  const auto data = table_.Data();
  if (record == nullptr || !data) return {};
  const int f = data->FieldIndex(field);
  if (f < 0) return {};
  // The value is read from the stored record, not through the table's cursor, so drawing cells
  // never scrolls the table.
  return dbf::FieldString(data->Fields()[static_cast<std::size_t>(f)], data->FieldRaw(*record, f));
}

dbf::Bookmark DbfTableModel::RowBookmark(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[static_cast<std::size_t>(row)];
}

int DbfTableModel::RowOf(const dbf::Bookmark& mark) const {
  // An empty bookmark never matches a row.
  if (mark.Empty()) return -1;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (SameMark(rows_[r], mark)) return static_cast<int>(r);
  }
  return -1;
}

int DbfTableModel::DisplayWidth(int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return 0;
  return columns_[static_cast<std::size_t>(column)].width;
}

int DbfTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DbfTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DbfTableModel::data(const QModelIndex& index, int role) const {
  if (!Valid(index)) return {};
  const Column& column = columns_[static_cast<std::size_t>(index.column())];
  if (role == Qt::DisplayRole || role == Qt::EditRole) return FromAnsi(CellText(index.row(), column.field));
  if (role == Qt::TextAlignmentRole) {
    const auto data = table_.Data();
    const bool numeric = data && data->Fields()[static_cast<std::size_t>(column.index)].IsNumeric();
    return QVariant::fromValue(Qt::Alignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  }
  // Without a ColoursOf callback, or when it returns nothing, the view's default colours apply.
  if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && ColoursOf) {
    const std::optional<CellColours> colours = ColoursOf(column.field, CellText(index.row(), column.field));
    if (colours) return role == Qt::BackgroundRole ? colours->background : colours->text;
  }
  return {};
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Row headers number the rows from 1.
    if (role == Qt::DisplayRole && section >= 0 && section < rowCount()) return section + 1;
    return {};
  }
  if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
  const Column& column = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return ShownTitle(column.title);
  if (role == Qt::ForegroundRole) {
    return !markedField_.empty() && column.field == markedField_ ? QColor(Qt::red) : QColor(Qt::black);
  }
  // UserRole gives the field's name, so callers can map a section to its field.
  if (role == Qt::UserRole) return QString::fromStdString(column.field);
  return {};
}

Qt::ItemFlags DbfTableModel::flags(const QModelIndex& index) const {
  if (!Valid(index)) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  // A cell is editable unless the whole model or its field is read-only.
  if (!readOnly_ && readOnlyFields_.count(FieldName(index.column())) == 0) f |= Qt::ItemIsEditable;
  return f;
}

bool DbfTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  // What the table would keep otherwise than shown never reaches it: a
  // character that becomes "?", a number that the model would wrap, a text
  // cut to the field's width.
  const QString shown = value.toString();
  const std::string name = FieldName(index.column());
  // The reason goes to TellLater and false is returned, so the table is never touched and the view
  // keeps the old value.
  if (const std::string why = Refusal(index.row(), name, shown); !why.empty()) {
    if (ui_ != nullptr) TellLater(*this, telling_, *ui_, why);
    return false;
  }
  const std::string text = ToAnsi(shown);
  // SetCurrentRow can first drop an untouched pending row and run a deferred resort.
  if (!SetCurrentRow(index.row()) || !table_.Edit()) return false;
  dbf::Field field = table_.FieldByName(FieldName(index.column()));
  if (!field.SetAsString(text) || !table_.Post()) {
    // A refused value or a handler's abort: the row stays as it was.
    table_.Cancel();
    return false;
  }
  // The row stays where the user sees it while it is edited: an order that
  // the edit changed waits until the user moves to another row.
  std::vector<dbf::Bookmark> rows = ReadRows();
  // Same records in a new order: rows_ stays as it is and resortPending_ is set. SetCurrentRow
  // runs the Resync when another row is chosen. Any other difference is reconciled now.
  const bool sameSet = rows.size() == rows_.size() &&
                       std::is_permutation(rows.begin(), rows.end(), rows_.begin(), SameMark);
  if (sameSet && !std::equal(rows.begin(), rows.end(), rows_.begin(), SameMark)) {
    resortPending_ = true;
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
  } else {
    Resync(std::move(rows));
  }
  emit TableEdited();
  return true;
}

int DbfTableModel::TextWidth(std::string_view field) const { return table_.TextWidth(field); }

std::string DbfTableModel::Refusal(int row, const std::string& field, const QString& text) const {
  // Without ui_, a silent interface still lets StoredTextRefusal run.
  static const SilentUserInterface silent;
  const UserInterface& ui = ui_ != nullptr ? static_cast<const UserInterface&>(*ui_) : silent;
  std::string why = StoredTextRefusal(ui, field, TextWidth(field), text);
  // The field's width and encoding check runs first, then the RefusesText hook on the converted
  // text.
  if (why.empty() && RefusesText) why = RefusesText(row, field, ToAnsi(text));
  return why;
}

bool DbfTableModel::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || readOnly_ || count < 1 || row < 0 || row > rowCount()) return false;
  // The row inserted at is found again by its mark once an untyped new row
  // before it has gone.
  const dbf::Bookmark at = RowBookmark(row);
  // Settling may delete an untouched new row and shift positions, which is why the target is held
  // as a bookmark.
  SettlePendingRow();
  bool all = true;
  for (int i = 0; i < count && all; ++i) {
    // When the target row is gone, or the insert is at the end, the new row goes after the last
    // one.
    if (!at.Empty() && RowOf(at) >= 0) {
      SetCurrentRow(RowOf(at));
    } else if (table_.Active()) {
      table_.Last();
    }
    const int present = table_.RecordCount();
    all = table_.Insert();
    // When Insert leaves the table in Insert state, the row is posted here at once, so it exists
    // with its defaults.
    const bool awaitsTyping = all && table_.State() == dbf::TableState::Insert;
    all = all && (!awaitsTyping || table_.Post());
    if (!all) table_.Cancel();
    // A row that its table posted itself as it was inserted is there too.
    if (count == 1 && table_.RecordCount() > present) {
      const auto data = table_.Data();
      const dbf::Bookmark mark = table_.GetBookmark();
      // DropPendingRow compares against this snapshot of the defaults to tell whether anything was
      // typed.
      if (data && data->IsLive(mark.record)) pending_ = PendingRow{mark, data->Record(mark.record), !awaitsTyping};
    }
  }
  Resync();
  emit TableEdited();
  return all;
}

bool DbfTableModel::AppendRow() { return insertRows(rowCount(), 1); }

bool DbfTableModel::SettlePendingRow() {
  // A row that the table posted itself is only forgotten here, never deleted.
  if (pending_ && pending_->posted) {
    pending_.reset();
    return false;
  }
  return DropPendingRow(false);
}

bool DbfTableModel::CancelPendingRow() {
  // A self-posted row can be taken back only while it is still the current row.
  if (pending_ && pending_->posted && !SameMark(table_.GetBookmark(), pending_->mark)) return false;
  // A row posted here is removed even when typed in. A self-posted row is removed only while it
  // still holds its defaults.
  return DropPendingRow(!pending_ || !pending_->posted);
}

bool DbfTableModel::DropPendingRow(bool evenIfTyped) {
  if (!pending_) return false;
  const PendingRow row = *pending_;
  pending_.reset();
  const auto data = table_.Data();
  // When the row is gone or its data was replaced, the row is only forgotten.
  if (!data || data.get() != row.mark.table || !data->IsLive(row.mark.record)) return false;
  if (!evenIfTyped && data->Record(row.mark.record) != row.defaults) return false;
  if (!table_.GotoBookmark(row.mark) || !table_.Delete()) return false;
  Resync();
  emit TableEdited();
  return true;
}

bool DbfTableModel::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || readOnly_ || count < 1 || row < 0 || row + count > rowCount()) return false;
  // The marks are copied first, because each Delete changes the table while rows_ stays unchanged
  // until Resync.
  std::vector<dbf::Bookmark> doomed(rows_.begin() + row, rows_.begin() + row + count);
  // A pending row about to be deleted is forgotten, so it is never dropped a second time.
  if (pending_ && std::any_of(doomed.begin(), doomed.end(), [&](const auto& m) { return SameMark(m, pending_->mark); })) {
    pending_.reset();
  }
  bool all = true;
  for (const dbf::Bookmark& mark : doomed) {
    // Stops at the first failure. Rows deleted so far stay deleted, and Resync shows them gone.
    if (!table_.GotoBookmark(mark) || !table_.Delete()) {
      all = false;
      break;
    }
  }
  Resync();
  emit TableEdited();
  return all;
}

}  // namespace vestrado

#include "moc_DbfTableModel.cpp"
