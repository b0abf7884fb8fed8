#pragma once
// The slots of a ring two depths above the bottom of the displacement
// search, worked out ahead on worker threads. For each slot a worker learns,
// on its own copy of the timetable, what the search would learn before acting
// on it: the forecast, the evaluation and the cycle test of the ring there,
// and, when the slot displaces rings, the same of every candidate slot of the
// first displaced ring in the child search, with the look ahead at its own
// first displaced ring and, where that ring may find a place, the child
// search at the bottom played as far as its second ring (PlayBottomSearch).
// None of that draws a random number the search keeps or depends on the
// order of the walk: it reads the timetable alone.
//
// When the search reaches a later ring of such a child search, the workers
// take up its slots too, in the walk's order, on their copies brought to the
// timetable as the search left it (StartRing); a worker busy with a slot
// ahead puts it aside for that ring, which the search waits for. (Not with
// one worker: the search would only wait for it place after place, while it
// left the slots ahead.) While the
// search waits for a slot, the free workers and the search's own thread, on
// a copy of its own, help with its first displaced ring's candidate slots;
// a slot that no worker has taken up yet the search's thread works out there
// itself, rather than wait for a thread that may get no core soon.
//
// The search walks the slots in its own order and plays on its own thread
// everything that touches the run: the random numbers, the count and the poll
// of each evaluation, every displacement and child search. It takes a
// worker's answer only while its timetable is the one the workers copied:
// after every child search that it undoes it compares the rings the search
// moved (with every occupancy they name) with that copy, and every search
// one depth below checks its own undone child searches the same way; at the
// first difference the workers start again from the timetable as it stands.
// So the run is the one the search makes on one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/generation/SearchTypes.h"
#include "core/generation/speed/RingsState.h"
#include "core/generation/speed/SearchSteps.h"
#include "core/generation/speed/SlotOutcome.h"
#include "core/model/Model.h"

namespace vestrado {

class EvaluationCache;
class GenerationHost;
class GeneratorRun;
struct SearchNodeArray;

class SlotsAhead {
 public:
  virtual ~SlotsAhead() = default;

  virtual int Threads() const = 0;

  // Starts working out the slots list[from], list[from + 1], ... of the
  // ring (one whose evaluation has no effects) in the timetable as it stands.
  // False when the memory for it could not be had: the search then works
  // the slots out itself.
  virtual bool Start(Model& model, GeneratorRun& run, GenerationHost& host, int ring, const ConditionLevels& levels,
                     std::span<const std::int32_t> list, std::size_t from) = 0;
  // Whether list[e] is a slot of the batch under way.
  virtual bool Holds(std::size_t e) const = 0;
  // The outcome of list[e], once it is known.
  // Nothing when a worker could not work it out.
  virtual const SlotAhead* Wait(std::size_t e) = 0;
  // No thread takes up anything of the batch any more; those still on a
  // slot or a ring of it leave it at their next candidate, while the search
  // goes on: it waits for them (Settle) only before it writes anything they
  // read.
  virtual void Stop() = 0;
  // No thread works on the batch any more.
  virtual void Settle() = 0;
  // A state kept for the child searches at the depth (kept to spare the
  // allocations).
  virtual RingsState& StateAt(int depth) = 0;
  // Whether the timetable is again the copy the workers read, as far as the
  // ring and the rings of the tree (every node of it) could have changed it.
  virtual bool Unchanged(const Model& model, EvaluationCache& cache, int ring, const SearchNodeArray* tree) = 0;
  // Starts working out, with the workers that are free, the slots of a
  // ring (one whose evaluation has no effects) of the node array nodes, a
  // search one depth below the workers' own, in the walk's order (list; -1
  // left out). The timetable as it stands must differ from the batch's copy
  // only by the rings of the node above nodes and of the tree below it. The
  // cycle test is left to the search. False when it cannot be worked out so,
  // or when there is only one worker.
  virtual bool StartRing(Model& model, GeneratorRun& run, const SearchNodeArray& nodes, int ring,
                         std::span<const std::int32_t> list, const ConditionLevels& levels) = 0;
  // The outcome of the slot of that ring, waited for while a worker works it
  // out; nothing for the ring's first slot (the search's own), or when no
  // worker took it up or one could not (the search then works the slot out
  // itself). It holds for the timetable StartRing saw.
  virtual const SlotOutcome* RingOutcome(int slot) = 0;
  // No worker works on the ring any more.
  virtual void CloseRing() = 0;
};

// The workers of a search on `threads` threads (the search's own among
// them); steps: the search's own, which the workers play on their copies.
// Throws when the threads or the memory cannot be had.
std::unique_ptr<SlotsAhead> MakeSlotsAhead(int threads, const SearchSteps& steps);

}  // namespace vestrado
