#pragma once
// Compares the data sets of two models record by record through their
// stored images, with a readable failure for the first difference.

#include <gtest/gtest.h>

#include "core/model/Model.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {

// Parameters, counts, every stored record, the grids of the current days and
// hours, the data comment and the connection colours.
::testing::AssertionResult SameDataSet(const Model& expected, const Model& actual);

// The model as the data file reader gives it back (the reader derives some
// fields of the groups), for comparing with a data set read from a copy:
// written to a scratch file of the folder, read, and the file removed.
Model AsReadBack(const Model& model, const TempFolder& folder);

}  // namespace vestrado::test
