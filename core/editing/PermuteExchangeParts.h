#pragma once
// What the permutation and the exchanges share: the analysis of a set of
// rings into one report, and the placement of the rings after the user's
// confirmation.

#include <string>
#include <vector>

#include "core/editing/PlacementReport.h"
#include "core/editing/RingJournal.h"

namespace vestrado::exchange {

// A ring to move: one session of it and the ring start slots before and after.
struct RingMove {
  int session = -1;
  int from = -1;
  int to = -1;
};

// Analyses each ring at its target (the rings are off): a cleared
// displacement list per ring; stops at the first blocking.
void AnalyseMoves(Model& model, EditingHost& host, PlacementReport& report, const std::vector<RingMove>& moves,
                  bool& blocking, bool& warning);

// The blocking line, the report shown when a flag is set, and its result:
// ReportPoner when nothing needed confirming; ReportNoPoner when blocked or
// not confirmed.
int Confirm(Model& model, EditingHost& host, PlacementReport& report, bool blocking, bool warning);

// Places each ring at its target, taking off the rings that each member
// displaces there; false (nothing undone yet) when a ring would displace a
// fixed session, one already moved here, too many, or cannot be placed.
bool PlaceMoves(Model& model, EditingHost& host, RingJournal& journal, const std::vector<RingMove>& moves);

// The message shown when a confirmed change cannot be completed after all.
void ReportUndone(EditingHost& host);

// True when a ring of the moves has a member that is session.
bool Listed(const Model& model, const std::vector<RingMove>& moves, int session);

}  // namespace vestrado::exchange
