#pragma once
// The assignments as a crosstab: rows are the teachers ('P'), groups ('G')
// or subject names ('A'), columns another of the three kinds, and a cell
// holds the assignment whose codes of those two kinds are the row's and
// the column's; it shows the code of the third kind. The crosstab edits the
// model's assignments directly: new ones go into the first free record,
// moves and pastes change the two key codes, cuts and deletions clear the
// record. The matrix is as large as the two counts ask; cells are counted
// from 1, and any row or column outside them holds nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

// The fields of an assignment that the side editors show and change.
enum class CrosstabField { Asig, Prof, Grup, Aula, NAlum, NHoras, Sesi, Edificio, Tipo, NCon, NConFlex, NivelCon, SesiCon };

// The two colours of a cell (Windows values 0x00BBGGRR).
struct CrosstabColours {
  std::int32_t background = 0xFFFFFF;
  std::int32_t text = 0;
};

class Crosstab {
 public:
  explicit Crosstab(Model& model) : model_(model) {}

  char RowKind() const { return rowKind_; }
  char ColumnKind() const { return colKind_; }
  // The kind neither in the rows nor in the columns.
  char ThirdKind() const;
  // A kind ('P', 'G' or 'A') for the rows or the columns; refused (false,
  // nothing changes) when the other side already shows it. Rebuilds.
  bool SetRowKind(char kind);
  bool SetColumnKind(char kind);
  // Rows teachers, columns groups, then Build.
  void Reset();

  // Sizes the matrix from the counts of the two kinds and fills it: a later
  // assignment of the same two codes takes the cell of an earlier one.
  void Build();
  int Rows() const { return rows_; }
  int Columns() const { return cols_; }
  // The codes of a row's or a column's entity (1-based); empty outside.
  std::string RowCode(int row) const;
  std::string ColumnCode(int column) const;

  // The assignment of a cell, -1 when it has none or lies outside.
  int CellAssignment(int row, int column) const;
  // Links a cell to an assignment (or -1); outside cells are ignored.
  void SetCell(int index, int row, int column);
  // The third kind's code of the cell's assignment; empty without one.
  std::string CellText(int row, int column) const;

  // The assignments whose two key codes are the cell's row and column codes.
  int SameCodesCount(int row, int column) const;
  // The cell's colours: black on white for the active cell's assignment and
  // every cell of its connection; else the connection's or the subject's
  // colours. The current cell turns yellow on gray when "Otra Asig." has
  // another assignment to show.
  CrosstabColours Colours(int row, int column, int activeRow, int activeColumn) const;
  // The active cell hints that "Otra Asig." shows another assignment there
  // (grey with yellow text in Colours).
  bool OtherAssignmentHint(int row, int column, int activeRow, int activeColumn) const;

  // Links the cell to the next assignment of its codes (cyclically after
  // the present one), or empties it when there is none; returns the index.
  int NextAssignmentAtCell(int row, int column);

  // A field's text as the side editors show it, and its writing back.
  std::string FieldText(int assignment, CrosstabField field) const;
  void SetFieldText(int assignment, CrosstabField field, std::string_view text);
  // A new assignment in the first free record for an empty cell: the row's
  // and column's codes and the third kind's code. -1 when the cell already
  // has one, the code is empty, the cell lies outside or no record is free.
  int CreateAt(int row, int column, std::string_view thirdCode);
  // Moves the assignment of one cell to another: it takes the target's two
  // codes (and a free record); the origin shows the next assignment of its
  // codes. False when nothing moves (same cell, outside, empty origin).
  bool Move(int fromRow, int fromColumn, int toRow, int toColumn);

  // The one-assignment clipboard of the edit commands.
  bool Copy(int row, int column);
  bool Cut(int row, int column);
  bool Paste(int row, int column);
  void Delete(int row, int column);
  bool ClipboardHolds() const { return clipboard_.ASIG[0] != '\0'; }

 private:
  bool Inside(int row, int column) const { return row >= 1 && row <= rows_ && column >= 1 && column <= cols_; }
  int Count(char kind) const;
  std::string Code(char kind, int index) const;
  int NumberOf(const Assignment& a, char kind) const;
  int FreeRecord();
  void ClearRecord(int index);
  // The two key fields compared for a cell, by the kinds shown.
  bool SameKeys(const Assignment& a, std::string_view rowCode, std::string_view columnCode) const;

  Model& model_;
  char rowKind_ = 'P';
  char colKind_ = 'G';
  int rows_ = 0;
  int cols_ = 0;
  std::vector<std::int32_t> matrix_;
  Assignment clipboard_{};
};

// An assignment's code of a kind ('P' PROF, 'G' GRUP, 'A' ASIG).
std::string_view KindCode(const Assignment& a, char kind);

}  // namespace vestrado
