#include "core/base/ProgramHome.h"

#include <cstdlib>
#include <system_error>

namespace vestrado {
namespace {

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

std::filesystem::path ResolveProgramFolder(const ProgramHomeEnvironment& env) {
  if (Set(env.vestradoHome)) return std::filesystem::path(env.vestradoHome);
  if (Set(env.xdgDataHome)) return std::filesystem::path(env.xdgDataHome) / "vestrado";
  if (Set(env.home)) return std::filesystem::path(env.home) / ".local" / "share" / "vestrado";
  return {};
}

ProgramHomeEnvironment CurrentProgramHomeEnvironment() {
  return {std::getenv("VESTRADO_HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME")};
}

bool PrepareProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                          std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder.empty()) {
    error = "no program folder";
    return false;
  }
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    error = folder.string() + ": " + (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  if (shipped.empty() || !fs::is_directory(shipped, ec)) return true;
  for (auto it = fs::recursive_directory_iterator(shipped, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path target = folder / fs::relative(it->path(), shipped, ec);
    if (ec) break;
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else if (!fs::exists(target, ec)) {
      fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
    }
    if (ec) {
      error = target.string() + ": " + ec.message();
      return false;
    }
  }
  if (ec) {
    error = shipped.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace vestrado
