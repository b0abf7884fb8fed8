#pragma once
// Data sets built in memory for the data file tests.

#include "core/model/Model.h"

namespace vestrado::test {

// A small school as a user would enter it: accented names, departments,
// breaks, half-hour sessions, a connection, a teacher pool and a comment.
void BuildSmallSchool(Model& model);

// Every array filled to its capacity, 7 days of 20 hours, every text field
// full and every number varied, so that each byte of the format is exercised.
void BuildFullCapacitySchool(Model& model);

}  // namespace vestrado::test
