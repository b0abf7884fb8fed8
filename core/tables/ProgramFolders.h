#pragma once
// The folders the program works in, all inside the program folder (the
// current directory at start-up).

#include <filesystem>
#include <string>

namespace vestrado {

struct ProgramFolders {
  std::filesystem::path program;

  std::filesystem::path Scratch() const { return program / "QTEMP"; }
  std::filesystem::path Import() const { return program / "Import"; }
  std::filesystem::path Export() const { return program / "Export"; }
  std::filesystem::path Templates() const { return program / "plantillas" / "general"; }
};

// Makes a folder (and its parents) unless it exists; false with a reason.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace vestrado
