#pragma once
// What the walks of the data window's editors type into a field, and the
// five acts of a user on it: a value that fits, a key past what the field
// holds, a paste past it, a refused key given up with Escape, a paste of a
// short text.

#include <QString>
#include <algorithm>
#include <string>

#include "core/tables/InputMasks.h"

namespace vestrado::test {

// What the user types into a field: a value that fits, one whose last key
// is refused and a short one to paste.
struct FieldValues {
  QString fits, past, shortText;
};

// Values by what the field holds: a number within its range, a number of
// so many digits as its mask takes, or a text of its width.
inline FieldValues ValuesFor(const std::string& field, int width) {
  if (const auto range = StoredNumberRange(field)) {
    // A number whose digits but the last fit within the range.
    QString past = QString::number(range->highest);
    past = QString(past.size(), QLatin1Char('9'));
    if (CheckNumberEntry(*range, past.toStdString()) != NumberEntry::Refused) past += QLatin1Char('9');
    while (CheckNumberEntry(*range, past.chopped(1).toStdString()) != NumberEntry::Fits) past.remove(0, 1);
    return {QStringLiteral("7"), past, QStringLiteral("5")};
  }
  int digits = 0;
  while (digits < 40 && FitsAssignmentMask(field, std::string(static_cast<std::size_t>(digits + 1), '1'))) ++digits;
  if (digits < 40) return {QStringLiteral("2"), QString(digits + 1, QLatin1Char('1')), QStringLiteral("3")};
  // Texts: new codes are of no other row.
  const int w = std::max(1, width);
  return {QStringLiteral("QZX").left(w), QString(w, QLatin1Char('Q')) + QLatin1Char('W'), QStringLiteral("R")};
}

enum class Act { Fits, KeyPast, PastePast, KeyThenEscape, PasteShort };
constexpr Act EveryAct[] = {Act::Fits, Act::KeyPast, Act::PastePast, Act::KeyThenEscape, Act::PasteShort};

inline const char* Name(Act act) {
  switch (act) {
    case Act::Fits: return "fits";
    case Act::KeyPast: return "key past";
    case Act::PastePast: return "paste past";
    case Act::KeyThenEscape: return "key refused, Escape";
    case Act::PasteShort: return "short paste";
  }
  return "";
}

}  // namespace vestrado::test
