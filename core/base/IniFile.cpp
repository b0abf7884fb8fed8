/*
 * Keeps an INI file as a vector of lines, each holding its raw text and its own line end, so that
 * Text writes back unchanged lines byte for byte. Classify derives each line's kind, name and
 * value. Every lookup goes through SectionStart, SectionEnd and KeyLine, which compare names with
 * SameTextNoCase and take the first match. Write edits a key line in place or inserts a new key
 * (and a new header), each built by Classify. Load and Parse replace all lines.
 */
#include "core/base/IniFile.h"

#include <system_error>

#include "core/base/AtomicFile.h"
#include "core/base/SafeFormat.h"

namespace vestrado {
namespace {

constexpr std::size_t npos = std::string::npos;

// Lower case of a Windows-1252 letter.
unsigned char LowerCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Windows-1252 capitals 0xC0..0xDE lie 32 below their small letters, as in ASCII. 0xD7 is the
  // multiplication sign and has no case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are dropped: " \tab " gives "ab".
std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != npos; }

}  // namespace

bool SameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerCp1252(static_cast<unsigned char>(a[i])) != LowerCp1252(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string QuoteIniValue(std::string_view value) {
  const std::size_t n = value.size();
  const bool outerBlanks = n > 0 && (IsBlank(value[0]) || IsBlank(value[n - 1]));
  // Uses the same test that Classify uses to strip quotes. For example, 'x' is written as "'x'",
  // and Classify strips the outer pair back to 'x'.
  const bool quoted = n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0];
  if (outerBlanks || quoted) return JoinTexts({"\"", value, "\""});
  return std::string(value);
}

IniFile::Line IniFile::Classify(std::string text, std::string end) {
  Line line;
  line.text = std::move(text);
  line.end = std::move(end);
  std::size_t i = 0;
  while (i < line.text.size() && IsBlank(line.text[i])) ++i;
  // Blank lines and ';' comments stay Other and are kept only as text.
  if (i == line.text.size() || line.text[i] == ';') return line;
  if (line.text[i] == '[') {
    const std::size_t close = line.text.find(']', i + 1);
    if (close != npos) {
      line.kind = Kind::Section;
      // The name is what lies between '[' and the first ']', trimmed; anything after ']' is
      // ignored. A '[' with no ']' leaves the line as Other.
      line.name = Trim(std::string_view(line.text).substr(i + 1, close - i - 1));
    }
    return line;
  }
  // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
  const std::size_t eq = line.text.find('=');
  if (eq == npos) return line;
  line.name = Trim(std::string_view(line.text).substr(0, eq));
  // A line such as "=x" has no key name and stays Other.
  if (line.name.empty()) return line;
  line.kind = Kind::Key;
  line.value = Trim(std::string_view(line.text).substr(eq + 1));
  // A value in quotes loses them, so that quotes can keep outer blanks.
  const std::size_t n = line.value.size();
  // A single quote character alone (n of 1) is kept. A value written as " a " in double quotes
  // reads back as " a " with its blanks.
  if (n >= 2 && (line.value[0] == '"' || line.value[0] == '\'') && line.value[n - 1] == line.value[0]) {
    line.value = line.value.substr(1, n - 2);
  }
  return line;
}

void IniFile::Parse(std::string_view bytes) {
  lines_.clear();
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t brk = bytes.find_first_of("\r\n", pos);
    if (brk == npos) {
      // A last line with no break gets an empty end. A file that ends in a break adds no empty
      // line after it, because the loop stops at the end of the bytes.
      lines_.push_back(Classify(std::string(bytes.substr(pos)), ""));
      break;
    }
    std::size_t next = brk + 1;
    // CR LF counts as one line end; a lone CR or a lone LF each end a line of their own.
    if (bytes[brk] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
    lines_.push_back(Classify(std::string(bytes.substr(pos, brk - pos)),
                              std::string(bytes.substr(brk, next - brk))));
    pos = next;
  }
}

bool IniFile::Load(const std::filesystem::path& path) {
  lines_.clear();
  std::error_code ec;
  // A path whose existence check fails is treated like a missing file: the object stays empty and
  // the result is true.
  if (!std::filesystem::exists(path, ec)) return true;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  Parse(bytes);
  return true;
}

std::string IniFile::Text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.end;
  }
  return out;
}

bool IniFile::Save(const std::filesystem::path& path) const {
  const std::string bytes = Text();
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}

std::size_t IniFile::SectionStart(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && SameTextNoCase(lines_[i].name, section)) return i;
  }
  return npos;
}

// Stops at the next header of any name, so a later duplicate of the same section is not part of
// this one.
std::size_t IniFile::SectionEnd(std::size_t start) const {
  std::size_t i = start + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

// Only the first section of that name is searched, so a key that sits only in a later duplicate
// section is not found.
std::size_t IniFile::KeyLine(std::string_view section, std::string_view key) const {
  const std::size_t start = SectionStart(section);
  if (start == npos) return npos;
  const std::size_t end = SectionEnd(start);
  for (std::size_t i = start + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Key && SameTextNoCase(lines_[i].name, key)) return i;
  }
  return npos;
}

bool IniFile::Find(std::string_view section, std::string_view key, std::string& value) const {
  const std::size_t i = KeyLine(section, key);
  if (i == npos) return false;
  value = lines_[i].value;
  return true;
}

std::string IniFile::Read(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const {
  std::string value;
  if (Find(section, key, value)) return value;
  return std::string(defaultValue);
}

// New lines copy the file's first line end, so added lines match the file's style; a file with no
// line ends gets "\r\n".
std::string IniFile::NewLineEnd() const {
  for (const Line& line : lines_) {
    if (!line.end.empty()) return line.end;
  }
  return "\r\n";
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string sectionName = Trim(section);
  const std::string keyName = Trim(key);
  // A key starting with '[' or ';' would read back as a header or a comment, so it is refused like
  // the other names a line cannot hold.
  if (sectionName.empty() || keyName.empty() || HasLineBreak(sectionName) || HasLineBreak(keyName) ||
      sectionName.find(']') != npos || keyName.find('=') != npos || keyName[0] == '[' ||
      keyName[0] == ';') {
    return false;
  }
  std::string text(value);
  for (char& c : text) {
    // Line breaks become blanks before the trim, so an unquoted value loses its outer blanks.
    if (c == '\r' || c == '\n') c = ' ';
  }
  text = Trim(text);

  const std::size_t existing = KeyLine(sectionName, keyName);
  if (existing != npos) {
    Line& line = lines_[existing];
    // The line is rebuilt from the stored name, keeping that spelling and its line end, and is
    // classified again so that its value is stripped the same way as a loaded one. A line such as
    // "Key = v" is rewritten as "Key=v".
    line = Classify(line.name + "=" + text, line.end);
    return true;
  }
  const std::string end = NewLineEnd();
  std::size_t start = SectionStart(sectionName);
  if (start == npos) {
    // If the last line has no break, it gets one so that the new header starts on a line of its
    // own.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
    lines_.push_back(Classify("[" + sectionName + "]", end));
    start = lines_.size() - 1;
  }
  // The new key goes after the last key of the section, or right after its
  // header, so that blank lines and comments between sections stay put.
  std::size_t after = start;
  const std::size_t stop = SectionEnd(start);
  for (std::size_t i = start + 1; i < stop; ++i) {
    if (lines_[i].kind == Kind::Key) after = i;
  }
  // The line before the insertion point may be a last line with no break; giving it one keeps the
  // new key off the same line.
  if (lines_[after].end.empty()) lines_[after].end = end;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                Classify(keyName + "=" + text, end));
  return true;
}

bool IniFile::EraseKey(std::string_view section, std::string_view key) {
  const std::size_t i = KeyLine(section, key);
  if (i == npos) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

bool IniFile::EraseSection(std::string_view section) {
  bool erased = false;
  // The search restarts after each erase so that every duplicate section goes. Each erase takes
  // the header and every line up to the next header, comments included.
  for (std::size_t start = SectionStart(section); start != npos; start = SectionStart(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(start),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(start)));
    erased = true;
  }
  return erased;
}

bool IniFile::HasSection(std::string_view section) const { return SectionStart(section) != npos; }

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::Section) continue;
    bool seen = false;
    // Names already seen are compared without case, so the first spelling is the one kept.
    for (const std::string& n : names) seen = seen || SameTextNoCase(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

// Reads only the first section of that name, and keeps the first of duplicate keys with its value.
std::vector<std::pair<std::string, std::string>> IniFile::SectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const std::size_t start = SectionStart(section);
  if (start == npos) return values;
  const std::size_t end = SectionEnd(start);
  for (std::size_t i = start + 1; i < end; ++i) {
    if (lines_[i].kind != Kind::Key) continue;
    bool seen = false;
    for (const auto& v : values) seen = seen || SameTextNoCase(v.first, lines_[i].name);
    if (!seen) values.emplace_back(lines_[i].name, lines_[i].value);
  }
  return values;
}

}  // namespace vestrado
