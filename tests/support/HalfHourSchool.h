#pragma once
// A small school in half-hour mode for the timetable reports and the
// clipboard: five days of four hours with a break after hour 2, subjects
// MAT, LEN and HIS, group 1A, teacher ANA, room R1, all of group 1A:
//   MAT: one lesson of an hour and a half from Monday 1:00 (half-hours 0-2),
//        so hour 1 is joined and hour 2 holds only its first half;
//   LEN: half an hour, Tuesday's second half of hour 1 (its first half free);
//   HIS: two hours from Thursday 1:00, with a free text on its third
//        half-hour (Thursday, first half of hour 2) breaking the run;
//   a free text "Guardia" / "patio" on Wednesday's first half of hour 1.

#include "core/model/Model.h"

namespace vestrado::test {

struct HalfHourSchool {
  int mat = 0, len = 0, his = 0;  // assignments
  int guardia = 0, broken = 0;     // free texts
};

// False when a step failed.
bool BuildHalfHourSchool(Model& model, HalfHourSchool& school);

}  // namespace vestrado::test
