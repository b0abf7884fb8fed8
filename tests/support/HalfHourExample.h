#pragma once
// A half-hour school made from the shipped example as a user makes it: the
// example read, its general parameters switched to half hours, and every
// session placed by the default run (seed 1). The solution is in memory.

#include "core/model/Model.h"

namespace vestrado::test {

// False when a step failed.
bool MakeHalfHourExample(Model& model);

}  // namespace vestrado::test
