/*
 * Tests the text helpers: trimming that removes spaces at one end only, writing a fragment into a
 * fixed buffer without passing its end, wildcard matching of names against patterns, and a shell
 * sort that sees its data only through compare and swap callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/TextTools.h"

namespace vestrado {
namespace {

TEST(TextToolsTest, BlanksAreTrimmedOnlyAtTheirEnd) {
  std::string a = "  ab c \t  ";
  // Only spaces are trimmed here: the tab before the trailing spaces survives.
  EXPECT_EQ(TrimTrailingBlanks(a), "  ab c \t");
  EXPECT_EQ(TrimLeadingBlanks(a), "ab c \t");
  std::string blank = "   ";
  EXPECT_EQ(TrimTrailingBlanks(blank), "");
  std::string blank2 = "   ";
  EXPECT_EQ(TrimLeadingBlanks(blank2), "");
}

TEST(TextToolsTest, PutTextAtStaysInsideTheBuffer) {
  char buffer[8] = "abcdefg";
  PutTextAt(buffer, sizeof buffer, "XY", 2);
  // The fragment overwrites in place and the buffer's own terminator still ends the string.
  EXPECT_STREQ(buffer, "abXYefg");  // no terminator written
  PutTextAt(buffer, sizeof buffer, "123456", 5);
  // Only three of the six characters fit from offset 5 in 8 bytes, and they overwrite the
  // terminator, so the full 8 bytes are compared.
  EXPECT_EQ(std::string(buffer, 8), std::string("abXYe123", 8));
  // An offset equal to the buffer size writes nothing.
  PutTextAt(buffer, sizeof buffer, "Z", 8);
  EXPECT_EQ(std::string(buffer, 8), std::string("abXYe123", 8));
}

TEST(TextToolsTest, WildMatchFollowsItsFourForms) {
  struct Case {
    const char* pattern;
    const char* name;
    bool upper;
    bool match;
  };
  // A trailing star accepts any rest, and a leading star finds the rest anywhere in the name (*RO
  // inside PRO1); a star in the middle is taken literally, so P*R* matches P*RO but not PARO, and
  // upper lets the lowercase pro1 match PRO1.
  const std::vector<Case> cases = {
      {"PRO1", "PRO1", false, true},  {"PR*", "PRO1", false, true},  {"*O1", "PRO1", false, true},
      {"*RO", "PRO1", false, true},   {"P*1", "PRO1", false, false}, {"pro1", "PRO1", false, false},
      {"pro1", "PRO1", true, true},   {"pr*", "PRO1", true, true},   {"*", "", false, true},
      {"*X", "PRO1", false, false},   {"PRO1*", "PRO", false, false}, {"P*R*", "P*RO", false, true},
      {"P*R*", "PARO", false, false}, {"", "", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildMatch(c.pattern, c.name, c.upper), c.match) << c.pattern << " " << c.name;
  }
}

TEST(TextToolsTest, WildMatchComparesOnly127Characters) {
  const std::string longName(127, 'a');
  // The names differ only at index 127, past the compared length.
  EXPECT_TRUE(WildMatch(longName + "b", longName + "c", false));
}

TEST(TextToolsTest, ShellSortSortsThroughItsCallbacks) {
  std::vector<int> v = {5, 3, 9, 1, 3, 8, 2, 7, 6, 0, 4};
  int swaps = 0;
  // The compare callback returns a difference as a three-way result, and the swap callback
  // exchanges the two elements.
  ShellSort(
      static_cast<int>(v.size()), [&](int i, int j) { return v[i] - v[j]; },
      [&](int i, int j) {
        std::swap(v[i], v[j]);
        ++swaps;
      });
  EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_GT(swaps, 0);
}

TEST(TextToolsTest, ShellSortOfOneOrEqualElementsNeverSwaps) {
  int calls = 0;
  // With one element neither callback is called.
  ShellSort(1, [&](int, int) { return ++calls; }, [&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
  std::vector<int> equal = {2, 2, 2, 2};
  int swaps = 0;
  // Equal elements compare as zero and never cause a swap.
  ShellSort(4, [&](int i, int j) { return equal[i] - equal[j]; }, [&](int, int) { ++swaps; });
  EXPECT_EQ(swaps, 0);
}

}  // namespace
}  // namespace vestrado
