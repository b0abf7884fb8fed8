/*
 * Finds, lists and reads the language files of the program folder. A language name is screened
 * first, so it can only name a file directly inside that folder, and the file is then looked up
 * without regard to case. LanguageFile forwards loading, saving and lookups to its IniFile and
 * remembers the path that Save writes back to.
 */
#include "core/texts/LanguageFile.h"

#include <algorithm>
#include <system_error>

#include "core/base/Paths.h"

namespace vestrado {

bool LanguageFile::Open(const std::filesystem::path& path) {
  // The path is kept even when loading fails, so a later Save still writes to this file.
  path_ = path;
  return ini_.Load(path);
}

bool LanguageFile::Save() const { return ini_.Save(path_); }

bool LanguageFile::Find(std::string_view section, std::string_view key, std::string& value) const {
  return ini_.Find(section, key, value);
}

std::string SafeLanguageName(std::string_view languageName) {
  // For example, "Catala" passes unchanged, while "", "../x", ".." or a 41-character name each
  // give "Castellano".
  const bool usable = !languageName.empty() && languageName.size() <= 40 &&
                      languageName.find_first_of("/\\:") == std::string_view::npos &&
                      languageName != "." && languageName != "..";
  return std::string(usable ? languageName : DefaultLanguageName);
}

std::filesystem::path LanguageFilePath(const std::filesystem::path& programFolder,
                                       std::string_view languageName) {
  return ResolveFileNoCase(programFolder,
                           SafeLanguageName(languageName) + std::string(LanguageExtension));
}

std::filesystem::path PristineLanguageFilePath(const std::filesystem::path& programFolder,
                                               std::string_view languageName) {
  return ResolveFileNoCase(programFolder,
                           SafeLanguageName(languageName) + std::string(PristineLanguageExtension));
}

std::vector<std::string> ListLanguages(const std::filesystem::path& programFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(programFolder, ec);
  if (ec) return names;
  for (const auto& entry : it) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    // A file named just ".IDI" fails the length test and is skipped, since it would give an empty
    // language name.
    if (name.size() <= LanguageExtension.size() ||
        !SameNameNoCase(ExtensionOf(name), LanguageExtension)) {
      continue;
    }
    // Drops the extension and lower-cases only the ASCII capitals, so "Castellano.IDI" lists as
    // "castellano". Bytes outside A to Z, such as accented letters, stay as they are.
    name.resize(name.size() - LanguageExtension.size());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    names.push_back(name);
  }
  return names;
}

std::string LanguageSectionOf(std::string_view formName) {
  if (formName == "MainForm") return "Menu";
  std::string_view name = formName.substr(0, formName.find('_'));
  // For example, "FormMarcoProf_2" keeps "FormMarcoProf", loses "Form" and then "Marco", and gives
  // the section "Prof".
  if (name.starts_with("Form")) name = name.substr(4, 20);
  if (name.starts_with("Marco")) name = name.substr(5, 20);
  if (name == "Soluc") return "Soluciones";
  return std::string(name);
}

}  // namespace vestrado
