/*
 * Checks typed text against the entry rules of the assignment tables and against the number ranges
 * the data keeps. Both checks trim blanks at either end and accept empty text. FitsAssignmentMask
 * picks a length limit and a set of extra characters by exact field name. CheckNumberEntry reads
 * an optional minus and decimal digits, then sorts the text into fitting, still incomplete or
 * refused.
 */
#include "core/tables/InputMasks.h"

#include <cstdint>
#include <limits>

namespace vestrado {
namespace {

constexpr char Half = '\xBD';

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Every character one of the allowed ones, at most limit of them.
bool Made(std::string_view text, std::size_t limit, std::string_view others) {
  // The limit counts characters after trimming, so " 123 " fits a limit of three.
  if (text.size() > limit) return false;
  for (char c : text) {
    if (!Digit(c) && others.find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::string_view TrimmedBothEnds(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

bool FitsAssignmentMask(std::string_view field, std::string_view text) {
  text = TrimmedBothEnds(text);
  if (text.empty()) return true;
  // Names are compared exactly, so a field spelled in another case falls through to the final
  // true.
  if (field == "NALUM" || field == "NCON" || field == "NCONFLEX") return Made(text, 3, "");
  if (field == "NHORAS") return Made(text, 3, std::string_view(&Half, 1));
  if (field == "SESI") return Made(text, 14, "\xBD.");
  if (field == "SESICON") return Made(text, 14, "\xBD.()");
  if (field == "NIVELCON") return Made(text, 1, "");
  return true;
}

std::optional<NumberRange> StoredNumberRange(std::string_view field) {
  // SignedByte is 127 and Int16 is 32767, so N spans -32768 to 32767.
  constexpr int SignedByte = std::numeric_limits<std::int8_t>::max();
  constexpr int Int16 = std::numeric_limits<std::int16_t>::max();
  if (field == "MAXHDIA" || field == "MINHDIA" || field == "POND") return NumberRange{0, SignedByte};
  if (field == "MAXALUM") return NumberRange{0, Int16};
  if (field == "N") return NumberRange{-Int16 - 1, Int16};
  return std::nullopt;
}

NumberEntry CheckNumberEntry(NumberRange range, std::string_view text) {
  text = TrimmedBothEnds(text);
  if (text.empty()) return NumberEntry::Fits;
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  // A lone minus is Partial only where the range admits negatives: with 0..127 it is Refused.
  if (text.empty()) return range.lowest < 0 ? NumberEntry::Partial : NumberEntry::Refused;
  long long value = 0;
  for (char c : text) {
    if (!Digit(c)) return NumberEntry::Refused;
    value = value * 10 + (c - '0');
    // Stopping at a million keeps the running value far from overflowing however many digits are
    // typed.
    if (value > 1000000) return NumberEntry::Refused;  // far past any range
  }
  if (negative) value = -value;
  // With range 5..20, "1" is Partial because a second digit may still reach 5, "25" is Refused,
  // and "-3" is Refused because a negative is never Partial.
  if (value >= range.lowest && value <= range.highest) return NumberEntry::Fits;
  // More digits may still reach a lowest above zero.
  return value >= 0 && value < range.lowest ? NumberEntry::Partial : NumberEntry::Refused;
}

}  // namespace vestrado
