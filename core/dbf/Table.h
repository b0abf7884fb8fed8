#pragma once
// A cursor on one table of a database, as the data module's table components
// use it: its own current index, key range (also as the detail of a master
// table), filter, current record and bookmarks, over a table that every
// cursor on the same file shares. Rows are changed through an edit buffer
// (Append, Insert, Edit, then Post or Cancel); a post is written to the file
// at once. Events let the owner give new rows their defaults and refuse an
// insert, post or delete: a handler that calls Abort() cancels the operation
// without a message (the operation then returns false with an empty error).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dbf/Database.h"
#include "core/dbf/FilterExpression.h"
#include "core/dbf/TableData.h"

namespace vestrado::dbf {

enum class TableState { Inactive, Browse, Edit, Insert };

// A remembered record; valid while the record exists.
struct Bookmark {
  std::uint32_t record = UINT32_MAX;
  const TableData* table = nullptr;
  bool Empty() const { return table == nullptr; }
};

// How a grid shows a field: title ("~" breaks it into two lines), width in
// characters, visibility and input mask.
struct FieldDisplay {
  std::string name;
  std::string label;
  int width = 0;
  bool visible = true;
  std::string mask;
};

class Table;

// A field of a table's current record (or of its edit buffer).
class Field {
 public:
  Field() = default;
  Field(Table* table, int index) : table_(table), index_(index) {}
  bool IsValid() const;
  int Index() const { return index_; }
  std::string Name() const;
  char Type() const;
  int Size() const;

  std::string AsString() const;  // trailing blanks removed
  int AsInteger() const;         // numbers rounded
  double AsFloat() const;
  bool AsBoolean() const;
  bool IsNull() const;

  // Only in Edit or Insert state; false with the table's error otherwise.
  bool SetAsString(std::string_view value);
  bool SetAsInteger(long long value);  // into a character field as decimal text
  bool SetAsFloat(double value);
  bool SetAsBoolean(bool value);
  bool Clear();

 private:
  bool Raw(const FieldDef*& def, std::string_view& raw) const;
  bool Write(const std::function<bool(const FieldDef&, char*, std::string&)>& store);
  Table* table_ = nullptr;
  int index_ = -1;
};

class Table {
 public:
  using Hook = std::function<void(Table&)>;

  Table() = default;
  Table(Database* database, std::string tableName, std::string indexName = "");
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Settings, changed while the table is closed (the index also while open).
  void SetDatabase(Database* database) { database_ = database; }
  Database* GetDatabase() const { return database_; }
  void SetTableName(std::string name) { tableName_ = std::move(name); }
  const std::string& TableName() const { return tableName_; }
  bool SetIndexName(std::string_view name);  // "" = record order
  const std::string& IndexName() const { return indexName_; }

  bool Open();
  void Close();
  bool SetActive(bool active);
  bool Active() const { return state_ != TableState::Inactive; }
  TableState State() const { return state_; }

  // Key range over the current index: rows whose leading key fields lie
  // between start and end (both included).
  bool SetRange(const std::vector<std::string>& start, const std::vector<std::string>& end);
  void CancelRange();
  // Master-detail: only the rows whose leading index fields equal the master's
  // fields (names separated by ";") of its current row. Nothing clears it.
  void SetMaster(Table* master, std::string masterFields);
  Table* Master() const { return master_; }
  const std::string& MasterFields() const { return masterFieldsText_; }

  // Filter text (see FilterExpression) and/or a filter handler that looks at
  // the candidate row through the fields; applied while Filtered is set.
  bool SetFilter(std::string text);
  const std::string& Filter() const { return filterText_; }
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }
  std::function<bool(Table&)> OnFilterRecord;

  // Navigation over the visible rows in index order.
  bool First();
  bool Last();
  bool Next();
  bool Prior();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty();
  int RecordCount();
  int RecNo();  // 1-based place among the visible rows; 0 when none
  bool FindKey(const std::vector<std::string>& values);
  bool FindNearest(const std::vector<std::string>& values);
  // First visible row whose field equals value (trailing blanks ignored).
  bool Locate(std::string_view field, std::string_view value, bool caseInsensitive = false,
              bool partial = false);

  Bookmark GetBookmark() const;
  bool GotoBookmark(const Bookmark& mark);
  bool BookmarkValid(const Bookmark& mark) const;

  // Editing.
  bool Append();
  bool Insert();
  bool Edit();
  bool Post();
  void Cancel();
  bool Delete();
  bool EmptyTable();
  bool Modified() const { return modified_; }
  // Posts a modified buffer, cancels an untouched one.
  bool CheckBrowseMode();

  // Fields.
  int FieldCount() const;
  Field FieldAt(int index);
  Field FieldByName(std::string_view name);
  Field FindField(std::string_view name);  // invalid Field, no error, when none
  const std::vector<FieldDef>& FieldDefs() const;
  void SetDisplayFields(std::vector<FieldDisplay> fields) { displays_ = std::move(fields); }
  // Every field in display order: the given ones first, then the others.
  std::vector<FieldDisplay> DisplayFields() const;
  FieldDisplay DisplayOf(std::string_view name) const;

  // Events. BeforeScroll runs while the cursor still stands on the row it is
  // about to leave (any move, an insertion or a deletion), so that what was
  // typed elsewhere for that row can be written to it first.
  Hook BeforeScroll;
  Hook OnNewRecord, BeforeInsert, AfterInsert, BeforeEdit, BeforePost, AfterPost, AfterCancel,
      BeforeDelete, AfterDelete, AfterScroll, AfterOpen;
  // A row or a field (its index; -1 for the whole row) changed, for the views.
  std::function<void(Table&, int)> OnDataChange;
  // Called by a handler: cancels the operation in progress without a message.
  void Abort() { aborted_ = true; }
  bool Aborted() const { return aborted_; }
  void DisableControls() { ++controlsDisabled_; }
  void EnableControls();
  bool ControlsDisabled() const { return controlsDisabled_ > 0; }

  const std::string& LastError() const { return error_; }
  std::shared_ptr<TableData> Data() const { return data_; }
  // The characters a character field holds: 0 for another field, a field
  // the table lacks or a closed table.
  int TextWidth(std::string_view field) const;

 private:
  friend class Field;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  bool Fail(std::string message);
  bool RunHook(const Hook& hook);
  const std::string* CurrentBytes() const;
  std::string* WritableBuffer();
  void SetCurrent(std::uint32_t rec);
  void ClearCurrent();
  bool Visible(std::uint32_t rec);
  bool InView(std::uint32_t rec);
  void Bounds(std::size_t& lo, std::size_t& hi);
  std::size_t CurrentPosition();
  bool Seek(std::size_t from, int step);
  void Leaving();
  void Scrolled();
  void DataChanged(int field);
  void NotifyDetails();
  void MasterChanged();
  void Unlink();

  Database* database_ = nullptr;
  std::string tableName_;
  std::string indexName_;
  std::shared_ptr<TableData> data_;
  std::vector<int> indexFields_;
  TableState state_ = TableState::Inactive;

  std::uint32_t rec_ = kNone;
  std::string snapshot_;  // the current row as last seen, to find its place if it goes
  bool eof_ = true;
  bool bof_ = true;
  std::string buffer_;
  bool modified_ = false;
  std::uint32_t beforeInsert_ = kNone;

  bool hasRange_ = false;
  std::vector<std::string> rangeStart_, rangeEnd_;
  Table* master_ = nullptr;
  std::string masterFieldsText_;
  std::vector<std::string> masterFields_;
  std::vector<Table*> details_;

  std::string filterText_;
  FilterExpression filter_;
  bool filtered_ = false;
  const std::string* filterRecord_ = nullptr;

  std::vector<FieldDisplay> displays_;
  int controlsDisabled_ = 0;
  bool detailsPending_ = false;
  bool aborted_ = false;
  bool leaving_ = false;  // BeforeScroll is running
  std::string error_;
};

}  // namespace vestrado::dbf
