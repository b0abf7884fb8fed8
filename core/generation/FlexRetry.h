#pragma once
// When a ring of a flexible connection cannot be placed, the connection's
// grid is moved to another arrangement and the connection's rings are
// rebuilt from it: the sessions keep their records but change places in the
// stack, column by column, so that other sessions meet in one ring.

#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

// Tries up to six further arrangements of the flexible connection of
// `session`; true when one of them changed the ring that now stands at the
// session's index. False outside a run of "PonerTodas", for a session of no
// flexible connection, when the connection holds a split session, and when
// the rebuilt sessions would not fit the connection's own block of the stack
// exactly (every cell of the used columns must name a distinct session of
// the block).
bool RetryFlexArrangements(Model& model, GeneratorRun& run, int session);

}  // namespace vestrado
