#pragma once
// A half-hour school made from the shipped example as a user makes it: the
// example read, its general parameters switched to half hours, and every
// session placed by the default run (seed 1). The solution is in memory.

#include "core/model/Model.h"

namespace vestrado::test {

// False when a step failed.
bool MakeHalfHourExample(Model& model);

// Moves up to `wanted` one-hour sessions (rings of their two half hours)
// half an hour earlier, within their day, where their cells are free, as a
// manual move would; returns how many moved, -1 when a ring could not go back.
int MoveHalfAnHourEarlier(Model& model, int wanted);

}  // namespace vestrado::test
