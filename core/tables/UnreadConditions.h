#pragma once
// Condition texts that the data file cannot keep whole: the file stores a
// record's conditions as codes, and an item that cannot be read stops the
// reading there, so that it and the items after it would be lost by a save.

#include <optional>
#include <string>

#include "core/model/Model.h"
#include "core/tables/DataModule.h"

namespace vestrado {

struct UnreadCondition {
  std::string record;  // the teacher's, group's or room's code, or the assignment's subject and group
  std::string item;    // the first item that cannot be read
};

// The first record of the teachers', groups', rooms' and assignments' tables
// (those that are open) whose condition text holds an item that cannot be
// read; nothing when every text is read whole.
std::optional<UnreadCondition> FirstUnreadCondition(const Model& model, DataModule& dm);

// The question before a save that would lose it (Windows-1252, from the
// language file).
std::string UnreadConditionQuestion(const UserInterface& ui, const UnreadCondition& unread);

}  // namespace vestrado
