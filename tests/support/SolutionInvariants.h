#pragma once
// The invariant that every generation must keep: each placed session's
// cells are held by that session in the occupancies of its group, teacher
// and room, and each occupied cell belongs to a placed session of that
// entity that covers the cell, so no two sessions share a group, teacher or
// room cell (members of one ring, the parallel options of a connection, may
// share one: the cell holds one of them); and every session's ring closes
// within the session count. Used after every generation run and every
// editing step in the tests.

#include <string>

#include <gtest/gtest.h>

#include "core/model/Model.h"

namespace vestrado::test {

// Success, or a failure that lists the first problems found.
::testing::AssertionResult CheckSolutionInvariants(const Model& model);

// The problems as lines of text (empty when the solution is sound).
std::string SolutionInvariantProblems(const Model& model, int maxProblems = 20);

}  // namespace vestrado::test
