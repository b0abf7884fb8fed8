// Completes a language file from the program's sources: every key of
// section "Otros" that the code uses (LangText and LangEntry with a literal
// key) and that the file lacks is added with the code's Spanish default, and
// the entries of caption files ("[Section]" and "Key=Caption" lines, such as
// the GUI test writes for windows whose captions are missing) are added where
// the file lacks them. Entries already in the file are kept as they are.
// The untouched twin (".INI") is then written with the same bytes.
//
// Run by hand from the project folder: tools/langkeys.sh (builds and runs it;
// it always merges tools/ReservedKeys.ini, the texts of messages that no
// screen shows yet).
//   langkeys <project folder> <language file .IDI> [caption file ...]

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "core/base/AtomicFile.h"
#include "core/base/IniFile.h"
#include "core/base/Paths.h"
#include "tools/LangKeyScan.h"

using namespace vestrado;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <project folder> <language file .IDI> [caption file ...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::filesystem::path languagePath = argv[2];
  IniFile language;
  if (!language.Load(languagePath)) {
    std::fprintf(stderr, "cannot read %s\n", languagePath.string().c_str());
    return 1;
  }
  int added = 0;
  std::set<std::string> seen;
  const auto missing = langkeys::MissingKeys(langkeys::ScanTree(root), language);
  for (const auto& use : missing) {
    std::string value;
    if (language.Find("Otros", use.key, value)) continue;  // added from an earlier use
    // The first use that carries a default gives it.
    std::string text;
    for (const auto& other : missing) {
      if (other.key == use.key && !other.text.empty()) {
        text = other.text;
        break;
      }
    }
    language.Write("Otros", use.key, langkeys::LanguageFileValue(text));
    std::printf("[Otros] %s  (%s:%d)\n", use.key.c_str(), use.file.c_str(), use.line);
    ++added;
  }
  for (int i = 3; i < argc; ++i) {
    IniFile captions;
    if (!captions.Load(argv[i])) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    for (const std::string& section : captions.Sections()) {
      for (const auto& [key, caption] : captions.SectionValues(section)) {
        std::string value;
        if (language.Find(section, key, value)) continue;
        language.Write(section, key, QuoteIniValue(caption));
        std::printf("[%s] %s\n", section.c_str(), key.c_str());
        ++added;
      }
    }
  }
  const std::filesystem::path twin = ChangeExtension(languagePath.string(), ".INI");
  if (!language.Save(languagePath) || !language.Save(twin)) {
    std::fprintf(stderr, "cannot write %s or %s\n", languagePath.string().c_str(), twin.string().c_str());
    return 1;
  }
  std::printf("%d entries added; %s and %s written\n", added, languagePath.string().c_str(),
              twin.string().c_str());
  return 0;
}
