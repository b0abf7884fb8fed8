#pragma once
// Writing the free text of one timetable cell from the session editor: the
// five lines and the teacher, group and room codes that say on which
// timetables the text shows. A text whose three codes are all empty shows
// nowhere and is deleted.

#include <array>
#include <string>

#include "core/model/Model.h"

namespace vestrado {

class UserInterface;

struct FreeTextEntry {
  std::array<std::string, 5> lines;
  std::string teacher;
  std::string group;
  std::string room;
};

// The entry shown for a record (empty for none or an unused record).
FreeTextEntry FreeTextEntryOf(const Model& model, int record);

// The message for a full free-text table, under the attention caption.
void ShowFreeTextLimit(const Model& model, UserInterface& ui);

// Stores `entry` at the cell (day, half-hour of the day) into `record`, or
// into a newly allocated record when `record` is negative. Each code that is
// given must name an entity whose timetable is free at the cell (any
// negative occupancy is free); the first fault is shown and nothing is
// written. With all three codes empty the record is cleared (deleted).
// Gives the record written, or -1 after a message.
int StoreFreeText(Model& model, UserInterface& ui, int record, int day, int halfHour, const FreeTextEntry& entry);

}  // namespace vestrado
