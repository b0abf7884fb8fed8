#pragma once
// Rows appended to a staged table through a cursor of its own.

#include <functional>
#include <string>
#include <string_view>

#include "core/dbf/Table.h"

namespace vestrado {

class StagedRows {
 public:
  StagedRows(dbf::Database& db, const std::string& table);
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  dbf::Table& Cursor() { return table_; }
  // Appends a row, lets set fill it and posts it; false once anything failed.
  bool Add(const std::function<void(StagedRows&)>& set);
  // Field writers for the row being added or edited; a field the table
  // lacks is left alone (the callers check the fields they need first).
  void Text(std::string_view field, std::string_view value);
  void Integer(std::string_view field, long long value);
  void Number(std::string_view field, double value);

 private:
  bool Fail();
  dbf::Table table_;
  bool ok_ = true;
  std::string error_;
};

}  // namespace vestrado
