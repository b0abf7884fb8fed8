/*
 * Tests how a language file supplies the texts the user interface asks for, through a fake
 * interface that reads from it. The texts come back from the file's values, or from the defaults
 * written in the code when the file, its section or a key is absent. The tests also check the
 * length each text is cut to, which section each form reads, and how language files are found in
 * the program folder. Each fixture test first writes bytes through Use, which opens the file and
 * sets it as the interface's text source, and only then looks texts up.
 */
#include "core/texts/LanguageFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/texts/LanguageTexts.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

class LanguageFileTest : public ::testing::Test {
 protected:
  void Use(const std::string& bytes) {
    ASSERT_TRUE(file.Open(folder.Write("Castellano.IDI", bytes)));
    ui.SetTextSource(&file);
  }
  test::TempFolder folder;
  LanguageFile file;
  test::FakeUserInterface ui;
};

TEST_F(LanguageFileTest, LangTextTakesTheFileOrTheDefault) {
  // Only the section named "otros" in any case is read, so the SUno under [Menu] is ignored.
  Use("[Menu]\r\nSUno=no es de Otros\r\n"
      "[otros]\r\n"
      "SUno =  Primera\\nSegunda  \r\n"
      "SVacio=\r\n"
      "SLargo=" + std::string(600, 'x') + "\r\n");
  // The file's escaped \n turns into a blank plus a line break, and the blanks around the key and
  // value are dropped.
  EXPECT_EQ(ui.LangText("suno", "defecto"), "Primera \nSegunda");  // key without case, value trimmed
  EXPECT_EQ(ui.LangText("SVacio", "defecto"), "defecto");          // empty value: the default
  // A default goes through the same \n expansion as a file value.
  EXPECT_EQ(ui.LangText("SFalta", "Atenci\xF3n\\nya"), "Atenci\xF3n \nya");
  // Values are cut to 499 characters: 600 x's come back as 499.
  EXPECT_EQ(ui.LangText("SLargo", "d"), std::string(499, 'x'));
}

TEST_F(LanguageFileTest, MissingFileOrSectionGivesTheDefaults) {
  // The file is never written, yet Open succeeds and every lookup falls back to its default.
  ASSERT_TRUE(file.Open(folder / "Ninguno.IDI"));
  ui.SetTextSource(&file);
  EXPECT_EQ(ui.LangText("SAtencion", "Atenci\xF3n"), "Atenci\xF3n");
  // A file with no [Otros] section behaves like no file at all.
  Use("[Menu]\r\nMainForm=Otro\r\n");
  EXPECT_EQ(ui.LangText("SAtencion", "Atenci\xF3n"), "Atenci\xF3n");
}

TEST_F(LanguageFileTest, CaptionsDayNamesAndTitlesAreCutToTheirFields) {
  Use("[Otros]\r\nSAtencion=" + std::string(60, 'a') + "\r\nSAdvertencia=Aviso\r\n"
      "SInformacion=\r\nSMartes=" + std::string(30, 'm') + "\r\nSLunes=Monday\r\n"
      "SProfe=Teacher\r\n");
  LoadCaptionTexts(ui);
  // Captions are cut to 49 characters, day names to 20, and an empty SInformacion keeps the
  // built-in caption.
  EXPECT_EQ(ui.CaptionText(Caption::Attention), std::string(49, 'a'));
  EXPECT_EQ(ui.CaptionText(Caption::Warning), "Aviso");
  EXPECT_EQ(ui.CaptionText(Caption::Information), "Informaci\xF3n");
  const auto days = LoadDayNames(ui);
  EXPECT_EQ(days[0], "Monday");
  EXPECT_EQ(days[1], std::string(20, 'm'));
  EXPECT_EQ(days[2], "Miercoles");
  // Days run from Monday at index 0, and keys absent from the file keep their built-in Spanish
  // names.
  EXPECT_EQ(days[6], "Domingo");
  const auto titles = LoadPrintTitles(ui);
  EXPECT_EQ(titles, (std::array<std::string, 4>{"Horario", "Teacher", "Grupo", "Aula"}));
}

// The cases show a leading "Form" or "Marco" being dropped, a "_n" suffix being dropped, a few
// names mapped to fixed sections, and the result cut to 20 characters.
TEST(LanguageSection, FollowsTheFormName) {
  const std::pair<const char*, const char*> cases[] = {
      {"MainForm", "Menu"},
      {"FormParaGen", "ParaGen"},
      {"MarcoDatos", "Datos"},
      {"MarcoSoluc", "Soluciones"},
      {"MarcoSoluc_1", "Soluciones"},
      {"MarcoPlanti", "Planti"},
      {"FormAcercade", "Acercade"},
      {"FormMarcoX", "X"},
      {"FormABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
      {"formParaGen", "formParaGen"},  // the comparisons respect case
      {"MainForm_2", "MainForm"},
  };
  for (const auto& [name, section] : cases) EXPECT_EQ(LanguageSectionOf(name), section) << name;
}

TEST(LanguagePaths, FoundWithoutCaseAndKeptInsideTheProgramFolder) {
  test::TempFolder folder;
  folder.Write("castellano.idi", "");
  folder.Write("English.IDI", "");
  folder.Write("Castellano.INI", "");
  // Names are matched against files on disk without regard to case, and the name found on disk is
  // returned.
  EXPECT_EQ(LanguageFilePath(folder.Path(), "Castellano"), folder / "castellano.idi");
  EXPECT_EQ(PristineLanguageFilePath(folder.Path(), "castellano"), folder / "Castellano.INI");
  EXPECT_EQ(LanguageFilePath(folder.Path(), "Nuevo"), folder / "Nuevo.IDI");
  // A name that climbs out of the folder falls back to Castellano, which here matches the existing
  // castellano.idi.
  EXPECT_EQ(LanguageFilePath(folder.Path(), "../../etc/passwd"), folder / "castellano.idi");
  EXPECT_EQ(SafeLanguageName(""), "Castellano");
  auto languages = ListLanguages(folder.Path());
  std::sort(languages.begin(), languages.end());
  // Only .IDI files are listed, by their lowercase stems, so the .INI twin is absent; the order is
  // not fixed, hence the sort.
  EXPECT_EQ(languages, (std::vector<std::string>{"castellano", "english"}));
}

}  // namespace
}  // namespace vestrado
