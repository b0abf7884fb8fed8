// Changing rows through a cursor: the edit buffer, posting, deleting, emptying.
#include "core/dbf/Table.h"

namespace vestrado::dbf {

// A pending edit is posted when something changed and dropped when nothing did; browse mode passes
// straight through.
bool Table::CheckBrowseMode() {
  if (state_ == TableState::Edit || state_ == TableState::Insert) {
    if (modified_) return Post();
    Cancel();
  }
  return true;
}

bool Table::Insert() {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  error_.clear();
  if (!CheckBrowseMode()) return false;
  Leaving();
  if (!RunHook(BeforeInsert)) return false;
  // The row the cursor was on is kept so Cancel can return to it.
  beforeInsert_ = rec_;
  buffer_ = data_->BlankRecord();
  state_ = TableState::Insert;
  // A new row of a detail starts with the master's key.
  if (master_ != nullptr && master_->Active()) {
    for (std::size_t i = 0; i < masterFields_.size() && i < indexFields_.size(); ++i) {
      const Field mf = master_->FindField(masterFields_[i]);
      if (mf.IsValid()) FieldAt(indexFields_[i]).SetAsString(mf.AsString());
    }
  }
  modified_ = false;
  aborted_ = false;
  if (OnNewRecord) OnNewRecord(*this);
  // Cancel clears aborted_, so it is set again for the caller to see that the new row was refused.
  if (aborted_) {
    Cancel();
    aborted_ = true;
    return false;
  }
  // A handler that moved the cursor dropped the new row.
  if (state_ != TableState::Insert) return false;
  RunHook(AfterInsert);
  aborted_ = false;
  DataChanged(-1);
  return state_ == TableState::Insert;
}

bool Table::Append() { return Insert(); }

bool Table::Edit() {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  if (state_ == TableState::Edit || state_ == TableState::Insert) return true;
  error_.clear();
  // With no current row, Edit starts an insert instead.
  if (rec_ == kNone) return Insert();
  if (!data_->IsLive(rec_)) return Fail("the current row no longer exists");
  if (!RunHook(BeforeEdit)) return false;
  buffer_ = data_->Record(rec_);
  state_ = TableState::Edit;
  modified_ = false;
  return true;
}

bool Table::Post() {
  // Outside edit or insert, Post only reports whether the table is open.
  if (state_ != TableState::Edit && state_ != TableState::Insert) return Active() || Fail("table is not open");
  error_.clear();
  if (!RunHook(BeforePost)) return false;
  // A handler may have cancelled or posted itself.
  if (state_ != TableState::Edit && state_ != TableState::Insert) return true;
  std::uint32_t rec = rec_;
  if (state_ == TableState::Insert) {
    // On a failed write the state, buffer and error_ stay, so the row can be posted again or
    // cancelled.
    if (!data_->Append(buffer_, rec, error_)) return false;
  } else if (!data_->Update(rec_, buffer_, error_)) {
    return false;
  }
  state_ = TableState::Browse;
  modified_ = false;
  SetCurrent(rec);
  RunHook(AfterPost);
  aborted_ = false;
  DataChanged(-1);
  NotifyDetails();
  return true;
}

void Table::Cancel() {
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  const bool inserting = state_ == TableState::Insert;
  state_ = TableState::Browse;
  modified_ = false;
  buffer_.clear();
  if (inserting) {
    rec_ = beforeInsert_;
    // When the remembered row is gone, the cursor seeks forward from position 0, and holds no row
    // when that finds none.
    if (rec_ == kNone || !data_->IsLive(rec_)) {
      if (!Seek(0, 1)) ClearCurrent();
    } else {
      SetCurrent(rec_);
    }
  }
  RunHook(AfterCancel);
  aborted_ = false;
  DataChanged(-1);
}

bool Table::Delete() {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  error_.clear();
  if (state_ == TableState::Insert) {
    Cancel();
    return true;
  }
  if (rec_ == kNone || !data_->IsLive(rec_)) return Fail("no row to delete");
  Leaving();
  if (!RunHook(BeforeDelete)) return false;
  // Checked again because the BeforeDelete hook may have moved the cursor or removed the row.
  if (rec_ == kNone || !data_->IsLive(rec_)) return Fail("no row to delete");
  // A pending edit of the row being deleted is dropped without being written.
  if (state_ == TableState::Edit) {
    state_ = TableState::Browse;
    modified_ = false;
  }
  if (!data_->Remove(rec_, error_)) return false;
  // The cursor goes to the row that followed, or to the last one.
  const std::size_t p = CurrentPosition();
  if (!Seek(p, 1)) {
    // With no following row the cursor falls back to the last one and is marked at end of file.
    if (Seek(SIZE_MAX, -1)) {
      eof_ = true;
    } else {
      ClearCurrent();
    }
  }
  RunHook(AfterDelete);
  aborted_ = false;
  Scrolled();
  return true;
}

bool Table::EmptyTable() {
  error_.clear();
  // An open cursor empties the shared data, so every cursor on this table sees no rows; a closed
  // one asks the database to empty the table by name.
  if (Active()) {
    Cancel();
    if (!data_->Empty(error_)) return false;
    ClearCurrent();
    First();
    return true;
  }
  if (database_ == nullptr) return Fail("table " + tableName_ + " has no database");
  if (!database_->EmptyTable(tableName_)) return Fail(database_->LastError());
  return true;
}

}  // namespace vestrado::dbf
