// The exchange of the teachers of two subjects.
#include <string>

#include "core/base/FixedText.h"
#include "core/editing/ChangeUnderWay.h"
#include "core/editing/ManualEditing.h"
#include "core/editing/PermuteExchange.h"
#include "core/editing/PermuteExchangeParts.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Placement.h"

namespace vestrado {
namespace {

using exchange::RingMove;

// The resolved indices of one side, plus the teacher code as typed, which is written into the
// assignments after the exchange.
struct Triple {
  int subject = NoneIndex;
  int group = NoneIndex;
  int teacher = NoneIndex;
  std::string teacherCode;
};

// Overwrites the model's session description (clearing its room) so that CheckSessionDescription
// can turn the three codes into indices; false when that check refuses them.
bool Resolve(Model& model, UserInterface& ui, const std::string& subject, const std::string& group,
             const std::string& teacher, Triple& triple) {
  SessionDescription& d = model.Editing.Description;
  d.subject = subject;
  d.group = group;
  d.teacher = teacher;
  d.room.clear();
  int room = NoneIndex;
  triple.teacherCode = teacher;
  return CheckSessionDescription(model, ui, d, triple.subject, triple.group, triple.teacher, room);
}

// Only sessions with an assignment count, and all three indices must match.
bool Fits(const Session& s, const Triple& t) {
  return s.assignment >= 0 && s.subject == t.subject && s.group == t.group && s.teacher == t.teacher;
}

// The members of a ring that belong to the triple's subject, group and
// teacher: only they change teacher (a connection ring holds other
// assignments with teachers of their own).
std::vector<int> MembersOf(const Model& model, int session, const Triple& t) {
  std::vector<int> members, own;
  CollectRing(model, session, members);
  for (int m : members) {
    if (Fits(*model.SessionAt(m), t)) own.push_back(m);
  }
  return own;
}

// Changes only the sessions; assignment records keep their teacher until the exchange is
// confirmed.
void SetTeacher(Model& model, const std::vector<int>& members, int teacher) {
  for (int m : members) model.SessionAt(m)->teacher = teacher;
}

// The key's teacher changes only while it still names the old one, so an assignment shared by
// several members is switched once.
void SetAssignmentTeachers(Model& model, const std::vector<int>& members, const Triple& from, const Triple& to) {
  for (int m : members) {
    const int a = model.SessionAt(m)->assignment;
    if (Assignment* assignment = model.AssignmentAt(a)) SetField(assignment->PROF, to.teacherCode);
    if (AssignmentKey* key = model.AssignmentKeyAt(a); key != nullptr && key->teacher == from.teacher) {
      key->teacher = to.teacher;
    }
  }
}

}  // namespace

int ExchangeTeachers(Model& model, EditingHost& host) {
  UserInterface& ui = host.Ui();
  const ExchangeRequest r = model.Editing.Exchange;
  Triple first, second;
  if (!Resolve(model, ui, r.subject1, r.group1, r.teacher1, first)) return 0;
  if (!Resolve(model, ui, r.subject2, r.group2, r.teacher2, second)) return 0;

  std::vector<RingMove> lists[2];
  std::vector<std::vector<int>> members[2];
  const Triple* triples[2] = {&first, &second};
  // Same backward walk as the cell exchange. A ring matching both triples is listed under the
  // first, and each move keeps from == to, so every ring goes back to its own start.
  for (int i = model.LastSession; i >= 0;) {
    const Session& s = *model.SessionAt(i);
    int listedIn = -1;
    for (int k = 0; k < 2 && listedIn < 0; ++k) {
      if (Fits(s, *triples[k])) listedIn = k;
    }
    if (listedIn < 0 || exchange::Listed(model, lists[0], i) || exchange::Listed(model, lists[1], i)) {
      --i;
      continue;
    }
    const int from = RingStartSlot(model, i);
    lists[listedIn].push_back({i, from, from});
    // members[k][j] belongs to lists[k][j], and both vectors are filled together.
    members[listedIn].push_back(MembersOf(model, i, *triples[listedIn]));
    i = ConnectionBlockStart(model, i);
  }
  // Each side must match at least one ring, or nothing changes and 0 is returned.
  if (lists[0].empty()) {
    ui.Message(ui.LangText("SPrimAsig1", "La primera asignatura, no existe o no tiene profesor fijo"),
               Caption::Attention, Buttons::Ok);
    return 0;
  }
  if (lists[1].empty()) {
    ui.Message(ui.LangText("SPrimAsig2", "La segunda asignatura, no existe o no tiene profesor fijo"),
               Caption::Attention, Buttons::Ok);
    return 0;
  }

  const int picked = model.CurrentSession;
  PlacementReport report;
  ClearLockedFlags(model);
  RingJournal journal(model);
  // The rings get their own teachers back between coming off and going back.
  const auto ownTeachers = [&](Model& m) {
    for (int k = 0; k < 2; ++k) {
      for (const auto& own : members[k]) SetTeacher(m, own, triples[k]->teacher);
    }
  };
  // The undo step puts the teachers back between taking rings off and restoring them, as
  // UndoPlacements and RestoreTakenOff do below.
  const ChangeUnderWay change(host, [&](Model& m) { journal.UndoOn(m, ownTeachers); });
  for (int k = 0; k < 2; ++k) {
    for (const RingMove& move : lists[k]) journal.TakeOff(move.session);
  }
  // Every listed ring takes the other teacher; the rings that were placed
  // are analysed at their own start slot.
  std::vector<RingMove> placed;
  bool blocking = false;
  bool warning = false;
  // Each ring gets the other side's teacher before its analysis, so the analysis sees the new
  // teacher. Unplaced rings (from < 0) change teacher but are neither analysed nor placed, and the
  // loops stop at the first blocking ring.
  for (int k = 0; k < 2 && !blocking; ++k) {
    for (std::size_t j = 0; j < lists[k].size(); ++j) {
      SetTeacher(model, members[k][j], triples[1 - k]->teacher);
      const RingMove& move = lists[k][j];
      if (move.from < 0) continue;
      placed.push_back(move);
      exchange::AnalyseMoves(model, host, report, {move}, blocking, warning);
      if (blocking) break;
    }
  }
  int result = exchange::Confirm(model, host, report, blocking, warning);
  model.CurrentSession = picked;
  // A placement that fails after confirmation is reported and handled like No poner.
  if (result != ReportNoPoner && !exchange::PlaceMoves(model, host, journal, placed)) {
    exchange::ReportUndone(host);
    result = ReportNoPoner;
  }
  if (result == ReportNoPoner) {
    // The rings come off with the teachers they were placed with, then get
    // their own teachers back before they go back to their places.
    journal.UndoPlacements();
    ownTeachers(model);
    journal.RestoreTakenOff();
    return result;
  }
  // Only a confirmed exchange rewrites the assignments, which changes the data as well as the
  // solution.
  for (int k = 0; k < 2; ++k) {
    for (const auto& own : members[k]) SetAssignmentTeachers(model, own, *triples[k], *triples[1 - k]);
  }
  model.DataModified = true;
  model.SolutionModified = true;
  return result;
}

}  // namespace vestrado
