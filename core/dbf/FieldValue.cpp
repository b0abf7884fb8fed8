/*
 * Converts between the fixed-width bytes of one record field and strings, numbers and booleans.
 * Readers strip blanks and NULs and read the text by the field's type letter. Writers blank-fill
 * the field's bytes and then place the new text: right-aligned for numbers, left-aligned
 * otherwise. Writers hand off to one another by type, so a boolean into a numeric field goes
 * through StoreNumber, and a number into a character field is formatted and goes through
 * StoreString. Failures return false with a Spanish message in error.
 */
#include "core/dbf/FieldValue.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/base/SafeFormat.h"

namespace vestrado::dbf {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// Writes value with exactly decimals places. It succeeds only when the text fits in width
// characters; infinities and NaN fail.
bool FormatFixed(double value, int decimals, int width, std::string& text) {
  if (!std::isfinite(value)) return false;
  if (value == 0) value = 0.0;  // no negative zero
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return false;
  text.assign(buf, res.ptr);
  // A small negative value that rounds to zero, such as -0.001 with 2 decimals, prints as "-0.00".
  // The sign is dropped so it is stored as "0.00".
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return static_cast<int>(text.size()) <= width;
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) {
  text = Trim(text);
  // from_chars accepts no leading '+', so it is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  std::string copy(text);
  // A decimal comma is read as a point: "3,5" parses as 3.5.
  for (char& c : copy) {
    if (c == ',') c = '.';
  }
  double v = 0;
  const auto res = std::from_chars(copy.data(), copy.data() + copy.size(), v);
  // The whole trimmed text must be consumed, so "12abc" fails instead of giving 12.
  if (res.ec != std::errc() || res.ptr != copy.data() + copy.size()) return false;
  value = v;
  return true;
}

std::string FieldString(const FieldDef& f, std::string_view raw) {
  // Numbers and memo block numbers lose their leading blanks as well, since they are stored
  // right-aligned.
  if (f.IsNumeric() || f.type == 'M') return std::string(Trim(raw));
  return std::string(TrimRight(raw));
}

bool FieldIsNull(const FieldDef& f, std::string_view raw) {
  const std::string_view t = Trim(raw);
  if (f.type == 'L') return t.empty() || t == "?";
  return t.empty();
}

double FieldNumber(const FieldDef& f, std::string_view raw) {
  if (f.type == 'L') return FieldBoolean(f, raw) ? 1.0 : 0.0;
  double v = 0;
  return ParseNumber(raw, v) ? v : 0.0;
}

// std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Infinities and NaN
// give 0, and values beyond int are clamped to its limits.
int RoundToInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::round(value);
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

bool FieldBoolean(const FieldDef& f, std::string_view raw) {
  const std::string_view t = Trim(raw);
  if (t.empty()) return false;
  if (f.type == 'L') return t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y';
  // Outside logical fields, 'S'/'s' and a leading digit 1 to 9 also count as true. So "12" is
  // true, while "0" and "-1" are false.
  return t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y' || t[0] == 'S' || t[0] == 's' ||
         (t[0] >= '1' && t[0] <= '9');
}


void StoreBlank(const FieldDef& f, char* out) { std::memset(out, ' ', static_cast<std::size_t>(f.length)); }

bool StoreString(const FieldDef& f, std::string_view text, char* out, std::string& error) {
  if (f.IsNumeric()) {
    // A blank text stores a blank number, not zero.
    if (Trim(text).empty()) {
      StoreBlank(f, out);
      return true;
    }
    double v = 0;
    if (!ParseNumber(text, v)) {
      error = JoinTexts({"'", text, "' no es un n\xFAmero (campo ", f.name, ")"});
      return false;
    }
    return StoreNumber(f, v, out, error);
  }
  if (f.type == 'L') {
    const std::string_view t = Trim(text);
    if (t.empty()) {
      StoreBlank(f, out);
      return true;
    }
    return StoreBoolean(f, FieldBoolean(f, t), out, error);
  }
  if (f.type == 'D') {
    const std::string_view t = Trim(text);
    // A date must be blank or exactly eight digits; the digits are not checked as a calendar date.
    bool digits = t.size() == 8;
    for (const char c : t) digits = digits && c >= '0' && c <= '9';
    if (!t.empty() && !digits) {
      error = JoinTexts({"'", text, "' no es una fecha aaaammdd (campo ", f.name, ")"});
      return false;
    }
    StoreBlank(f, out);
    std::memcpy(out, t.data(), t.size());
    return true;
  }
  if (f.type == 'M') {
    double v = 0;
    if (!Trim(text).empty() && !ParseNumber(text, v)) {
      error = "el campo memo " + f.name + " contiene un n\xFAmero de bloque";
      return false;
    }
    StoreBlank(f, out);
    // A memo field keeps its block number as a right-aligned whole number, written as if the field
    // were N with no decimals.
    if (!Trim(text).empty()) return StoreNumber(FieldDef{f.name, 'N', f.length, 0}, v, out, error);
    return true;
  }
  // For character and other types, the text is cut to the field length and any NUL byte becomes a
  // blank.
  const std::size_t n = text.size() < static_cast<std::size_t>(f.length) ? text.size()
                                                                           : static_cast<std::size_t>(f.length);
  StoreBlank(f, out);
  for (std::size_t i = 0; i < n; ++i) out[i] = text[i] == '\0' ? ' ' : text[i];
  return true;
}

bool StoreNumber(const FieldDef& f, double value, char* out, std::string& error) {
  if (!f.IsNumeric() && f.type != 'M') {
    if (f.type == 'L') return StoreBoolean(f, value != 0, out, error);
    std::string text;
    const double r = std::round(value);
    // A whole value is written without decimals and any other value with four (2.5 becomes
    // "2.5000"). The width of 64 lets only non-finite values fail here; StoreString then cuts or
    // checks the text for the field.
    if (!FormatFixed(value, r == value ? 0 : 4, 64, text)) {
      error = "no se puede escribir el n\xFAmero en el campo " + f.name;
      return false;
    }
    return StoreString(f, text, out, error);
  }
  std::string text;
  if (!FormatFixed(value, f.decimals, f.length, text)) {
    error = "el n\xFAmero " + std::to_string(value) + " no cabe en el campo " + f.name + " (ancho " +
            std::to_string(f.length) + ")";
    return false;
  }
  StoreBlank(f, out);
  // Numbers are right-aligned: -12 into N(6,0) becomes "   -12". 1234567 would need 7 characters
  // and fails above.
  std::memcpy(out + (f.length - static_cast<int>(text.size())), text.data(), text.size());
  return true;
}

bool StoreInteger(const FieldDef& f, long long value, char* out, std::string& error) {
  // Numeric, memo and logical fields take the value as a number (a logical field stores T for
  // nonzero). Other fields get its decimal text.
  if (f.IsNumeric() || f.type == 'M' || f.type == 'L') return StoreNumber(f, static_cast<double>(value), out, error);
  return StoreString(f, std::to_string(value), out, error);
}

bool StoreBoolean(const FieldDef& f, bool value, char* out, std::string& error) {
  if (f.type == 'L') {
    // Only the first byte of the field is written.
    out[0] = value ? 'T' : 'F';
    return true;
  }
  if (f.IsNumeric()) return StoreNumber(f, value ? 1.0 : 0.0, out, error);
  return StoreString(f, value ? "T" : "F", out, error);
}

}  // namespace vestrado::dbf
