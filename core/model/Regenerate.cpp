#include "core/model/Regenerate.h"

#include <cstddef>
#include <new>
#include <string>

#include "core/base/UserInterface.h"
#include "core/model/Apila.h"
#include "core/model/ForbiddenCells.h"
#include "core/model/Model.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "core/model/RegenerationSnapshot.h"
#include "core/model/RegenerationSteps.h"
#include "core/model/RingMatch.h"

namespace vestrado {

namespace {

// The picked-up session by what survives a rebuild: its codes and part.
struct PickedUp {
  int saved = -1;
  bool placed = false;
  std::string subject, group, teacher;
  int part = 0;
};

PickedUp RememberPickedUp(const Model& model, const std::vector<SessionSnapshot>& snapshot) {
  PickedUp p;
  const int current = model.CurrentSession;
  if (current < 0 || static_cast<std::size_t>(current) >= snapshot.size()) return p;
  const SessionSnapshot& r = snapshot[static_cast<std::size_t>(current)];
  if (r.filler) return p;
  p.saved = current;
  p.placed = r.fields.Placed();
  p.subject = r.subject;
  p.group = r.group;
  p.teacher = r.teacher;
  p.part = r.fields.part;
  return p;
}

// The session that took the picked-up one's placement; else the first with
// its codes and part, one in the same placed state preferred; else -1.
int FindPickedUp(const Model& model, const PickedUp& p, const std::vector<int>& takenBy) {
  if (p.saved < 0) return -1;
  const int taken = takenBy[static_cast<std::size_t>(p.saved)];
  if (taken >= 0) return taken;
  int fallback = -1;
  for (int n = 0; n <= model.LastSession; ++n) {
    const Session& s = *model.SessionAt(n);
    if (s.assignment < 0 || s.part != p.part || SubjectCodeOf(model, s.subject) != p.subject ||
        EntityCodeOf(model, EntityKind::Group, s.group) != p.group ||
        EntityCodeOf(model, EntityKind::Teacher, s.teacher) != p.teacher) {
      continue;
    }
    if (s.Placed() == p.placed) return n;
    if (fallback < 0) fallback = n;
  }
  return fallback;
}

// The saved ring that starts at `first` runs to the index its first member
// points to.
int SavedRingCount(const std::vector<Session>& saved, int first) {
  const int next = saved[static_cast<std::size_t>(first)].next;
  if (next < first || static_cast<std::size_t>(next) >= saved.size()) return 1;
  return next - first + 1;
}

// The positions of the new ring as a ring in position order: the first
// points to the last, every other to the one before it.
void Relink(Model& model, const RingMatch& match, std::size_t position) {
  const std::vector<int>& ring = match.newSessions;
  const int target = position == 0 ? ring.back() : ring[position - 1];
  if (target >= 0) model.SessionAt(ring[position])->next = target;
}

class RingCopier {
 public:
  RingCopier(Model& model, std::vector<Session>& saved, std::vector<int>& takenBy)
      : model_(model), saved_(saved), takenBy_(takenBy) {}

  void Pass(int pass) {
    const int count = static_cast<int>(saved_.size());
    for (int first = 0; first < count;) {
      const int members = SavedRingCount(saved_, first);
      const Session& s = saved_[static_cast<std::size_t>(first)];
      const bool tried = s.regenerationMark == 0 && (s.Placed() || s.assignment < 0);
      RingMatch match;
      if (tried && MatchSavedRing(model_, saved_, first, members, pass, match) > 0) Apply(match);
      first += members;
    }
  }

 private:
  void Apply(const RingMatch& match) {
    for (std::size_t p = 0; p < match.newSessions.size(); ++p) {
      const int n = match.newSessions[p];
      const int from = match.savedMembers[p];
      if (n < 0 || from < 0) continue;
      CopyMember(match, p, *model_.SessionAt(n), saved_[static_cast<std::size_t>(from)], from, n);
    }
  }

  void CopyMember(const RingMatch& match, std::size_t p, Session& n, Session& s, int from, int index) {
    if (n.assignment < 0) {
      n.splitUp = s.splitUp;
      if (s.splitUp != 0) Relink(model_, match, p);
      return;
    }
    n.startSlot = s.startSlot;
    n.flags = s.flags;
    n.chosenTeacher = s.chosenTeacher;
    n.savedChosenTeacher = s.savedChosenTeacher;
    n.chosenRoom = s.chosenRoom;
    n.savedChosenRoom = s.savedChosenRoom;
    n.teacher2 = s.teacher2;
    n.group2 = s.group2;
    n.room2 = s.room2;
    const bool oldFile = model_.LoadedFileVersion < 'E';
    if (!oldFile && s.splitUp != 0) Relink(model_, match, p);
    n.splitUp = s.splitUp;
    // Records of old files carry no ring layout of their own: the new
    // members keep theirs, and a saved session covering several of them
    // spreads over their parts.
    if (!oldFile) {
      n.splitId = s.splitId;
      n.part = s.part;
      n.count = s.count;
      n.offset = s.offset;
    }
    if (ConnectionCell* cell = model_.ConnectionCellAt(n.NCON, n.gridRow, n.gridColumn)) {
      cell->part = n.part;
      cell->count = n.count;
    }
    const int unit = SessionUnit(model_);
    if (oldFile && s.length > unit && n.Placed()) n.startSlot += n.part * unit;
    if (n.startSlot < 0 || n.startSlot >= model_.SlotCount()) {
      n.startSlot = -1;
      return;
    }
    s.regenerationMark = 1;
    takenBy_[static_cast<std::size_t>(from)] = index;
  }

  Model& model_;
  std::vector<Session>& saved_;
  std::vector<int>& takenBy_;
};

// Says which sessions the data edit has left on a forbidden cell: those
// that stand on one now while the saved session they took their place from,
// with its group, teacher and room, did not. A class placed on such a cell
// by hand before the edit is not named again.
void ReportNewlyForbidden(const Model& model, UserInterface& ui, const std::vector<Session>& saved,
                          const std::vector<int>& takenBy) {
  std::vector<int> from(static_cast<std::size_t>(model.LastSession + 1), -1);
  for (std::size_t k = 0; k < takenBy.size(); ++k) {
    if (takenBy[k] >= 0 && takenBy[k] <= model.LastSession) from[static_cast<std::size_t>(takenBy[k])] = static_cast<int>(k);
  }
  std::vector<int> forbidden;
  for (int n = 0; n <= model.LastSession; ++n) {
    const Session& s = *model.SessionAt(n);
    if (!StandsOnForbiddenCell(model, s)) continue;
    // The saved session where it stood, judged by the same conditions of
    // the assignment (a session restored with its flexible connection has
    // none to compare with: it stands as it stood).
    const int k = from[static_cast<std::size_t>(n)];
    if (k < 0) continue;
    Session before = saved[static_cast<std::size_t>(k)];
    before.assignment = s.assignment;
    before.startSlot = s.startSlot;
    if (!StandsOnForbiddenCell(model, before)) forbidden.push_back(n);
  }
  if (forbidden.empty()) return;
  ui.Message(ForbiddenCellsText(model, ui, forbidden), Caption::Attention, Buttons::Ok);
}

}  // namespace

bool Regenerate(Model& model, UserInterface& ui, const GenerationChecks& checks) {
  const auto outOfMemory = [&ui] {
    ui.Message(ui.LangText("SMemInsufRegen", "Memoria insuficiente para regenerar."), Caption::Attention,
               Buttons::Ok);
  };
  std::vector<SessionSnapshot> snapshot;
  std::vector<Session> saved;
  std::vector<int> takenBy;
  SolutionBackup backup;
  try {
    snapshot = TakeSessionSnapshot(model);
    saved = ResolveSnapshot(model, snapshot);
    takenBy.assign(saved.size(), -1);
    backup = TakeSolutionBackup(model);
  } catch (const std::bad_alloc&) {
    outOfMemory();
    return false;
  }
  const PickedUp pickedUp = RememberPickedUp(model, snapshot);
  std::vector<SessionSnapshot>().swap(snapshot);

  // The rebuild runs the checks without the warnings of a full generation.
  const GenerationChecks quiet{checks.errors, checks.validation, false};
  ClearSessions(model, false);
  model.AssignmentKeysStale = true;
  bool rebuilt = false;
  try {
    rebuilt = Numerar(model, ui, quiet) && Apila(model, ui);
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
  if (!rebuilt) {
    // Nothing of the old solution may be lost to a failed rebuild.
    RestoreSolutionBackup(model, backup);
    return false;
  }

  for (int n = 0; n <= model.LastSession; ++n) model.SessionAt(n)->regenerationMark = 0;
  for (Session& s : saved) s.regenerationMark = 0;
  RingCopier copier(model, saved, takenBy);
  copier.Pass(ExactPass);
  copier.Pass(PartialPass);

  RepairBrokenRings(model);
  RestoreFlexibleSessions(model, saved);
  RemoveClashingRings(model, ui);
  RebuildOccupancies(model);
  RelinkPoolUse(model);
  ReportLostSessions(model, ui, saved);
  ReportNewlyForbidden(model, ui, saved, takenBy);
  ui.SetStatusText(0, "");

  model.SessionsUpToDate = true;
  if (model.LoadedFileVersion < 'F') model.LoadedFileVersion = 'F';
  model.CurrentSession = FindPickedUp(model, pickedUp, takenBy);
  return true;
}

}  // namespace vestrado
