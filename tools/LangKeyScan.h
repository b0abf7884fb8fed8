#pragma once
// Finds the keys of section "Otros" that the program's sources use: every
// call LangText("SKey", "default") and every table entry
// LangEntry("SKey", "default") whose key is a string literal. Comments and
// the insides of other literals are skipped; adjacent literals are joined;
// C escapes are decoded; raw UTF-8 in a literal is taken as the
// Windows-1252 text it stands for. Used by the language-key tool and by the
// test that checks the shipped language file. Header only, so that both can
// use it without a library of its own.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/IniFile.h"

namespace vestrado::langkeys {

struct KeyUse {
  std::string key;
  std::string text;  // the Spanish default, Windows-1252
  std::string file;
  int line = 0;
};

namespace detail {

inline bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool AtEnd() const { return pos_ >= s_.size(); }
  char Peek(std::size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
  void Advance(std::size_t n = 1) {
    for (std::size_t i = 0; i < n && pos_ < s_.size(); ++i) {
      if (s_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }
  int Line() const { return line_; }
  std::size_t Pos() const { return pos_; }

  // Skips blanks and comments.
  void SkipSpace() {
    for (;;) {
      if (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
        Advance();
      } else if (Peek() == '/' && Peek(1) == '/') {
        while (!AtEnd() && Peek() != '\n') Advance();
      } else if (Peek() == '/' && Peek(1) == '*') {
        Advance(2);
        while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
        Advance(2);
      } else {
        return;
      }
    }
  }

  // A char or string literal at the cursor (prefixes included), decoded;
  // false when there is none.
  bool Literal(std::string& out, char quote) {
    std::size_t prefix = 0;
    while (IsIdentChar(Peek(prefix)) && prefix < 3) ++prefix;
    if (Peek(prefix) != quote || (prefix > 0 && Peek(prefix - 1) == 'R')) return false;
    Advance(prefix + 1);
    std::string raw;
    while (!AtEnd() && Peek() != quote && Peek() != '\n') {
      if (Peek() == '\\') {
        Advance();
        DecodeEscape(raw);
      } else {
        raw.push_back(Peek());
        Advance();
      }
    }
    Advance();
    out += raw;
    return true;
  }

  // One or more adjacent string literals.
  bool StringLiterals(std::string& out) {
    if (!Literal(out, '"')) return false;
    for (;;) {
      const std::size_t save = pos_;
      const int saveLine = line_;
      SkipSpace();
      if (!Literal(out, '"')) {
        pos_ = save;
        line_ = saveLine;
        return true;
      }
    }
  }

 private:
  void DecodeEscape(std::string& out) {
    const char c = Peek();
    Advance();
    switch (c) {
      case 'n': out.push_back('\n'); return;
      case 't': out.push_back('\t'); return;
      case 'r': out.push_back('\r'); return;
      case 'a': out.push_back('\a'); return;
      case 'b': out.push_back('\b'); return;
      case 'f': out.push_back('\f'); return;
      case 'v': out.push_back('\v'); return;
      case 'x': {
        int value = 0;
        while (HexValue(Peek()) >= 0) {
          value = value * 16 + HexValue(Peek());
          Advance();
        }
        out.push_back(static_cast<char>(value));
        return;
      }
      default:
        if (c >= '0' && c <= '7') {
          int value = c - '0';
          for (int i = 0; i < 2 && Peek() >= '0' && Peek() <= '7'; ++i) {
            value = value * 8 + (Peek() - '0');
            Advance();
          }
          out.push_back(static_cast<char>(value));
          return;
        }
        out.push_back(c);  // \\ \" \' \?
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Raw non-ASCII bytes of a literal are UTF-8 source text; escapes are
// already Windows-1252. Only valid UTF-8 runs are converted.
inline std::string SourceTextToCp1252(const std::string& text) {
  return Utf8ToCp1252(text);
}

}  // namespace detail

// The key uses of one source text.
inline std::vector<KeyUse> ScanSource(std::string_view source, const std::string& fileName) {
  std::vector<KeyUse> uses;
  detail::Cursor c(source);
  while (!c.AtEnd()) {
    c.SkipSpace();
    if (c.AtEnd()) break;
    std::string ignored;
    if (c.Literal(ignored, '"') || c.Literal(ignored, '\'')) continue;
    if (!detail::IsIdentChar(c.Peek())) {
      c.Advance();
      continue;
    }
    const std::size_t start = c.Pos();
    while (detail::IsIdentChar(c.Peek())) c.Advance();
    const std::string_view word = source.substr(start, c.Pos() - start);
    if (word != "LangText" && word != "LangEntry") continue;
    c.SkipSpace();
    if (c.Peek() != '(') continue;
    c.Advance();
    c.SkipSpace();
    KeyUse use;
    use.file = fileName;
    use.line = c.Line();
    if (!c.StringLiterals(use.key)) continue;  // a key passed from elsewhere
    c.SkipSpace();
    if (c.Peek() == ',') {
      c.Advance();
      c.SkipSpace();
      std::string text;
      if (c.StringLiterals(text)) use.text = detail::SourceTextToCp1252(text);
    }
    uses.push_back(std::move(use));
  }
  return uses;
}

// The key uses of the program's sources under root (core, gui, app), in a
// fixed order.
inline std::vector<KeyUse> ScanTree(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"core", "gui", "app"}) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string ext = it->path().extension().string();
      if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<KeyUse> uses;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto found = ScanSource(text, std::filesystem::relative(file, root).generic_string());
    uses.insert(uses.end(), found.begin(), found.end());
  }
  return uses;
}

// The uses whose key is missing from section "Otros" of a language file.
inline std::vector<KeyUse> MissingKeys(const std::vector<KeyUse>& uses, const IniFile& language) {
  std::vector<KeyUse> missing;
  std::string value;
  for (const KeyUse& use : uses) {
    if (!language.Find("Otros", use.key, value)) missing.push_back(use);
  }
  return missing;
}

// A default as a language file holds it: line feeds as the two characters
// backslash and "n", in quotes when its outer blanks must survive.
inline std::string LanguageFileValue(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') {
      out += "\\n";
    } else if (ch != '\r') {
      out.push_back(ch);
    }
  }
  return QuoteIniValue(out);
}

}  // namespace vestrado::langkeys
