#pragma once
// Whether a ring can start at a slot under the current condition levels, and
// which placed rings would have to make room for it. On the way the
// evaluation chooses pool teachers and rooms for the members whose teacher or
// room is still to be chosen. It never places anything.

#include <array>
#include <cstdint>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SearchTypes.h"
#include "core/model/Model.h"

namespace vestrado {

class EvaluatedMembers;

// Evaluates the ring of `ring` started at startSlot: 0..9 rings to displace
// (their heads in conflicts, which is filled here; 0 = the slot is free), or
// SlotImpossible. Polls the host for run control at every call (the window's
// buttons and timer act through it). The daily-minimum level is
// run.MinSessionsLevel. A failure clears the chosen rooms of the ring unless
// the advanced search runs.
//
// With freeOnly the caller will use the slot only when it is free (the
// bottom depth of the displacement search): a ring whose evaluation changes
// nothing in the model (no room or pool teacher to choose, no chosen room to
// clear) then stops at its first conflict and returns a count of at least 1
// that may be short of the full list. withoutEffects: the caller knows the
// ring's evaluation changes nothing (a walk over the slots of one ring at the
// bottom depth keeps what it found before its first slot), which spares
// looking at every member again. members: what the walk over the slots of
// such a ring read of its members once for all its slots (nothing: each
// member is read at each slot).
int EvaluateSlot(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int startSlot,
                 const ConditionLevels& levels, ConflictList& conflicts, bool freeOnly = false,
                 bool withoutEffects = false, EvaluatedMembers* members = nullptr);

// The parts of EvaluateSlot, for a search that evaluates the slots of a ring
// without effects on several threads and plays what the evaluation does to
// the run on its own thread: whether a slot is evaluated at all (counted and
// polled), the tables the evaluation prepares for the ring (the same for
// every slot of it), and the evaluation proper, which for such a ring writes
// nothing but the conflicts and the run's caches and LastRefusal.
bool EvaluableSlot(const Model& model, int ring, int startSlot);
void PrepareEvaluationTables(Model& model, GeneratorRun& run, int ring);
int EvaluateSlotWithoutEffects(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int startSlot,
                               const ConditionLevels& levels, ConflictList& conflicts);

// The fit of one member at the ring start slot: a count of entries of
// conflicts (0..20, rings added on the way), or one of the codes 31..36.
// Chooses a pool teacher (recording the incident of its assignment once per
// ring through the host) and a room when the member needs them. With
// stopAtConflict (a member that has nothing to choose, for a caller that
// uses only a free slot) it returns the count at the first ring it lists.
int FindConflicts(Model& model, GeneratorRun& run, GenerationHost& host, int member, int startSlot,
                  ConflictList& conflicts, int preferenceLevel, bool stopAtConflict = false);

// Adds the head of the ring of `ring` to conflicts; false when the ring is
// listed already or the list is full. The run's cache, when given, answers
// the ring questions; the list is then taken to be filled from the front, as
// an evaluation fills it.
bool AddConflictRing(const Model& model, ConflictList& conflicts, int ring, EvaluationCache* cache = nullptr);
// Whether the ring of `session` is listed in conflicts (the cache as above).
bool ConflictRingListed(const Model& model, const ConflictList& conflicts, int session,
                        EvaluationCache* cache = nullptr);

// Entries of conflicts before the first empty one.
int ConflictCount(const ConflictList& conflicts);

// Ranks the rooms the member may get (RoomChoiceTable rank): the room of an
// already placed session of the same assignment first, else the least used
// rooms. False when the member's room is not still to be chosen.
bool RankCandidateRooms(Model& model, int member);

// Fields of an entry of the room-choice table (Model::Stack.RoomChoiceTable):
// the teacher of the ring that took the room during this evaluation
// (NoneIndex when none), its fit (spare places; RoomNotEligible = not
// eligible) and its rank (second criterion; RoomNotEligible = none).
constexpr int RoomTeacher = 0;
constexpr int RoomFit = 1;
constexpr int RoomRank = 2;
constexpr std::int32_t RoomNotEligible = 30000;

// Gives the model's room-choice and pupil tables an entry for every room and
// teacher when they have fewer.
void EnsureEvaluationTables(Model& model);

}  // namespace vestrado
