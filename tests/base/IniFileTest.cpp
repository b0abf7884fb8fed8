/*
 * Tests the INI reader and writer with a sample holding comments, blank lines, odd spacing,
 * duplicate keys and sections, mixed line ends, Windows-1252 bytes and no final line end. Reads
 * must follow the lookup rules shown in the cases. Saving must give back the loaded bytes
 * unchanged. Edits must touch only the lines they concern. The tests also cover names that cannot
 * be written, erasing keys and sections, the atomic save, and quotes around values.
 */
#include "core/base/IniFile.h"

#include <gtest/gtest.h>

#include "core/base/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// A file with comments, blank lines, odd spacing, a duplicate key and
// section, mixed line ends, Windows-1252 bytes and no final line end.
const std::string kSample =
    "; cabecera\r\n"
    "[Menu]\r\n"
    "MainForm=Vestrado\r\n"
    "  MArchivos =  &Archivos  \r\n"
    "\r\n"
    "[otros]\n"
    "; comentario\n"
    "SAtencion=Atenci\xF3n\n"
    "SAtencion=segunda\n"
    "SVacio=\n"
    "no es una clave\n"
    "[OTROS]\r\n"
    "SOculta=nunca\r\n"
    "[Datos]\r\n"
    "STexto=\xBD hora";

// Section and key names match without regard to case, and blanks around the key and value are
// trimmed. Of duplicate keys, the first wins. Lines with no '=' and comment lines are never keys.
TEST(IniFile, ReadsByTheWindowsRules) {
  IniFile ini;
  ini.Parse(kSample);
  std::string v;
  EXPECT_TRUE(ini.Find("MENU", "marchivos", v));
  EXPECT_EQ(v, "&Archivos");
  EXPECT_EQ(ini.Read("Otros", "SATENCION"), "Atenci\xF3n");  // first of duplicates
  EXPECT_TRUE(ini.Find("Otros", "SVacio", v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(ini.Find("Otros", "SOculta", v));  // only the first section counts
  EXPECT_FALSE(ini.Find("Otros", "no es una clave", v));
  EXPECT_FALSE(ini.Find("Otros", "; comentario", v));
  EXPECT_EQ(ini.Read("Datos", "STexto"), "\xBD hora");
  EXPECT_EQ(ini.Read("Falta", "X", "defecto"), "defecto");
  // Each section is listed once, in the spelling it first had, so "[OTROS]" adds nothing after
  // "[otros]".
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Menu", "otros", "Datos"}));
  // Only the first "otros" section counts, with only its first SAtencion, giving 2 pairs: SOculta
  // and the line without '=' are left out.
  const auto values = ini.SectionValues("OTROS");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"SAtencion", "Atenci\xF3n"}));
  EXPECT_EQ(values[1].first, "SVacio");
}

TEST(IniFile, NameComparisonFoldsWindows1252Letters) {
  EXPECT_TRUE(SameTextNoCase("Acci\xF3n", "ACCI\xD3N"));
  EXPECT_FALSE(SameTextNoCase("\xD7", "\xF7"));  // multiplication and division signs
  // Texts of different length never match, even when one is a prefix of the other.
  EXPECT_FALSE(SameTextNoCase("abc", "abcd"));
}

TEST(IniFile, RoundTripKeepsEveryByteAndEditsInPlace) {
  test::TempFolder folder;
  const auto path = folder.Write("x.idi", kSample);
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  // Text gives back the loaded bytes unchanged, with CR LF and LF ends, comments and the missing
  // final line end.
  EXPECT_EQ(ini.Text(), kSample);
  ASSERT_TRUE(ini.Save(folder / "y.idi"));
  EXPECT_EQ(test::ReadBytes(folder / "y.idi"), kSample);

  // A changed value keeps its line, the key's spelling and its line end; a
  // new key goes after the last key of its section; a new section at the end.
  ASSERT_TRUE(ini.Write("MENU", "marchivos", "  &Ficheros "));
  // The CR LF inside the value becomes two spaces so that it stays on one line. The new key goes
  // after SVacio, the last key of "otros", ahead of the line without '='. New lines end in CR LF
  // even in that LF section.
  ASSERT_TRUE(ini.Write("otros", "SNueva", "l\xEDnea\r\nrota"));
  // The file ended without a line end, so STexto gets CR LF before the new section is appended.
  ASSERT_TRUE(ini.Write("Nueva", "Clave", "valor"));
  const std::string expected =
      "; cabecera\r\n"
      "[Menu]\r\n"
      "MainForm=Vestrado\r\n"
      "MArchivos=&Ficheros\r\n"
      "\r\n"
      "[otros]\n"
      "; comentario\n"
      "SAtencion=Atenci\xF3n\n"
      "SAtencion=segunda\n"
      "SVacio=\n"
      "SNueva=l\xEDnea  rota\r\n"
      "no es una clave\n"
      "[OTROS]\r\n"
      "SOculta=nunca\r\n"
      "[Datos]\r\n"
      "STexto=\xBD hora\r\n"
      "[Nueva]\r\n"
      "Clave=valor\r\n";
  EXPECT_EQ(ini.Text(), expected);
}

TEST(IniFile, RefusesNamesThatALineCannotHold) {
  IniFile ini;
  // An empty section, a key holding '=', a section holding ']' and a key holding a newline are all
  // refused, and the text stays untouched.
  EXPECT_FALSE(ini.Write("", "k", "v"));
  EXPECT_FALSE(ini.Write("S", "a=b", "v"));
  EXPECT_FALSE(ini.Write("S]", "k", "v"));
  EXPECT_FALSE(ini.Write("S", "k\nx", "v"));
  EXPECT_EQ(ini.Text(), "");
  ASSERT_TRUE(ini.Write("S", "k", "v"));
  // A file begun from nothing gets the section header and the key line, each ending in CR LF.
  EXPECT_EQ(ini.Text(), "[S]\r\nk=v\r\n");
}

TEST(IniFile, EraseAndMissingFile) {
  test::TempFolder folder;
  IniFile ini;
  // A file that does not exist loads as an empty file and counts as success.
  EXPECT_TRUE(ini.Load(folder / "no-existe.idi"));
  EXPECT_TRUE(ini.Sections().empty());
  ini.Parse(kSample);
  // Only the first of the duplicate keys is erased, which brings the second value, "segunda", into
  // view.
  EXPECT_TRUE(ini.EraseKey("otros", "SAtencion"));
  EXPECT_EQ(ini.Read("Otros", "SAtencion"), "segunda");
  EXPECT_TRUE(ini.EraseSection("OTROS"));  // both spellings
  EXPECT_FALSE(ini.HasSection("Otros"));
  // Sections after the erased ones are left as they were.
  EXPECT_EQ(ini.Read("Datos", "STexto"), "\xBD hora");
}

TEST(IniFile, FailedSaveKeepsTheOldFile) {
  test::TempFolder folder;
  const auto path = folder.Write("x.idi", kSample);
  IniFile ini;
  ini.Parse("[A]\r\nb=c\r\n");
  // Saving "[A]\r\nb=c\r\n" (10 bytes) fails after 3 bytes, and the atomic write leaves the old
  // bytes of kSample in place.
  testing_hooks::FailWritesAfter(3);
  EXPECT_FALSE(ini.Save(path));
  testing_hooks::FailWritesAfter(-1);
  EXPECT_EQ(test::ReadBytes(path), kSample);
}

}  // namespace
}  // namespace vestrado

namespace vestrado {
namespace {

// After trimming, one matching pair of double or single quotes around a value is dropped, and the
// blanks inside it are kept. A lone quote or mismatched quotes stay as they are. Only the outer
// pair goes, so ""dos"" reads as "dos" with its quotes.
TEST(IniFile, QuotesAroundAValueAreDroppedOnce) {
  IniFile ini;
  ini.Parse("[S]\r\na= \"  con blancos \" \r\nb='x'\r\nc=\"\r\nd=\"a'\r\ne=\"\"dos\"\"\r\n");
  EXPECT_EQ(ini.Read("S", "a"), "  con blancos ");
  EXPECT_EQ(ini.Read("S", "b"), "x");
  EXPECT_EQ(ini.Read("S", "c"), "\"");
  EXPECT_EQ(ini.Read("S", "d"), "\"a'");
  EXPECT_EQ(ini.Read("S", "e"), "\"dos\"");
  // QuoteIniValue adds quotes where reading would otherwise trim blanks or strip quotes, so each
  // value here reads back exactly as given.
  for (const std::string value : {"Importando ", " a", "\"cita\"", "'x'", "normal", "", "\""}) {
    ASSERT_TRUE(ini.Write("S", "v", QuoteIniValue(value)));
    EXPECT_EQ(ini.Read("S", "v"), value);
  }
  // A value that reading would not change is left without quotes.
  EXPECT_EQ(QuoteIniValue("normal"), "normal");
}

}  // namespace
}  // namespace vestrado
