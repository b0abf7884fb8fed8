#pragma once
// The model side of the solution commands New, Open, Save and Save As: the
// save question, the checks of a chosen name and the file operations. The
// windows (frames, file dialogs, caption) stay with the caller.

#include <string>

#include "core/base/UserInterface.h"
#include "core/files/SolutionFile.h"
#include "core/model/Model.h"

namespace vestrado {

// The extension of the solution in memory (".R##" while it has no name).
std::string SolutionExtension(const Model& model);
// The question whether to save the modified solution, naming its file as
// the folder spells it ("Ejemplo.R02"; "EJEMPLO.R##" while it has no name).
std::string SolutionSaveQuestion(const Model& model, const UserInterface& ui);
// The base name of the data file, the name every solution file must have.
std::string DataFileBaseName(const Model& model);

// Whether a question must ask to save the solution: one exists, it was
// modified, and a save would write something else than its file holds. A
// modified solution that its file holds as it is becomes unmodified.
bool SolutionNeedsSaving(Model& model);

// When the solution was modified, asks whether to save it ("Solución actual
// (%s) han sido modificada. ¿Salvar?") with Yes and No, and Cancel when
// withCancel; Yes writes it under SolutionPath, even while it is ".R##"; No
// marks it unmodified, so that the question is asked once per command.
// False when the user cancelled or the save failed: the caller then stops, so
// that a solution that could not be saved is not thrown away.
bool SaveModifiedSolution(Model& model, UserInterface& ui, bool withCancel);

// After a new solution was built: SolutionPath becomes the data file's name
// with ".R##", the solution exists and is unmodified, and the user is told.
void NameNewSolution(Model& model, UserInterface& ui);

// Checks a name chosen in the open dialog (the data file's base name, an
// extension beginning with "R") and reads it; SolutionPath stays as it was
// when the name is refused. True when the solution was read.
bool OpenSolution(Model& model, UserInterface& ui, const std::string& chosenPath,
                  SolutionReadResult* result = nullptr, const SolutionReadHooks& hooks = {});

// Save: nothing without a solution; NeedsName while the solution has no name
// (the caller then runs Save As); else writes it under SolutionPath.
enum class SolutionSaveOutcome { Nothing, NeedsName, Saved, Failed };
SolutionSaveOutcome SaveSolution(Model& model, UserInterface& ui);

// Checks a name chosen in the save dialog, asks to confirm the name "R##",
// writes the solution there and then makes it SolutionPath. True when saved.
bool SaveSolutionAs(Model& model, UserInterface& ui, const std::string& chosenPath);

}  // namespace vestrado
