#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/model/ConditionCodes.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

class ConditionCodesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AllocateModel(m)); }
  Model m;  // 5 days of 6 hours
};

struct TextCase {
  const char* text;
  const char* codes;
};

TEST_F(ConditionCodesTest, TextIsReadIntoItems) {
  const std::vector<TextCase> cases = {
      {"x(1,3)", "@x26"},
      {"Lp(\xBD,2)", "Ap14"},
      {"lb(9)", "AB7@"},
      {"Lx(3,1)", "Ax26"},      // the range is put in order
      {"Lq(1,2)", ""},          // unknown kind: nothing
      {"x(1,9)", "@x2<"},       // end limited to the 12 half-hours of the day
      {"7x(1,2)", "@x24"},      // a day count beyond the week is every day
      {"2x(1,3)", "2x26"},
      {"Vz(0,6)", "Ez0<"},
      {"LI(1,2)M(3,4)", "AI24Bi68"},
      {"I(1,2)(3,4)", "@I24@i68"},
      {"LI(1,2)(3,4)", "@I24@i68"},  // one range without a day makes both every day
      {"Lp(1\xBD,2\xBD)", "Ap35"},
      {"Lx(2 3)", "Ax46"},  // no comma: the second value is read two places on
      {"Lp(1,2)\r\nJq(1,2)\r\nx(1,3)", "Ap24"},  // stops at the first item it cannot read
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToCodes(m, c.text), c.codes) << c.text;
  }
}

TEST_F(ConditionCodesTest, ItemsAreShownAsText) {
  struct Case {
    std::string codes;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"@x26", "x(1,3)"},
      {"Ap14", "Lp(\xBD,2)"},
      {"AB2@", "LB(2)"},
      {"2x26", "2x(1,3)"},
      {"AI24Bi68", "LI(1,2)M(3,4)"},
      {"Ap30", "Lp(1\xBD,0)"},
      {"Ap24Bx06", "Lp(1,2)\r\nMx(0,3)"},
      {" x26", ""},                               // a blank day: nothing
      {std::string("@x26\0Ax26", 9), "x(1,3)"},  // the field ends at its terminator
      {"@x2", ""},                                // an item cut short: nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodesToText(c.codes), c.text) << c.codes;
  }
}

TEST_F(ConditionCodesTest, TextSurvivesARoundTrip) {
  // Texts as a user types them, in the form CodesToText writes them back.
  const std::vector<std::string> texts = {
      "x(1,3)",
      "Lp(\xBD,2)\r\nMx(3,4)\r\nVz(0,6)",
      "LI(1,2)M(3,4)\r\nx(5,6)",  // items after an alternative are kept
      "I(0,1)(5,6)\r\nLB(2)\r\n2p(1,2)",
      "Ja(0,2)\r\nJd(4,6)\r\no(2,3)",
      "3x(\xBD,1\xBD)\r\nSz(0,6)\r\nDz(0,6)",
      "LI(1,2)M(3,4)\r\nXI(1,2)J(3,4)\r\nB(1)",
  };
  for (const auto& text : texts) {
    const std::string codes = TextToCodes(m, text);
    EXPECT_EQ(CodesToText(codes), text) << text;
    EXPECT_EQ(TextToCodes(m, CodesToText(codes)), codes) << text;
  }
}

TEST_F(ConditionCodesTest, ItemsSurviveARoundTrip) {
  const std::vector<std::string> codes = {
      "@x26",
      "Ap14Bx26",
      "AI24Bi68@x0<",  // the item after the alternative is kept
      "@I01@i56AB2@2p24",
      "Ez0<Ca02Cd8<@o46",
      "AB7@",
      "Ax01Bx01Cx01Dx01Ex01",
  };
  for (const auto& c : codes) {
    EXPECT_EQ(TextToCodes(m, CodesToText(c)), c) << c;
  }
}

TEST_F(ConditionCodesTest, TenItemsAtMostAndTheAlternativeOfATenthIsDropped) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "x(1,2)";
  text += "LI(1,2)M(3,4)";
  const std::string codes = TextToCodes(m, text);
  ASSERT_EQ(codes.size(), 40u);
  EXPECT_EQ(codes.substr(36), "AI24");
}

TEST_F(ConditionCodesTest, OnlyTheTextTheCodesCanGiveIsRead) {
  std::string text(ConditionTextLimit - 2, ' ');
  text += "x(1,2)";  // its '(' lies at the last place read, its range is cut off
  EXPECT_EQ(TextToCodes(m, text), "@x00");
  std::string far(ConditionTextLimit, ' ');
  far += "x(1,2)";
  EXPECT_EQ(TextToCodes(m, far), "");
}

// Ten items, most with half hours: their text is longer than the 80
// characters the tables once held, and comes back whole.
TEST_F(ConditionCodesTest, TheLongestTextsOfTenItemsFitAndComeBackWhole) {
  m.Days = 7;
  m.HoursPerDay = 20;
  const std::vector<std::string> codes = {
      "1p352p353p354p355p356p357p35Ap35Bp35Cp35",          // day counts: two-letter names
      "Ap79Bp79Cp79Dp79Ep79Fp79Gp79Ap13Bp13Cp35",          // 3\xBD .. 4\xBD every day
      "AI79Bi79CI79Di79EI79Fi79GI79Gi79AI13Bi35",          // alternatives, one line each pair
      "AxUWBxUWCxUWDxUWExUWFxUWGxUWAzVXBzVXCzVX",          // from 18\xBD and 19 to 19\xBD and 20
  };
  for (const std::string& c : codes) {
    const std::string text = CodesToText(c);
    EXPECT_GT(text.size(), 80u) << c;
    EXPECT_LE(text.size(), static_cast<std::size_t>(ConditionTextLimit)) << c;
    EXPECT_EQ(TextToCodes(m, text), c) << text;
  }
  // The bound holds for damaged fields too: every item at its widest.
  std::string widest;
  for (int i = 0; i < ConditionItemCount; ++i) widest += "9p\x7F\x7F";
  EXPECT_LE(CodesToText(widest).size(), static_cast<std::size_t>(ConditionTextLimit));
}

TEST_F(ConditionCodesTest, CodesAreWrittenIntoAField) {
  char field[ConditionCodesSize];
  std::memset(field, 'Q', sizeof field);
  TextToCodes(m, "Lp(1,2)", field);
  EXPECT_STREQ(field, "Ap24");
  EXPECT_EQ(field[40], '\0');
}

TEST(HoursTextTest, HalfHoursAreShownInHours) {
  EXPECT_EQ(HoursText(0), "0");
  EXPECT_EQ(HoursText(1), "\xBD");
  EXPECT_EQ(HoursText(4), "2");
  EXPECT_EQ(HoursText(5), "2\xBD");
}

}  // namespace
}  // namespace vestrado
