/*
 * Turns a typed session description into a session index. CheckSessionDescription trims the codes
 * and resolves them to indices, Fits tests one session against them, and FindSessionByDescription
 * walks all sessions in a ring from a start index, leaving the hit in CurrentSession; an unplaced
 * hit still waiting for a room hands the described room to its ring. NextMatchingSession instead
 * steps from a given session to the next first part with the same subject, group and teacher, and
 * writes its day and hour into the search's position text. SearchOf builds a search from the
 * editing state's description.
 */
#include "core/model/FindSessions.h"

#include <cstdio>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/Hours.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"
#include "core/model/TextTools.h"

namespace vestrado {
namespace {

std::string Trimmed(std::string text) { return TrimLeadingBlanks(TrimTrailingBlanks(text)); }

// A session of the solution: cleared records past the data (an empty model
// keeps one at index 0) are none.
bool RealSession(const Model& model, const Session& s) {
  // Only the upper bound is checked, so a filler with a negative assignment still counts as real.
  return s.assignment < model.AssignmentCount;
}

bool PoolHasTeacher(const Model& model, const Session& s, const std::string& code) {
  // A row outside the pool table means no pool and no match. Teacher codes are compared exactly,
  // with no wildcards, unlike the room test.
  if (s.poolRow < 0 || s.poolRow >= model.PoolCount) return false;
  const TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(s.poolRow)];
  for (const auto& teacher : pool.PR) {
    if (FieldText(teacher) == code) return true;
  }
  return false;
}

bool AssignmentRoomMatches(const Model& model, const Session& s, const std::string& code) {
  const Assignment* a = model.AssignmentAt(s.assignment);
  // The assignment's room field is the pattern the typed room code must match.
  return a != nullptr && WildMatch(FieldText(a->AULA), code, false);
}

bool Fits(const Model& model, const Session& s, const SessionSearch& search, const SessionSearchIndices& idx,
          int halfHours) {
  if (!RealSession(model, s) || s.subject != idx.subject) return false;
  if (idx.group != NoneIndex && s.group != idx.group) return false;
  const bool filler = s.assignment < 0;
  // A teacher code that was empty or resolved to -1 (a pattern) is not tested. A pool session
  // (AnyIndex) fits when its pool lists the typed code, and a filler passes without a pool check.
  if (idx.teacher != NoneIndex && idx.teacher >= 0) {
    if (s.teacher == AnyIndex) {
      if (!filler && !PoolHasTeacher(model, s, Trimmed(search.teacher))) return false;
    } else if (s.teacher != idx.teacher) {
      return false;
    }
  }
  // The room test mirrors the teacher test, with the assignment's room pattern standing in for the
  // pool of an open room.
  if (idx.room != NoneIndex && idx.room >= 0) {
    if (s.room == AnyIndex) {
      if (!filler && !AssignmentRoomMatches(model, s, Trimmed(search.room))) return false;
    } else if (s.room != idx.room) {
      return false;
    }
  }
  // Length is tested only on the first part of a session that is not split up. Example: 2 parts
  // with a unit of 1 are 2 half-hours and fit only when halfHours is 2.
  if (s.splitUp == 0 && !search.hours.empty() && s.part == 0 && s.count * SessionUnit(model) != halfHours) {
    return false;
  }
  // Only the first character of the typed type is compared.
  if (!search.type.empty() && s.type != static_cast<std::uint8_t>(search.type[0])) return false;
  return true;
}

int Resolve(const Model& model, EntityKind kind, const std::string& code) {
  // An empty code means any and becomes NoneIndex without a lookup.
  return code.empty() ? NoneIndex : FindEntity(model, kind, code, -1);
}

}  // namespace

// Returns 1 at the first fault; the indices after the faulty one keep whatever the caller passed
// in.
int CheckSessionDescription(const Model& model, UserInterface& ui, const SessionSearch& search,
                            SessionSearchIndices& indices) {
  auto fault = [&ui](const std::string& text) {
    ui.Message(text, Caption::Attention, Buttons::Ok);
    return 1;
  };
  const std::string subject = Trimmed(search.subject);
  if (subject.empty()) return fault(ui.LangText("SEscriAsig", "Se debe escribir un nombre de asignatura."));
  indices.subject = FindSubjectName(model, subject, -1);
  if (indices.subject < 0) return fault(ui.LangText("SAsigDesc", "Asignatura desconocida."));
  indices.group = Resolve(model, EntityKind::Group, Trimmed(search.group));
  if (indices.group == NoMatch) return fault("Grupo desconocido.");
  indices.teacher = Resolve(model, EntityKind::Teacher, Trimmed(search.teacher));
  if (indices.teacher == NoMatch) return fault(ui.LangText("SProfDesc", "Profesor desconocido."));
  indices.room = Resolve(model, EntityKind::Room, Trimmed(search.room));
  if (indices.room == NoMatch) return fault(ui.LangText("SAulaDesc", "Aula desconocida."));
  return 0;
}

int FindSessionByDescription(Model& model, UserInterface& ui, SessionSearch& search, int start) {
  SessionSearchIndices idx;
  // An unusable description also clears the current session.
  if (CheckSessionDescription(model, ui, search, idx) != 0) {
    model.CurrentSession = -1;
    return -1;
  }
  const int halfHours = SessionPatternAt(search.hours, 0);
  const int a = std::max(0, start);
  const int total = model.LastSession + 1;
  int found = -1;
  // i runs over total consecutive values, so i % total visits each session once, starting at a;
  // e.g. LastSession 4 and start 3 visit 3, 4, 0, 1, 2. From a later start both passes take any
  // session.
  for (int pass = 0; pass < 2 && found < 0; ++pass) {
    // From 0 the first pass prefers a session still to be placed.
    const bool unplacedOnly = pass == 0 && a == 0;
    for (int i = a; i <= a + model.LastSession && found < 0; ++i) {
      const int c = i % total;
      const Session* s = model.SessionAt(c);
      if (s == nullptr || !Fits(model, *s, search, idx, halfHours)) continue;
      if (unplacedOnly && s->Placed()) continue;
      found = c;
    }
  }
  model.CurrentSession = found;
  if (found < 0) {
    search.position = ui.LangText("SSesDesc", "Sesi\xF3n desconocida");
    ui.Message(ui.LangText("SSesNoExiste", "Esta sesi\xF3n no existe en los datos"), Caption::Attention,
               Buttons::Ok);
    model.CurrentSession = -1;
    return -1;
  }
  Session& s = *model.SessionAt(found);
  // Only ring members with the same teacher index as the description and a room still open take
  // the room; a room code that resolved to -1 (a pattern) is stored as NoneIndex.
  if (s.room == AnyIndex && !s.Placed()) {
    // The ring still waiting for its room takes the one described.
    std::vector<int> ring;
    if (CollectRing(model, found, ring)) {
      for (int member : ring) {
        Session& m = *model.SessionAt(member);
        if (m.teacher != idx.teacher || m.room != AnyIndex) continue;
        m.chosenRoom = idx.room;
        if (m.chosenRoom == -1) m.chosenRoom = NoneIndex;
      }
    }
  }
  return found;
}

int NextMatchingSession(Model& model, const UserInterface& ui, SessionSearch& search, int session) {
  if (session < 0) return session;
  const Session* from = model.SessionAt(session);
  if (from == nullptr || session > model.LastSession) {
    model.CurrentSession = -1;
    search.position = ui.LangText("SSesDesc", "Sesi\xF3n desconocida");
    return -1;
  }
  const int subject = from->subject;
  const int group = from->group;
  // A fixed teacher (below AnyIndex) is used as is, a pool session gives its chosen teacher, and
  // any larger value becomes NoneIndex.
  const int teacher = from->teacher < AnyIndex ? from->teacher : from->teacher == AnyIndex ? from->chosenTeacher
                                                                                            : NoneIndex;
  const int total = model.LastSession + 1;
  int found = -1;
  // The walk starts at session + 1 and takes total steps, so the last index visited is session
  // itself and a lone match returns the same session.
  for (int i = session + 1; i <= session + 1 + model.LastSession && found < 0; ++i) {
    const int b = i % total;
    const Session& s = *model.SessionAt(b);
    // Only first parts count, so the later parts of the same block are skipped.
    if (s.subject != subject || s.part != 0) continue;
    if (group != NoneIndex && s.group != group) continue;
    // A teacher index below 0 or not below AnyIndex matches any teacher.
    if (teacher >= 0 && teacher < AnyIndex &&
        !(s.teacher == teacher || (s.teacher == AnyIndex && s.chosenTeacher == teacher))) {
      continue;
    }
    found = b;
  }
  model.CurrentSession = found;
  if (found < 0) {
    search.position = ui.LangText("SSesDesc", "Sesi\xF3n desconocida");
    return -1;
  }
  const Session& s = *model.SessionAt(found);
  if (s.Placed()) {
    const int perDay = model.SlotsPerDay();
    char text[64];
    // The same day and hour arithmetic as PositionText, with the fixed text "Dia" instead of a
    // translated one.
    std::snprintf(text, sizeof text, "Dia: %d, Hora: %s", s.startSlot / perDay + 1,
                  ReadableHourText((s.startSlot % perDay) + 2).c_str());
    search.position = text;
  } else {
    search.position = ui.LangText("SSinColocar", "Sin colocar");
  }
  return found;
}

// The position text carries over as well; teacherPattern and roomPattern have no field in the
// search.
SessionSearch SearchOf(const SessionDescription& d) {
  SessionSearch search;
  search.subject = d.subject;
  search.teacher = d.teacher;
  search.group = d.group;
  search.room = d.room;
  search.hours = d.hours;
  search.type = d.type;
  search.position = d.positionText;
  return search;
}

}  // namespace vestrado
