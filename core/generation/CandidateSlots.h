#pragma once
// The start slots at which the search tries a ring, in the order it tries
// them. The order is the main heuristic of the generator: days two apart from
// a start day (so that the sessions of a subject spread over the week), and
// within a day the preferred cells first, the free cells from a random point,
// then the cells to fill forwards ('a') and backwards ('d', from the end of
// the day), last the unwanted ('p') and prohibited ('x') cells; blocked ('z')
// cells never.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

// Fills list with the candidate start slots of the ring of `ring` (that
// member decides the grid, the start day and the step) and -1 after the last
// one; the list is given one entry per slot of the week. Returns the number
// of candidates. The random start of the free-cell sweep is drawn from
// run.Random; run.Settings.HalfHourSessions chooses the step in half-hour mode.
int CandidateSlots(const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& list);
// The same candidates, without the -1 entries: the list is sized to them.
int CandidateSlotList(const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& list);

// CandidateSlots worked out by sweeping the ring's grid cell by cell; the
// candidate list of a ring whose sweeps the run's cache cannot keep.
// CandidateSlots gives the same list from the kept sweeps.
int SweptCandidateSlots(const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& list);

// The same candidate slots as a set (ascending), with exactly the random
// numbers that CandidateSlots draws for the ring; their order, which alone
// depends on the timetable, is not worked out. For a look ahead at a search
// that would draw them. The set is kept in the run's cache, or made in
// scratch; it holds until the next call.
std::span<const std::int32_t> CandidateSlotSet(const Model& model, GeneratorRun& run, int ring,
                                               std::vector<std::int32_t>& scratch);
// CandidateSlotSet, with the name the run's cache gives the set it keeps
// (EvaluationCache::NameCandidateSlots); 0 for a set made in scratch.
std::span<const std::int32_t> NamedCandidateSlotSet(const Model& model, GeneratorRun& run, int ring,
                                                    std::vector<std::int32_t>& scratch, std::uint32_t& name);

// CandidateSlotSet that keeps no set the cache does not keep already (the
// set is made in scratch then): for a look that should leave the cache's
// names as the search and its look ahead hand them out.
std::span<const std::int32_t> UnkeptCandidateSlotSet(const Model& model, GeneratorRun& run, int ring,
                                                     std::vector<std::int32_t>& scratch);

// Whether CandidateSlotSet gives the ring a set that its random numbers do
// not decide (they are drawn all the same).
bool CandidateSetDrawsOnly(const Model& model, const GeneratorRun& run, int ring);

// The random numbers that CandidateSlotSet draws for the ring, drawn alone;
// only for a ring for which CandidateSetDrawsOnly holds.
void DrawCandidateSetNumbers(const Model& model, GeneratorRun& run, int ring);
// How many random numbers CandidateSlots draws for the ring. Every number
// the search draws is one below the slots of a day, so that a count of
// them, drawn with DrawSlotNumbers, stands for any sequence of them.
int CandidateSetDraws(const Model& model, int ring);
void DrawSlotNumbers(const Model& model, GeneratorRun& run, int count);

// Adds the slot (day, half-hour) to the list when grid holds code there and
// every member of the ring fits in the day started there; blanks the cell
// when the code matched, so that no slot is offered twice. A full list
// refuses the entry. True when the slot was added.
bool AddCandidatesWithCode(const Model& model, int ring, int day, int halfHour, char* grid, char code,
                           std::vector<std::int32_t>& list, int& count);

// True when the member, started at that half-hour of a day, ends within the day.
bool FitsInDay(const Model& model, const Session& member, int halfHour);

// The day (from 0) on which the session's teacher (teacher 2, else the
// teacher, else the chosen teacher) has the fewest occupied half-hours; the
// earliest wins, a full day never does, and without a teacher or with every
// day full it is day 0.
int LeastLoadedDay(const Model& model, int session);

// The day of the visit-th visit (from 0) of a week of `days` days that
// starts at day `start`: start, start + 2, start + 4, ... modulo days; with
// an even number of days the days left out follow from start + 1 on.
int VisitedDay(int days, int start, int visit);
// VisitedDay of every visit of the week, in order (of at most DaysLimit
// days), each day found from the one before without a division.
std::array<int, DaysLimit> VisitedDays(int days, int start);

}  // namespace vestrado
