#pragma once
// The entry masks of the assignment tables: what a user may type into the
// numeric and session fields of an assignment row. A value that does not fit
// is refused at entry, before it reaches the table.

#include <optional>
#include <string_view>

namespace vestrado {

// True when text fits the mask of the assignment field (NALUM, NCON,
// NCONFLEX: one to three digits; NHORAS: up to three digits or "\xBD"; SESI: up to fourteen
// digits, "\xBD" or "."; SESICON: the same and "(" ")"; NIVELCON: one digit);
// an empty value always fits, and so does any value of a field without a mask.
bool FitsAssignmentMask(std::string_view field, std::string_view text);

// The whole numbers that a numeric field of the data keeps unchanged once
// the model takes it: a teacher's daily hours and a subject's weight are
// bytes read with a sign, pupils and numbers 16-bit, and a count is never
// negative (a weight outside 1 to 5 is the validation's to report). Other
// fields have none.
struct NumberRange {
  int lowest = 0;
  int highest = 0;
};
std::optional<NumberRange> StoredNumberRange(std::string_view field);

// How a text typed into a field of that range stands: a number within it
// (or nothing), on its way to one (a lone minus sign where negatives are
// allowed), or refused (any other character, or a number outside).
enum class NumberEntry { Fits, Partial, Refused };
NumberEntry CheckNumberEntry(NumberRange range, std::string_view text);

}  // namespace vestrado
