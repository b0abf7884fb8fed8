#pragma once
// Hour texts (such as "3" or "2\xBD") and session patterns (strings of
// session lengths) turned into half-hours. One hour is 2 half-hours; "\xBD"
// (the Windows-1252 one-half sign) adds one.

#include <string>
#include <string_view>

namespace vestrado {

constexpr char HalfSign = '\xBD';

// The half-hours of an hour text, read from its first three characters:
// blanks around it are ignored and the text ends at the first character
// that is neither a digit nor a final half sign. "3h" gives 6, "2\xBD" 5,
// "\xBD" 1, an empty text or a half sign followed by a digit 0.
int HalfHoursOf(std::string_view text);

// Element i (from 0) of a session pattern: its length in half-hours (a
// digit d gives 2d, a digit followed by the half sign 2d + 1), or the
// character '(', ')' or '.'; 0 when the pattern has fewer elements. Any
// other character c gives 2 x (c - '0') cut to a byte. The pattern ends at
// its first NUL.
int SessionPatternAt(std::string_view pattern, int i);

// A number of hours as the working tables hold it: whole hours without
// decimals ("6"), a half with a decimal point ("6.5"), whatever the school's
// mode. The session lists sort and store this form.
std::string HourNumberText(int halfHours);

// The same number for people to read, with the decimal comma that Spanish
// writes ("6,5"): reports, the solution window and the placement report.
std::string ReadableHourText(int halfHours);

// A text holding figures with the decimal point ("Lunes (2.5)", "12.2") as
// people read it: every point between two digits becomes the comma.
std::string WithDecimalComma(std::string text);

// True for the elements that are session lengths (not '(', ')' or '.').
inline bool IsLengthElement(int element) {
  return element != 0 && element != '(' && element != ')' && element != '.';
}

}  // namespace vestrado
