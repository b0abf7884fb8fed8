/*
 * Implements the single-cell manual edits of a timetable: toggling or spreading the fixed and
 * marked flags, taking a ring or free text off a cell, putting the picked-up session or pending
 * free text down after analysis and an optional placement report, and dropping free texts that the
 * reports announced. Cells are read from each entity's occupancy array, indexed day *
 * SlotsPerDay() + halfHour, whose entries are session numbers or negative when free. The flag
 * toggles act on whole rings through ForEachRingMember. PlaceAtCell registers a ChangeUnderWay
 * step while the report runs, and takes displaced rings off through a RingJournal so that a failed
 * placement can be undone.
 */
#include "core/editing/ManualEditing.h"

#include <vector>

#include "core/base/FixedText.h"
#include "core/editing/ChangeUnderWay.h"
#include "core/editing/PlacementChecks.h"
#include "core/editing/PlacementReport.h"
#include "core/editing/RingJournal.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"

namespace vestrado {
namespace {

// Keeps only the flag bits in keep and then adds set; keep 0 and set 0 clear every flag of the
// ring.
void SetRingFlags(Model& model, int session, std::uint8_t keep, std::uint8_t set) {
  ForEachRingMember(model, session, [&](int m) {
    Session& s = *model.SessionAt(m);
    s.flags = static_cast<std::uint8_t>((s.flags & keep) | set);
    return true;
  });
}

// Each member's bit is flipped on its own, so members with different values stay different.
void InvertRingBit(Model& model, int session, std::uint8_t bit) {
  ForEachRingMember(model, session, [&](int m) {
    model.SessionAt(m)->flags ^= bit;
    return true;
  });
}

// Every ring of the entity's timetable gets bit `set` as the clicked one has
// it and loses bit `drop`.
void SetTimetable(Model& model, EntityKind kind, int entity, int day, int halfHour, std::uint8_t bit) {
  const int s = SessionAtCell(model, kind, entity, day, halfHour);
  if (s < 0) return;
  const std::uint8_t value = model.SessionAt(s)->flags & bit;
  const std::int32_t* cells = OccupancyCells(model, kind, entity);
  for (int cell = 0; cell < model.SlotCount(); ++cell) {
    // Every occupied cell rewrites its ring to keep only SessionPlacedByRun plus the clicked
    // value, so the other of fixed and marked is cleared. A ring covering several cells is
    // rewritten once per cell, with the same result. Example: clicking a fixed ring makes every
    // ring of the timetable fixed and unmarked.
    if (cells[cell] >= 0) SetRingFlags(model, cells[cell], SessionPlacedByRun, value);
  }
}

// The first unplaced session of the current one's assignment, or of its
// connection; -1 when all are placed.
int NextUnplaced(const Model& model, int current) {
  const Session& c = *model.SessionAt(current);
  // A connected session searches its connection number; otherwise its assignment. Sessions without
  // an assignment are never chosen.
  const bool connected = c.NCON != static_cast<std::int16_t>(NoneIndex);
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.Placed() || s.assignment < 0) continue;
    if (connected ? s.NCON == c.NCON : s.assignment == c.assignment) return i;
  }
  return -1;
}

bool AllCodesEmpty(const FreeText& text) {
  return FieldText(text.teacher).empty() && FieldText(text.group).empty() && FieldText(text.room).empty();
}

}  // namespace

// Out-of-range coordinates give -1, and so do occupancy entries past LastSession.
int SessionAtCell(const Model& model, EntityKind kind, int entity, int day, int halfHour) {
  if (entity < 0 || entity >= model.EntityCountOf(kind) || day < 0 || day >= model.Days || halfHour < 0 ||
      halfHour >= model.SlotsPerDay()) {
    return -1;
  }
  const std::int32_t* cells = OccupancyCells(model, kind, entity);
  if (cells == nullptr) return -1;
  const int s = cells[day * model.SlotsPerDay() + halfHour];
  return s >= 0 && s <= model.LastSession ? s : -1;
}

void ToggleFixed(Model& model, EntityKind kind, int entity, int day, int halfHour) {
  const int s = SessionAtCell(model, kind, entity, day, halfHour);
  if (s < 0) return;
  // Fixed and marked exclude each other: toggling one first clears the other. Example: ToggleFixed
  // on a marked ring unmarks it and then fixes it.
  if ((model.SessionAt(s)->flags & SessionMarked) != 0) InvertRingBit(model, s, SessionMarked);
  InvertRingBit(model, s, SessionFixed);
}

void ToggleMarked(Model& model, EntityKind kind, int entity, int day, int halfHour) {
  const int s = SessionAtCell(model, kind, entity, day, halfHour);
  if (s < 0) return;
  if ((model.SessionAt(s)->flags & SessionFixed) != 0) InvertRingBit(model, s, SessionFixed);
  InvertRingBit(model, s, SessionMarked);
}

void FixTimetable(Model& model, EntityKind kind, int entity, int day, int halfHour) {
  SetTimetable(model, kind, entity, day, halfHour, SessionFixed);
}

void MarkTimetable(Model& model, EntityKind kind, int entity, int day, int halfHour) {
  SetTimetable(model, kind, entity, day, halfHour, SessionMarked);
}

void FixSolution(Model& model, EntityKind kind, int entity, int day, int halfHour) {
  const int clicked = SessionAtCell(model, kind, entity, day, halfHour);
  if (clicked < 0) return;
  // Every placed session gets the clicked one's fixed bit, loses marked, and keeps
  // SessionPlacedByRun; unplaced sessions are untouched.
  const std::uint8_t fixed = model.SessionAt(clicked)->flags & SessionFixed;
  for (int i = 0; i <= model.LastSession; ++i) {
    Session& s = *model.SessionAt(i);
    if (s.Placed()) s.flags = static_cast<std::uint8_t>((s.flags & SessionPlacedByRun) | fixed);
  }
}

void RemoveAtCell(Model& model, UserInterface& ui, EntityKind kind, int entity, int day, int halfHour) {
  const int s = SessionAtCell(model, kind, entity, day, halfHour);
  // With no session in the cell, a free text there is picked up as pending and its record cleared.
  if (s < 0) {
    const int text = FreeTextAtCell(model, day, halfHour, kind, entity);
    if (text < 0) return;
    SetPendingFreeText(model, ui, text);
    ClearFreeText(*model.FreeTextAt(text));
    model.SolutionModified = true;
    return;
  }
  model.SolutionModified = true;
  // Flags are cleared before the ring comes off; the ring then becomes the current session, that
  // is, picked up.
  SetRingFlags(model, s, 0, 0);
  RemoveRing(model, s);
  SetCurrentSession(model, ui, s);
}

void ClearLockedFlags(Model& model) {
  for (int i = 0; i <= model.LastSession; ++i) model.SessionAt(i)->flags &= static_cast<std::uint8_t>(~SessionPlacedByRun);
}

int PlaceAtCell(Model& model, EditingHost& host, int day, int halfHour) {
  UserInterface& ui = host.Ui();
  const int slot = day * model.SlotsPerDay() + halfHour;
  // A picked-up session past the last one (the sessions were rebuilt since)
  // names nothing: there is nothing to put down.
  if (model.CurrentSession > model.LastSession) model.CurrentSession = -1;
  // With nothing picked up, this returns 1 (ReportPoner's value) and changes nothing.
  if (model.CurrentSession < 0 && !model.Editing.FreeTextPending()) return 1;
  if (model.CurrentSession >= 0 && model.CurrentSession <= model.LastSession &&
      model.SessionAt(model.CurrentSession)->Placed()) {
    // A session that is already placed passes on to the next unplaced identical or connected
    // session; when there is none, a message is shown and 0 returned.
    const int next = NextUnplaced(model, model.CurrentSession);
    if (next < 0) {
      ui.Message(ui.LangText("STodasColoc",
                             "Todas las sesiones id\xE9nticas a la editada\n o de la misma conexi\xF3n est\xE1n colocadas"),
                 Caption::Attention, Buttons::Ok);
      return 0;
    }
    model.CurrentSession = next;
  }

  ui.SetStatusText(0, ui.LangText("STrabajando", " - Trabajando . . ."));
  ui.SetBusy(true);
  DisplacementList list;
  ClearDisplacementList(list);
  PlacementReport report;
  ClearLockedFlags(model);
  // The room dialog of the analysis writes the chosen room into the ring:
  // a placement that is not made leaves the ring as it was.
  const RingSnapshot picked = model.CurrentSession >= 0 ? RingSnapshot(model, model.CurrentSession) : RingSnapshot();
  const ChangeUnderWay roomChoice(host, [&picked](Model& m) { picked.Restore(m); });
  bool blocking = false;
  bool warning = false;
  // Fills the report, the blocking and warning flags, and the list of sessions the placement would
  // displace.
  AnalysePlacement(model, host, report, slot, blocking, warning, list);
  if (blocking) report.AddLine(ui.LangText("SImposibleColocar", "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!"));
  // With neither blocking nor warning, no report is shown and the placement proceeds as Poner.
  int result = ReportPoner;
  if (blocking || warning) {
    CollectDisplacedSessions(model);
    result = host.ShowReport(model, report);
  }
  ui.SetStatusText(0, "");
  ui.SetBusy(false);
  // Only Poner and Poner desplazadas make the change; closing the report
  // counts as No poner.
  if (blocking || (result != ReportPoner && result != ReportPonerDesplazadas)) {
    picked.Restore(model);
    return ReportNoPoner;
  }

  auto refuse = [&ui, &picked, &model](const std::string& text) {
    picked.Restore(model);
    ui.Message(text, Caption::Attention, Buttons::Ok);
    return ReportNoPoner;
  };
  // A negative current session here means the pending free text is being put down.
  const bool freeText = model.CurrentSession < 0;
  int record = -1;
  if (freeText) {
    record = AllocateFreeText(model);
    // The free-text record is allocated before any ring is displaced, so a full table refuses
    // before anything changes.
    if (record < 0) return refuse(ui.LangText("SSinTextoLibre", "No quedan registros libres para textos."));
  }
  RingJournal journal(model);
  // Only the first DisplacementRecorded entries are read; negative entries are unused.
  for (int e = 0; e < DisplacementRecorded; ++e) {
    if (list[static_cast<std::size_t>(e)] >= 0) journal.TakeOff(list[static_cast<std::size_t>(e)]);
  }
  if (!freeText) {
    const int session = model.CurrentSession;
    // A failed placement puts the displaced rings back, and refuse restores the picked ring as it
    // was before the room choice.
    if (!journal.Place(session, slot)) {
      journal.Undo();
      return refuse(ui.LangText("SImposibleColocar", "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!"));
    }
    SetCurrentSession(model, ui, session);
    model.SolutionModified = true;
    return result;
  }
  FreeText& text = *model.FreeTextAt(record);
  text = model.Editing.PendingFreeText;
  text.slot = static_cast<std::int16_t>(slot);
  // A pending text with no codes is not kept: the record is released again and the text stays
  // pending.
  if (AllCodesEmpty(text)) {
    ClearFreeText(text);
  } else {
    SetPendingFreeText(model, ui, record);
    model.SolutionModified = true;
  }
  return result;
}

void DropCoveredFreeTexts(Model& model, EditingHost& host) {
  std::vector<int> named;
  // Swapping empties the host's list, so each reported text is considered once; only the ones that
  // are now covered are cleared.
  named.swap(host.ReportedFreeTexts());
  for (const int i : named) {
    if (!FreeTextCovered(model, i)) continue;
    ClearFreeText(*model.FreeTextAt(i));
    model.SolutionModified = true;
  }
}

// Gives the index just below the run of sessions under n that share n's connection and start slot;
// gives n - 1 for unconnected or missing sessions, and a negative n as is. Example: sessions 5, 6
// and 7 share both, so n = 7 gives 4. Backward walks use it to skip the rest of a block.
int ConnectionBlockStart(const Model& model, int n) {
  if (n < 0) return n;
  const Session* s = model.SessionAt(n);
  if (s == nullptr || s->NCON == static_cast<std::int16_t>(NoneIndex)) return n - 1;
  int i = n - 1;
  while (i >= 0) {
    const Session& below = *model.SessionAt(i);
    if (below.assignment < 0 || below.NCON != s->NCON || below.startSlot != s->startSlot) break;
    --i;
  }
  return i;
}

}  // namespace vestrado
