#pragma once
// What one half-hour of a printed timetable cell holds: its sub-rows, each
// with the background of its session and the element texts of the cell
// layout, or the lines of a free text. Print differs from the screen: no
// connection strips, no fixed, marked or selected shades, the subject's
// brush style, and in the grid report the cell's own duration.

#include <cstdint>
#include <string>
#include <vector>

#include "core/reports/ReportDocument.h"
#include "core/timetable/TimetableLayout.h"

namespace vestrado {

struct PrintedLabel {
  int element = 0;  // index of the layout's element
  std::string text;
  std::int32_t colour = 0;
};

struct PrintedSubRow {
  bool filled = false;  // the sub-row's background is painted
  std::int32_t brushColour = 0xFFFFFF;
  int brushStyle = 0;  // SolidBrush
  std::vector<PrintedLabel> labels;
  std::string freeText;  // a free text's line on a free half-hour
};

struct PrintedHalf {
  int session = -1;  // the occupant of the half-hour, -1 free
  int freeText = -1;
  std::vector<PrintedSubRow> subRows;  // exactly the half's sub-row count
};

// Which report prints: the grid report counts "Dura" as the cell's own
// minutes and fills the first sub-row of a free text; the single-timetable
// report counts the lesson's minutes.
enum class PrintedReport { Grid, Single };

// Fills one half-hour (firstHalf: the hour's first) of the cell with
// subRowCount sub-rows; colour: the subjects' colours (colour flag on and
// draft off).
PrintedHalf FillPrintedHalf(const TimetableGrid& grid, const TimetableCell& cell, bool firstHalf, int subRowCount,
                            PrintedReport report, bool colour);

// The sub-rows a printed cell of the kind's timetables needs: the layout's
// lines, or more where a connection places more options of one timetable in
// one half-hour, so that every option prints (teachers whose groups share
// one line keep their one line). With an entity, that of its timetable only
// (a timetable alone on its sheet).
int PrintedSubRowCount(const Model& model, const CellLayout& layout, EntityKind kind, int entity = -1);
// The most lessons of the entity that start together in one half-hour.
int MostLessonsAtOnce(const Model& model, EntityKind kind, int entity);

// The texts of a printed half joined: labels by blanks, sub-rows by " / ".
std::string PrintedHalfText(const PrintedHalf& half);

// In a half-hour school, the span "(1\xBD-2\xBD)" of the lesson in half-hour
// `slot` of the cell's day when it starts or ends at half past: a cell of a
// file or of the clipboard cannot show where in the hour a lesson begins.
// Empty otherwise.
std::string HalfPastSpan(const TimetableGrid& grid, const TimetableCell& cell, int slot);
// The text of a lesson as the exports and the clipboard write it: its span
// after it, when it has one.
std::string WithHalfPastSpan(std::string text, const TimetableGrid& grid, const TimetableCell& cell, int slot);

// An hour of a printed timetable as the exports write it: the texts of its
// halves (a lesson over both once, else joined by " / "); in a half-hour
// school a lesson that starts or ends at half past carries its span, as
// "(1\xBD-2\xBD)", since a cell of the exports cannot show where in the
// hour it begins. The colours are those of its first coloured sub-row.
struct ExportedHour {
  std::string text;
  ExportColours colours;
};
ExportedHour ExportedHourOf(const TimetableGrid& grid, const TimetableCell& cell, int subRows, PrintedReport report,
                            bool colour);

// The effective teacher, group or room of a session (its second entity,
// its own, or the chosen one for an "any"); -1 when none.
int EffectiveEntity(const Model& model, int session, EntityKind kind);

}  // namespace vestrado
