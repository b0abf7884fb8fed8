#pragma once
// File names as the program uses them: found without regard to letter case
// (the program's own files are spelt several ways), split and merged.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vestrado {

// Compares two ASCII names without regard to case.
bool SameNameNoCase(std::string_view a, std::string_view b);

// The entry of folder whose name equals name without regard to case; the
// exact spelling is preferred when several match. Nothing when none exists.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// The entry of folder whose name equals name without regard to case, the
// same one whatever the spelling asked: when several files differ only in
// case, the first in byte order. Nothing when none exists.
std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& folder, std::string_view name);

// The existing file for name in folder, or folder/name spelt as given when
// there is none yet (a file that is created gets the given spelling).
std::filesystem::path ResolveFileNoCase(const std::filesystem::path& folder, std::string_view name);

// The path with its extension replaced (extension given with its dot).
std::string ChangeExtension(const std::string& path, std::string_view extension);

// The extension of path with its dot ("" when none), as spelt in the path.
std::string ExtensionOf(const std::string& path);

// The folder part of a path, without trailing separator ("" when none).
std::string FolderOf(const std::string& path);

// The file name of a path without folder and extension.
std::string BaseNameOf(const std::string& path);

bool FileExists(const std::filesystem::path& path);

}  // namespace vestrado
