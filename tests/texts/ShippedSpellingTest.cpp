// The shipped language file is what a school reads: a few words that lose
// their meaning or read as a typo without their accent are checked in every
// text of it, so that a text typed again without them is caught.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/IniFile.h"
#include "tools/LangKeyScan.h"

namespace vestrado {
namespace {

bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// Lower case of Windows-1252 letters.
char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

struct Word {
  std::string text;  // lower case
  std::size_t start;
};

std::vector<Word> Words(const std::string& text) {
  std::vector<Word> words;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsLetter(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    Word w{{}, i};
    while (i < text.size() && IsLetter(static_cast<unsigned char>(text[i]))) w.text += Lower(text[i++]);
    words.push_back(w);
  }
  return words;
}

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
    for (const std::string& fault : AccentFaults(text)) report += "  " + where + ": " + fault + "\n";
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

}  // namespace
}  // namespace vestrado
