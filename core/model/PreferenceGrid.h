#pragma once
// The state of the availability and preference editor: the grid of the
// record being edited as stored, as shown and as set by the record's
// condition codes, its condition text, the editor's own clipboard, and the
// rules for typing codes into cells, writing back and counting hours.

#include <string>
#include <string_view>
#include <utility>

#include "core/model/AvailabilityGrids.h"
#include "core/model/ConditionCodes.h"

namespace vestrado {

class Model;

// The record kinds: teacher, group, room, assignment; 0 nothing loaded.
constexpr char PrefTeacher = 'p';
constexpr char PrefGroup = 'g';
constexpr char PrefRoom = 'a';
constexpr char PrefAssignment = 's';

// Totals in half-hours: demanded by the assignments, real class time,
// available cells.
struct PreferenceTotals {
  double Demanded = 0;
  int Real = 0;
  int Available = 0;
};

class PreferenceGrid {
 public:
  static constexpr std::size_t TextLimit = ConditionTextLimit;

  PreferenceGrid();

  // What the data frame loads: the kind, the short name (the subject code
  // for an assignment), the stored grid (CUAD1 followed by CUAD2; missing
  // cells are '.'), the condition text and, for an assignment, its index.
  void Load(char kind, std::string_view abrev, std::string_view storedCells, std::string_view text,
            int assignment = -1);
  // Rebuilds the shown and condition grids from what was loaded.
  void Reload(const Model& model);

  char Kind() const { return kind_; }
  const std::string& Abrev() const { return abrev_; }
  int Assignment() const { return assignment_; }
  bool Editable() const { return editable_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text) { text_ = std::string(text.substr(0, TextLimit)); }
  const GridBuffer& Stored() const { return stored_; }
  const GridBuffer& Shown() const { return shown_; }
  const GridBuffer& Condition() const { return condition_; }
  char ShownAt(int cell) const;

  // The cell of hour row hour (0-based) and grid column column (0-based, two
  // per day); -1 outside the current days and hours.
  static int CellIndex(const Model& model, int hour, int column);
  // The next code of the Space cycle . p x z a d o.
  static char NextCode(char code);
  // A typed key as a code: capitals are lowered; anything that is not a code is '.'.
  static char TypedCode(char key);

  // The user typed code into the shown cell; then the end of that cell's
  // editing: a cell set by the conditions keeps its condition code, any
  // other cell is stored (without half-hour mode together with the second
  // half of its hour). Nothing changes while the grid is not editable.
  void SetCell(const Model& model, int cell, char code);

  // The stored grid as the table fields CUAD1 (the first 200 cells) and
  // CUAD2 (the rest) for the current days and hours.
  std::pair<std::string, std::string> StoredFields(const Model& model) const;

  // The text as the conditions read it back: parsed into codes and written
  // out again.
  static std::string Normalised(const Model& model, std::string_view text);

  // Into the model: the stored grid into the availability grid, the text as
  // condition codes, of the teacher, group or room whose ABREV equals the
  // short name exactly (for an assignment, the codes into the assignment).
  // False when there is no such record.
  bool WriteGrid(Model& model) const;
  bool WriteCodes(Model& model) const;

  PreferenceTotals Totals(const Model& model) const;

  // The editor's clipboard: Copy keeps grid and text, Cut also empties
  // them, Paste brings them back. Paste does nothing before a Copy or Cut.
  void Copy();
  void Cut();
  bool Paste();
  bool ClipboardFilled() const { return clipFilled_; }

 private:
  char kind_ = 0;
  std::string abrev_;
  int assignment_ = -1;
  bool editable_ = false;
  std::string text_;
  GridBuffer stored_;
  GridBuffer shown_;
  GridBuffer condition_;
  GridBuffer clipGrid_;
  std::string clipText_;
  bool clipFilled_ = false;
};

}  // namespace vestrado
