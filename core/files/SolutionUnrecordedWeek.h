#pragma once
// The week of a solution that does not say which week it was made for
// (every file written before solutions kept their week). Read in any other
// week its sessions would stand on other days and hours without a sign, so
// it is read in the data's week only when nothing tells against it: its
// sessions fit that week and the data set is not known to have had another.
// Otherwise the user is told that the week cannot be told, with both weeks,
// and picks one the sessions fit, or the file is refused.

#include <optional>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/model/SchoolWeek.h"

namespace vestrado {

// The week to read the sessions in; nothing when the file is not to be
// read (its message shown, or the user said so).
std::optional<SolutionWeek> WeekForUnrecordedSolution(const Model& model, UserInterface& ui,
                                                      const std::vector<Session>& sessions, const std::string& path);

}  // namespace vestrado
