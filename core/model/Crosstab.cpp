/*
 * Keeps a row-major matrix of assignment indices for two of the three kinds (teachers, groups,
 * subject names) and edits the model's assignment records through it. Build fills the matrix by
 * matching each record's two key codes to 1-based row and column numbers. After that, the editing
 * commands change records and relink single cells instead of rebuilding. A record counts as in use
 * when its ASIG is non-empty; FreeRecord, Build, SameCodesCount and ClipboardHolds all test that
 * first character. The editing commands set the model's DataModified flag.
 */
#include "core/model/Crosstab.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/base/FixedText.h"
#include "core/model/Lookups.h"

namespace vestrado {

// Any kind other than 'P' or 'G' reads ASIG, so an unexpected kind falls back to the subject code.
std::string_view KindCode(const Assignment& a, char kind) {
  switch (kind) {
    case 'P': return vestrado::FieldText(a.PROF);
    case 'G': return vestrado::FieldText(a.GRUP);
    default: return vestrado::FieldText(a.ASIG);
  }
}

namespace {

char* KindField(Assignment& a, char kind) {
  switch (kind) {
    case 'P': return a.PROF;
    case 'G': return a.GRUP;
    default: return a.ASIG;
  }
}

bool ValidKind(char kind) { return kind == 'P' || kind == 'G' || kind == 'A'; }

// A number as the editors show it: empty for "none" (above 29997).
std::string NumberText(int value) { return value > 29997 ? std::string() : std::to_string(value); }

// An editor's number: a value below 1 (or no number) means "none".
std::int16_t NumberOrNone(std::string_view text) {
  // atoi gives 0 for text without a leading number, so an empty field becomes none; values above
  // 32767 are capped so the cast to int16 does not wrap.
  const int value = std::atoi(std::string(text).c_str());
  return static_cast<std::int16_t>(value < 1 ? NoneIndex : std::min(value, 32767));
}

std::string OneChar(char c) { return c == '\0' ? std::string() : std::string(1, c); }

}  // namespace

// SetRowKind and SetColumnKind keep the two kinds distinct, so the loop finds the remaining kind;
// the trailing 'A' is only a fallback.
char Crosstab::ThirdKind() const {
  for (char kind : {'P', 'G', 'A'}) {
    if (kind != rowKind_ && kind != colKind_) return kind;
  }
  return 'A';
}

bool Crosstab::SetRowKind(char kind) {
  if (!ValidKind(kind) || kind == colKind_) return false;
  rowKind_ = kind;
  // The whole matrix is rebuilt because its size and every cell depend on the row kind.
  Build();
  return true;
}

bool Crosstab::SetColumnKind(char kind) {
  if (!ValidKind(kind) || kind == rowKind_) return false;
  colKind_ = kind;
  Build();
  return true;
}

void Crosstab::Reset() {
  rowKind_ = 'P';
  colKind_ = 'G';
  Build();
}

int Crosstab::Count(char kind) const {
  switch (kind) {
    case 'P': return model_.TeacherCount;
    case 'G': return model_.GroupCount;
    default: return model_.SubjectNameCount;
  }
}

std::string Crosstab::Code(char kind, int index) const {
  if (index < 0 || index >= Count(kind)) return {};
  if (kind == 'A') {
    // Subject names are indexed directly, so the vector size is checked as well as
    // SubjectNameCount; teachers and groups go through EntityAt, and a null result gives an empty
    // code.
    if (static_cast<std::size_t>(index) >= model_.SubjectNames.size()) return {};
    return std::string(vestrado::FieldText(model_.SubjectNames[static_cast<std::size_t>(index)].ABREV));
  }
  const Entity* e = model_.EntityAt(kind == 'P' ? EntityKind::Teacher : EntityKind::Group, index);
  return e == nullptr ? std::string() : std::string(vestrado::FieldText(e->ABREV));
}

// Rows are 1-based, so row 1 is entity index 0.
std::string Crosstab::RowCode(int row) const { return row >= 1 && row <= rows_ ? Code(rowKind_, row - 1) : ""; }

std::string Crosstab::ColumnCode(int column) const {
  return column >= 1 && column <= cols_ ? Code(colKind_, column - 1) : "";
}

int Crosstab::NumberOf(const Assignment& a, char kind) const {
  const std::string_view code = KindCode(a, kind);
  // For subjects the result is 1 plus FindSubjectName's index, with no separate not-found test.
  if (kind == 'A') return 1 + FindSubjectName(model_, code, -1);
  const int found = FindEntity(model_, kind == 'P' ? EntityKind::Teacher : EntityKind::Group, code, -1);
  return found >= 0 ? found + 1 : 0;  // a pattern such as "*" has no row or column
}

void Crosstab::Build() {
  rows_ = std::max(0, Count(rowKind_));
  cols_ = std::max(0, Count(colKind_));
  // All cells start at -1. Cells are then set in record order, so when two records share both key
  // codes the higher index wins. Records whose codes match no row or column get number 0 and are
  // dropped by SetCell's bounds check.
  matrix_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), -1);
  for (int i = 0; i < model_.AssignmentCount; ++i) {
    const Assignment* a = model_.AssignmentAt(i);
    if (a == nullptr || a->ASIG[0] == '\0') continue;
    SetCell(i, NumberOf(*a, rowKind_), NumberOf(*a, colKind_));
  }
}

int Crosstab::CellAssignment(int row, int column) const {
  if (!Inside(row, column)) return -1;
  // Row-major: with 5 columns, row 2 column 3 is element (2-1)*5 + (3-1) = 7.
  return matrix_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_) +
                 static_cast<std::size_t>(column - 1)];
}

void Crosstab::SetCell(int index, int row, int column) {
  if (!Inside(row, column)) return;
  // Any negative index is stored as -1, the empty marker.
  matrix_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(column - 1)] =
      index < 0 ? -1 : index;
}

std::string Crosstab::CellText(int row, int column) const {
  const Assignment* a = model_.AssignmentAt(CellAssignment(row, column));
  return a == nullptr ? std::string() : std::string(KindCode(*a, ThirdKind()));
}

bool Crosstab::SameKeys(const Assignment& a, std::string_view rowCode, std::string_view columnCode) const {
  return KindCode(a, rowKind_) == rowCode && KindCode(a, colKind_) == columnCode;
}

int Crosstab::SameCodesCount(int row, int column) const {
  if (!Inside(row, column)) return 0;
  const std::string r = RowCode(row), c = ColumnCode(column);
  // Counts every in-use record with the cell's codes, not only the one linked in the matrix, so it
  // can exceed 1 where Build kept just the last match.
  int count = 0;
  for (int i = 0; i < model_.AssignmentCount; ++i) {
    const Assignment* a = model_.AssignmentAt(i);
    if (a != nullptr && a->ASIG[0] != '\0' && SameKeys(*a, r, c)) ++count;
  }
  return count;
}

CrosstabColours Crosstab::Colours(int row, int column, int activeRow, int activeColumn) const {
  CrosstabColours colours;
  const int p = CellAssignment(row, column);
  if (const Assignment* a = model_.AssignmentAt(p)) {
    const Assignment* q = model_.AssignmentAt(CellAssignment(activeRow, activeColumn));
    // NCON from 1 to 999 marks a connected assignment; any other value takes the subject colours.
    const bool connected = a->NCON >= 1 && a->NCON <= 999;
    // The active cell's own record, and any record sharing its connection number, get background 0
    // and text 0xFFFFFF. This test comes first, so it beats the connection and subject colours.
    if (q != nullptr && ((connected && a->NCON == q->NCON) || a == q)) {
      colours = {0, 0xFFFFFF};
    } else if (const Connection* c = connected ? model_.ConnectionAt(a->NCON) : nullptr) {
      colours = {c->COLORFONDO, c->COLORFUENT};
    } else {
      const int s = FindSubjectName(model_, vestrado::FieldText(a->ASIG), -1);
      if (s >= 0 && static_cast<std::size_t>(s) < model_.SubjectNames.size()) {
        const SubjectName& name = model_.SubjectNames[static_cast<std::size_t>(s)];
        colours = {name.COLORFONDO, name.COLORFUENT};
      }
    }
  }
  // Applied last, so the hint overrides every other colouring of the active cell.
  if (OtherAssignmentHint(row, column, activeRow, activeColumn)) colours = {0x808080, 0x00FFFF};
  return colours;
}

bool Crosstab::OtherAssignmentHint(int row, int column, int activeRow, int activeColumn) const {
  if (row != activeRow || column != activeColumn) return false;
  const int count = SameCodesCount(row, column);
  // One match with an empty cell means the match is hidden; two or more means a record other than
  // the shown one exists.
  return count >= 2 || (count == 1 && CellAssignment(row, column) < 0);
}

int Crosstab::NextAssignmentAtCell(int row, int column) {
  if (!Inside(row, column)) return -1;
  const int a = CellAssignment(row, column);
  // The search keys come from the shown record when there is one, otherwise from the row and
  // column labels, as for an emptied cell.
  std::string rowCode = RowCode(row), columnCode = ColumnCode(column);
  if (const Assignment* shown = model_.AssignmentAt(a)) {
    rowCode = std::string(KindCode(*shown, rowKind_));
    columnCode = std::string(KindCode(*shown, colKind_));
  }
  const int n = model_.AssignmentCount;
  int found = -1;
  for (int step = 1; n > 0 && step <= n; ++step) {
    // Steps cyclically from the record after the present one; an empty cell starts at -1, so d
    // runs 0..n-1. Example: n = 5 and a = 3 try 4, 0, 1, 2 and stop on reaching 3. The present
    // record is never chosen, so a cell whose only match is its own record ends up empty.
    const int d = ((a < 0 ? -1 : a) + step) % n;
    if (d == a) break;
    const Assignment* candidate = model_.AssignmentAt(d);
    if (candidate != nullptr && candidate->ASIG[0] != '\0' && SameKeys(*candidate, rowCode, columnCode)) {
      found = d;
      break;
    }
  }
  SetCell(found, row, column);
  return found;
}

std::string Crosstab::FieldText(int assignment, CrosstabField field) const {
  const Assignment* a = model_.AssignmentAt(assignment);
  if (a == nullptr) return {};
  switch (field) {
    case CrosstabField::Asig: return std::string(vestrado::FieldText(a->ASIG));
    case CrosstabField::Prof: return std::string(vestrado::FieldText(a->PROF));
    case CrosstabField::Grup: return std::string(vestrado::FieldText(a->GRUP));
    case CrosstabField::Aula: return std::string(vestrado::FieldText(a->AULA));
    case CrosstabField::NAlum: return std::to_string(a->NALUM);
    case CrosstabField::NHoras: return std::string(vestrado::FieldText(a->NHORAS));
    case CrosstabField::Sesi: return std::string(vestrado::FieldText(a->SESI));
    case CrosstabField::Edificio: return OneChar(a->EDIFICIO);
    case CrosstabField::Tipo: return OneChar(a->TIPO);
    case CrosstabField::NCon: return NumberText(a->NCON);
    case CrosstabField::NConFlex: return NumberText(a->NCONFLEX);
    case CrosstabField::NivelCon: return NumberText(a->NIVELCON);
    case CrosstabField::SesiCon: return std::string(vestrado::FieldText(a->SESICON));
  }
  return {};
}

void Crosstab::SetFieldText(int assignment, CrosstabField field, std::string_view text) {
  Assignment* a = model_.AssignmentAt(assignment);
  if (a == nullptr) return;
  // The session patterns take at most 14 characters, the codes 4.
  const std::string_view pattern = text.substr(0, 14);
  switch (field) {
    case CrosstabField::Asig: SetField(a->ASIG, text); break;
    case CrosstabField::Prof: SetField(a->PROF, text); break;
    case CrosstabField::Grup: SetField(a->GRUP, text); break;
    case CrosstabField::Aula: SetField(a->AULA, text); break;
    case CrosstabField::NAlum:
      // Clamped to the int16 range before the cast, so large entries do not wrap.
      a->NALUM = static_cast<std::int16_t>(std::clamp(std::atoi(std::string(text).c_str()), -32768, 32767));
      break;
    case CrosstabField::NHoras: SetField(a->NHORAS, text); break;
    case CrosstabField::Sesi: SetField(a->SESI, pattern); break;
    // Only the first character is kept; empty text stores '\0', which FieldText shows as empty.
    case CrosstabField::Edificio: a->EDIFICIO = text.empty() ? '\0' : text[0]; break;
    case CrosstabField::Tipo: a->TIPO = text.empty() ? '\0' : text[0]; break;
    // Text below 1, or with no number, stores NoneIndex.
    case CrosstabField::NCon: a->NCON = NumberOrNone(text); break;
    case CrosstabField::NConFlex: a->NCONFLEX = NumberOrNone(text); break;
    case CrosstabField::NivelCon: a->NIVELCON = NumberOrNone(text); break;
    case CrosstabField::SesiCon: SetField(a->SESICON, pattern); break;
  }
  model_.DataModified = true;
}

int Crosstab::FreeRecord() {
  // Scans the whole capacity, not just AssignmentCount, and stops at the first missing record. A
  // free record found beyond the count extends AssignmentCount to include it.
  for (int i = 0; i < model_.AssignmentCapacity; ++i) {
    Assignment* a = model_.AssignmentAt(i);
    if (a == nullptr) break;
    if (a->ASIG[0] != '\0') continue;
    if (i >= model_.AssignmentCount) model_.AssignmentCount = i + 1;
    return i;
  }
  return -1;
}

void Crosstab::ClearRecord(int index) {
  Assignment* a = model_.AssignmentAt(index);
  if (a == nullptr) return;
  *a = Assignment{};
  a->NCON = static_cast<std::int16_t>(NoneIndex);
}

int Crosstab::CreateAt(int row, int column, std::string_view thirdCode) {
  if (!Inside(row, column) || thirdCode.empty() || CellAssignment(row, column) >= 0) return -1;
  const int i = FreeRecord();
  if (i < 0) return -1;
  Assignment& a = *model_.AssignmentAt(i);
  ClearRecord(i);
  // ClearRecord leaves these two at their initial values, so CreateAt sets them to none itself.
  a.NCONFLEX = static_cast<std::int16_t>(NoneIndex);
  a.NIVELCON = static_cast<std::int16_t>(NoneIndex);
  // The three code fields are filled from the row label, the column label and the given code.
  // Whichever kind is third, ASIG receives one of them.
  SetField(KindField(a, colKind_), CodeSize, ColumnCode(column));
  SetField(KindField(a, rowKind_), CodeSize, RowCode(row));
  SetField(KindField(a, ThirdKind()), CodeSize, thirdCode);
  SetCell(i, row, column);
  model_.DataModified = true;
  return i;
}

bool Crosstab::Move(int fromRow, int fromColumn, int toRow, int toColumn) {
  if (!Inside(toRow, toColumn) || (fromRow == toRow && fromColumn == toColumn)) return false;
  const int origin = CellAssignment(fromRow, fromColumn);
  if (origin < 0) return false;
  // Copied by value before clearing, because the cleared record may be the one reused below.
  const Assignment moved = *model_.AssignmentAt(origin);
  ClearRecord(origin);
  SetCell(-1, fromRow, fromColumn);
  // With the origin cell already emptied, the search starts from -1 and uses the row and column
  // labels; the cleared record has an empty ASIG and is skipped.
  NextAssignmentAtCell(fromRow, fromColumn);
  const int i = FreeRecord();  // the record just cleared is free
  if (i < 0) return false;
  // FreeRecord returns the lowest free record, which can come before origin, so the moved
  // assignment may change index.
  Assignment& a = *model_.AssignmentAt(i);
  a = moved;
  // Only the two key codes change; the third code and all other fields travel with the record. An
  // assignment already shown at the target stays in the model but loses the cell.
  SetField(KindField(a, colKind_), CodeSize, ColumnCode(toColumn));
  SetField(KindField(a, rowKind_), CodeSize, RowCode(toRow));
  SetCell(i, toRow, toColumn);
  model_.DataModified = true;
  return true;
}

bool Crosstab::Copy(int row, int column) {
  if (!Inside(row, column)) return false;
  // Cleared first, so copying an empty cell leaves ClipboardHolds false.
  clipboard_ = Assignment{};
  const Assignment* a = model_.AssignmentAt(CellAssignment(row, column));
  if (a == nullptr) return false;
  clipboard_ = *a;
  return true;
}

bool Crosstab::Cut(int row, int column) {
  if (!Copy(row, column)) return false;
  ClearRecord(CellAssignment(row, column));
  SetCell(-1, row, column);
  NextAssignmentAtCell(row, column);
  model_.DataModified = true;
  return true;
}

bool Crosstab::Paste(int row, int column) {
  // Marked before the checks, so a refused paste still flags the model as modified.
  model_.DataModified = true;
  if (!ClipboardHolds() || !Inside(row, column)) return false;
  const int i = FreeRecord();
  if (i < 0) return false;
  Assignment& a = *model_.AssignmentAt(i);
  // The clipboard keeps its content, so each paste takes another free record.
  a = clipboard_;
  SetField(KindField(a, colKind_), CodeSize, ColumnCode(column));
  SetField(KindField(a, rowKind_), CodeSize, RowCode(row));
  SetCell(i, row, column);
  return true;
}

void Crosstab::Delete(int row, int column) {
  model_.DataModified = true;
  if (!Inside(row, column)) return;
  // The clipboard is emptied on every delete inside the grid, even of an empty cell.
  clipboard_ = Assignment{};
  const int a = CellAssignment(row, column);
  if (a < 0) return;
  ClearRecord(a);
  // Unlike Cut, no other record with the same codes is brought into the cell.
  SetCell(-1, row, column);
}

}  // namespace vestrado
