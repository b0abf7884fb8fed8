// The entry masks of the assignment fields.
#include <gtest/gtest.h>

#include "core/tables/InputMasks.h"

namespace vestrado {
namespace {

// Each case pairs a field name and typed text with whether FitsAssignmentMask should accept it.
// Empty text fits NCON and a single blank fits NIVELCON, so these masks do not refuse an empty
// entry.
TEST(InputMasks, TheAssignmentFieldsTakeOnlyWhatTheirMasksAllow) {
  struct Case {
    const char* field;
    const char* text;
    bool fits;
  };
  // NHORAS takes digits followed by the \xBD byte but refuses "3.5". SESI refuses a run of fifteen
  // digits, so its mask limits length as well as characters. ASIG and PROF take letters and "*".
  const Case cases[] = {
      {"NCON", "7", true},          {"NCON", "007", true},        {"NCON", "a", false},
      {"NCON", "12a", false},       {"NCON", "", true},           {"NALUM", "25", true},
      {"NALUM", "2 5", false},      {"NHORAS", "3\xBD", true},     {"NHORAS", "3.5", false},
      {"NHORAS", "12\xBD", true},    {"SESI", "2211", true},       {"SESI", "1\xBD.1", true},
      {"SESI", "2x", false},        {"SESI", "111111111111111", false},
      {"SESICON", "(11).", true},   {"SESICON", "1a", false},     {"NIVELCON", "3", true},
      {"NIVELCON", " ", true},      {"NIVELCON", "12", false},    {"NIVELCON", "x", false},
      {"ASIG", "MAT", true},        {"PROF", "*", true},
  };
  // The field and the text go into the failure message, so one failing case can be picked out of
  // the single loop.
  for (const Case& c : cases) EXPECT_EQ(FitsAssignmentMask(c.field, c.text), c.fits) << c.field << " '" << c.text << "'";
}

// The values that once wrapped on their way into the model (300 hours a
// day became 44, 70000 pupils 4464) are refused as they are typed.
TEST(InputMasks, NumbersOutsideWhatTheModelKeepsAreRefused) {
  struct Case {
    const char* field;
    const char* text;
    NumberEntry entry;
  };
  // The edges show the range each field gets: MAXHDIA takes 127 but not 128, MAXALUM takes 32767
  // but not 40000, and N takes -32768 but not -32769. A lone "-" is Partial for N but Refused for
  // MINHDIA, whose range has no negatives. Blanks around " 0 " are tolerated.
  const Case cases[] = {
      {"MAXHDIA", "6", NumberEntry::Fits},         {"MAXHDIA", "127", NumberEntry::Fits},
      {"MAXHDIA", "128", NumberEntry::Refused},    {"MAXHDIA", "300", NumberEntry::Refused},
      {"MAXHDIA", "6a", NumberEntry::Refused},     {"MAXHDIA", "", NumberEntry::Fits},
      {"MINHDIA", "-1", NumberEntry::Refused},     {"MINHDIA", "-", NumberEntry::Refused},
      {"MINHDIA", " 0 ", NumberEntry::Fits},       {"POND", "1000", NumberEntry::Refused},
      {"POND", "9", NumberEntry::Fits},            {"MAXALUM", "32767", NumberEntry::Fits},
      {"MAXALUM", "40000", NumberEntry::Refused},  {"MAXALUM", "70000", NumberEntry::Refused},
      {"MAXALUM", "99999999999", NumberEntry::Refused},
      {"N", "-", NumberEntry::Partial},            {"N", "-32768", NumberEntry::Fits},
      {"N", "-32769", NumberEntry::Refused},       {"N", "1.5", NumberEntry::Refused},
  };
  for (const Case& c : cases) {
    // Every field in the table must have a stored range. The NOMBRE check after the loop shows
    // that a field outside these numbers gets none.
    const std::optional<NumberRange> range = StoredNumberRange(c.field);
    ASSERT_TRUE(range.has_value()) << c.field;
    EXPECT_EQ(CheckNumberEntry(*range, c.text), c.entry) << c.field << " '" << c.text << "'";
  }
  EXPECT_FALSE(StoredNumberRange("NOMBRE").has_value());
  // A range that starts above zero lets its first digits through.
  EXPECT_EQ(CheckNumberEntry({10, 20}, "1"), NumberEntry::Partial);
  // "21" is already above 20, and no further digit could bring it back into range, so it is
  // Refused rather than Partial.
  EXPECT_EQ(CheckNumberEntry({10, 20}, "21"), NumberEntry::Refused);
}

}  // namespace
}  // namespace vestrado
