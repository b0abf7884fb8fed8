#pragma once
// Placement of one ring of the session stack during a generation run: the
// ring's rooms (and, when placing, its teachers) are chosen afresh, a ring
// whose teacher is still to be chosen from a teacher pool is tried with pool
// choices (together with the rings of the same assignment below it), a ring
// of a flexible connection is retried with other arrangements of the
// connection, and a final failure halts the run (RunState RunStop). A ring
// given up by Saltar or by its time limit (RunSkipRing) is no failure: the
// run goes on with the next ring.

#include <array>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

// The rings placed during one pool attempt, so that a failed attempt can
// take them off again; a batch of rings never grows past it.
struct PoolAttemptEntry {
  int ring = -1;
  int startSlot = -1;
};
constexpr int PoolAttemptCapacity = 20;
using PoolAttemptList = std::array<PoolAttemptEntry, PoolAttemptCapacity>;

// 1 placed (also when a stop interrupted the search), 0 not placed. ring: any
// member of the ring (the mode loops pass its top member); excludedSlot: a
// start slot the ring must not take (its old one when moving, else -1).
int GenerateRing(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot);

// The failure banner, or after Parar (UserStopped) the stop banner; nothing
// for a negative session or during the review pass.
void ShowRingFailure(const Model& model, GeneratorRun& run, GenerationHost& host, int session);

}  // namespace vestrado
