#pragma once
// The naming rules of solution files: a solution has the data file's base
// name and an extension beginning with "R"; a new one carries the literal
// extension ".R##" until the user names it. Chosen names keep their spelling;
// names are compared without regard to letter case.

#include <string>
#include <string_view>

#include "core/texts/LanguageTexts.h"

namespace vestrado {

inline constexpr char UnnamedSolutionExtension[] = ".R##";

// Folder and base name of the data file with the extension ".R##".
std::string NewSolutionPath(const std::string& dataPath);

// True while the solution has not been named (its extension is ".R##").
bool IsUnnamedSolution(const std::string& solutionPath);

enum class SolutionNameCheck { Ok, BaseNameDiffers, ExtensionNotR };

// Checks a chosen solution file name against the data file's base name.
SolutionNameCheck CheckSolutionName(const std::string& chosenPath, std::string_view dataBaseName);

// The message key and Spanish text of a failed check (both empty for Ok).
LangKey SolutionNameCheckMessage(SolutionNameCheck check);

// True when the chosen name keeps the extension "R##", which the user must confirm.
bool NamesSolutionR(const std::string& chosenPath);

// The file filter of the open and save dialogs: description + " (BASE.R??)|BASE.R??".
std::string SolutionDialogFilter(std::string_view description, std::string_view dataBaseName);

// The file name the save dialog proposes: the data file's base name with the
// solution's extension, or ".R##" when the solution has none.
std::string SolutionSaveProposal(std::string_view dataBaseName, const std::string& solutionPath);

}  // namespace vestrado
