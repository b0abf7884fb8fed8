#pragma once
// A small placed school for the session lists, the teacher reports and the
// session searches: five days of six hours.
//   MAT 1A ANA R1, pattern 111: three one-hour lessons on days 0, 1 and 2.
//   FIS 1B ANA R1, pattern 11: two one-hour lessons on days 0 and 3.
//   LEN 1B BEA R2, pattern 3: one three-hour block, not placed.
//   ING 1A * R2, pattern 1 (pool of BEA and CAR): one hour, not placed.
//   DIB 1A BEA R1, pattern 2, connection 7: one two-hour block on day 4.

#include <vector>

#include "core/model/Model.h"

namespace vestrado::test {

struct ListSchool {
  int mat = 0, fis = 0, len = 0, ing = 0, dib = 0;  // assignments
  int g1A = 0, g1B = 0;
  int ana = 0, bea = 0, car = 0;
  int r1 = 0, r2 = 0;
  std::vector<int> matHeads, fisHeads;
  int lenHead = -1, ingHead = -1, dibHead = -1;
};

// Builds, stacks and places the school; false when a step failed.
bool BuildListSchool(Model& model, ListSchool& school);

}  // namespace vestrado::test
