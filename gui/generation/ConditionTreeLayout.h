#pragma once
// The layout of the condition tree, read from "nodos1.tvw" (simple
// generation) or "nodos2.tvw" (advanced generation) in the program folder.
// A layout is Windows-1252 text, one node a line:
//   caption|data string|image index
// A line indented by one tab is a child of the last line without a tab.
// Empty lines and lines beginning with ';' are comments. The data string
// names an option (or a choice) and never changes with the language; the
// caption is what the tree shows until it is translated.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vestrado {

struct TreeLayoutNode {
  std::string caption;
  std::string data;
  int image = 0;
  std::vector<TreeLayoutNode> children;
};

// Refuses (false, with the line and reason in error) a line with fewer than
// three fields, an image index that is not a number from 0 to 99, a child
// before any option or a line indented by more than one tab.
bool ParseTreeLayout(std::string_view text, std::vector<TreeLayoutNode>& nodes, std::string& error);

// Reads the layout file of that name from the folder, found without regard
// to letter case. False, with the reason, when it is missing or malformed.
bool LoadTreeLayout(const std::filesystem::path& folder, std::string_view name, std::vector<TreeLayoutNode>& nodes,
                    std::string& error);

constexpr std::string_view SimpleTreeLayout = "nodos1.tvw";
constexpr std::string_view AdvancedTreeLayout = "nodos2.tvw";

}  // namespace vestrado
