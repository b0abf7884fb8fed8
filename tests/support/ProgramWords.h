#pragma once
// The words of a Windows-1252 text, and the words that the program says one
// way only: a text that names a thing by its second word is caught wherever
// a user reads it (the language file, the help, the texts built into the
// code and the dialogs on the screen).

#include <cstddef>
#include <string>
#include <vector>

namespace vestrado::test {

// Lower case of Windows-1252 letters.
char LowerCp1252(char c);

struct Word {
  std::string text;  // lower case
  std::size_t start;
};

// The runs of letters of a Windows-1252 text.
std::vector<Word> Words(const std::string& text);

// The second words of text, each with the program's word for it: the files
// are saved with "Salvar" (never "guardar" or "grabar"; a teacher's
// "guardia" is another word), they are "archivos" (not "ficheros"), a
// dialog is accepted with "Aceptar" (not "OK") and a printed page is a
// "Página" (not "P.:"). Empty when there is none.
std::vector<std::string> SecondWords(std::string text);

}  // namespace vestrado::test
