/*
 * Handles the session editor's changes other than placing a session. ApplyReassignment compares
 * each of the three box codes with the description's text. For each code that differs, it asks
 * before every clash with another ring member and then stores the new value over the split block.
 * It copies every session first, so that a refusal can put them all back. FinishSessionEditing
 * fills pool teachers along the ring, and DisaggregateSession relinks rings so that each part or
 * connection column stands alone.
 */
#include "core/editing/SessionEditing.h"

#include <vector>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/generation/PoolTeachers.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"
#include "core/model/RegenerationSnapshot.h"

namespace vestrado {

namespace {

// The members of the ring of s, s first; a broken ring ends at its first repeat.
std::vector<int> RingOf(const Model& model, int s) {
  // Follows the next links from s. The walk ends on coming back to s, on a link outside
  // 0..LastSession, on a missing session (which is still listed), or once LastSession + 1 entries
  // are held. Example: 3 → 5 → 3 gives {3, 5}.
  std::vector<int> ring;
  int m = s;
  do {
    ring.push_back(m);
    const Session* session = model.SessionAt(m);
    if (session == nullptr) break;
    m = session->next;
  } while (m != s && m >= 0 && m <= model.LastSession && static_cast<int>(ring.size()) <= model.LastSession);
  return ring;
}

// Only 0..AnyIndex-1 names an entity; CodeOr shows AnyIndex and negative indexes as "----".
bool Real(std::int32_t index) { return index >= 0 && index < AnyIndex; }

std::string CodeOr(const Model& model, EntityKind kind, std::int32_t index) {
  return Real(index) ? EntityCodeOf(model, kind, index) : std::string("----");
}

std::string GroupText(const Model& model, const Session& m) {
  return CodeOr(model, EntityKind::Group, Real(m.group2) ? m.group2 : m.group);
}

// Order: the reassigned teacher first, then the pool-chosen teacher of a session whose teacher is
// AnyIndex, then its own teacher.
std::string TeacherText(const Model& model, const Session& m) {
  if (Real(m.teacher2)) return EntityCodeOf(model, EntityKind::Teacher, m.teacher2);
  if (m.teacher == AnyIndex && Real(m.chosenTeacher)) return EntityCodeOf(model, EntityKind::Teacher, m.chosenTeacher);
  return CodeOr(model, EntityKind::Teacher, m.teacher);
}

// Sessions of the split block of s (s itself when it belongs to none).
bool SameBlock(const Model& model, int s, int m) {
  // A session with a negative assignment is never in the block, not even s itself. Otherwise m
  // belongs when it is s or shares s's split id; a split id of NoneIndex matches only s.
  const Session& shown = *model.SessionAt(s);
  const Session& other = *model.SessionAt(m);
  if (other.assignment < 0) return false;
  return m == s || (shown.splitId != static_cast<std::int16_t>(NoneIndex) && other.splitId == shown.splitId);
}

template <typename Change>
void ForBlock(Model& model, int s, Change change) {
  // Scans the whole stack, since parts of a split block are found by split id alone, wherever they
  // lie.
  for (int i = 0; i <= model.LastSession; ++i) {
    if (SameBlock(model, s, i)) change(*model.SessionAt(i));
  }
}

bool Confirm(UserInterface& ui, const std::string& text) {
  return ui.Ask(text, Caption::Warning, Buttons::YesNo) == Answer::Yes;
}

}  // namespace

std::string BoxCode(std::string_view text) {
  // Example: " AB  X" keeps " AB " and gives "AB".
  text = text.substr(0, 4);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::int32_t ReassignmentIndex(const Model& model, EntityKind kind, std::string_view code) {
  if (code.empty()) return NoneIndex;
  // A pattern match becomes AnyIndex and any other negative result becomes NoneIndex, so an
  // unknown code is stored as no reassignment.
  const int found = FindEntity(model, kind, code, -1);
  if (found == PatternMatch) return AnyIndex;
  if (found < 0) return NoneIndex;
  return found;
}

bool ApplyReassignment(Model& model, UserInterface& ui, int session, const ReassignmentTexts& texts) {
  SessionDescription& description = model.Editing.Description;
  // Tidied before the session is checked, so a placed or out-of-range session still leaves these
  // texts tidied.
  if (description.hours.rfind(".", 0) == 0) description.hours.clear();
  description.type = BoxCode(description.type);
  Session* shown = model.SessionAt(session);
  if (session < 0 || session > model.LastSession || shown == nullptr || shown->Placed()) return true;

  // A "No" refuses the whole change: keep the sessions as they were.
  std::vector<Session> before(model.LastSession + 1);
  // Every session is copied, because an earlier kind may already have written into sessions when a
  // later question is refused.
  for (int i = 0; i <= model.LastSession; ++i) before[i] = *model.SessionAt(i);
  auto refuse = [&] {
    for (int i = 0; i <= model.LastSession; ++i) *model.SessionAt(i) = before[i];
    return false;
  };
  const std::vector<int> ring = RingOf(model, session);
  auto subjectOf = [&](const Session& m) { return SubjectCodeOf(model, m.subject); };

  // The whole split block first drops each reassignment: typing the
  // original teacher, group or room back must not leave the other parts
  // with the old one.
  ForBlock(model, session, [](Session& m) { m.teacher2 = NoneIndex; });
  if (BoxCode(texts.teacher) != BoxCode(description.teacher)) {
    const std::int32_t t = ReassignmentIndex(model, EntityKind::Teacher, BoxCode(texts.teacher));
    // Each other live ring member that already has t, as its own or chosen teacher, brings one
    // question; a member already reassigned to t is not asked about again.
    for (int i : ring) {
      const Session& m = *model.SessionAt(i);
      if (i == session || m.assignment < 0 || m.teacher2 == t) continue;
      if (m.teacher != t && m.chosenTeacher != t) continue;
      const std::string text = SafeFormat(
          ui.LangText("SProfReasig", "El profesor reasignado tiene %s del grupo %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?."),
          "El profesor reasignado tiene %s del grupo %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?.",
          {subjectOf(m), GroupText(model, m)});
      if (!Confirm(ui, text)) return refuse();
    }
    ForBlock(model, session, [t](Session& m) { m.teacher2 = t; });
    model.SolutionModified = true;
  }

  ForBlock(model, session, [](Session& m) { m.group2 = NoneIndex; });
  if (BoxCode(texts.group) != BoxCode(description.group)) {
    const std::int32_t g = ReassignmentIndex(model, EntityKind::Group, BoxCode(texts.group));
    for (int i : ring) {
      const Session& m = *model.SessionAt(i);
      // Only the member's own group is compared here; there is no chosen group.
      if (i == session || m.assignment < 0 || m.group2 == g || m.group != g) continue;
      const std::string text = SafeFormat(
          ui.LangText("SGrupReasig", "El grupo reasignado tiene %s del profesor %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?."),
          "El grupo reasignado tiene %s del profesor %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?.",
          {subjectOf(m), TeacherText(model, m)});
      if (!Confirm(ui, text)) return refuse();
    }
    ForBlock(model, session, [g](Session& m) { m.group2 = g; });
    model.SolutionModified = true;
  }

  ForBlock(model, session, [](Session& m) { m.room2 = NoneIndex; });
  if (BoxCode(texts.room) != BoxCode(description.room)) {
    const std::int32_t r = ReassignmentIndex(model, EntityKind::Room, BoxCode(texts.room));
    for (int i : ring) {
      const Session& m = *model.SessionAt(i);
      if (i == session || m.assignment < 0 || m.room2 == r) continue;
      if (m.room != r && m.chosenRoom != r) continue;
      const std::string text = SafeFormat(
          ui.LangText("SAulaReasig",
                      "El aula reasignada tiene %s del profesor %s grupo %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?."),
          "El aula reasignada tiene %s del profesor %s grupo %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?.",
          {subjectOf(m), TeacherText(model, m), GroupText(model, m)});
      if (!Confirm(ui, text)) return refuse();
    }
    // Taken after the teacher step has run. Ring members with this effective teacher get the room
    // besides the block; with no effective teacher, only the block gets it.
    const std::int32_t teacher = EffectiveTeacher(*shown);
    for (int i = 0; i <= model.LastSession; ++i) {
      Session& m = *model.SessionAt(i);
      if (m.assignment < 0) continue;
      bool inRing = false;
      for (int member : ring) inRing = inRing || member == i;
      const bool sameTeacher = inRing && teacher != NoneIndex && EffectiveTeacher(m) == teacher;
      if (sameTeacher || SameBlock(model, session, i)) m.room2 = r;
    }
    model.SolutionModified = true;
  }
  return true;
}

void FinishSessionEditing(Model& model, int session) {
  if (session < 0 || session > model.LastSession) return;
  // Each live member first has a negative chosen teacher set to NoneIndex. Then, if its teacher is
  // AnyIndex and its chosen teacher is at or above AnyIndex, it is filled from its pool.
  for (int i : RingOf(model, session)) {
    Session& m = *model.SessionAt(i);
    if (m.assignment < 0) continue;
    if (m.chosenTeacher < 0) m.chosenTeacher = NoneIndex;
    if (m.teacher == AnyIndex && m.chosenTeacher >= AnyIndex) AssignPoolTeachers(model, i, 0);
  }
}

bool CanDisaggregate(const Model& model, int session) {
  const Session* s = model.SessionAt(session);
  return session >= 0 && session <= model.LastSession && s != nullptr && s->count > 1 &&
         s->NCONFLEX == static_cast<std::int16_t>(NoneIndex);
}

bool DisaggregateSession(Model& model, int session) {
  if (session < 0 || session > model.LastSession) return false;
  // A copy, because the ring's sessions, this one included, are rewritten below.
  const Session shown = *model.SessionAt(session);
  auto makeSingle = [](Session& m) {
    m.part = 0;
    m.count = 1;
    m.splitId = static_cast<std::int16_t>(NoneIndex);
    m.splitUp = 1;
    m.offset = 0;
  };
  const auto none = static_cast<std::int16_t>(NoneIndex);
  // Outside any connection, every ring member becomes one part and its own ring, with next
  // pointing at itself.
  if (shown.NCON == none && shown.NCONFLEX == none) {
    for (int i : RingOf(model, session)) {
      Session& m = *model.SessionAt(i);
      makeSingle(m);
      m.next = i;
    }
    model.SolutionModified = true;
    return true;
  }
  // A flexible connection without a plain one is never split.
  if (shown.NCON == none) return false;
  Connection* connection = model.ConnectionAt(shown.NCON);
  const int rows = connection != nullptr ? connection->rows : 0;
  // Each column of the connection grid lies on the stack as `rows`
  // consecutive sessions, one per grid row, filler cells included: the
  // column's first session is found from any member by its grid row. Every
  // cell of the column is relinked, or a member's ring would not close.
  std::vector<int> columnStarts;
  // This pass only checks and collects. Any column that is short, runs off the stack or has a cell
  // out of row or column order returns false before any session changes.
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& m = *model.SessionAt(i);
    if (m.NCON != shown.NCON || m.assignment < 0) continue;
    const int start = i - m.gridRow;
    if (rows <= 0 || start < 0 || start + rows - 1 > model.LastSession) return false;
    for (int r = 0; r < rows; ++r) {
      const Session& cell = *model.SessionAt(start + r);
      if (cell.gridRow != r || cell.gridColumn != m.gridColumn) return false;
    }
    // Members of one column are visited one after another, so comparing with the last start lists
    // each column once.
    if (columnStarts.empty() || columnStarts.back() != start) columnStarts.push_back(start);
  }
  if (columnStarts.empty()) return false;
  for (int start : columnStarts) {
    for (int i = start; i < start + rows; ++i) {
      Session& m = *model.SessionAt(i);
      // Each cell points to the one above it, and the first cell points to the last. For example,
      // 3 rows from 10 give 10→12→11→10. Filler cells are relinked too but keep their other
      // fields.
      m.next = i == start ? start + rows - 1 : i - 1;
      if (m.assignment < 0) continue;
      makeSingle(m);
      if (ConnectionCell* cell = model.ConnectionCellAt(shown.NCON, m.gridRow, m.gridColumn)) {
        cell->part = 0;
        cell->count = 1;
      }
    }
  }
  model.SolutionModified = true;
  return true;
}

}  // namespace vestrado
