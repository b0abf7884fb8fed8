/*
 * Applies the naming rules of solution files for the open and save dialogs, comparing base names
 * and extensions without regard to case through SameNameNoCase.
 */
#include "core/files/SolutionNames.h"

#include "core/base/Paths.h"

namespace vestrado {

std::string NewSolutionPath(const std::string& dataPath) {
  return ChangeExtension(dataPath, UnnamedSolutionExtension);
}

bool IsUnnamedSolution(const std::string& solutionPath) {
  return SameNameNoCase(ExtensionOf(solutionPath), UnnamedSolutionExtension);
}

SolutionNameCheck CheckSolutionName(const std::string& chosenPath, std::string_view dataBaseName) {
  if (!SameNameNoCase(BaseNameOf(chosenPath), dataBaseName))
    return SolutionNameCheck::BaseNameDiffers;
  const std::string extension = ExtensionOf(chosenPath);
  // Index 1 is the letter after the dot, so ".r01" and ".R##" pass, while no extension or a bare
  // dot fails as not beginning with R.
  if (extension.size() < 2 || (extension[1] != 'R' && extension[1] != 'r')) {
    return SolutionNameCheck::ExtensionNotR;
  }
  return SolutionNameCheck::Ok;
}

LangKey SolutionNameCheckMessage(SolutionNameCheck check) {
  switch (check) {
    case SolutionNameCheck::BaseNameDiffers:
      return LangEntry("SIgualNombre",
                       "El nombre del archivo de la soluci\xF3n debe ser el mismo que el del archivo de datos.");
    case SolutionNameCheck::ExtensionNotR:
      return LangEntry("SPriLetraR", "La primera letra de la extensi\xF3n debe ser 'R'");
    default:
      return {};
  }
}

bool NamesSolutionR(const std::string& chosenPath) {
  return SameNameNoCase(ExtensionOf(chosenPath), UnnamedSolutionExtension);
}

std::string SolutionDialogFilter(std::string_view description, std::string_view dataBaseName) {
  const std::string pattern = std::string(dataBaseName) + ".R??";
  return std::string(description) + " (" + pattern + ")|" + pattern;
}

std::string SolutionSaveProposal(std::string_view dataBaseName, const std::string& solutionPath) {
  std::string extension = ExtensionOf(solutionPath);
  // The extension is appended right after the base name, dot included; a solution with no
  // extension proposes ".R##", the unnamed one.
  if (extension.empty()) extension = UnnamedSolutionExtension;
  return std::string(dataBaseName) + extension;
}

}  // namespace vestrado
