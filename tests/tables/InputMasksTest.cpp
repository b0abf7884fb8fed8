// The entry masks of the assignment fields.
#include <gtest/gtest.h>

#include "core/tables/InputMasks.h"

namespace vestrado {
namespace {

TEST(InputMasks, TheAssignmentFieldsTakeOnlyWhatTheirMasksAllow) {
  struct Case {
    const char* field;
    const char* text;
    bool fits;
  };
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
  for (const Case& c : cases) EXPECT_EQ(FitsAssignmentMask(c.field, c.text), c.fits) << c.field << " '" << c.text << "'";
}

}  // namespace
}  // namespace vestrado
