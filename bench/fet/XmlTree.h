#pragma once
// A small reader of XML documents into a tree of elements, enough for the
// files of the free timetabler: elements, their text, character references
// and CDATA. Attributes, processing instructions, comments and the document
// type are read past and dropped. Texts stay in UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace vestrado::fet {

struct XmlElement {
  std::string name;
  std::string text;  // the element's own text, its children's left out
  std::vector<XmlElement> children;

  // The first child of that name; nothing when there is none.
  const XmlElement* Child(std::string_view childName) const;
  // Every child of that name, in document order.
  std::vector<const XmlElement*> Children(std::string_view childName) const;
  // The text of the first child of that name without the white space around
  // it; empty when there is no such child.
  std::string ChildText(std::string_view childName) const;
};

// Reads a whole document into root (its one top element). False, with the
// reason and the byte offset in error, when the text is not well formed
// as far as this reader looks.
bool ParseXml(std::string_view document, XmlElement& root, std::string& error);

}  // namespace vestrado::fet
