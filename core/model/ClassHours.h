#pragma once
// Weekly class time of groups, teachers and rooms, in half-hours. The counts
// read the assignment keys and connection grids that AsignaClav builds.

#include <cstdint>
#include <string_view>

#include "core/model/Model.h"

namespace vestrado {

// GroupClassHours for kind 1, TeacherClassHours for 2, RoomClassHours for 3;
// 0 for any other kind.
int ClassHours(const Model& model, int kind, int index);
int GroupClassHours(const Model& model, int group);
// Includes the time of the subjects the teacher takes from teacher pools.
int TeacherClassHours(const Model& model, int teacher);
int RoomClassHours(const Model& model, int room);

// Half-hours of a subject for a group of that level and course whose teacher
// comes from a pool ("*"); 0 when there is none.
int PoolSubjectHours(const Model& model, std::string_view subject, std::string_view level,
                     std::string_view course);

// The group's weighted weekly load (subject weight x half-hours, one
// assignment per connection) divided by divisor, plus 1; 1 when divisor <= 0.
std::int64_t GroupWeightedLoad(const Model& model, int group, std::int64_t divisor);

// The connection an assignment belongs to: its NCONFLEX when set, else its
// NCON; -1 when neither names a connection (0..999).
int ConnectionOfKey(const AssignmentKey& key);

}  // namespace vestrado
