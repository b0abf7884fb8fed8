/*
 * Wraps the core solution fault search for tests: the fault text, cut to maxProblems problems, is
 * empty for a sound solution and otherwise becomes the failure message.
 */
#include "tests/support/SolutionInvariants.h"

#include "core/model/SolutionInvariants.h"

namespace vestrado::test {

std::string SolutionInvariantProblems(const Model& model, int maxProblems) {
  return FindSolutionFaults(model, maxProblems).text;
}

::testing::AssertionResult CheckSolutionInvariants(const Model& model) {
  const std::string problems = SolutionInvariantProblems(model);
  if (problems.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems;
}

}  // namespace vestrado::test
