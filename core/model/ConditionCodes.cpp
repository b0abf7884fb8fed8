/*
 * Converts condition codes between the stored form (ten four-character items) and the text the
 * user edits. CodesToText reads the items through ReadConditionItems and names each one from its
 * day and kind. CodeParser goes the other way: it finds each '(', takes the day and kind from the
 * two characters before it and the range from the text after it. Parse must run before Unread,
 * which reports where the parse stopped.
 */
#include "core/model/ConditionCodes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/base/FixedText.h"
#include "core/model/Hours.h"
#include "core/model/Model.h"

namespace vestrado {

namespace {
constexpr std::string_view DayLetters = "LMXJVSD";  // Monday..Sunday as typed
constexpr std::size_t TextLimit = ConditionTextLimit;

// Expects a code 'A'..'G'; for example 'C' gives 'X', the typed letter for Wednesday.
char DayLetterOf(char dayCode) { return DayLetters[static_cast<std::size_t>(dayCode - 'A')]; }

// The item day code of a typed day letter, '@' for anything else.
char DayCodeOfLetter(char c) {
  const std::size_t at = DayLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (c == '\0' || at == std::string_view::npos) return '@';
  // For example 'v' upper-cases to 'V', found at index 4, giving 'E' (Friday).
  return static_cast<char>('A' + at);
}
}  // namespace

bool IsAvailabilityCode(char c) {
  return c == '.' || c == 'p' || c == 'x' || c == 'z' || c == 'o' || c == 'a' || c == 'd';
}

ConditionItems ReadConditionItems(std::string_view codes) {
  // The length is the least of the first NUL, the view size and 40. raw starts zeroed, so the
  // items past the copied bytes have a NUL day and Used() is false for them.
  const std::size_t length = std::min({codes.find('\0'), codes.size(),
                                       static_cast<std::size_t>(ConditionItemCount * 4)});
  char raw[ConditionItemCount * 4] = {};
  std::memcpy(raw, codes.data(), length);
  ConditionItems items;
  for (int i = 0; i < ConditionItemCount; ++i) {
    items[static_cast<std::size_t>(i)] = {raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]};
  }
  return items;
}

std::string HoursText(int halfHours) {
  // One half-hour shows as the half sign alone rather than "0" followed by it; 5 gives "2"
  // followed by the half sign.
  if (halfHours == 1) return std::string(1, HalfSign);
  std::string text = std::to_string(halfHours / 2);
  if (halfHours % 2 != 0) text += HalfSign;
  return text;
}

std::string CodesToText(std::string_view codes) {
  const ConditionItems items = ReadConditionItems(codes);
  std::string text;
  for (const ConditionItem& item : items) {
    // An item cut short by the end of the field is not shown.
    if (!item.Used() || item.kind == '\0' || item.from == '\0' || item.to == '\0') continue;
    std::string name;
    // A digit day gives the digit plus the kind ("2x"). A letter day gives the letter plus the
    // kind, or the letter alone for the second range 'i'. A day of '@' gives the kind alone, and
    // nothing for 'i'.
    if (item.DayIsDigit()) {
      name = {item.day, item.kind};
    } else if (item.DayIsLetter()) {
      name = std::string(1, DayLetterOf(item.day));
      if (item.kind != 'i') name += item.kind;
    } else if (item.kind != 'i') {
      name = std::string(1, item.kind);
    }
    const bool blocks = (!name.empty() && name[0] == 'B') || (name.size() > 1 && name[1] == 'B');
    // Every item after the first starts a new line, except the lower-case 'i' range, which stays
    // on its alternative's line ("LI(1,2)M(3,4)").
    if (!text.empty() && (blocks || item.kind != 'i')) text += "\r\n";
    if (blocks) {
      // For a block item, from holds the number of blocks and is shown as a plain number, as in
      // "LB(2)".
      text += name + "(" + std::to_string(item.From()) + ")";
    } else {
      text += name + "(" + HoursText(item.From()) + "," + HoursText(item.To()) + ")";
    }
  }
  return text;
}

namespace {

class CodeParser {
 public:
  // The text is cut at its first NUL or at TextLimit characters, which is 150.
  CodeParser(const Model& model, std::string_view text)
      : text_(text.substr(0, std::min(text.find('\0'), std::min(text.size(), TextLimit)))),
        days_(model.Days),
        dayEnd_(model.SlotsPerDay()) {}

  std::string Parse() {
    std::string codes;
    int count = 0;
    std::size_t pos = 0;
    // The end of the last item read: what stands after it, when the parse
    // stops, is the first item left unread.
    std::size_t done = 0;
    // Records the end of the item whose range opens at open: just past its ')', or the end of the
    // text when no ')' follows.
    auto read = [&](std::size_t open) {
      const std::size_t close = text_.find(')', open);
      done = close == std::string_view::npos ? text_.size() : close + 1;
    };
    // At most ten items are stored. Each pass moves pos to one past an '(' so that the next find
    // starts beyond it.
    while (pos <= TextLimit - 1 && count < ConditionItemCount) {
      const std::size_t open = text_.find('(', pos);
      if (open == std::string_view::npos) break;
      ConditionItem item{'@', '@', '@', '@'};
      // Two characters before '(' give the day and one before gives the kind. "Lp(" gives day 'A'
      // and kind 'p'; in "x(" at the start of the text, At returns NUL and the day becomes '@'.
      item.day = DayCodeAt(open);
      char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(At(open, -1))));
      // Both cases of 'b' and 'i' become the stored upper-case kinds, while an availability code
      // typed in upper case, such as 'P', becomes lower case.
      if (kind == 'b') kind = 'B';
      if (kind == 'i') kind = 'I';
      // An unknown kind ends the parse; the items already appended are kept.
      if (!IsAvailabilityCode(kind) && kind != 'B' && kind != 'I') break;
      item.kind = kind;
      if (kind == 'B') {
        // The block count is the single character after '(', clamped as a character: "LB(9)"
        // stores '7', "LB(0)" stores '1'.
        item.from = std::clamp(At(open, 1), '1', '7');
        Append(codes, item, count);
        read(open);
        pos = open + 1;
        continue;
      }
      ReadRange(open, item);
      if (kind != 'I') {
        Append(codes, item, count);
        read(open);
        pos = open + 1;
        continue;
      }
      // An alternative: its second range follows at the next '('.
      const std::size_t second = text_.find('(', open + 1);
      if (second == std::string_view::npos) break;
      // The second range has no kind character before its '('; its day comes from the one
      // character there, and its kind is the lower-case 'i'.
      ConditionItem alternative{DayCodeOfLetter(At(second, -1)), 'i', '@', '@'};
      ReadRange(second, alternative);
      // When either range has no day, both are given '@', so the two halves keep one day.
      if (item.day == '@' || alternative.day == '@') item.day = alternative.day = '@';
      Append(codes, item, count);
      // With nine items already stored, the first range takes the tenth place and the second range
      // is dropped.
      if (count < ConditionItemCount) Append(codes, alternative, count);
      read(second);
      // Reading goes on after the second range, so that the items that
      // follow an alternative are kept.
      pos = second + 1;
    }
    // Skips the separators after the last item read. npos here means only separators follow, so
    // Unread returns empty.
    unread_ = text_.find_first_not_of(" \t\r\n,;", std::min(done, text_.size()));
    return codes;
  }

  // The first item left unread, as typed: up to its closing parenthesis or
  // the end of its line; empty when every item was read.
  std::string Unread() const {
    if (unread_ == std::string_view::npos) return {};
    const std::size_t close = text_.find(')', unread_);
    const std::size_t line = text_.find_first_of("\r\n", unread_);
    // The item ends at its ')' or at the line break, whichever comes first.
    std::size_t end = std::min(close == std::string_view::npos ? text_.size() : close + 1, line);
    return std::string(text_.substr(unread_, std::min(end, text_.size()) - unread_));
  }

 private:
  char At(std::size_t base, long delta) const {
    const long p = static_cast<long>(base) + delta;
    // Out-of-range positions give NUL. A missing kind then stops the parse, and a missing day
    // becomes '@'.
    if (p < 0 || p >= static_cast<long>(text_.size())) return '\0';
    return text_[static_cast<std::size_t>(p)];
  }

  std::string_view From(std::size_t p) const { return p < text_.size() ? text_.substr(p) : std::string_view(); }

  char DayCodeAt(std::size_t open) const {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(At(open, -2))));
    // A digit from 1 to Days is a number of days: with five days '3' stays '3', while '6' goes to
    // DayCodeOfLetter and becomes '@'.
    if (c >= '1' && c <= '0' + days_) return c;
    return DayCodeOfLetter(c);
  }

  // Clamping keeps the stored character within '0'..'0' + SlotsPerDay.
  char Position(int halfHours) const { return static_cast<char>('0' + std::clamp(halfHours, 0, dayEnd_)); }

  void ReadRange(std::size_t open, ConditionItem& item) const {
    item.from = Position(HalfHoursOf(From(open + 1)));
    // from is read just after '('. to is read after the comma, unless there is no comma or the
    // next '(' comes before it; then it is read from three characters after the '('.
    std::size_t comma = text_.find(',', open + 1);
    const std::size_t nextOpen = text_.find('(', open + 1);
    std::size_t secondAt = comma + 1;
    if (comma == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < comma)) {
      secondAt = open + 3;
    }
    item.to = Position(HalfHoursOf(From(secondAt)));
    // A reversed range is stored in order: "x(3,1)" is stored with the position of 1 as from.
    if (item.to < item.from) std::swap(item.from, item.to);
  }

  static void Append(std::string& codes, const ConditionItem& item, int& count) {
    codes += {item.day, item.kind, item.from, item.to};
    ++count;
  }

  std::string_view text_;
  int days_;
  int dayEnd_;
  std::size_t unread_ = std::string_view::npos;
};

}  // namespace

std::string TextToCodes(const Model& model, std::string_view text) { return CodeParser(model, text).Parse(); }

std::string UnreadConditionItem(const Model& model, std::string_view text) {
  CodeParser parser(model, text);
  parser.Parse();
  return parser.Unread();
}

void TextToCodes(const Model& model, std::string_view text, char (&codes)[ConditionCodesSize]) {
  // Writes the parsed codes into the fixed-size field with SetField.
  SetField(codes, TextToCodes(model, text));
}

}  // namespace vestrado
