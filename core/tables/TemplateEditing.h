#pragma once
// Editing steps of the template tables: rows numbered 1..n in the order
// shown, a column made the order of the numbers, the subjects of a template
// kept to the current level and course, and the timetable colours of a
// template subject name.

#include <cstdint>
#include <string>

#include "core/dbf/Table.h"
#include "core/tables/DataModule.h"

namespace vestrado {

// True when the template table (subject names or subjects of a level) has
// an index on the field; the other fields can be shown but not ordered by.
bool TemplateHasIndexOn(const dbf::Table& table, const std::string& field);

// Numbers the visible rows 1, 2, 3 ... in their current order (field N),
// keeps the current row and then shows the table in the order of N when it
// has an index on N. False when a row could not be written.
bool RenumberRows(dbf::Table& table);

// A title click: every field but N becomes the order of the numbers (through
// its index when it has one, else in the order shown). False for N, which
// changes nothing.
bool SortTemplateColumn(dbf::Table& table, const std::string& field);

// Shows only the subjects of the level and course of the current row of the
// level table (an empty level shows the subjects without one). The value is
// compared as it stands, so no text in it can change what is kept.
void FollowLevelCourse(DataModule& dm);
// Shows every subject again.
void StopFollowingLevelCourse(DataModule& dm);

// The background colour, letter colour (0x00BBGGRR) and brush style (0..7)
// of a subject in the timetables.
struct SubjectColours {
  std::int32_t background = 0xFFFFFF;
  std::int32_t letter = 0;
  int style = 0;
};

// The colours of the current row; fields left empty keep the given values.
SubjectColours ReadSubjectColours(dbf::Table& table, SubjectColours start = {});
// Writes the three colours of the current row as decimal texts and posts.
bool WriteSubjectColours(dbf::Table& table, const SubjectColours& colours);

}  // namespace vestrado
