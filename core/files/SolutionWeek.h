#pragma once
// The week a solution was made for: its days, hours per day and half-hour
// mode. The solution file keeps it in the two bytes at offset 68 of every
// current session record, which older readers skip: byte 68 the days,
// byte 69 the hours per day with its top bit set in half-hour mode. Zero
// bytes (every file written before the week was kept) record no week.
// A solution read into data of another week is moved onto that week, each
// session at its own day and hour.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/model/SchoolWeek.h"

namespace vestrado {

// The week of the data in the model.
SolutionWeek WeekOf(const Model& model);

// The two stored bytes and back (an unrecorded week is stored as zeros).
void EncodeWeek(const SolutionWeek& week, std::uint8_t& days, std::uint8_t& hours);
SolutionWeek DecodeWeek(std::uint8_t days, std::uint8_t hours);

// The half-hour slot of `to` with the same day and hour as `slot` of
// `from`; -1 when that day, or the `length` half-hours from that hour, are
// not in `to`.
int SlotInWeek(int slot, int length, const SolutionWeek& from, const SolutionWeek& to);

// Moves the placed sessions and the free texts of a solution made for
// `from` onto `to`. A ring with a member that has no place in `to` is left
// unplaced whole; a free text without one is dropped. Returns each session
// that took its ring off, with the classes (fillers aside) of that ring.
std::vector<std::pair<int, int>> MoveOntoWeek(std::vector<Session>& sessions, std::vector<FreeText>& freeTexts,
                                              const SolutionWeek& from, const SolutionWeek& to);

// Whether a placed session fits the week: it starts in it and ends within
// its day. An unplaced session fits every week.
bool FitsWeek(const Session& session, const SolutionWeek& week);
// The placed sessions that do not fit the week.
int SessionsOutsideWeek(const std::vector<Session>& sessions, const SolutionWeek& week);

// "5 días de 6 horas" (and "en medias horas").
std::string WeekText(const UserInterface& ui, const SolutionWeek& week);

// "La solución se hizo para una semana de 5 días de 6 horas y los datos
// tienen 5 días de 7 horas: cada sesión conserva su día y su hora." with the
// count of sessions left out when there are any.
std::string WeekChangeText(const UserInterface& ui, const SolutionWeek& from, const SolutionWeek& to, int leftOut);

}  // namespace vestrado
