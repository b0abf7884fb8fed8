/*
 * Edits the template tables. A table's schema is found by its name and tells which columns have an
 * index. Sorting switches to a column's index and then renumbers N as 1, 2, 3 in that order.
 * Renumbering ends by putting the index back on N, so the new numbers keep the sorted order. The
 * subjects-by-course table is filtered to the level table's current course, and the colour fields
 * of the current row are read and written.
 */
#include "core/tables/TemplateEditing.h"

#include <charconv>
#include <vector>

#include "core/base/Paths.h"
#include "core/tables/TemplateSchemas.h"

namespace vestrado {
namespace {

const TableSchema* SchemaOf(const dbf::Table& table) {
  for (const TableSchema* s : {&NomAsgPlSchema(), &NivCurPlSchema(), &AsigCurPlSchema()}) {
    // Matching ignores case; any other table gets nullptr and so counts as having no index.
    if (SameNameNoCase(s->creationName, table.TableName())) return s;
  }
  return nullptr;
}

bool ParseNumber(const std::string& text, std::int32_t& value) {
  long long v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Text with a trailing non-digit, such as "12a", or empty text fails and leaves value untouched.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

void KeepLevelCourse(dbf::Table& subjects, const std::string& nivcur) {
  // The predicate is swapped while filtering is off and takes effect when it is switched back on;
  // First is called only in Browse, so a row being edited is not moved.
  subjects.SetFiltered(false);
  subjects.OnFilterRecord = [nivcur](dbf::Table& row) { return row.FieldByName("NIVCUR").AsString() == nivcur; };
  subjects.SetFiltered(true);
  if (subjects.Active() && subjects.State() == dbf::TableState::Browse) subjects.First();
}

}  // namespace

bool TemplateHasIndexOn(const dbf::Table& table, const std::string& field) {
  const TableSchema* s = SchemaOf(table);
  if (s == nullptr) return false;
  for (const dbf::IndexDef& index : s->indexes) {
    if (SameNameNoCase(index.expression, field)) return true;
  }
  return false;
}

bool RenumberRows(dbf::Table& table) {
  if (!table.Active()) return false;
  if (!table.CheckBrowseMode()) return false;
  const dbf::Bookmark current = table.GetBookmark();
  table.DisableControls();
  // The rows are collected first: a new number can move a row within an
  // order on N, and a walk by Next would then skip or repeat rows.
  std::vector<dbf::Bookmark> rows;
  for (bool more = table.First(); more && !table.Eof(); more = table.Next()) rows.push_back(table.GetBookmark());
  bool ok = true;
  int number = 1;
  for (const dbf::Bookmark& row : rows) {
    if (!table.GotoBookmark(row)) continue;
    dbf::Field n = table.FieldByName("N");
    // A row already holding its number is not edited: N values 1, 2, 5 edit only the third row, to
    // 3.
    if (n.IsValid() && n.AsInteger() == number) {
      ++number;
      continue;
    }
    // When Edit fails the number is not consumed and the next row takes it; once SetAsInteger is
    // reached the number is used even if the post fails.
    if (!table.Edit() || !n.SetAsInteger(number++) || !table.Post()) {
      table.Cancel();
      ok = false;
    }
  }
  if (TemplateHasIndexOn(table, "N")) table.SetIndexName("N");
  // When the saved row cannot be found, the cursor stays wherever the walk left it.
  if (!current.Empty() && table.BookmarkValid(current)) table.GotoBookmark(current);
  table.EnableControls();
  return ok;
}

bool SortTemplateColumn(dbf::Table& table, const std::string& field) {
  // Asking to sort on N changes nothing and returns false.
  if (SameNameNoCase(field, "N")) return false;
  if (TemplateHasIndexOn(table, field)) table.SetIndexName(field);
  // The renumbering result is not passed on; true only says the column was not N.
  RenumberRows(table);
  return true;
}

void FollowLevelCourse(DataModule& dm) {
  dbf::Table& levels = dm.TablaNivCurPl;
  std::string nivcur;
  // A closed or empty level table leaves the course empty, so only rows whose NIVCUR is empty pass
  // the filter.
  if (levels.Active() && !levels.IsEmpty()) nivcur = levels.FieldByName("NIVCUR").AsString();
  KeepLevelCourse(dm.TablaAsigCurPl, nivcur);
}

void StopFollowingLevelCourse(DataModule& dm) {
  dm.TablaAsigCurPl.SetFiltered(false);
  dm.TablaAsigCurPl.OnFilterRecord = nullptr;
}

SubjectColours ReadSubjectColours(dbf::Table& table, SubjectColours start) {
  if (!table.Active() || table.IsEmpty()) return start;
  std::int32_t value = 0;
  // A value that does not parse as a whole number keeps the start value for that colour.
  if (ParseNumber(table.FieldByName("COLORFONDO").AsString(), value)) start.background = value;
  if (ParseNumber(table.FieldByName("COLORFUENT").AsString(), value)) start.letter = value;
  const dbf::Field style = table.FindField("ESTILOFOND");
  if (style.IsValid() && !style.IsNull()) start.style = style.AsInteger();
  return start;
}

bool WriteSubjectColours(dbf::Table& table, const SubjectColours& colours) {
  if (!table.Active() || table.IsEmpty() || !table.Edit()) return false;
  // Both colours are stored as text and the style as an integer; a failed set or post cancels the
  // whole edit.
  const bool ok = table.FieldByName("COLORFONDO").SetAsString(std::to_string(colours.background)) &&
                  table.FieldByName("ESTILOFOND").SetAsInteger(colours.style) &&
                  table.FieldByName("COLORFUENT").SetAsString(std::to_string(colours.letter));
  if (!ok || !table.Post()) {
    table.Cancel();
    return false;
  }
  return true;
}

}  // namespace vestrado
