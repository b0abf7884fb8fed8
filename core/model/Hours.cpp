/*
 * Turns hour texts and session patterns into half-hour counts, and half-hour counts back into text
 * with a decimal point or a decimal comma.
 */
#include "core/model/Hours.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/model/TextTools.h"

namespace vestrado {

int HalfHoursOf(std::string_view text) {
  std::string t(text.substr(0, 3));
  t.erase(std::min(t.find('\0'), t.size()));
  TrimTrailingBlanks(t);
  TrimLeadingBlanks(t);
  // First at the first character that is neither a digit nor a half sign,
  // then at a half sign that does not end what is left.
  std::size_t end = 0;
  while (end < t.size() && ((t[end] >= '0' && t[end] <= '9') || t[end] == HalfSign)) ++end;
  // Everything from the first character that is neither a digit nor a half sign is dropped, so
  // "3h" becomes "3".
  t.erase(end);
  const std::size_t halfAt = t.find(HalfSign);
  // A half sign with anything after it is cut along with the rest. For example, a half sign
  // followed by "3" leaves nothing, which gives 0.
  if (halfAt != std::string::npos && halfAt + 1 < t.size()) t.erase(halfAt);
  int n = 0;
  bool half = false;
  for (char c : t) {
    if (c == HalfSign) {
      half = true;
    } else {
      n = n * 10 + (c - '0');
    }
  }
  return 2 * n + (half ? 1 : 0);
}

int SessionPatternAt(std::string_view pattern, int i) {
  pattern = pattern.substr(0, std::min(pattern.find('\0'), pattern.size()));
  int element = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    const char c = pattern[p];
    int value;
    // Brackets and the point return their own character code, which IsLengthElement tells apart
    // from lengths.
    if (c == '(' || c == ')' || c == '.') {
      value = c;
    } else if (c >= '0' && c <= '9' && p + 1 < pattern.size() && pattern[p + 1] == HalfSign) {
      value = 2 * (c - '0') + 1;
      ++p;
    } else {
      value = static_cast<std::uint8_t>(2 * (static_cast<unsigned char>(c) - '0'));
    }
    if (element == i) return value;
    ++element;
  }
  return 0;
}

namespace {

std::string HoursWithSeparator(int halfHours, char separator) {
  const bool negative = halfHours < 0;
  const int magnitude = negative ? -halfHours : halfHours;
  // For -3, the magnitude 3 gives "1", then "-1", then "-1.5" with the point separator.
  std::string text = std::to_string(magnitude / 2);
  if (negative) text.insert(text.begin(), '-');
  if (magnitude % 2 != 0) text += std::string{separator, '5'};
  return text;
}

}  // namespace

std::string HourNumberText(int halfHours) { return HoursWithSeparator(halfHours, '.'); }

std::string ReadableHourText(int halfHours) { return HoursWithSeparator(halfHours, ','); }

std::string WithDecimalComma(std::string text) {
  const auto digit = [&text](std::size_t at) { return text[at] >= '0' && text[at] <= '9'; };
  // The loop starts at 1 and stops before the last character so that both neighbours exist. "12.2"
  // becomes "12,2", while a point at either end stays.
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '.' && digit(i - 1) && digit(i + 1)) text[i] = ',';
  }
  return text;
}

}  // namespace vestrado
