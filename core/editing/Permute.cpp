// The permutation of the marked sessions.
#include "core/editing/ChangeUnderWay.h"
#include "core/editing/ManualEditing.h"
#include "core/editing/PermuteExchange.h"
#include "core/editing/PermuteExchangeParts.h"
#include "core/model/Placement.h"

namespace vestrado {

int PermutationCount(const Model& model) {
  int n = 0;
  while (n + 1 < Model::PermutationEntries && model.PermutationList[static_cast<std::size_t>(n + 1)].session >= 0) ++n;
  return n;
}

void ClearPermutation(Model& model) {
  for (auto& entry : model.PermutationList) entry = {};
}

void MarkForPermutation(Model& model, int session, int slot) {
  auto& list = model.PermutationList;
  for (int e = 1; e < Model::PermutationEntries; ++e) {
    const int listed = list[static_cast<std::size_t>(e)].session;
    if (listed < 0 || (listed != session && !SameRing(model, listed, session))) continue;
    for (int k = e; k + 1 < Model::PermutationEntries; ++k) list[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(k + 1)];
    list[Model::PermutationEntries - 1] = {};
    return;
  }
  for (int e = 1; e < Model::PermutationEntries; ++e) {
    if (list[static_cast<std::size_t>(e)].session < 0) {
      list[static_cast<std::size_t>(e)] = {session, slot};
      return;
    }
  }
}

int Permute(Model& model, EditingHost& host) {
  const int n = PermutationCount(model);
  if (n < 2) return 0;
  const int picked = model.CurrentSession;
  std::vector<exchange::RingMove> moves;
  for (int j = 1; j <= n; ++j) {
    const int session = model.PermutationList[static_cast<std::size_t>(j)].session;
    moves.push_back({session, RingStartSlot(model, session), -1});
  }
  // Each ring goes where the next one starts (the last where the first
  // does): the rings' own start slots, so that a block marked on a later
  // hour moves as a whole and an undone permutation puts it back exactly.
  for (int j = 0; j < n; ++j) moves[static_cast<std::size_t>(j)].to = moves[static_cast<std::size_t>((j + 1) % n)].from;
  for (const auto& move : moves) {
    if (move.from >= 0) continue;
    // A marked ring was taken off (or the sessions were rebuilt) since it
    // was marked: nothing moves, and the user learns why.
    UserInterface& ui = host.Ui();
    ui.Message(ui.LangText("SPermNoColoc", "Una de las sesiones marcadas para permutar ya no est\xE1 colocada."),
               Caption::Attention, Buttons::Ok);
    return 0;
  }

  PlacementReport report;
  ClearLockedFlags(model);
  RingJournal journal(model);
  const ChangeUnderWay change(host, [&journal](Model& m) { journal.UndoOn(m); });
  for (const auto& move : moves) journal.TakeOff(move.session);
  bool blocking = false;
  bool warning = false;
  for (const auto& move : moves) {
    model.Editing.Description.positionSlot = move.to;
    model.CurrentSession = move.session;
    DisplacementList list;
    ClearDisplacementList(list);
    AnalysePlacement(model, host, report, move.to, blocking, warning, list);
    if (blocking) break;
    for (int e = 0; e < DisplacementRecorded; ++e) {
      if (list[static_cast<std::size_t>(e)] >= 0) journal.TakeOff(list[static_cast<std::size_t>(e)]);
    }
    if (!journal.Place(move.session, move.to)) {
      blocking = true;
      break;
    }
  }
  const int result = exchange::Confirm(model, host, report, blocking, warning);
  model.CurrentSession = picked;
  if (result == ReportNoPoner) {
    journal.Undo();
    return result;
  }
  ClearPermutation(model);
  model.SolutionModified = true;
  return result;
}

}  // namespace vestrado
