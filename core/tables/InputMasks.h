#pragma once
// The entry masks of the assignment tables: what a user may type into the
// numeric and session fields of an assignment row. A value that does not fit
// is refused at entry, before it reaches the table.

#include <string_view>

namespace vestrado {

// True when text fits the mask of the assignment field (NALUM, NCON: one to
// three digits; NHORAS: up to three digits or "\xBD"; SESI: up to fourteen
// digits, "\xBD" or "."; SESICON: the same and "(" ")"; NIVELCON: one digit);
// an empty value always fits, and so does any value of a field without a mask.
bool FitsAssignmentMask(std::string_view field, std::string_view text);

}  // namespace vestrado
