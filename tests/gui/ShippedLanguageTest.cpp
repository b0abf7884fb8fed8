// The shipped language file must hold the captions of every translated
// window; missing ones are written to a caption file that tools/langkeys.sh
// merges into it.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/IniFile.h"
#include "core/texts/LanguageFile.h"
#include "gui/shell/TranslatableForms.h"
#include "gui/shell/Translate.h"

namespace vestrado {
namespace {

TEST(ShippedLanguage, HoldsTheCaptionsOfEveryTranslatedWindow) {
  const std::filesystem::path root = VESTRADO_SOURCE_DIR;
  LanguageFile language;
  ASSERT_TRUE(language.Open(root / "resources" / "Castellano.IDI"));
  ASSERT_TRUE(language.Ini().HasSection("Otros"));

  IniFile missing;
  int count = 0;
  for (const FormFactory& make : TranslatableForms()) {
    const std::unique_ptr<QWidget> form = make();
    const std::string section = FormSection(*form);
    for (const auto& [key, caption] : FormCaptions(*form)) {
      std::string value;
      if (language.Find(section, key, value)) continue;
      missing.Write(section, key, QuoteIniValue(caption));
      ++count;
    }
  }
  if (count > 0) {
    const auto file = std::filesystem::absolute("missing-captions.ini");
    missing.Save(file);
    ADD_FAILURE() << count << " window captions are missing from resources/Castellano.IDI; "
                  << "merge them with: tools/langkeys.sh " << file.string() << "\n"
                  << missing.Text();
  }
}

}  // namespace
}  // namespace vestrado
