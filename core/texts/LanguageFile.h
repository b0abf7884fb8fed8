#pragma once
// The language files: INI text in Windows-1252, one section per translated
// window and the section "Otros" with the run-time texts. The main window
// keeps one open and hands it to the user interface as its text source.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/IniFile.h"
#include "core/base/UserInterface.h"

namespace vestrado {

inline constexpr std::string_view DefaultLanguageName = "Castellano";
inline constexpr std::string_view LanguageExtension = ".IDI";
inline constexpr std::string_view PristineLanguageExtension = ".INI";
inline constexpr std::string_view RunTimeTextSection = "Otros";

class LanguageFile : public TextSource {
 public:
  LanguageFile() = default;

  // Reads the file; a missing file gives an empty language (every text
  // falls back to its default) and true. False when the file exists but
  // cannot be read; the language is then empty too.
  bool Open(const std::filesystem::path& path);
  // Writes the file back atomically; false (old file kept) on failure.
  bool Save() const;

  bool Find(std::string_view section, std::string_view key, std::string& value) const override;

  const std::filesystem::path& Path() const { return path_; }
  IniFile& Ini() { return ini_; }
  const IniFile& Ini() const { return ini_; }

 private:
  std::filesystem::path path_;
  IniFile ini_;
};

// A language name that can name a file of the program folder: one without
// folder separators, not empty, at most 40 characters; anything else gives
// the default language.
std::string SafeLanguageName(std::string_view languageName);

// The language file of a language (name + ".IDI") in the program folder,
// found without regard to case, and its untouched twin (name + ".INI").
std::filesystem::path LanguageFilePath(const std::filesystem::path& programFolder,
                                       std::string_view languageName);
std::filesystem::path PristineLanguageFilePath(const std::filesystem::path& programFolder,
                                               std::string_view languageName);

// The languages of the program folder: the names of its ".IDI" files,
// lower-cased and without the extension, in directory order.
std::vector<std::string> ListLanguages(const std::filesystem::path& programFolder);

// The section that holds a window's captions, from the window's name: the
// part before the first "_" (a second instance of a window uses the first's
// section), without a leading "Form" and then a leading "Marco" (at most 20
// characters after each), "Soluc" as "Soluciones", and "Menu" for the main
// window "MainForm".
std::string LanguageSectionOf(std::string_view formName);

}  // namespace vestrado
