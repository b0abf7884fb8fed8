/*
 * Tests SafeFormat, which fills an edited template when its placeholders match the argument types
 * and count. Otherwise it uses the default template, and failing that gives the default text
 * unfilled. It also tests that the output is capped at MessageCapacity.
 */
#include <gtest/gtest.h>

#include "core/base/SafeFormat.h"

namespace vestrado {
namespace {

TEST(SafeFormat, FormatsMatchingPlaceholders) {
  EXPECT_EQ(SafeFormat("%s: %d de %1.1f%%", "x", {std::string("A"), 3LL, 3.5}), "A: 3 de 3.5%");
  EXPECT_EQ(SafeFormat("[%5d|%-4s|%c]", "x", {42LL, std::string("ab"), 65LL}), "[   42|ab  |A]");
  EXPECT_EQ(SafeFormat("%ld %i", "x", {7LL, 8LL}), "7 8");
}

TEST(SafeFormat, FallsBackWhenTheEditedTextDoesNotMatch) {
  struct Case {
    const char* edited;
  };
  // Each edited template fails the check: two %s for one argument, a number for a string, no
  // placeholder, %n, a trailing %, and a width too large.
  const Case cases[] = {{"%s %s"}, {"%d"}, {"sin nada"}, {"%n"}, {"%s %"}, {"%99999s"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFormat(c.edited, "Archivo %s", {std::string("a.dat")}), "Archivo a.dat") << c.edited;
  }
  // Neither matches: the default text as it stands.
  EXPECT_EQ(SafeFormat("%d", "Archivo %d", {std::string("a")}), "Archivo %d");
}

TEST(SafeFormat, OutputIsBounded) {
  const std::string big(2000, 'y');
  // Two 2000-character strings are cut to MessageCapacity - 1 characters.
  EXPECT_EQ(SafeFormat("%s%s", "", {big, big}).size(), MessageCapacity - 1);
  EXPECT_TRUE(FormatMatches("%s", {std::string()}));
  EXPECT_FALSE(FormatMatches("%s", {1LL}));
}

}  // namespace
}  // namespace vestrado
