/*
 * Parses the condition-tree layout text, line by line, into option nodes with their choices, and
 * loads it from a file found by name in a folder. Parsing either returns the whole tree or leaves
 * the caller's nodes untouched.
 */
#include "gui/generation/ConditionTreeLayout.h"

#include "core/base/AtomicFile.h"
#include "core/base/Paths.h"

namespace vestrado {
namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    // Empty fields are kept: "a||3" gives "a", "" and "3"; a line without a bar is one field.
    fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

bool ParseImage(std::string_view text, int& image) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // After trimming spaces, only one or two digits pass: " 7 " gives 7, while "-1" and "100" fail.
  if (text.empty() || text.size() > 2) return false;
  image = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    image = image * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool ParseTreeLayout(std::string_view text, std::vector<TreeLayoutNode>& nodes, std::string& error) {
  std::vector<TreeLayoutNode> result;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines are counted too, so error numbers match the file's lines.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The comment test comes before tabs are stripped, so a tab followed by ';' is parsed as a
    // child.
    if (line.empty() || line.front() == ';') continue;
    int depth = 0;
    while (!line.empty() && line.front() == '\t') {
      ++depth;
      line.remove_prefix(1);
    }
    const auto fail = [&](const char* why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (depth > 1) return fail("indented too deep");
    const auto fields = SplitFields(line);
    // Fields past the third are ignored.
    if (fields.size() < 3) return fail("fewer than three fields");
    TreeLayoutNode node;
    node.caption = std::string(fields[0]);
    node.data = std::string(fields[1]);
    if (!ParseImage(fields[2], node.image)) return fail("bad image index");
    if (depth == 0) {
      result.push_back(std::move(node));
    } else {
      if (result.empty()) return fail("a choice before any option");
      result.back().children.push_back(std::move(node));
    }
  }
  // Written only on success; any failure returns before this and keeps the previous nodes.
  nodes = std::move(result);
  error.clear();
  return true;
}

bool LoadTreeLayout(const std::filesystem::path& folder, std::string_view name, std::vector<TreeLayoutNode>& nodes,
                    std::string& error) {
  const auto path = FindFileNoCase(folder, name);
  std::string bytes;
  if (!path || !ReadWholeFile(*path, bytes)) {
    error = std::string(name) + ": missing";
    return false;
  }
  if (!ParseTreeLayout(bytes, nodes, error)) {
    error = std::string(name) + ": " + error;
    return false;
  }
  return true;
}

}  // namespace vestrado
