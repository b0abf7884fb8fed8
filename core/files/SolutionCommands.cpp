/*
 * Links the solution commands to the model's SolutionPath, SolutionExists and SolutionModified and
 * to the solution file reader and writer. AcceptName passes every name chosen in a dialog through
 * CheckSolutionName; a refused name shows its message and stops the command before the model
 * changes. SolutionNeedsSaving decides whether SaveModifiedSolution asks at all, and it clears the
 * modified flag when the file already holds the solution.
 */
#include "core/files/SolutionCommands.h"

#include "core/base/CodePage.h"
#include "core/base/Paths.h"
#include "core/base/SafeFormat.h"
#include "core/files/SolutionNames.h"

namespace vestrado {
namespace {

// Only Ok is accepted; any other check result shows its matching message once and refuses the
// name.
bool AcceptName(UserInterface& ui, const std::string& chosenPath, const std::string& baseName) {
  const SolutionNameCheck check = CheckSolutionName(chosenPath, baseName);
  if (check == SolutionNameCheck::Ok) return true;
  const LangKey message = SolutionNameCheckMessage(check);
  ui.Message(ui.LangText(message.key, message.spanishDefault), Caption::Attention, Buttons::Ok);
  return false;
}

}  // namespace

std::string SolutionExtension(const Model& model) { return ExtensionOf(model.SolutionPath); }

std::string SolutionSaveQuestion(const Model& model, const UserInterface& ui) {
  // Paths are the file system's UTF-8; the question is Windows-1252.
  const std::string name = BaseNameOf(model.SolutionPath) + ExtensionOf(model.SolutionPath);
  constexpr const char* fallback = "Soluci\xF3n actual (%s) han sido modificada. \xBFSalvar?";
  return SafeFormat(ui.LangText("SSolucActModif", fallback), fallback, {Utf8ToCp1252(name)});
}

std::string DataFileBaseName(const Model& model) { return BaseNameOf(model.DataPath); }

bool SolutionNeedsSaving(Model& model) {
  if (!model.SolutionExists || !model.SolutionModified) return false;
  // A solution saved at the end of a run, or recovered as its file holds
  // it, would be written byte for byte again.
  if (SolutionFileHolds(model)) {
    // Cleared here, so later questions skip the comparison until the solution is modified again.
    model.SolutionModified = false;
    return false;
  }
  return true;
}

bool SaveModifiedSolution(Model& model, UserInterface& ui, bool withCancel) {
  if (!SolutionNeedsSaving(model)) return true;
  const std::string question = SolutionSaveQuestion(model, ui);
  // Cancel can only come back when it was offered, that is, when withCancel is true.
  const Answer answer =
      ui.Message(question, Caption::Warning, withCancel ? Buttons::YesNoCancel : Buttons::YesNo);
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::Yes) return WriteSolutionFile(model, ui, model.SolutionPath);
  // No gives the solution up: the frames closed next ask no more.
  model.SolutionModified = false;
  return true;
}

void NameNewSolution(Model& model, UserInterface& ui) {
  // Nothing is written here: the ".R##" name exists only in the model until a save.
  model.SolutionExists = true;
  model.SolutionModified = false;
  model.SolutionPath = NewSolutionPath(model.DataPath);
  constexpr const char* fallback =
      "Se ha habilitado espacio para una nueva soluci\xF3n. Su nombre es %s";
  // The message names only the extension, not the full path.
  ui.Message(SafeFormat(ui.LangText("SHabilSoluc", fallback), fallback,
                        {std::string(UnnamedSolutionExtension)}),
             Caption::Attention, Buttons::Ok);
}

bool OpenSolution(Model& model, UserInterface& ui, const std::string& chosenPath,
                  SolutionReadResult* result, const SolutionReadHooks& hooks) {
  if (!AcceptName(ui, chosenPath, DataFileBaseName(model))) return false;
  // SolutionPath is set before the read, so after a failed read it holds the chosen name.
  model.SolutionPath = chosenPath;
  return ReadSolutionFile(model, ui, chosenPath, result, hooks);
}

SolutionSaveOutcome SaveSolution(Model& model, UserInterface& ui) {
  if (!model.SolutionExists) return SolutionSaveOutcome::Nothing;
  // An unnamed solution is never written by Save; the caller must run Save As.
  if (IsUnnamedSolution(model.SolutionPath)) return SolutionSaveOutcome::NeedsName;
  return WriteSolutionFile(model, ui, model.SolutionPath) ? SolutionSaveOutcome::Saved
                                                          : SolutionSaveOutcome::Failed;
}

bool SaveSolutionAs(Model& model, UserInterface& ui, const std::string& chosenPath) {
  if (!model.SolutionExists) return false;
  if (!AcceptName(ui, chosenPath, DataFileBaseName(model))) return false;
  // A name that NamesSolutionR flags needs an explicit Yes; any other answer writes nothing.
  if (NamesSolutionR(chosenPath)) {
    const std::string question =
        ui.LangText("SSeguroNomSoluc", "\xBFSeguro que quiere llamar a esta soluci\xF3n") +
        " 'R##'.?";
    if (ui.Message(question, Caption::Attention, Buttons::YesNo) != Answer::Yes) return false;
  }
  if (!WriteSolutionFile(model, ui, chosenPath)) return false;
  // SolutionPath changes only after a successful write, so a failed Save As keeps the old name.
  model.SolutionPath = chosenPath;
  return true;
}

}  // namespace vestrado
