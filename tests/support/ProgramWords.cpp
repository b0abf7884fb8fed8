/*
 * Splits Windows-1252 text into lower-cased runs of letters and flags, word by word, the terms the
 * program avoids, with the preferred term beside each.
 */
#include "tests/support/ProgramWords.h"

#include <algorithm>

namespace vestrado::test {
namespace {

// ASCII letters and every byte from 0xC0 up except 0xD7 and 0xF7 count as letters.
bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

}  // namespace

char LowerCp1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  // Upper-case bytes 0xC0 to 0xDE, except 0xD7, map 32 higher; for example, 0xC1 becomes 0xE1.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

std::vector<Word> Words(const std::string& text) {
  std::vector<Word> words;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsLetter(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    // start is the byte offset of the word's first letter in text.
    Word w{{}, i};
    while (i < text.size() && IsLetter(static_cast<unsigned char>(text[i]))) w.text += LowerCp1252(text[i++]);
    words.push_back(w);
  }
  return words;
}

std::vector<std::string> SecondWords(std::string text) {
  std::erase(text, '&');  // accelerator marks
  std::vector<std::string> faults;
  for (const Word& w : Words(text)) {
    if (w.text == "ok") faults.push_back("OK (Aceptar)");
    if (w.text.starts_with("fichero")) faults.push_back(w.text + " (archivo)");
    if (w.text.starts_with("grab")) faults.push_back(w.text + " (salvar)");
    // guardia and its forms start with guardi and pass, while guardar or guardado are caught.
    const bool guard = w.text.starts_with("guard") || w.text.starts_with("gu\xE1rd");
    if (guard && !w.text.starts_with("guardi")) faults.push_back(w.text + " (salvar)");
  }
  // Looked up in the whole text, since the period and colon are not letters and never reach a
  // word.
  if (text.find("P.:") != std::string::npos) faults.push_back("P.: (P\xE1gina)");
  return faults;
}

}  // namespace vestrado::test
