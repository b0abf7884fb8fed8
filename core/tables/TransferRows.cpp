/*
 * Implements the field helpers and the two scope guards of the transfers. Reading a field that
 * does not exist gives empty text or 0, and writing one does nothing. BulkFill and CommitWalk take
 * over the table in their constructors and give it back in their destructors, so a transfer
 * declares one inside a block and the views repaint when the block ends. A table that cannot be
 * emptied or opened does not throw: its name and error go into the context's error text and Ok
 * turns false.
 */
#include "core/tables/TransferRows.h"

#include "core/dbf/FieldValue.h"

namespace vestrado::transfer {

std::string Get(dbf::Table& t, std::string_view field) {
  const dbf::Field f = t.FindField(field);
  return f.IsValid() ? f.AsString() : std::string();
}

int GetInt(dbf::Table& t, std::string_view field) {
  const dbf::Field f = t.FindField(field);
  return f.IsValid() ? f.AsInteger() : 0;
}

// Leading blanks are skipped, then an optional sign and digits only: "  -12" gives -12, while "",
// "-" and "12a" give false. Digits stop adding once the value reaches 1000000, so "12345678" gives
// 1234567 and nothing overflows.
bool GetNumber(dbf::Table& t, std::string_view field, long long& value) {
  std::string text = Get(t, field);
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  text.erase(0, start);
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    if (v < 1000000) v = v * 10 + (text[i] - '0');
  }
  value = text[0] == '-' ? -v : v;
  return true;
}

void Put(dbf::Table& t, std::string_view field, std::string_view value) {
  dbf::Field f = t.FindField(field);
  if (f.IsValid()) f.SetAsString(value);
}

void PutInt(dbf::Table& t, std::string_view field, long long value) {
  dbf::Field f = t.FindField(field);
  if (f.IsValid()) f.SetAsInteger(value);
}

std::string CharText(char c) { return c == '\0' ? std::string() : std::string(1, c); }

BulkFill::BulkFill(TransferContext& ctx, dbf::Table& table) : ctx_(ctx), table_(table) {
  table_.Close();
  // On either failure held_ stays false, so the destructor does not enable controls that were
  // never disabled.
  if (!table_.EmptyTable() || !table_.Open()) {
    Fail();
    return;
  }
  table_.DisableControls();
  held_ = true;
  ctx_.dm.BulkInsert = 1;
}

BulkFill::~BulkFill() {
  ctx_.dm.BulkInsert = 0;
  // Cancels any row left half-built, then moves to the first row before the views repaint.
  if (table_.Active()) {
    table_.Cancel();
    table_.First();
  }
  if (held_) table_.EnableControls();
}

bool BulkFill::Fail() {
  ok_ = false;
  ctx_.error = table_.TableName() + ": " + table_.LastError();
  return false;
}

bool BulkFill::AddRow(const std::function<void(dbf::Table&)>& set) {
  if (!ok_) return false;
  if (!table_.Append()) return Fail();
  set(table_);
  // A row that cannot be posted is cancelled, so the table does not stay in insert mode.
  if (!table_.Post()) {
    table_.Cancel();
    return Fail();
  }
  return true;
}

CommitWalk::CommitWalk(TransferContext& ctx, dbf::Table& table) : table_(table) {
  if (!table_.Active() && !table_.Open()) {
    ok_ = false;
    ctx.error = table_.TableName() + ": " + table_.LastError();
    return;
  }
  // A pending edit that cannot be posted is cancelled; the walk still goes on, but Clean reports
  // false.
  if (!table_.CheckBrowseMode()) {
    // An edit that cannot be written is dropped, so that the walk can read.
    ctx.error = table_.TableName() + ": " + table_.LastError();
    table_.Cancel();
    clean_ = false;
  }
  mark_ = table_.GetBookmark();
  table_.DisableControls();
  held_ = true;
  table_.First();
}

CommitWalk::~CommitWalk() {
  // The row is returned to only when its bookmark is still valid.
  if (table_.Active() && table_.BookmarkValid(mark_)) table_.GotoBookmark(mark_);
  if (held_) table_.EnableControls();
}

}  // namespace vestrado::transfer
