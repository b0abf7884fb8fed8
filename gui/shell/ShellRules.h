#pragma once
// The rules of the main window that need no window: its caption, the names
// it splits off the data and solution paths, the language file's path, the
// error pane's position and the font size box.

#include <filesystem>
#include <string>
#include <string_view>

namespace vestrado {

// Lower case of Windows-1252 text (the accented capitals included).
std::string LowerAnsi(std::string_view text);

// The parts of a path, with '/' or '\' as separators.
std::string PathBaseName(std::string_view path);   // "COLEGIO" of ".../COLEGIO.DAT"
std::string PathExtension(std::string_view path);  // ".DAT", "" when none
std::string PathWithoutExtension(std::string_view path);

// "Vestrado  " and the lower-cased data path without its extension, followed
// while a solution exists by the lower-cased extension of the solution path.
std::string MainCaption(std::string_view dataPath, bool solutionExists, std::string_view solutionPath);

// The language file: folder, name and the extension "IDI", with a separator
// and a point inserted where missing; an existing file is found without
// regard to case.
std::filesystem::path LanguageFilePath(const std::filesystem::path& folder, const std::string& name);

// The font size typed into the size box: its leading decimal digits, 0 when none.
int LeadingNumber(std::string_view text);

}  // namespace vestrado
