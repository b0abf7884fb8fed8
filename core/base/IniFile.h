#pragma once
// INI text files with the Windows rules: section and key names compared
// without regard to case, blanks around names and values dropped, one pair of
// quotes around a value dropped (so that they can keep blanks), the first
// of duplicate sections or keys wins, a missing file reads as empty. The file
// is kept line by line, so that what is written back keeps the order, the
// comments, the line ends and every byte (Windows-1252) of the lines that did
// not change.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vestrado {

// Compares two Windows-1252 names without regard to case.
bool SameTextNoCase(std::string_view a, std::string_view b);

// The value to write so that it reads back exactly: in double quotes when it
// has outer blanks or begins and ends with the same quote, else as it is.
std::string QuoteIniValue(std::string_view value);

class IniFile {
 public:
  IniFile() = default;

  // Reads a file. A missing file gives an empty object and true; false when
  // the file exists but cannot be read (the object is then empty).
  bool Load(const std::filesystem::path& path);
  // Replaces the contents with the given bytes.
  void Parse(std::string_view bytes);
  // The bytes of the file as they would be written.
  std::string Text() const;
  // Writes the file atomically; false (and the old file kept) on failure.
  bool Save(const std::filesystem::path& path) const;

  // True when the key is present in the section (its value may be empty).
  bool Find(std::string_view section, std::string_view key, std::string& value) const;
  std::string Read(std::string_view section, std::string_view key,
                   std::string_view defaultValue = {}) const;
  // Sets a value as given, adding the key (and the section) when missing.
  // Line breaks in the value become blanks; a value to be read back with
  // outer blanks or quotes must be passed in quotes (see QuoteIniValue). False for a name that an INI line
  // cannot hold (empty, with a line break, "=" in a key, "]" in a section).
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  bool EraseKey(std::string_view section, std::string_view key);
  bool EraseSection(std::string_view section);

  bool HasSection(std::string_view section) const;
  // Section names in file order, as first spelt, without duplicates.
  std::vector<std::string> Sections() const;
  // The keys and values of a section in file order (first of duplicates).
  std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view section) const;

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
    Kind kind = Kind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed
  };
  static Line Classify(std::string text, std::string end);
  // Index of the first header line of the section, or npos.
  std::size_t SectionStart(std::string_view section) const;
  // One past the last line of the section that starts at start.
  std::size_t SectionEnd(std::size_t start) const;
  std::size_t KeyLine(std::string_view section, std::string_view key) const;
  std::string NewLineEnd() const;

  std::vector<Line> lines_;
};

}  // namespace vestrado
