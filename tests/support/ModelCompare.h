#pragma once
// Compares the data sets of two models record by record through their
// stored images, with a readable failure for the first difference.

#include <gtest/gtest.h>

#include "core/model/Model.h"

namespace vestrado::test {

// Parameters, counts, every stored record, the grids of the current days and
// hours, the data comment and the connection colours.
::testing::AssertionResult SameDataSet(const Model& expected, const Model& actual);

}  // namespace vestrado::test
