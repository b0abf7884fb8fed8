/*
 * Shared steps for changes that move several rings through one report. AnalyseMoves runs the
 * placement analysis of every ring into a single report, Confirm turns the flags and the user's
 * answer into a result, and PlaceMoves then places the rings through the journal, taking off
 * whatever each member displaces. A false from PlaceMoves leaves earlier moves placed, so undoing
 * the journal is up to the caller, which may then show ReportUndone.
 */
#include "core/editing/PermuteExchangeParts.h"

#include "core/generation/SessionGeometry.h"
#include "core/model/Placement.h"

namespace vestrado::exchange {

void AnalyseMoves(Model& model, EditingHost& host, PlacementReport& report, const std::vector<RingMove>& moves,
                  bool& blocking, bool& warning) {
  for (const RingMove& move : moves) {
    // The move's session and target become the current session and description slot before each
    // analysis; CurrentSession is left on the last analysed ring.
    model.CurrentSession = move.session;
    model.Editing.Description.positionSlot = move.to;
    DisplacementList list;
    // A fresh list per ring, so rings displaced by one move are not counted against the next.
    ClearDisplacementList(list);
    AnalysePlacement(model, host, report, move.to, blocking, warning, list);
    // blocking is in and out: a flag already set on entry stops the loop after the first ring.
    if (blocking) return;
  }
}

int Confirm(Model& model, EditingHost& host, PlacementReport& report, bool blocking, bool warning) {
  UserInterface& ui = host.Ui();
  if (blocking) report.AddLine(ui.LangText("SImposibleCambios", "\xA1\xA1\xA1Imposible efectuar cambios!!!."));
  // With neither flag set, no report is shown and the result stays ReportPoner.
  int result = ReportPoner;
  if (blocking || warning) {
    CollectDisplacedSessions(model);
    result = host.ShowReport(model, report);
  }
  // Blocking overrides even an accepting answer; any answer other than the two placing ones
  // becomes ReportNoPoner.
  if (blocking || (result != ReportPoner && result != ReportPonerDesplazadas)) return ReportNoPoner;
  return result;
}

bool Listed(const Model& model, const std::vector<RingMove>& moves, int session) {
  for (const RingMove& move : moves) {
    // Matching is by ring, so any member of a moved ring counts, not only move.session.
    if (SameRing(model, move.session, session)) return true;
  }
  return false;
}

bool PlaceMoves(Model& model, EditingHost& host, RingJournal& journal, const std::vector<RingMove>& moves) {
  for (const RingMove& move : moves) {
    std::vector<int> members;
    if (!CollectRing(model, move.session, members)) return false;
    for (int member : members) {
      // Filler members are neither evaluated nor able to displace anything.
      if (IsFiller(*model.SessionAt(member))) continue;
      DisplacementList list;
      ClearDisplacementList(list);
      const int verdict = EvaluatePlacement(model, host, member, move.to, list);
      if (VerdictBlocks(verdict)) return false;
      // The whole list is scanned, not only the leading entries that DisplacementCount counts.
      for (int e = 0; e < DisplacementEntries; ++e) {
        const int ring = list[static_cast<std::size_t>(e)];
        if (ring < 0) continue;
        // A ring this change has just moved must not be lost again.
        if (journal.PlacedHere(ring)) return false;
        journal.TakeOff(ring);
      }
    }
    // The ring is placed only after every member's displaced rings are off.
    if (!journal.Place(move.session, move.to)) return false;
  }
  return true;
}

void ReportUndone(EditingHost& host) {
  UserInterface& ui = host.Ui();
  ui.Message(ui.LangText("SImposibleCambios", "\xA1\xA1\xA1Imposible efectuar cambios!!!."), Caption::Attention,
             Buttons::Ok);
}

}  // namespace vestrado::exchange
