// What the program ships is what a school reads: the language file, the
// condition trees, the templates and the help pages. A few words that lose
// their meaning or read as a typo without their accent, words a Spanish
// school would correct, and one word for one thing are checked in every text
// of them, so that a text typed again the old way is caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/CodePage.h"
#include "core/base/IniFile.h"
#include "tests/support/ProgramWords.h"
#include "tools/LangKeyScan.h"

namespace vestrado {
namespace {

using test::LowerCp1252;
using test::SecondWords;
using test::Word;
using test::Words;

// The words of a Windows-1252 text that lack an accent they need (or carry
// one they must not), empty when there is none.
std::vector<std::string> AccentFaults(std::string text) {
  std::erase(text, '&');  // accelerator marks
  static const std::set<std::string> needAccent = {"dia",      "dias",     "miercoles", "sabado",
                                                   "solucion", "conexion", "seccion"};
  std::vector<std::string> faults;
  const std::vector<Word> words = Words(text);
  for (std::size_t n = 0; n < words.size(); ++n) {
    const Word& w = words[n];
    if (needAccent.contains(w.text)) faults.push_back(w.text);
    // Plurals of the words in -ión lose the accent: "conexiones", "sesiones".
    if (w.text.size() > 5 && w.text.ends_with("i\xF3nes")) faults.push_back(w.text);
    // "Cómo" opens a question or a title that asks one ("Cómo usar la ayuda").
    if (w.text == "como") {
      std::size_t before = w.start;
      while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '"')) --before;
      if (before == 0 || text[before - 1] == '\xBF') faults.push_back("como (pregunta)");
    }
  }
  // "Sí" as an answer: the whole text is the word.
  if (words.size() == 1 && words[0].text == "si" && text.find_first_not_of(" \"") == words[0].start) {
    faults.push_back("si (respuesta)");
  }
  return faults;
}

// Words a school would correct, and the second word for a thing that has
// one already: "Salvar" (the menus' word), "archivo", "solo" (without the
// accent, as the current rules write it). `prose` says whether blanks can
// line up columns (they cannot in a proportional font); HTML collapses them.
std::vector<std::string> WordFaults(std::string text, bool prose) {
  std::erase(text, '&');
  std::vector<std::string> faults;
  const std::vector<Word> words = Words(text);
  for (const Word& w : words) {
    const std::string original = text.substr(w.start, w.text.size());
    if (w.text == "click") faults.push_back("click (clic)");
    if (original == "DBase") faults.push_back("DBase (dBase)");
    if (w.text == "s\xF3lo") faults.push_back("s\xF3lo (solo)");
    // Two words run together: "ImportarDatos".
    for (std::size_t i = 4; i + 4 <= original.size(); ++i) {
      const auto before = static_cast<unsigned char>(original[i - 1]);
      const auto at = static_cast<unsigned char>(original[i]);
      if (before >= 'a' && before <= 'z' && at >= 'A' && at <= 'Z') {
        faults.push_back(original + " (palabras juntas)");
        break;
      }
    }
  }
  for (std::string& f : SecondWords(text)) faults.push_back(std::move(f));
  std::string lower;
  for (char c : text) lower += LowerCp1252(c);
  if (lower.find("portapapeles de windows") != std::string::npos) faults.push_back("portapapeles de Windows");
  // A year is written without a thousands point: "2002", not "2.002".
  static const std::regex year(R"((^|[^0-9.])(1\.9|2\.0)[0-9][0-9]($|[^0-9]))");
  if (std::regex_search(text, year)) faults.push_back("a\xF1o con punto");
  // Blanks that line up columns: "Prof   - Profesores".
  static const std::regex columns("[A-Za-z\xC0-\xFF.,:;)] {2,}[A-Za-z\xC0-\xFF-]");
  if (prose && std::regex_search(text, columns)) faults.push_back("blancos que alinean columnas");
  return faults;
}

// Every fault of a shipped text.
std::vector<std::string> Faults(const std::string& text, bool prose) {
  std::vector<std::string> faults = AccentFaults(text);
  for (std::string& f : WordFaults(text, prose)) faults.push_back(std::move(f));
  return faults;
}

TEST(ShippedSpelling, TheCheckFindsTheWordsASchoolWouldCorrect) {
  const std::pair<const char*, bool> cases[] = {
      {"OK", true},
      {"&OK", true},
      {"&Aceptar", false},
      {"Hacer click en la banda azul", true},
      {"Hacer clic en la banda azul", false},
      {"en el portapapeles de Windows.", true},
      {"Texto (Windows-1252)", false},
      {"los archivos DBase", true},
      {"las tablas dBase", false},
      {"No se pudo escribir el fichero %s", true},
      {"los datos s\xF3lo admiten", true},
      {"Un solo horario en cada hoja", false},
      {"Guardar como PDF", true},
      {"Salvar como PDF", false},
      {"Guardias de recreo", false},
      {"No se han grabado los datos.", true},
      {"los archivos temporales de una grabaci\xF3n interrumpida", true},
      {"Revise la soluci\xF3n y gu\xE1rdela con Salvar soluci\xF3n", true},
      {"el archivo no guardar\xE1 ni ella ni las que la siguen", true},
      {"P.: 1", true},
      {"P\xE1gina 1", false},
      {"Profesor de guardia", false},
      {"Archivos > ImportarDatos", true},
      {"Archivos > Importar datos", false},
      {"Escolmat (a\xF1o 2.002 y posteriores)", true},
      {"Escolmat (2.001 y anteriores)", true},
      {"Escolmat (a\xF1o 2002 y posteriores)", false},
      {"%2.1f horas", false},
      {"NomAsg - Nombres\nProf   - Profesores", true},
      {"NomAsg: nombres de asignaturas", false},
      {"* *   R E P A S A N D O   1  * *", false},
  };
  for (const auto& [text, faulty] : cases) EXPECT_EQ(!WordFaults(text, true).empty(), faulty) << text;
}

// The texts of a condition tree: the caption of each line (comments aside).
std::vector<std::string> TreeCaptions(const std::string& bytes) {
  std::vector<std::string> captions;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(0, line.find_first_not_of('\t'));
    if (line.empty() || line.front() == ';') continue;
    captions.push_back(line.substr(0, line.find('|')));
  }
  return captions;
}

// The text of one character field of a template table (dBase III), read
// here on its own so that the check does not rest on the program's reader.
std::vector<std::string> TableTexts(const std::string& bytes, const std::string& field) {
  std::vector<std::string> texts;
  if (bytes.size() < 32) return texts;
  const auto u16 = [&bytes](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  const std::uint32_t records = u16(4) | u16(6) << 16;
  const std::uint32_t header = u16(8);
  const std::uint32_t length = u16(10);
  std::size_t offset = 1;
  std::size_t width = 0;
  for (std::size_t at = 32; at + 32 <= bytes.size() && bytes[at] != '\x0D'; at += 32) {
    const std::string name = bytes.substr(at, 11).c_str();
    const auto size = static_cast<unsigned char>(bytes[at + 16]);
    if (name == field) {
      width = size;
      break;
    }
    offset += size;
  }
  for (std::uint32_t r = 0; width > 0 && r < records; ++r) {
    const std::size_t at = header + r * length + offset;
    if (at + width > bytes.size()) break;
    std::string text = bytes.substr(at, width);
    text.erase(text.find_last_not_of(' ') + 1);
    texts.push_back(text);
  }
  return texts;
}

// The text nodes of a help page, in Windows-1252, its entities read, its
// line breaks blanks; the contents of <code> are names, not words.
std::vector<std::string> PageTexts(const std::string& html) {
  std::vector<std::string> texts;
  std::string body = std::regex_replace(html, std::regex("<code>[^<]*</code>"), "");
  body = std::regex_replace(body, std::regex("<title>[^<]*</title>"), "");
  std::replace(body.begin(), body.end(), '\n', ' ');
  std::replace(body.begin(), body.end(), '\r', ' ');
  std::size_t pos = 0;
  while (pos < body.size()) {
    const std::size_t open = body.find('<', pos);
    std::string text = body.substr(pos, open == std::string::npos ? std::string::npos : open - pos);
    for (const auto& [entity, plain] : std::vector<std::pair<std::string, std::string>>{
             {"&gt;", ">"}, {"&lt;", "<"}, {"&nbsp;", " "}, {"&amp;", "&"}}) {
      for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, entity.size(), plain);
    }
    if (text.find_first_not_of(' ') != std::string::npos) texts.push_back(Utf8ToCp1252(text));
    if (open == std::string::npos) break;
    pos = body.find('>', open);
    if (pos == std::string::npos) break;
    ++pos;
  }
  return texts;
}

TEST(ShippedSpelling, EveryTreeTemplateAndHelpPageIsWritten) {
  namespace fs = std::filesystem;
  const fs::path resources = fs::path(VESTRADO_SOURCE_DIR) / "resources";
  std::string report;
  auto check = [&report](const std::string& where, const std::string& text, bool prose) {
    for (const std::string& fault : Faults(text, prose)) report += "  " + where + ": " + fault + "\n";
  };
  int trees = 0;
  int tables = 0;
  int pages = 0;
  for (const auto& entry : fs::recursive_directory_iterator(resources)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = LowerCp1252(c);
    const std::string where = fs::relative(entry.path(), resources).string();
    std::string bytes;
    if (ext == ".tvw") {
      ASSERT_TRUE(ReadWholeFile(entry.path(), bytes));
      for (const std::string& caption : TreeCaptions(bytes)) check(where, caption, true);
      ++trees;
    } else if (ext == ".dbf" && where.find("plantillas") != std::string::npos) {
      ASSERT_TRUE(ReadWholeFile(entry.path(), bytes));
      for (const std::string& name : TableTexts(bytes, "NOMBRE")) check(where, name, true);
      ++tables;
    } else if (ext == ".html") {
      ASSERT_TRUE(ReadWholeFile(entry.path(), bytes));
      for (const std::string& text : PageTexts(bytes)) check(where, text, false);
      ++pages;
    }
  }
  EXPECT_EQ(trees, 2);
  EXPECT_GE(tables, 2);
  EXPECT_GE(pages, 14);
  EXPECT_TRUE(report.empty()) << "Texts a school would correct:\n" << report;
}

TEST(ShippedSpelling, TheCheckFindsTheWordsThatLackTheirAccent) {
  const std::pair<const char*, bool> cases[] = {
      {"N\xFAmero de &dias (1..7):", true},
      {"N\xFAmero de &d\xED" "as (1..7):", false},
      {"en el grupo %s, dia %s", true},
      {"Miercoles", true},
      {"Mi\xE9rcoles", false},
      {"Los errores impiden generar solucion.", true},
      {"Soluci\xF3n nueva", false},
      {"Conexi\xF3nes", true},
      {"Conexiones", false},
      {"&Disgregar sesi\xF3nes", true},
      {"Seleccione la seccion (pantalla)", true},
      {"&Como usar la ayuda", true},
      {"\xBF" "Como se hace?", true},
      {"C\xF3mo usar la ayuda", false},
      {"Salvar datos &como...", false},
      {"Si", true},
      {"S\xED", false},
      {"Si se han generado soluciones", false},
      {"Sabado", true},
  };
  for (const auto& [text, faulty] : cases) EXPECT_EQ(!AccentFaults(text).empty(), faulty) << text;
}

TEST(ShippedSpelling, EveryShippedTextCarriesItsAccents) {
  const std::filesystem::path root = VESTRADO_SOURCE_DIR;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(root / "resources" / "Castellano.IDI", bytes));
  IniFile language;
  language.Parse(bytes);
  std::string report;
  int texts = 0;
  auto check = [&report](const std::string& where, const std::string& text) {
    for (const std::string& fault : Faults(text, true)) report += "  " + where + ": " + fault + "\n";
  };
  for (const std::string& section : language.Sections()) {
    for (const auto& [key, value] : language.SectionValues(section)) {
      check("[" + section + "] " + key, value);
      ++texts;
    }
  }
  EXPECT_GT(texts, 900);
  // A key shipped empty shows the default written in the code.
  for (const langkeys::KeyUse& use : langkeys::ScanTree(root)) {
    if (language.Read("Otros", use.key).empty()) check(use.key + " (" + use.file + ")", use.text);
  }
  EXPECT_TRUE(report.empty()) << "Words without their accent in the texts a user reads:\n" << report;
}

// The texts built into the code stand wherever the language file lacks a
// key or no language file is open: they say the program's words too.
TEST(ShippedSpelling, EveryTextBuiltIntoTheCodeSaysTheProgramsWords) {
  std::string report;
  int texts = 0;
  for (const langkeys::KeyUse& use : langkeys::ScanTree(VESTRADO_SOURCE_DIR)) {
    for (const std::string& fault : SecondWords(use.text)) {
      report += "  " + use.key + " (" + use.file + ":" + std::to_string(use.line) + "): " + fault + "\n";
    }
    ++texts;
  }
  EXPECT_GT(texts, 500);
  EXPECT_TRUE(report.empty()) << "Second words in the texts built into the code:\n" << report;
}

}  // namespace
}  // namespace vestrado
