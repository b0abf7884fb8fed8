/*
 * Text and path helpers of the shell: case folding for Windows-1252 bytes, splitting a path into
 * its name and extension, the main window's caption, and the language file's path.
 */
#include "gui/shell/ShellRules.h"

#include "core/base/Paths.h"

namespace vestrado {
namespace {

std::size_t NameStart(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  return sep == std::string_view::npos ? 0 : sep + 1;
}

// Position of the extension's point, or npos.
std::size_t ExtensionStart(std::string_view path) {
  const std::size_t dot = path.find_last_of('.');
  // A dot in a folder name is not an extension: for dir.v/file the result is npos, so the base
  // name is file.
  if (dot == std::string_view::npos || dot < NameStart(path)) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string LowerAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    // Upper-case bytes move to lower case by a fixed offset, e.g. 'A' (0x41) becomes 0x61. Bytes
    // outside the listed ranges pass through unchanged.
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
      c = static_cast<char>(b + 0x20);
    } else if (b == 0x8A || b == 0x8C || b == 0x8E) {
      c = static_cast<char>(b + 0x10);
    } else if (b == 0x9F) {
      c = static_cast<char>(0xFF);
    }
  }
  return out;
}

std::string PathBaseName(std::string_view path) {
  const std::size_t start = NameStart(path);
  const std::size_t dot = ExtensionStart(path);
  return std::string(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

std::string PathExtension(std::string_view path) {
  const std::size_t dot = ExtensionStart(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string PathWithoutExtension(std::string_view path) {
  return std::string(path.substr(0, ExtensionStart(path)));
}

std::string MainCaption(std::string_view dataPath, bool solutionExists, std::string_view solutionPath) {
  // For example, a data path of C:\X\Horario.DAT with a solution Prueba.S01 gives Vestrado
  // c:\x\horario.s01. The data path is lower-cased without its extension, and the solution adds
  // only its lower-cased extension.
  std::string caption = "Vestrado  " + LowerAnsi(PathWithoutExtension(dataPath));
  if (solutionExists) caption += LowerAnsi(PathExtension(solutionPath));
  return caption;
}

std::filesystem::path LanguageFilePath(const std::filesystem::path& folder, const std::string& name) {
  std::string file = name;
  // Castellano and Castellano. both lead to Castellano.IDI, without a doubled dot.
  if (file.empty() || file.back() != '.') file += '.';
  file += "IDI";
  return ResolveFileNoCase(folder, file);
}

int LeadingNumber(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Stopping once the value passes 100000 keeps the cast in range: 123456789 gives 123456, 12ab
    // gives 12, and empty text gives 0.
    if (value > 100000) break;
  }
  return static_cast<int>(value);
}

}  // namespace vestrado
