/*
 * Decides which sessions each of the eight session lists shows and builds the text row for a
 * listed session. SessionIsListed is the rule for one list, applied to each session index in turn
 * by ListedSessions. SessionListRowOf reads the session, its entities and its assignment into the
 * row, cutting each text to its field width. SessionListValue then reads a row back by field name,
 * in the order that SessionListFields gives. SessionListWord and SessionListOfWord map a list to
 * and from the word a frame stores, by position in Words.
 */
#include "core/model/SessionLists.h"

#include <cstdio>

#include "core/base/FixedText.h"
#include "core/model/Hours.h"
#include "core/model/Placement.h"

namespace vestrado {
namespace {

// Indexed by the SessionList value, so the order of these words must match the enum's order.
constexpr const char* Words[SessionListCount] = {"sincolocar", "colocadas", "fijas",  "marcadas",
                                                 "libres",     "noprohib",  "nopref", "noalter"};

// The ABREV of an entity index below AnyIndex that exists; empty otherwise.
std::string CodeOf(const Model& model, EntityKind kind, int index) {
  // Indices at or above AnyIndex, and indices past the entity count, give an empty code rather
  // than a lookup.
  if (!IsEntityIndex(index) || index >= model.EntityCountOf(kind)) return {};
  const Entity* entity = model.EntityAt(kind, index);
  return entity != nullptr ? std::string(FieldText(entity->ABREV)) : std::string();
}

std::string Number(int value) {
  // NoneIndex stands for "no value" and shows as an empty field, not as its number.
  if (value == NoneIndex) return {};
  return std::to_string(value);
}

std::string Cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// These codes follow the cell-check codes listed at SessionListRules; any other code, including 1,
// is neither prohibited nor unwanted.
bool Prohibited(int code) { return code == -1 || code == -2 || code == -3 || code == -7; }
bool Unwanted(int code) { return code == -4 || code == -5 || code == -6; }

bool BreaksAlternation(const Model& model, const Session& s, bool advanced) {
  const AssignmentKey* key = model.AssignmentKeyAt(s.assignment);
  if (key == nullptr) return false;
  const int n = key->weeklySessions;
  // Only assignments of 2 to Days - 2 weekly sessions are checked. With 5 days, 3 sessions take
  // gap 1, 2 sessions take gap 2, and 4 sessions are never listed.
  if (n < 2 || n > model.Days - 2) return false;
  const int gap = n == model.Days - 2 ? 1 : 2;
  // A state of 0 from AlternationState is what puts the session on the list.
  return AlternationState(model, s, s.startSlot, gap, advanced) == 0;
}

}  // namespace

const std::array<const char*, 15> SessionListFields = {"NUM",   "POSICION", "ASIG",   "PROF", "PROFR",
                                                       "GRUP",  "GRUPR",    "AULA",   "AULAR", "SESION",
                                                       "TIPO",  "CON",      "CONFLEX", "NIVELCON", "DIAHORA"};

const char* SessionListWord(SessionList list) { return Words[static_cast<int>(list)]; }

std::optional<SessionList> SessionListOfWord(std::string_view word) {
  for (int i = 0; i < SessionListCount; ++i) {
    if (word == Words[i]) return static_cast<SessionList>(i);
  }
  return std::nullopt;
}

bool SessionIsListed(const Model& model, SessionList list, int i, const SessionListRules& rules) {
  const Session* s = model.SessionAt(i);
  // Fillers (no assignment) and later parts of a block are never listed, so each block appears
  // once.
  if (s == nullptr || s->assignment < 0 || s->part > 0) return false;
  const bool placed = s->startSlot != -1;
  switch (list) {
    case SessionList::Unplaced: return !placed;
    case SessionList::Placed: return placed;
    case SessionList::Fixed: return placed && (s->flags & SessionFixed) != 0;
    case SessionList::Marked: return placed && (s->flags & SessionMarked) != 0;
    // A session counts as reassigned when any of its second teacher, group or room is a real
    // index.
    case SessionList::Reassigned: return s->teacher2 < AnyIndex || s->group2 < AnyIndex || s->room2 < AnyIndex;
    case SessionList::BreakingProhibitions:
    case SessionList::BreakingPreferences: {
      if (!placed || !rules.cellCheck) return false;
      // The check takes the ring's start slot: a member stands offset units
      // after it.
      const int ringStart = s->startSlot - SessionUnit(model) * s->offset;
      const int code = rules.cellCheck(i, ringStart);
      return list == SessionList::BreakingProhibitions ? Prohibited(code) : Unwanted(code);
    }
    case SessionList::BreakingAlternation: return placed && BreaksAlternation(model, *s, rules.advancedGeneration);
  }
  return false;
}

std::vector<int> ListedSessions(const Model& model, SessionList list, const SessionListRules& rules) {
  std::vector<int> sessions;
  for (int i = 0; i <= model.LastSession; ++i) {
    // The scan stops at the first index with no session, even if LastSession lies further on.
    if (model.SessionAt(i) == nullptr) break;
    if (SessionIsListed(model, list, i, rules)) sessions.push_back(i);
  }
  return sessions;
}

SessionListRow SessionListRowOf(const Model& model, int i, int rowIndex, const std::array<std::string, 7>& dayNames) {
  SessionListRow row;
  row.NUM = rowIndex + 1;
  row.POSICION = i;
  const Session* s = model.SessionAt(i);
  if (s == nullptr) return row;
  if (s->subject >= 0 && s->subject < model.SubjectNameCount) {
    row.ASIG = FieldText(model.SubjectNames[static_cast<std::size_t>(s->subject)].ABREV);
  }
  // When the session leaves the teacher open (AnyIndex), the teacher chosen for it is shown
  // instead; the room does the same.
  row.PROF = s->teacher != AnyIndex ? CodeOf(model, EntityKind::Teacher, s->teacher)
                                   : CodeOf(model, EntityKind::Teacher, s->chosenTeacher);
  row.PROFR = CodeOf(model, EntityKind::Teacher, s->teacher2);
  row.GRUP = CodeOf(model, EntityKind::Group, s->group);
  row.GRUPR = CodeOf(model, EntityKind::Group, s->group2);
  row.AULA = s->room != AnyIndex ? CodeOf(model, EntityKind::Room, s->room)
                                : CodeOf(model, EntityKind::Room, s->chosenRoom);
  row.AULAR = CodeOf(model, EntityKind::Room, s->room2);

  const int unit = SessionUnit(model);
  const int length = static_cast<std::int8_t>(s->length);
  // A length above one unit is used as it stands. Otherwise the remaining parts times the unit are
  // used: unit 2, count 3, part 0 gives 6.
  const int d = length > unit ? length : (s->count - s->part) * unit;
  char text[64];
  if (d > 0) {
    row.SESION = Cut(HourNumberText(d), 3);
  }
  if (s->type != 0) row.TIPO = std::string(1, static_cast<char>(s->type));
  if (const Assignment* a = s->assignment >= 0 ? model.AssignmentAt(s->assignment) : nullptr) {
    row.CON = Cut(Number(a->NCON), 3);
    row.CONFLEX = Cut(Number(a->NCONFLEX), 3);
    row.NIVELCON = Cut(Number(a->NIVELCON), 2);
  }
  if (s->startSlot < 0) {
    // An unplaced session shows dots in place of a day and hour.
    row.DIAHORA = ".......";
  } else {
    const int perDay = model.SlotsPerDay();
    const int day = perDay > 0 ? s->startSlot / perDay : 0;
    // Days past the seventh get an empty name.
    const std::string& name = day >= 0 && day < 7 ? dayNames[static_cast<std::size_t>(day)] : std::string();
    // The name is limited to 40 characters so the text fits the buffer. With 12 slots per day,
    // slot 27 is day 2 and the hour text is taken for 27 % 12 + 2 = 5.
    std::snprintf(text, sizeof text, "%.40s (%s)", name.c_str(), HourNumberText((s->startSlot % perDay) + 2).c_str());
    row.DIAHORA = Cut(text, 15);
  }
  return row;
}

std::string SessionListValue(const SessionListRow& row, std::string_view field) {
  if (field == "NUM") return std::to_string(row.NUM);
  if (field == "POSICION") return std::to_string(row.POSICION);
  // Maps each text field name to its member; the two numeric fields are handled above.
  const std::pair<const char*, const std::string*> texts[] = {
      {"ASIG", &row.ASIG},     {"PROF", &row.PROF},         {"PROFR", &row.PROFR}, {"GRUP", &row.GRUP},
      {"GRUPR", &row.GRUPR},   {"AULA", &row.AULA},         {"AULAR", &row.AULAR}, {"SESION", &row.SESION},
      {"TIPO", &row.TIPO},     {"CON", &row.CON},           {"CONFLEX", &row.CONFLEX},
      {"NIVELCON", &row.NIVELCON}, {"DIAHORA", &row.DIAHORA}};
  for (const auto& [name, value] : texts) {
    if (field == name) return *value;
  }
  return {};
}

}  // namespace vestrado
