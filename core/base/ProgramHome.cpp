/*
 * Chooses the program folder from environment variables in a fixed order of priority, then
 * PrepareProgramFolder creates it and copies in the shipped files it lacks. Files already there
 * are never overwritten. The first failure stops the work and reports the path and an error number
 * through the out-parameters.
 */
#include "core/base/ProgramHome.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace vestrado {
namespace {

// A variable that is null or empty counts as unset.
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
                          std::string& failedPath, int& errorNumber) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto fail = [&](const fs::path& path, int error) {
    failedPath = path.string();
    errorNumber = error;
    return false;
  };
  // With no variable set the folder is empty, and that is reported as ENOENT.
  if (folder.empty()) return fail(folder, ENOENT);
  fs::create_directories(folder, ec);
  if (ec) return fail(folder, ec.value());
  // An existing path that is not a directory fails with ENOTDIR.
  if (!fs::is_directory(folder, ec)) return fail(folder, ENOTDIR);
  if (shipped.empty() || !fs::is_directory(shipped, ec)) return true;
  for (auto it = fs::recursive_directory_iterator(shipped, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Each shipped entry maps to the same relative path under the folder.
    const fs::path target = folder / fs::relative(it->path(), shipped, ec);
    if (ec) break;
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else if (!fs::exists(target, ec)) {
      fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
      // The copies are the user's to change, whatever the shipped files allow.
      if (!ec) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    if (ec) return fail(target, ec.value());
  }
  // An error met by the iterator itself ends the loop without a target, so it is reported against
  // the shipped folder.
  if (ec) return fail(shipped, ec.value());
  return true;
}

}  // namespace vestrado
