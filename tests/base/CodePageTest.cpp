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
  // What becomes "?" is known before it is converted.
  for (char32_t held : {U'A', U'?', U'\u00E9', U'\u00BD', U'\u20AC', U'\u0153'}) EXPECT_TRUE(Cp1252Holds(held));
  for (char32_t lost : {U'\u0141', U'\u0218', U'\u65E5', U'\U0001F600'}) EXPECT_FALSE(Cp1252Holds(lost));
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

TEST(CodePage, EverySingleByteCodePageOfTheTables) {
  const struct {
    int codePage;
    const char* native;
    const char* windows;
  } cases[] = {
      {437, "Pe\xA4" "a \x9B", "Pe\xF1" "a \xA2"},  // 437 has the cent sign where 850 has o-slash
      {850, "Pe\xA4" "a \x9B", "Pe\xF1" "a \xF8"},
      {852, "\xB5\xA0", "\xC1\xE1"},                  // A-acute, a-acute
      {1250, "\x8A\xE1", "\x8A\xE1"},                 // S-caron and a-acute sit where 1252 has them
      {1251, "\xC0", "?"},                              // Cyrillic A
      {10000, "\x87\x96", "\xE1\xF1"},                // Mac Roman a-acute, n-tilde
      {1252, "\x81\xE1", "\x81\xE1"},                 // unchanged, undefined bytes too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_TRUE(IsConvertibleCodePage(c.codePage));
    EXPECT_EQ(CodePageToCp1252(c.native, c.codePage), c.windows);
    const std::string back = Cp1252ToCodePage(c.windows, c.codePage);
    if (std::string(c.windows).find('?') == std::string::npos) {
      EXPECT_EQ(back, c.native);
    }
  }
  EXPECT_EQ(Cp1252ToCodePage("\xE5\xF1", 866), "??") << "what the code page cannot hold";
  EXPECT_FALSE(IsConvertibleCodePage(932));
}

}  // namespace
}  // namespace vestrado
