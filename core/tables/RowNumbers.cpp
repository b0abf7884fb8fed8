/*
 * Raises the N numbers of rows in place to open gaps in a numbered list. Both walks run from First
 * with controls disabled, then return to the saved bookmark or, failing that, to the first row.
 * FreeNumber only searches for n and hands the shifting to OpenNumbersAfter.
 */
#include "core/tables/RowNumbers.h"

#include <utility>
#include <vector>

namespace vestrado {

int OpenNumbersAfter(dbf::Table& table, int after, int count) {
  // With an inactive table, no N field or a count below 1, nothing moves but after + 1 is still
  // returned.
  if (!table.Active() || count < 1) return after + 1;
  dbf::Field n = table.FindField("N");
  if (!n.IsValid()) return after + 1;
  const dbf::Bookmark current = table.GetBookmark();
  table.DisableControls();
  // Marks first: renumbering moves the rows in the table's order.
  std::vector<std::pair<dbf::Bookmark, int>> higher;
  for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
    const int number = table.FieldByName("N").AsInteger();
    if (number > after) higher.emplace_back(table.GetBookmark(), number);
  }
  for (const auto& [mark, number] : higher) {
    if (!table.GotoBookmark(mark) || !table.Edit()) continue;
    if (!table.FieldByName("N").SetAsInteger(number + count) || !table.Post()) table.Cancel();
  }
  if (current.Empty() || !table.BookmarkValid(current) || !table.GotoBookmark(current)) table.First();
  table.EnableControls();
  return after + 1;
}

void FreeNumber(dbf::Table& table, int n) {
  if (!table.Active() || !table.FindField("N").IsValid()) return;
  const dbf::Bookmark current = table.GetBookmark();
  bool taken = false;
  table.DisableControls();
  for (bool more = table.First(); more && !table.Eof() && !taken; more = table.Next()) {
    taken = table.FieldByName("N").AsInteger() == n;
  }
  if (current.Empty() || !table.BookmarkValid(current) || !table.GotoBookmark(current)) table.First();
  table.EnableControls();
  // Rows numbered 1, 2, 3 with n = 2 call OpenNumbersAfter(table, 1, 1), so 2 and 3 become 3 and 4
  // and 2 is free.
  if (taken) OpenNumbersAfter(table, n - 1, 1);
}

}  // namespace vestrado
