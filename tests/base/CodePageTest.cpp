#include <gtest/gtest.h>

#include "core/base/CodePage.h"

namespace vestrado {
namespace {

TEST(CodePage, Cp1252RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(CodePage, KnownCharacters) {
  struct Case {
    std::string ansi;
    std::string utf8;
  };
  const Case cases[] = {
      {"\xBD", "½"},          {"Atenci\xF3n", "Atención"}, {"\x80", "€"},
      {"A\xF1o", "Año"},      {"\x93x\x94", "“x”"},        {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.ansi);
  }
}

TEST(CodePage, UnmappableAndMalformedInput) {
  EXPECT_EQ(Utf8ToCp1252("日本"), "??");
  // A stray byte that is not UTF-8 is taken as a Windows-1252 byte.
  EXPECT_EQ(Utf8ToCp1252(std::string("a\xF3z")), std::string("a\xF3z"));
}

TEST(CodePage, Oem850ToAnsi) {
  // 0xA4 ñ, 0xA2 ó, 0xAB ½, 0x82 é, 0xA5 Ñ in code page 850.
  EXPECT_EQ(Cp850ToCp1252("\xA4\xA2\xAB\x82\xA5"), "\xF1\xF3\xBD\xE9\xD1");
  EXPECT_EQ(Cp850ToUtf8("Espa\xA4ol"), "Español");
  EXPECT_EQ(Cp1252ToCp850("\xF1\xF3\xBD"), "\xA4\xA2\xAB");
  // Box drawing has no place in 1252.
  EXPECT_EQ(Cp850ToCp1252("\xB3"), "?");

  char field[8] = "a\xA4" "b";
  ConvertFieldCp850ToCp1252(field, sizeof field);
  EXPECT_STREQ(field, "a\xF1" "b");
}

}  // namespace
}  // namespace vestrado
