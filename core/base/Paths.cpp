/*
 * Finds files in a folder by name without regard to ASCII letter case, and splits path strings
 * into folder, base name and extension. The lookups use SameNameNoCase on the names of the
 * folder's entries. The string helpers treat both '/' and '\' as separators.
 */
#include "core/base/Paths.h"

#include <system_error>

namespace vestrado {
namespace {
// Only ASCII letters are folded; bytes of 0x80 and above must match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name) {
  std::error_code ec;
  const std::filesystem::path exact = folder / std::string(name);
  // Trying the exact spelling first skips the folder scan and makes that spelling win when several
  // entries match.
  if (std::filesystem::exists(exact, ec)) return exact;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  if (ec) return std::nullopt;
  for (const auto& entry : it) {
    const std::string entryName = entry.path().filename().string();
    // Without an exact match, the first matching entry in directory order is taken, and that order
    // may differ between systems.
    if (SameNameNoCase(entryName, name)) return folder / entryName;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> first;
  for (const auto& entry : it) {
    const std::string entryName = entry.path().filename().string();
    // Taking the smallest matching name in byte order gives the same file whatever spelling is
    // asked for and whatever order the directory lists.
    if (SameNameNoCase(entryName, name) && (!first || entryName < *first)) first = entryName;
  }
  if (!first) return std::nullopt;
  return folder / *first;
}

std::filesystem::path ResolveFileNoCase(const std::filesystem::path& folder, std::string_view name) {
  if (auto found = FindFileNoCase(folder, name)) return *found;
  return folder / std::string(name);
}

std::string ExtensionOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  const auto dot = path.find_last_of('.');
  // A dot before the last separator belongs to a folder: "a.b/c" has no extension. "dir/.profile"
  // gives ".profile".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot);
}

std::string ChangeExtension(const std::string& path, std::string_view extension) {
  const std::string ext = ExtensionOf(path);
  // "x/a.txt" with ".bak" gives "x/a.bak"; a path with no extension just gets the new one
  // appended.
  return path.substr(0, path.size() - ext.size()) + std::string(extension);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return "";
  // A file in the root, such as "/a", keeps "/" as its folder.
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  // Only the last extension is cut: "a.tar.gz" gives "a.tar".
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  // A directory, a missing path or a failed check all give false.
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace vestrado
