#pragma once
// The two searches over the displacement search that place one ring.
// The simple search relaxes the conditions step by step, strictest first and
// shallowest first, and keeps the first success. The advanced search ignores
// the condition levels, records every complete placement found at every
// depth (up to 200) as a scored combination, and applies the best one or the
// one the host's chooser returns.

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

// AdvancedSearch when the settings ask for it, else SimpleSearch.
int SearchRing(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot);

// 1 placed (or the search was stopped), 0 not placed.
int SimpleSearch(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot);

// 1 a combination was applied, 0 none (or the user declined or stopped).
int AdvancedSearch(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot);

// Records the search tree as it stands placed as a new candidate
// combination with its score. A tree whose moves repeat a recorded one, and
// a tree with more moves than a combination holds, are not recorded.
void ScoreCombination(Model& model, GeneratorRun& run, GenerationHost& host, const SearchNodeArray& nodes);

// Fills the score parts (still 0) and the score of a combination from the
// timetable as it stands.
void ScoreTimetable(const Model& model, GeneratorRun& run, PlacementCombination& combination);

// The callbacks of the Shell sort over the recorded combinations: ascending score.
int CompareCombinations(const Model& model, int i, int j);
void SwapCombinations(Model& model, int i, int j);

}  // namespace vestrado
