#pragma once
// The generation invariant of core/model/SolutionInvariants.h as a test
// assertion. Used after every generation run and every editing step in the
// tests.

#include <string>

#include <gtest/gtest.h>

#include "core/model/Model.h"

namespace vestrado::test {

// Success, or a failure that lists the first problems found.
::testing::AssertionResult CheckSolutionInvariants(const Model& model);

// The problems as lines of text (empty when the solution is sound).
std::string SolutionInvariantProblems(const Model& model, int maxProblems = 20);

}  // namespace vestrado::test
