#pragma once
// Condition codes (the PREF field of groups, teachers, rooms and
// assignments): ten items of four characters, day, kind, from, to. They are
// shown to the user as readable text such as "Lp(\xBD,2)" and read back from
// it.

#include <array>
#include <string>
#include <string_view>

namespace vestrado {

class Model;

constexpr int ConditionItemCount = 10;
constexpr int ConditionCodesSize = 41;  // ten items and a terminator
// The longest readable text the codes can give: per item a two-character
// name, "(", two hour texts of at most four characters ("39\xBD", "-33\xBD"
// from a damaged field), "," and ")", and a line break.
constexpr int ConditionTextLimit = ConditionItemCount * (2 + 1 + 4 + 1 + 4 + 1 + 2);

// One item. day: '@' every day, 'A'..'G' Monday..Sunday, '1'..'9' a number
// of days; kind: an availability code, 'B' free blocks, 'I'/'i' the two
// ranges of an alternative; from/to: '0' + a half-hour position of the day
// (for 'B', from is the number of blocks).
struct ConditionItem {
  char day = '\0';
  char kind = '\0';
  char from = '\0';
  char to = '\0';

  bool DayIsLetter() const { return day >= 'A' && day <= 'G'; }
  bool DayIsDigit() const { return day >= '1' && day <= '9'; }
  // True when the item holds something: its day is '@', a letter or a digit.
  bool Used() const { return day == '@' || DayIsLetter() || DayIsDigit(); }
  int DayIndex() const { return day - 'A'; }
  int DayDigit() const { return day - '0'; }
  int From() const { return from - '0'; }
  int To() const { return to - '0'; }
};

using ConditionItems = std::array<ConditionItem, ConditionItemCount>;

// The ten items of a codes field; the field ends at its first NUL, and the
// items from there on are empty.
ConditionItems ReadConditionItems(std::string_view codes);

// True for the availability codes '.', 'p', 'x', 'z', 'o', 'a', 'd'.
bool IsAvailabilityCode(char c);

// A half-hour position shown in hours: "\xBD", "3" or "2\xBD".
std::string HoursText(int halfHours);

// The readable form of the items: "x(1,3)", "Lp(\xBD,2)", "LB(2)",
// "2x(1,3)", "LI(1,2)M(3,4)"; items on lines of their own ("\r\n"), an
// alternative's two ranges on one line.
std::string CodesToText(std::string_view codes);

// Parses the first ConditionTextLimit characters of text into codes (at
// most 40 characters). Day letters and kinds are read without regard to case; the
// parse stops at the first item it cannot read, keeping the items before it.
std::string TextToCodes(const Model& model, std::string_view text);
// The first item of the text that TextToCodes leaves unread, as typed (the
// parse stops there: that item and those after it are dropped); empty when
// it reads every item.
std::string UnreadConditionItem(const Model& model, std::string_view text);
// The same, written into a condition codes field.
void TextToCodes(const Model& model, std::string_view text, char (&codes)[ConditionCodesSize]);

}  // namespace vestrado
