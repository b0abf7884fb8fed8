#pragma once
// The rings of a solution file held against the connection grids of the
// data it is read over. A connection's grid says which of its classes are
// placed together (the columns of one block) and in which order its ring
// holds them (column by column, each column from its first row down). The
// file alone cannot always tell a ring cut in two, or two rings run into
// one, when each part still closes: its `next` links are all it keeps.
//
// Only what the data still says for certain is held against the file: a
// class counts where its grid cell holds the same assignment, part, count,
// offset and length, so a solution made before the data changed keeps
// being read (its sessions are matched again when the timetable is
// reorganised). Classes the user split apart (the split-up flag) stand
// where they were put.

#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/model/SchoolWeek.h"

namespace vestrado {

// Why the sessions read from a file of the given version letter, made for
// the given week (unrecorded: the data's), contradict the data's
// connections, naming the sessions at fault; "" when they do not. The model
// is not changed: the grids are built afresh from its data.
std::string ConnectionRingFault(const Model& data, const UserInterface& ui, const std::vector<Session>& sessions,
                                char version, const SolutionWeek& week);

}  // namespace vestrado
