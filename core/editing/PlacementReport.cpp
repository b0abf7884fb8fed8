/*
 * Turns one manual placement into report lines and move-list entries, before anything in the
 * solution changes. AnalysePlacement takes the free-text path only when there is no current
 * session and a free text is pending. Otherwise it refuses an unknown or already placed session,
 * records the ring's own move and runs MemberCase for each member whose part is not above zero,
 * stopping at the first one that blocks. It ends by listing the displaced rings. The blocking and
 * warning flags are only ever raised, and model.Editing.PlacementBlocked is rewritten from
 * blocking on every exit. CollectDisplacedSessions later reads the move list these steps filled.
 */
#include "core/editing/PlacementReport.h"

#include <cstdio>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/editing/PlacementReportParts.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SessionText.h"
#include "core/model/Combinations.h"
#include "core/model/Hours.h"
#include "core/model/Placement.h"

namespace vestrado {

void PlacementReport::AddLine(std::string text) {
  // After LineCapacity lines, further lines are dropped without notice; a 120-character text is
  // kept as its first 99 characters.
  if (static_cast<int>(lines.size()) >= LineCapacity) return;
  if (static_cast<int>(text.size()) > LineLength) text.resize(LineLength);
  lines.push_back(std::move(text));
}

std::string SlotText(const Model& model, EditingHost& host, int slot) {
  // The guard keeps a zero or negative SlotsPerDay from dividing by zero. With 8 slots a day, slot
  // 19 gives day index 2 and ReadableHourText(5).
  const int perDay = model.SlotsPerDay() > 0 ? model.SlotsPerDay() : 1;
  return JoinTexts({host.DayName(slot / perDay), "(", ReadableHourText((slot % perDay) + 2), ")"});
}

namespace {

using report::AddMove;
using report::Cut;

// A free text occupies one slot, so covered free texts are searched in [slot, slot + 1). Unlike
// MemberCase, a blocking finding does not stop it: cells, covered texts and displaced rings are
// still reported.
void FreeTextCase(Model& model, EditingHost& host, PlacementReport& report, int slot, bool& blocking,
                  bool& warning, DisplacementList& list) {
  UserInterface& ui = host.Ui();
  const int verdict = EvaluateFreeTextPlacement(model, slot, list);
  std::string line = ui.LangText("SParaPonerTexto", "Para poner texto en") + " ";
  if (slot != -1) line += SlotText(model, host, slot);
  report.AddLine(line);
  // The free text's move is recorded under FreeTextMoveSession with old slot -1; a full move list
  // blocks.
  if (!AddMove(model, report, FreeTextMoveSession, slot, -1)) blocking = true;
  // Ten or more displacements block, the same threshold VerdictBlocks uses.
  if (VerdictCount(verdict) >= 10) {
    blocking = true;
    report.AddLine(ui.LangText("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
  }
  if ((VerdictBits(verdict) & VerdictFixedDisplaced) != 0) {
    blocking = true;
    // Only sessions flagged SessionFixed whose start slot is exactly this slot are named here.
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      if (s.startSlot == slot && (s.flags & SessionFixed) != 0) report::FixedLine(model, ui, report, i);
    }
  }
  const FreeText& text = model.Editing.PendingFreeText;
  if (report::FreeTextCellLine(ui, report, CheckFreeTextCellConditions(model, slot), text)) warning = true;
  const report::Entities entities = report::EntitiesOfText(model, text);
  if (report::CoveredFreeTexts(model, host, report, slot, slot + 1, entities)) warning = true;
  // Passing true lists every first-part member of each displaced ring, including those without an
  // assignment.
  if (report::DisplacedRings(model, ui, report, list, true, blocking)) warning = true;
  model.Editing.PlacementBlocked = blocking;
}

// One member (the first part of a block) of the ring being placed; false
// when the analysis must stop there.
bool MemberCase(Model& model, EditingHost& host, PlacementReport& report, int member, int slot, bool& blocking,
                bool& warning, DisplacementList& list) {
  UserInterface& ui = host.Ui();
  const Session& m = *model.SessionAt(member);
  // The checks may ask for the room: the report names the one chosen.
  const int verdict = m.assignment >= 0 ? EvaluatePlacement(model, host, member, slot, list) : 0;
  // A member without an assignment gets verdict 0, so no bits and no heading line.
  const int bits = VerdictBits(verdict);
  const std::string t = SessionText(model, member);
  if (m.assignment >= 0 && m.part == 0) {
    std::string line = ui.LangText("SParaPoner", "Para poner") + " " + t;
    if (slot != -1) line += " -> " + SlotText(model, host, slot);
    report.AddLine(line);
  }
  if (VerdictCount(verdict) >= 10) {
    blocking = true;
    report.AddLine(ui.LangText("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
  }
  // VerdictNoRoom always comes with VerdictDoesNotFit, so the else keeps the report to one line:
  // the room message replaces the general one.
  if ((bits & VerdictNoRoom) != 0) {
    blocking = true;
    report.AddLine(ui.LangText("SNoHayAulaLibre", "No hay un aula libre para la sesi\xF3n a esa hora."));
  } else if ((bits & VerdictDoesNotFit) != 0) {
    blocking = true;
    report.AddLine(ui.LangText("SParteNoCabe", "Parte de la sesi\xF3n no cabe."));
  }
  if ((bits & VerdictFixedDisplaced) != 0) {
    blocking = true;
    report::FixedInTheWay(model, ui, report, member, slot);
  }
  // The flag is stored before the early return, so AnalysePlacement can return straight away and
  // the model still holds the result; later members and the displaced rings are then not reported.
  model.Editing.PlacementBlocked = blocking;
  if (blocking) return false;

  auto warn = [&](int bit, const std::string& text) {
    if ((bits & bit) == 0) return;
    warning = true;
    report.AddLine(text);
  };
  // The session text is cut to 10 characters so that it plus the fixed phrase stays within the
  // line length.
  warn(VerdictSameDay, Cut(t, 10) + ui.LangText("SYaExiste", ", ya existe en ese d\xED" "a."));
  warn(VerdictTeacherDayMax, ui.LangText("SMasHosrasProf", "M\xE1s horas de las permitidas por profesor y d\xED" "a para ") +
                                 " " + report::Code(model, EntityKind::Teacher, m.teacher));
  warn(VerdictOverBreak, Cut(t, 10) + ui.LangText("SSobreCorte", ", se colocar\xE1 sobre un corte."));
  warn(VerdictTeacherBuilding, Cut(t, 10) + ui.LangText("SCambioEdifProf", ", cambiar\xE1 de edificio el profesor."));
  warn(VerdictGroupBuilding, Cut(t, 10) + ui.LangText("SCambioEdifGrup", ", cambiar\xE1 de edificio el grupo."));
  // Alternation is checked only when some session of the member's assignment is already placed; a
  // state below 2 gives the warning.
  if (m.assignment >= 0 && report::AssignmentPlaced(model, m.assignment) &&
      AlternationState(model, m, slot, 2, host.AdvancedGeneration()) < 2) {
    warning = true;
    report.AddLine(ui.LangText("SAterNoCumple", "La alternancia no se cumple para") + " " + Cut(t, 9));
  }
  if (report::SessionCellLine(model, ui, report, member, CheckCellConditions(model, member, slot))) warning = true;
  // With slot -1 the start stays -1 and the covered free texts are skipped. Otherwise they are
  // searched over the member's stretch, [start, start + MemberSpan).
  const int start = slot >= 0 ? CheckSlot(model, m, slot) : -1;
  const report::Entities entities{EffectiveGroup(m), EffectiveTeacher(m), EffectiveRoom(m)};
  if (start >= 0 && report::CoveredFreeTexts(model, host, report, start, start + MemberSpan(model, m), entities)) {
    warning = true;
  }
  return true;
}

}  // namespace

void AnalysePlacement(Model& model, EditingHost& host, PlacementReport& report, int slot, bool& blocking,
                      bool& warning, DisplacementList& list) {
  UserInterface& ui = host.Ui();
  // Reset first so that the flag left by an earlier analysis cannot survive a path that does not
  // set it.
  model.Editing.PlacementBlocked = false;
  const int current = model.CurrentSession;
  if (current < 0 && model.Editing.FreeTextPending()) {
    FreeTextCase(model, host, report, slot, blocking, warning, list);
    return;
  }
  const Session* session = current >= 0 && current <= model.LastSession ? model.SessionAt(current) : nullptr;
  if (session == nullptr) {
    blocking = true;
    model.Editing.PlacementBlocked = true;
    report.AddLine(ui.LangText("SSesDesc", "Sesi\xF3n desconocida."));
    return;
  }
  // Only an unplaced ring can be placed this way; a placed one is refused before any move is
  // recorded.
  if (session->startSlot != -1) {
    blocking = true;
    model.Editing.PlacementBlocked = true;
    report.AddLine(ui.LangText("SSesColoc", "Sesi\xF3n ya colocada."));
    return;
  }
  // The ring's own move comes first in the move list, with old slot -1 as it is not placed.
  if (!AddMove(model, report, current, slot, -1)) blocking = true;
  std::vector<int> members;
  CollectRing(model, current, members);
  for (int member : members) {
    // Parts above zero belong to a block whose first part is checked instead.
    if (model.SessionAt(member)->part > 0) continue;
    if (!MemberCase(model, host, report, member, slot, blocking, warning, list)) return;
  }
  // Displaced rings are listed only once every member has passed the blocking checks.
  if (report::DisplacedRings(model, ui, report, list, false, blocking)) warning = true;
  model.Editing.PlacementBlocked = blocking;
}

void CollectDisplacedSessions(Model& model) {
  // Entries left at -1 read as empty.
  model.DisplacedSessions.fill(-1);
  const PlacementCombination& moves = MoveList(model);
  std::size_t next = 0;
  for (int j = 0; j < moves.moveCount && next < model.DisplacedSessions.size(); ++j) {
    const PlacementMove& move = moves.moves[static_cast<std::size_t>(j)];
    // Only take-off moves of sessions count; placements and free-text moves are skipped.
    if (move.session == FreeTextMoveSession || move.newSlot != -1) continue;
    const Session* s = model.SessionAt(move.session);
    if (s == nullptr || move.session > model.LastSession) continue;
    bool movedLater = false;
    // A ring that moves again later in the list is skipped here. If that later move is a take-off,
    // the ring is listed there; if it is a placement, the ring is not listed at all. For example,
    // a ring displaced and then placed back yields no entry.
    for (int k = j + 1; k < moves.moveCount && !movedLater; ++k) {
      const int other = moves.moves[static_cast<std::size_t>(k)].session;
      movedLater = other != FreeTextMoveSession && SameRing(model, move.session, other);
    }
    // The assignment is stored, not the session index; the loop stops when DisplacedSessions is
    // full.
    if (!movedLater) model.DisplacedSessions[next++] = s->assignment;
  }
  model.CombinationShown = MoveListEntry;
}

}  // namespace vestrado
