#pragma once
// The displacement search: places a ring even when no free slot is left by
// putting it where at most nine other rings stand, taking those off and
// placing each of them again elsewhere, recursively down to a given depth.
// Its state is a tree of node arrays: the top array holds the ring to place;
// a node that displaced rings has a child array holding them. What fails is
// undone completely; a complete tree stays placed (simple search) or is
// recorded as a scored combination and undone (advanced search at the top
// depth).

#include <memory>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SlotEvaluation.h"
#include "core/model/Model.h"

namespace vestrado {

// A zeroed node array (every node unused), counted in run.SearchMemory.
std::unique_ptr<SearchNodeArray> NewSearchNodes(GeneratorRun& run);
// Frees the child arrays (recursively) and the array; each one is taken off
// run.SearchMemory.
void FreeSearchNodes(GeneratorRun& run, std::unique_ptr<SearchNodeArray>& nodes);

// 1 when every used node of the array found a place with its whole subtree,
// else 0. The levels go unchanged to every slot evaluation.
int DisplacementSearch(Model& model, GeneratorRun& run, GenerationHost& host, SearchNodeArray& nodes, int depth,
                       const ConditionLevels& levels);

// Brings the counts of the search tree's rings up to the tree under
// run.SearchRoot; true when they tell the cycle test everything (every ring
// of the tree indexed by the cache).
bool CurrentTreeRings(const Model& model, GeneratorRun& run);

// Sets run.CycleFound when one of the first count rings of the list is the
// ring of a node of the array or of its subtrees (one walk of the tree for
// all of them).
void RingInSearchTree(const Model& model, GeneratorRun& run, const SearchNodeArray& nodes,
                      const ConflictList& conflicts, int count);

// Takes off everything the tree placed, then puts the displaced rings back
// where they were, with their chosen rooms and teachers.
void UndoSearchTree(Model& model, SearchNodeArray& nodes);
void RemoveTreePlacements(Model& model, SearchNodeArray& nodes);
void RestoreDisplacedRings(Model& model, SearchNodeArray& nodes);

// Appends one move per node with a ring (node 0, its subtree, node 1, ...)
// to the move list. False when the move list could not take every move:
// the tree is then larger than a combination can record.
bool CollectTreeMoves(Model& model, const SearchNodeArray& nodes);

// The chosen rooms and teachers of the ring's members, kept as a ring is
// displaced, and taken back before it is put back.
void KeepChosenEntities(Model& model, int ring);
void TakeBackChosenEntities(Model& model, int ring);

// Flag bit 2 (placed by the running search) on every member of the ring, or off.
void MarkInSearch(Model& model, int ring);
void ClearInSearch(Model& model, int ring);

}  // namespace vestrado
