#pragma once
// Shared steps of the transfers: reading and writing a row's fields by name,
// a fill (the table emptied, opened, held from repainting, with the data
// module's BulkInsert raised) and a commit's walk (pending edit posted, the
// current row remembered and gone back to).

#include <functional>
#include <string>
#include <string_view>

#include "core/dbf/Table.h"
#include "core/tables/Transfer.h"

namespace vestrado::transfer {

// The field's text without trailing blanks; empty when there is no such field.
std::string Get(dbf::Table& t, std::string_view field);
// The field as an integer (0 when empty or not a number).
int GetInt(dbf::Table& t, std::string_view field);
// The field's number when its text is a decimal number; false otherwise.
bool GetNumber(dbf::Table& t, std::string_view field, long long& value);
void Put(dbf::Table& t, std::string_view field, std::string_view value);
void PutInt(dbf::Table& t, std::string_view field, long long value);
// A one-character text ("" for the zero character).
std::string CharText(char c);
// The first character of a text (zero for an empty one).
inline char FirstChar(const std::string& text) { return text.empty() ? '\0' : text[0]; }

class BulkFill {
 public:
  // Closes the table, empties its file, opens it and raises BulkInsert.
  BulkFill(TransferContext& ctx, dbf::Table& table);
  // Clears BulkInsert, moves to the first row and lets the views repaint.
  ~BulkFill();
  BulkFill(const BulkFill&) = delete;
  BulkFill& operator=(const BulkFill&) = delete;

  bool Ok() const { return ok_; }
  // Appends a row (the new-row handler gives its defaults), lets set fill
  // it and posts it. False, with the reason kept, when it could not be made.
  bool AddRow(const std::function<void(dbf::Table&)>& set);

 private:
  bool Fail();
  TransferContext& ctx_;
  dbf::Table& table_;
  bool ok_ = true;
  bool held_ = false;
};

class CommitWalk {
 public:
  // Posts a pending edit, remembers the current row, holds the views from
  // repainting and moves to the first row. Opens a closed table.
  CommitWalk(TransferContext& ctx, dbf::Table& table);
  // Goes back to the remembered row and lets the views repaint.
  ~CommitWalk();
  CommitWalk(const CommitWalk&) = delete;
  CommitWalk& operator=(const CommitWalk&) = delete;

  bool Ok() const { return ok_; }
  // Ok, and no pending edit had to be dropped.
  bool Clean() const { return ok_ && clean_; }
  // True while there is a current row to read.
  bool HasRow() const { return ok_ && table_.Active() && !table_.Eof(); }
  void Next() { table_.Next(); }

 private:
  dbf::Table& table_;
  dbf::Bookmark mark_;
  bool ok_ = true;
  bool clean_ = true;
  bool held_ = false;
};

}  // namespace vestrado::transfer
