#pragma once
// Finds the keys of section "Otros" that the program's sources use, whatever
// the shape of the code that asks for them: every call LangText("SKey", ...)
// or LangEntry("SKey", ...) whose key is a literal, and every other literal
// shaped like a key ("S", a capital, letters and digits) that is not a Qt
// string (an object name or caption): keys in tables, in return statements,
// in a helper's arguments. The Spanish default is the literal beside the
// key. Comments and character literals are skipped; adjacent literals are
// joined; C escapes are decoded; raw UTF-8 in a literal is taken as the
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

  // A raw string literal (R"delim(...)delim", prefixes included), taken
  // as it stands; false when there is none.
  bool RawLiteral(std::string& out) {
    std::size_t prefix = 0;
    while (prefix < 2 && (Peek(prefix) == 'u' || Peek(prefix) == '8' || Peek(prefix) == 'U' || Peek(prefix) == 'L')) {
      ++prefix;
    }
    if (Peek(prefix) != 'R' || Peek(prefix + 1) != '"') return false;
    Advance(prefix + 2);
    std::string delimiter;
    while (!AtEnd() && Peek() != '(') {
      delimiter.push_back(Peek());
      Advance();
    }
    Advance();
    const std::string close = ")" + delimiter + "\"";
    while (!AtEnd() && s_.substr(pos_, close.size()) != close) {
      out.push_back(Peek());
      Advance();
    }
    Advance(close.size());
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

// One token of a source text: a word, a run of adjacent string literals
// (decoded and joined), or any other character.
struct Token {
  enum class Kind { Word, Text, Other } kind = Kind::Other;
  std::string text;
  int line = 0;
};

inline std::vector<Token> Tokenize(std::string_view source) {
  std::vector<Token> tokens;
  Cursor c(source);
  for (;;) {
    c.SkipSpace();
    if (c.AtEnd()) break;
    Token token;
    token.line = c.Line();
    if (c.RawLiteral(token.text) || c.StringLiterals(token.text)) {
      token.kind = Token::Kind::Text;
    } else if (std::string ignored; c.Literal(ignored, '\'')) {
      continue;
    } else if (IsIdentChar(c.Peek())) {
      token.kind = Token::Kind::Word;
      while (IsIdentChar(c.Peek())) {
        token.text.push_back(c.Peek());
        c.Advance();
      }
    } else {
      token.text.assign(1, c.Peek());
      c.Advance();
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// A text shaped like a key of section "Otros": "S" and a capital, letters and
// digits, at least one small letter ("SNoHaySoluc", "SNHor", "SwwTodos",
// "Sgenerando"). Names such as "SESION" (a field) do not qualify.
inline bool KeyShaped(const std::string& text) {
  if (text.size() < 3 || text[0] != 'S') return false;
  bool small = false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char ch = text[i];
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
    if (ch >= 'a' && ch <= 'z') small = true;
  }
  if (!small) return false;
  if (text[1] >= 'A' && text[1] <= 'Z') return true;
  return text.rfind("Sww", 0) == 0 || text == "Sgenerando";
}

// Words before "(" that make a literal a Qt string (an object name, a caption):
// keys are handed to LangText as plain Windows-1252 strings, never as QString.
inline bool QtStringCall(const std::string& word) {
  static const char* const calls[] = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "QString",
                                      "fromLatin1",     "fromUtf8",      "fromLocal8Bit",     "tr",
                                      "setObjectName",  "findChild",     "findChildren",      "QStringView"};
  return std::find(std::begin(calls), std::end(calls), word) != std::end(calls);
}

inline bool Is(const std::vector<Token>& t, std::size_t i, const char* text) {
  return i < t.size() && t[i].kind != Token::Kind::Text && t[i].text == text;
}

inline bool IsText(const std::vector<Token>& t, std::size_t i) {
  return i < t.size() && t[i].kind == Token::Kind::Text;
}

// True when the text token at i is an argument of a Qt string call, or a
// name followed by a Qt caption ("SBDer", QStringLiteral(">")).
inline bool QtName(const std::vector<Token>& t, std::size_t i) {
  if (i >= 2 && Is(t, i - 1, "(") && t[i - 2].kind == Token::Kind::Word && QtStringCall(t[i - 2].text)) return true;
  return Is(t, i + 1, ",") && i + 2 < t.size() && t[i + 2].kind == Token::Kind::Word && QtStringCall(t[i + 2].text);
}

// The Spanish default beside the key at i: the text after it ("SKey",
// "Texto"), or else the text just before it ("Texto", "SKey") when that is
// no key itself.
inline std::string DefaultBeside(const std::vector<Token>& t, std::size_t i) {
  if (Is(t, i + 1, ",") && IsText(t, i + 2)) return t[i + 2].text;
  if (i >= 2 && Is(t, i - 1, ",") && IsText(t, i - 2) && !KeyShaped(t[i - 2].text)) return t[i - 2].text;
  return {};
}

}  // namespace detail

// The key uses of one source text: every LangText or LangEntry call whose
// key is a literal, and every other literal shaped like a key (in a table, a
// return statement, a helper's argument), whatever the call around it.
inline std::vector<KeyUse> ScanSource(std::string_view source, const std::string& fileName) {
  using detail::Token;
  const std::vector<Token> t = detail::Tokenize(source);
  std::vector<KeyUse> uses;
  std::vector<bool> taken(t.size(), false);
  // A literal that spells a name of the same source is the object name of
  // that member ("SGProfDisp" for reports_.SGProfDisp), not a key.
  std::vector<std::string> words;
  for (const Token& token : t) {
    if (token.kind == Token::Kind::Word) words.push_back(token.text);
  }
  std::sort(words.begin(), words.end());
  const auto namesMember = [&words](const std::string& text) {
    return std::binary_search(words.begin(), words.end(), text);
  };
  for (std::size_t i = 0; i + 2 < t.size(); ++i) {
    if (t[i].kind != Token::Kind::Word || (t[i].text != "LangText" && t[i].text != "LangEntry")) continue;
    if (!detail::Is(t, i + 1, "(") || !detail::IsText(t, i + 2)) continue;  // a key passed from elsewhere
    taken[i + 2] = true;
    KeyUse use{t[i + 2].text, "", fileName, t[i + 2].line};
    if (detail::Is(t, i + 3, ",") && detail::IsText(t, i + 4)) use.text = t[i + 4].text;
    uses.push_back(std::move(use));
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (taken[i] || !detail::IsText(t, i) || !detail::KeyShaped(t[i].text) || detail::QtName(t, i) ||
        namesMember(t[i].text)) {
      continue;
    }
    uses.push_back({t[i].text, detail::DefaultBeside(t, i), fileName, t[i].line});
  }
  std::stable_sort(uses.begin(), uses.end(), [](const KeyUse& a, const KeyUse& b) { return a.line < b.line; });
  for (KeyUse& use : uses) use.text = detail::SourceTextToCp1252(use.text);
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
