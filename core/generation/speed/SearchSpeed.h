#pragma once
// The seam between the search and what only makes it faster. The search
// includes this header alone of the folder: what it leaves out, what it
// learns sooner and what other threads work out for it, each giving the
// answers the search itself would find. The machinery reads the model, the
// run and the shared headers of core/generation; where it plays a step of
// the search (an evaluation, a candidate list, a displacement) it calls the
// step that the search handed over (SearchSteps), never the search's files.
//   - SlotForecast: what the occupancies alone tell of a slot before it is
//     evaluated (ForecastSlot), and whether an evaluation has effects.
//   - TakenCells: whether a slot's cells hold a session, which settles a
//     slot of the bottom search before its forecast.
//   - DisplacedRingCheck: the look ahead at the first ring a displacement
//     takes off (FirstDisplacedRingFails), with its quick form.
//   - SlotsAhead: the worker threads that learn the slots of the searches
//     two depths above the bottom ahead of the walk, and the later rings of
//     their child searches alongside it.
//   - RingsState: the state of some rings, to tell whether an undoing gave
//     them back exactly.
// The run's caches, the counts of the search tree's rings and the choice of
// the thread count stay with the run (GeneratorRun.h), which both sides read.

#include "core/generation/speed/DisplacedRingCheck.h"
#include "core/generation/speed/RingsState.h"
#include "core/generation/speed/SearchSteps.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/generation/speed/SlotsAhead.h"
#include "core/generation/speed/TakenCells.h"
