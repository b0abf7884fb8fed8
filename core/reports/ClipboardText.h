#pragma once
// The text that the copy command puts on the clipboard: timetables as
// lines of cells separated by tabs, so that pasting it into a word
// processor or a spreadsheet gives a table. Views 1-3 give a block of lines
// per timetable (between the marks "QINICIO" and "QFIN" on request), views
// 4-6 a group of rows per entity. Texts are Windows-1252.

#include <string>

#include "core/timetable/TimetableLayout.h"

namespace vestrado {

struct ClipboardOptions {
  bool CurrentOnly = false;
  int From = 0;
  int To = 0;
  std::string CodeList;  // "," + typed codes + ",", or empty
  bool Marks = true;     // views 1-3
  bool Ident = false;    // views 1-3
  bool DayHeadings = false;
  bool HourHeadings = false;
};

// Whether the entity with this ordinal (1 for the first) and code is copied:
// every criterion that is set must hold.
bool PassesClipboardSelection(const ClipboardOptions& options, int ordinal, std::string_view code,
                              std::string_view currentCode);

// The text of one session row of a cell (row counts from 0 within the
// half-hour; slot is the half-hour of the day) appended to out, ending in
// `end`; 1 written, -1 the cell has no such session row, -2 the row is not
// written for this view.
int ClipboardCellLine(const TimetableGrid& grid, int session, std::string& out, char end, char separator, int row,
                      int slot, int day, int entity);

// The whole copied text for the view; shownEntity is the timetable the
// frame shows (the one "current only" keeps).
std::string ClipboardTimetableText(const Model& model, const TimetableTexts& texts, const CellLayout& layout, int view,
                                   int shownEntity, const ClipboardOptions& options);

}  // namespace vestrado
