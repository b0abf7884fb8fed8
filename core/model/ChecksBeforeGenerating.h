#pragma once
// The checks run before a session list is built and the generator started:
// the data validation (errors stop the run), the per-entity hour tables, the
// free cells of every assignment and the connection-size terms of the
// difficulty order, and, when all sessions are to be placed and the user
// wants them, warnings that the user may pass over.

#include <array>
#include <string>

#include "core/model/ChecksSink.h"

namespace vestrado {

class Model;
class UserInterface;

// True when the run may go on. Writes its findings through checks.errors and
// fills the tables of model.Stack (which Numerar has allocated). Leaves
// AssignmentKeysStale set, so that the next key build starts afresh.
bool CheckBeforeGenerating(Model& model, UserInterface& ui, const GenerationChecks& checks);

// The warning phase alone (hours against free cells, per-assignment fit,
// permitted hours of groups, teachers and rooms). False only when memory for
// its count tables runs out (after the message).
bool RunGenerationWarnings(Model& model, UserInterface& ui, ErrorSink& errors);

// The seven day names as the language file gives them, from Monday.
std::array<std::string, 7> CheckDayNames(const UserInterface& ui);
// The question whether to run the warnings before generating, in the texts
// in force.
std::string ChecksQuestion(const UserInterface& ui);

}  // namespace vestrado
