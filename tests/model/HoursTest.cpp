#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/Hours.h"

namespace vestrado {
namespace {

TEST(HoursTest, HourTextsGiveHalfHours) {
  struct Case {
    const char* text;
    int halfHours;
  };
  const std::vector<Case> cases = {
      {"3", 6},   {"2\xBD", 5},   {"\xBD", 1},    {"12", 24},   {"10\xBD", 21}, {" 3", 6},
      {"3h", 6},  {"", 0},        {"\xBD" "3", 0}, {"3 ", 6},   {"  3", 6},     {"1\xBD" "2", 2},
      {"1234", 246},  // only the first three characters count
      {"0", 0},   {"x3", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HalfHoursOf(c.text), c.halfHours) << c.text;
  }
}

// People read the decimal comma; the working tables keep the point they sort
// and store.
TEST(HoursTest, HourNumbersForPeopleAndForTables) {
  struct Case {
    int halfHours;
    const char* readable;
    const char* stored;
  };
  const std::vector<Case> cases = {
      {0, "0", "0"}, {1, "0,5", "0.5"}, {2, "1", "1"}, {3, "1,5", "1.5"}, {21, "10,5", "10.5"}, {-3, "-1,5", "-1.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadableHourText(c.halfHours), c.readable) << c.halfHours;
    EXPECT_EQ(HourNumberText(c.halfHours), c.stored) << c.halfHours;
  }
}

TEST(HoursTest, PatternElementsAreLengthsOrMarks) {
  struct Case {
    const char* pattern;
    std::vector<int> elements;
  };
  const std::vector<Case> cases = {
      {"22\xBD" "1", {4, 5, 2, 0}},
      {"(11).", {'(', 2, 2, ')', '.', 0}},
      {"\xBD", {26, 0}},  // a lone half sign is no length; the stored byte value
      {"", {0}},
      {"9\xBD" "9", {19, 18, 0}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.elements.size(); ++i) {
      EXPECT_EQ(SessionPatternAt(c.pattern, static_cast<int>(i)), c.elements[i]) << c.pattern << " at " << i;
    }
  }
  EXPECT_EQ(SessionPatternAt(std::string("2\0" "3", 3), 1), 0);  // ends at its terminator
}

}  // namespace
}  // namespace vestrado
