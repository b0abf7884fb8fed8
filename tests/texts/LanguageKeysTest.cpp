// The shipped language file must hold every key of section "Otros" that the
// program's sources use; tools/langkeys.sh adds the missing ones.

#include <gtest/gtest.h>

#include "core/base/AtomicFile.h"
#include "core/base/IniFile.h"
#include "tools/LangKeyScan.h"

namespace vestrado {
namespace {

using langkeys::KeyUse;

// The scanner must skip keys that appear in comments or inside other string literals, as well as
// calls whose key is not a literal. It joins adjacent literals, decodes their escapes and records
// the line of each key, counting from 1.
TEST(LanguageKeys, ScannerFindsLiteralKeysWithTheirDefaults) {
  const std::string source =
      "// LangText(\"SComentario\", \"no\")\n"
      "/* LangEntry(\"SBloque\", \"no\") */\n"
      "auto a = \"LangText(\\\"SCadena\\\", \\\"no\\\")\";\n"
      "auto b = ui.LangText(\"SUno\", \"Atenci\\xF3n\");\n"
      "auto c = ui.LangText (\n  \"SDos\" /* clave */,\n  \"una \" \"y otra\\n\" \"l\\303nea \\\"\\\\\");\n"
      "auto d = ui.LangText(key, \"no\");\n"
      "constexpr LangKey t[] = {LangEntry(\"STres\", \"Men\xC3\xBA\"), LangEntry(\"SCuatro\", texto)};\n"
      "char q = '\"'; auto e = LangText(\"SCinco\", u8\"x\");\n";
  const auto uses = langkeys::ScanSource(source, "x.cpp");
  // Five uses remain once the comment, block, string and variable-key cases are set aside; SCuatro
  // still counts, with an empty text, because its text is not a literal.
  ASSERT_EQ(uses.size(), 5u);
  EXPECT_EQ(uses[0].key, "SUno");
  EXPECT_EQ(uses[0].text, "Atenci\xF3n");
  EXPECT_EQ(uses[0].line, 4);
  EXPECT_EQ(uses[1].key, "SDos");
  // The octal escape \303 decodes to the single byte 0xC3, followed by the literal characters
  // "ea".
  EXPECT_EQ(uses[1].text, "una y otra\nl\xC3n" "ea \"\\");
  // The line is that of the key, which here sits one line below "LangText (".
  EXPECT_EQ(uses[1].line, 6);
  EXPECT_EQ(uses[2].key, "STres");
  EXPECT_EQ(uses[2].text, "Men\xFA");  // raw UTF-8 of the source, as Windows-1252
  EXPECT_EQ(uses[3].key, "SCuatro");
  EXPECT_EQ(uses[3].text, "");
  // The quote inside the character literal must not open a string, or SCinco would be lost.
  EXPECT_EQ(uses[4].key, "SCinco");
}

// Keys reach LangText through tables, return values and helpers of every
// shape; Qt object names that look like keys are not keys.
TEST(LanguageKeys, ScannerFindsKeysWhateverTheCallShape) {
  // The only keys expected are those listed below; ASIG, SESION, STiempoTotal, SGOptativas, SCruda
  // and SGProfDisp must not be reported.
  const std::string source =
      "std::string_view Key(int c) { if (c) return \"SDevuelta\"; return {}; }\n"
      "const Row rows[] = {{\"ASIG\", {{\"SEnTabla\", \"Asig.\"}}}, {\"SESION\", \"Sesiones\"}};\n"
      "Refuse(ui, \"SAyudante\", \"Los cortes \" \"acumulados\");\n"
      "{Option::Weighting, \"Ponderaci\xF3n\", \"SDetras\", 3};\n"
      "auto* l = NamedLabel(\"STiempoTotal\", QStringLiteral(\"Tiempo total\"), this);\n"
      "w->setObjectName(QStringLiteral(\"SGOptativas\")); auto s = R\"x(\"SCruda\")x\";\n"
      "grids_.SGProfDisp = NewGrid(page, \"SGProfDisp\"); const char* f = \"Sesiones\";\n"
      "auto g = text(\"SNHor\", \"N\xBA Hor\") + text(\"SwwTodos\", \"Todos\");\n";
  const auto uses = langkeys::ScanSource(source, "y.cpp");
  std::vector<std::pair<std::string, std::string>> found;
  for (const KeyUse& use : uses) found.emplace_back(use.key, use.text);
  // A key with no literal text, such as SDevuelta returned from a function, comes back with an
  // empty text.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"SDevuelta", ""},         {"SEnTabla", "Asig."},  {"SAyudante", "Los cortes acumulados"},
      {"SDetras", "Ponderaci\xF3n"}, {"SNHor", "N\xBA Hor"}, {"SwwTodos", "Todos"}};
  EXPECT_EQ(found, expected);

  // A key met only in such a shape and missing from the file is reported.
  IniFile file;
  file.Parse("[Otros]\r\nSEnTabla=Asig.\r\nSDetras=x\r\nSNHor=x\r\nSwwTodos=x\r\nSAyudante=x\r\n");
  const auto missing = langkeys::MissingKeys(uses, file);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].key, "SDevuelta");
  // The file holds every other key, so only SDevuelta is reported, with the line it was found on.
  EXPECT_EQ(missing[0].line, 1);
}

TEST(LanguageKeys, MissingKeysAndFileValues) {
  IniFile file;
  // suno matches SUno regardless of case, and SVacio counts as present though its value is empty.
  // SDos exists only in [Menu], and only [Otros] is searched.
  file.Parse("[Otros]\r\nsuno=x\r\nSVacio=\r\n[Menu]\r\nSDos=y\r\n");
  const std::vector<KeyUse> uses = {{"SUno", "", "a", 1}, {"SVacio", "", "a", 2}, {"SDos", "", "b", 3}};
  const auto missing = langkeys::MissingKeys(uses, file);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].key, "SDos");

  // A line break is written back as the two characters \n.
  EXPECT_EQ(langkeys::LanguageFileValue("dos\nl\xEDneas"), "dos\\nl\xEDneas");
  file.Write("Otros", "SBlanco", langkeys::LanguageFileValue("Importando "));
  // The trailing blank survives a write and a read through the file.
  EXPECT_EQ(file.Read("Otros", "SBlanco"), "Importando ");
}

TEST(LanguageKeys, ShippedLanguageFileHoldsEveryKeyTheCodeUses) {
  const std::filesystem::path root = VESTRADO_SOURCE_DIR;
  std::string idi;
  std::string twin;
  ASSERT_TRUE(ReadWholeFile(root / "resources" / "Castellano.IDI", idi));
  ASSERT_TRUE(ReadWholeFile(root / "resources" / "Castellano.INI", twin));
  // The .INI must match the .IDI byte for byte.
  EXPECT_EQ(idi, twin) << "Castellano.INI must be the untouched twin of Castellano.IDI";
  IniFile language;
  language.Parse(idi);
  EXPECT_EQ(language.Read("Otros", "SAtencion"), "Atenci\xF3n");  // Windows-1252, not UTF-8

  const auto uses = langkeys::ScanTree(root);
  // This is only a lower bound on the uses the scan of the whole tree must find.
  EXPECT_GE(uses.size(), 14u);  // at least the captions, day names and print titles
  std::string report;
  // Each missing key is reported with the file and line where it is used.
  for (const KeyUse& use : langkeys::MissingKeys(uses, language)) {
    report += "  " + use.key + " (" + use.file + ":" + std::to_string(use.line) + ")\n";
  }
  EXPECT_TRUE(report.empty()) << "Keys used in the code but missing from resources/Castellano.IDI "
                                 "(run tools/langkeys.sh):\n"
                              << report;
}

}  // namespace
}  // namespace vestrado
