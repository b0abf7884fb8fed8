// An INI or language file of any content: parsed, written back and parsed
// again to the same text; its keys are looked up through a language file.
#include "core/base/IniFile.h"
#include "core/base/UserInterface.h"
#include "core/texts/LanguageFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniFile ini;
  ini.Parse(bytes);
  const std::string text = ini.Text();
  IniFile again;
  again.Parse(text);
  fuzz::Require(again.Text() == text, "a written INI file reads back as written");

  const auto path = fuzz::WorkFolder() / "Fuzz.IDI";
  fuzz::WriteBytes(path, data, size);
  LanguageFile language;
  fuzz::Require(language.Open(path), "an existing language file opens");
  SilentUserInterface ui;
  ui.SetTextSource(&language);
  const std::string refused = ui.LangText("SImportNoHecha", "No se han importado los datos.");
  fuzz::Require(!refused.empty(), "a language text is never empty");
  return 0;
}
