#pragma once
// The two teacher reports of a solution frame: for every teacher and hour
// whether the teacher is free, and a row of figures per teacher (hours
// placed and still to place, gaps, time at school, hours left outside it
// and whether each day's load keeps within the general daily limits).

#include <string>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

class UserInterface;

// True when both half-hours of the hour (0-based) of the day are free in
// the teacher's occupancy; false for a teacher, day or hour that does not
// exist.
bool TeacherFreeInHour(const Model& model, int teacher, int day, int hour);

// The teacher's load of each day in half-hours: the lengths of the sessions
// found at the day's slots 0, step, 2 step, ... (step 2, or 1 in half-hour
// mode), free slots and sessions of type "G" left out.
std::vector<int> TeacherDailyLoads(const Model& model, int teacher);

// "Si" or "No" (language texts "SSi", "SNo") for the largest daily load
// against MaxHoursPerDay, then " / ", then the same for the smallest
// (a day without sessions counts 0) against MinHoursPerDay. Loads and
// limits are compared in half-hours in both modes.
std::string TeacherLoadCompliance(const Model& model, const UserInterface& ui, int teacher);

// The cells of the report row of teacher t, columns 0 to 8: number, ABREV,
// NOMBRE, placed, unplaced, gaps, permanence, hours outside school, load
// compliance (hours as "%2.1f " of the half-hours x 0.5).
std::vector<std::string> TeacherReportRow(const Model& model, const UserInterface& ui, int teacher);

}  // namespace vestrado
