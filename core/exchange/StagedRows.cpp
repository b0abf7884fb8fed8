/*
 * Wraps a cursor on a staged table and latches the first failure. After it, Add does nothing and
 * Error keeps the first message, so callers can run many writes and check Ok once.
 */
#include "core/exchange/StagedRows.h"

namespace vestrado {

StagedRows::StagedRows(dbf::Database& db, const std::string& table) : table_(&db, table) {
  if (!table_.Open()) Fail();
}

// Cancels a pending insert or edit, so a half-filled row is never posted.
bool StagedRows::Fail() {
  if (ok_) error_ = table_.TableName() + ": " + table_.LastError();
  ok_ = false;
  if (table_.State() == dbf::TableState::Insert || table_.State() == dbf::TableState::Edit) table_.Cancel();
  return false;
}

bool StagedRows::Add(const std::function<void(StagedRows&)>& set) {
  if (!ok_) return false;
  if (!table_.Append()) return Fail();
  set(*this);
  // A writer called inside set may have failed; Fail has then cancelled the row, and it is not
  // posted.
  if (!ok_) return false;
  return table_.Post() || Fail();
}

void StagedRows::Text(std::string_view field, std::string_view value) {
  dbf::Field f = table_.FindField(field);
  // A field the table lacks is skipped without failing.
  if (f.IsValid() && !f.SetAsString(value)) Fail();
}

void StagedRows::Integer(std::string_view field, long long value) {
  dbf::Field f = table_.FindField(field);
  if (f.IsValid() && !f.SetAsInteger(value)) Fail();
}

void StagedRows::Number(std::string_view field, double value) {
  dbf::Field f = table_.FindField(field);
  if (f.IsValid() && !f.SetAsFloat(value)) Fail();
}

}  // namespace vestrado
