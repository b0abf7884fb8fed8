#pragma once
// What one data cell of a timetable grid shows: for each half-hour its
// shade, whether it continues the lesson above, the sessions in their
// sub-rows with the element texts of the view's cell layout, a free text's
// lines and a permutation number; the break line and the focus. The
// painters of the screen draw this; it reads the model and changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "core/timetable/TimetableLayout.h"

namespace vestrado {

// Windows colour values (0x00BBGGRR).
namespace cellcolours {
constexpr std::int32_t Header = 0xDDD3B5;
constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t Occupied = 0xE0E0E0;
constexpr std::int32_t Fixed = 0xC0C0C0;
constexpr std::int32_t Marked = 0x808080;
constexpr std::int32_t JoinLine = 0xE0E0E0;
constexpr std::int32_t HalfLine = 0xC0C0C0;
}  // namespace cellcolours

// One element of the cell layout written for one session (or the condition
// code of an empty cell).
struct ElementBox {
  int element = 0;  // index into the layout's ten elements
  std::string text;  // Windows-1252; may be empty (the box is only filled)
  std::int32_t background = cellcolours::White;
  std::int32_t foreground = cellcolours::Black;
};

// One sub-row of a half-hour: a session (or -1: only the condition code).
struct SubRowContent {
  int session = -1;
  // The colours of the session's flexible and ordinary connection, shown as
  // two 10-pixel strips at the left; -1 when none (or colour is off).
  std::int32_t flexibleColour = -1;
  std::int32_t connectionColour = -1;
  std::vector<ElementBox> boxes;
};

struct HalfHourContent {
  int slot = 0;      // week slot
  int session = -1;  // the occupant, -1 free
  std::int32_t background = cellcolours::White;
  std::int32_t foreground = cellcolours::Black;
  // The half-hour goes on with the lesson shown above it: no texts.
  bool continues = false;
  std::vector<SubRowContent> subRows;
  std::vector<std::string> freeTextLines;  // a free text on a free half-hour
  int permutation = 0;                     // entry 1..9 of the permutation list, 0 none
};

struct CellContent {
  bool painted = false;     // false: an entity past the kind's count, nothing drawn
  bool halfHours = false;   // the second half-hour is shown
  int upperSubRows = 1;
  int lowerSubRows = 0;
  HalfHourContent first;
  HalfHourContent second;  // in half-hour mode only
  bool breakLine = false;   // the hour ends at a break and lines are drawn
  bool focused = false;
  int focusHalf = -1;       // -1 the whole cell, 0 or 1 the selected half
};

// The content of the data cell of the grid at that day, hour and entity:
// as many sessions of a ring as the cell has lines, or with everySession
// all of them (a connection's options that do not fit, for the cell's tip).
CellContent BuildCellContent(const TimetableGrid& grid, const TimetableCell& cell, bool everySession = false);

// The cell's content as plain text (sub-rows on lines, the elements of a
// sub-row joined by blanks; empty texts left out).
std::string CellContentText(const CellContent& content);

// The minutes of the lesson of `session` that shows in the cell, summed
// from the slot texts' durations over the slots the same lesson continues in.
int LessonMinutes(const TimetableGrid& grid, const TimetableCell& cell, int session);

// The condition code of the cell's entity at the cell's first half-hour:
// its condition items written over its availability grid.
char CellConditionCode(const TimetableGrid& grid, const TimetableCell& cell);

// The text of one element code for one session in the cell, as the
// timetables show it; `drawn` is false when the element draws nothing at all
// (unknown code, no teacher, group or room, or an element of the first
// sub-row on another sub-row).
std::string ElementText(const TimetableGrid& grid, const TimetableCell& cell, std::string_view code, int session,
                        int subRow, bool firstHalf, bool& drawn);

}  // namespace vestrado
