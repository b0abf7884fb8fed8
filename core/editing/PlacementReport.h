#pragma once
// The placement report: what a manual change would do, written as lines
// before the change touches the solution, with a blocking flag (the change
// must not be made) and a warning flag (the user confirms it). Every move of
// the change goes into the move list so that the preview can show it.

#include <string>
#include <vector>

#include "core/editing/EditingHost.h"
#include "core/editing/PlacementChecks.h"
#include "core/model/Model.h"

namespace vestrado {

struct PlacementReport {
  static constexpr int LineCapacity = 100;
  static constexpr int LineLength = 99;
  std::vector<std::string> lines;

  // Appends a line cut to 99 characters; a full report ignores it.
  void AddLine(std::string text);
};

// Analyses putting the current session's ring, or else the pending free
// text, at ring start slot (-1: no slot). Raises blocking and warning (never
// clears them), appends lines and moves, fills list through the checks and
// sets the model's PlacementBlocked from the blocking flag.
void AnalysePlacement(Model& model, EditingHost& host, PlacementReport& report, int slot, bool& blocking,
                      bool& warning, DisplacementList& list);

// Fills DisplacedSessions with the assignments of the rings that the move
// list takes off and leaves off, and makes the move list the shown combination.
void CollectDisplacedSessions(Model& model);

// The day name and hour of a slot as the report writes them: "LUNES(1.5)".
std::string SlotText(const Model& model, EditingHost& host, int slot);

}  // namespace vestrado
