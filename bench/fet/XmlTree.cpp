/*
 * Reads an XML document into a tree of XmlElement by recursive descent. Parser walks one
 * string_view with a single byte position. Document skips a byte-order mark and the markup around
 * the one top element. Element reads a tag, its content and its closing tag, calling itself for
 * each child. Every loop checks ok_, and Fail keeps only the first reason and offset, so the error
 * reports where parsing first went wrong.
 */
#include "bench/fet/XmlTree.h"

#include <cstdint>

namespace vestrado::fet {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Strips the four ASCII white-space characters from both ends only.
std::string Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// Encodes cp in one to four UTF-8 bytes, chosen by its range. U+00E9 gives 0xC0 | (0xE9 >> 6) =
// 0xC3 and 0x80 | (0xE9 & 0x3F) = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

class Parser {
 public:
  explicit Parser(std::string_view doc) : doc_(doc) {}

  bool Document(XmlElement& root, std::string& error) {
    // A UTF-8 byte-order mark is skipped.
    if (doc_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    bool haveRoot = false;
    while (ok_) {
      SkipSpace();
      if (pos_ >= doc_.size()) break;
      // Whatever is left after space and markup must be the one top element. A second element is
      // also reported as text after it.
      if (!SkipMarkup()) {
        if (haveRoot) {
          Fail("text after the document's element");
        } else if (Peek("<")) {
          haveRoot = true;
          Element(root);
        } else {
          Fail("text before the document's element");
        }
      }
    }
    if (ok_ && !haveRoot) Fail("no element");
    if (!ok_) error = error_ + " at byte " + std::to_string(errorAt_);
    return ok_;
  }

 private:
  bool Peek(std::string_view s) const { return doc_.substr(pos_, s.size()) == s; }

  // Only the first failure is kept, so callers that fail again while unwinding do not overwrite
  // its reason or offset.
  void Fail(const std::string& why) {
    if (ok_) {
      ok_ = false;
      error_ = why;
      errorAt_ = pos_;
    }
  }

  void SkipSpace() {
    while (pos_ < doc_.size() && IsSpace(doc_[pos_])) ++pos_;
  }

  // Skips to just past the terminator; fails when there is none.
  void SkipPast(std::string_view terminator) {
    const std::size_t at = doc_.find(terminator, pos_);
    if (at == std::string_view::npos) {
      // Quotes up to four bytes of the opener. pos_ then moves to the end so that every loop
      // stops.
      Fail("unterminated " + std::string(doc_.substr(pos_, 4)));
      pos_ = doc_.size();
      return;
    }
    pos_ = at + terminator.size();
  }

  // Comments, processing instructions and declarations: read past.
  bool SkipMarkup() {
    if (Peek("<!--")) {
      SkipPast("-->");
    } else if (Peek("<?")) {
      SkipPast("?>");
    } else if (Peek("<!") && !Peek("<![CDATA[")) {
      SkipPast(">");
    } else {
      return false;
    }
    return true;
  }

  // Also reads attribute names and closing tags. It stops at white space, '>', '/' or '='; an
  // empty name fails but still returns an empty string.
  std::string Name() {
    const std::size_t begin = pos_;
    while (pos_ < doc_.size() && !IsSpace(doc_[pos_]) && doc_[pos_] != '>' && doc_[pos_] != '/' &&
           doc_[pos_] != '=') {
      ++pos_;
    }
    if (pos_ == begin) Fail("an element without a name");
    return std::string(doc_.substr(begin, pos_ - begin));
  }

  // The attributes are checked for their form and dropped.
  void Attributes() {
    while (ok_) {
      SkipSpace();
      if (pos_ >= doc_.size()) return Fail("unterminated tag");
      if (Peek(">") || Peek("/>")) return;
      Name();
      SkipSpace();
      if (!Peek("=")) return Fail("an attribute without a value");
      ++pos_;
      SkipSpace();
      if (!Peek("\"") && !Peek("'")) return Fail("an attribute value without quotes");
      const char quote = doc_[pos_++];
      // The value ends at the next matching quote, so it may hold the other quote mark.
      const std::size_t end = doc_.find(quote, pos_);
      if (end == std::string_view::npos) return Fail("unterminated attribute value");
      pos_ = end + 1;
    }
  }

  // Called with pos_ on '&'; the ';' must lie within 12 bytes. It decodes the five predefined
  // entities and decimal or hex numeric references, then moves pos_ past the ';'.
  void Reference(std::string& out) {
    const std::size_t end = doc_.find(';', pos_);
    if (end == std::string_view::npos || end - pos_ > 12) return Fail("a bad character reference");
    const std::string_view ref = doc_.substr(pos_ + 1, end - pos_ - 1);
    if (ref == "amp") out += '&';
    else if (ref == "lt") out += '<';
    else if (ref == "gt") out += '>';
    else if (ref == "quot") out += '"';
    else if (ref == "apos") out += '\'';
    else if (ref.size() > 1 && ref[0] == '#') {
      const bool hex = ref[1] == 'x' || ref[1] == 'X';
      std::uint32_t cp = 0;
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) return Fail("a bad character reference");
      for (char c : digits) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
        // cp is checked before each multiply, so it stays within 0x10FFFF * 16 + 15 and cannot
        // wrap in 32 bits. The check after the loop catches the last digit.
        if (v < 0 || cp > 0x10FFFF) return Fail("a bad character reference");
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
      }
      if (cp > 0x10FFFF) return Fail("a bad character reference");
      AppendUtf8(out, cp);
    } else {
      return Fail("an unknown entity");
    }
    pos_ = end + 1;
  }

  // Called with pos_ on '<'. A self-closing element keeps empty text and no children.
  void Element(XmlElement& element) {
    ++pos_;  // '<'
    element.name = Name();
    Attributes();
    if (!ok_) return;
    if (Peek("/>")) {
      pos_ += 2;
      return;
    }
    ++pos_;  // '>'
    // Gathers the element's own character data from between its children; it is trimmed only at
    // its two ends, once the closing tag is read.
    std::string text;
    while (ok_) {
      if (pos_ >= doc_.size()) return Fail("element " + element.name + " is not closed");
      const char c = doc_[pos_];
      if (c == '&') {
        Reference(text);
      } else if (c != '<') {
        text += c;
        ++pos_;
      } else if (Peek("<![CDATA[")) {
        // 9 is the length of "<![CDATA[". The content is appended as it stands, without the "]]>"
        // and without decoding references.
        const std::size_t begin = pos_ + 9;
        SkipPast("]]>");
        if (ok_) text.append(doc_.substr(begin, pos_ - 3 - begin));
      } else if (SkipMarkup()) {
      } else if (Peek("</")) {
        pos_ += 2;
        const std::string closing = Name();
        SkipSpace();
        // The closing name must match exactly and be followed, after any spaces, by '>'.
        if (closing != element.name || !Peek(">")) return Fail("element " + element.name + " closed as " + closing);
        ++pos_;
        element.text = Trimmed(text);
        return;
      } else {
        // Any other '<' opens a child, which is read in place at the back of children.
        element.children.emplace_back();
        Element(element.children.back());
      }
    }
  }

  std::string_view doc_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  std::string error_;
  std::size_t errorAt_ = 0;
};

}  // namespace

// A linear scan. The pointer refers into children, so it stays valid only while that vector is not
// changed.
const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& c : children) {
    if (c.name == childName) return &c;
  }
  return nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& c : children) {
    if (c.name == childName) found.push_back(&c);
  }
  return found;
}

std::string XmlElement::ChildText(std::string_view childName) const {
  const XmlElement* c = Child(childName);
  // The child's text was already trimmed by the parser.
  return c == nullptr ? std::string() : c->text;
}

bool ParseXml(std::string_view document, XmlElement& root, std::string& error) {
  // root is reset so that nothing from an earlier parse remains.
  root = XmlElement{};
  return Parser(document).Document(root, error);
}

}  // namespace vestrado::fet
