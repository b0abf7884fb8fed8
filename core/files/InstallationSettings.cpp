#include "core/files/InstallationSettings.h"

#include "core/base/IniFile.h"
#include "core/base/Paths.h"

namespace vestrado {
namespace {

constexpr const char* Section = "Centro";
constexpr const char* NameKey = "Nombre";

}  // namespace

std::string ReadCentreName(const std::filesystem::path& programFolder) {
  IniFile file;
  if (!file.Load(ResolveFileNoCase(programFolder, InstallationSettingsName))) return {};
  std::string name;
  return file.Find(Section, NameKey, name) ? name : std::string();
}

bool WriteCentreName(const std::filesystem::path& programFolder, const std::string& name) {
  const std::filesystem::path path = ResolveFileNoCase(programFolder, InstallationSettingsName);
  IniFile file;
  // A file that exists but cannot be read is not written over.
  if (!file.Load(path)) return false;
  // Blanks around the name, or quotes, survive only inside quotes.
  if (!file.Write(Section, NameKey, QuoteIniValue(name))) return false;
  return file.Save(path);
}

}  // namespace vestrado
