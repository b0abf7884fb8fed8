/*
 * Builds the pieces of the placement analysis: short texts, move recording, lines for fixed
 * sessions in the way, lines for cell-check codes, covered free texts and displaced rings.
 * AddMove, CoveredFreeTexts and DisplacedRings write both report lines and move-list entries, so
 * the order in which AnalysePlacement calls them fixes the order of the move list that
 * CollectDisplacedSessions reads. CoveredFreeTexts also notes each covered free text's index in
 * the host's ReportedFreeTexts, once per index.
 */
#include "core/editing/PlacementReportParts.h"

#include <algorithm>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SessionText.h"
#include "core/model/Combinations.h"
#include "core/model/Hours.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"

namespace vestrado::report {

std::string Cut(const std::string& text, std::size_t length) {
  // A text no longer than length comes back unchanged; the length counts bytes.
  return text.size() > length ? text.substr(0, length) : text;
}

std::string Code(const Model& model, EntityKind kind, int index) {
  // An index that IsEntityIndex rejects, or one past the kind's count, gives an empty code, so a
  // line then ends with a blank name.
  const Entity* e = IsEntityIndex(index) && index < model.EntityCountOf(kind) ? model.EntityAt(kind, index) : nullptr;
  return e != nullptr ? std::string(FieldText(e->ABREV)) : std::string();
}

bool AssignmentPlaced(const Model& model, int assignment) {
  // Every session up to LastSession is scanned; the first placed one of the assignment answers
  // true.
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment == assignment && s.Placed()) return true;
  }
  return false;
}

bool AddMove(Model& model, PlacementReport& report, int session, int newSlot, int oldSlot) {
  // The overflow line uses the fixed text, as no user interface is passed in. Whether a full list
  // blocks is up to the caller; CoveredFreeTexts ignores the result.
  if (AppendMove(MoveList(model), session, newSlot, oldSlot)) return true;
  report.AddLine("Exceso de sesiones para desplazar.");
  return false;
}

void FixedLine(const Model& model, UserInterface& ui, PlacementReport& report, int session) {
  // The session's text fills the one %s.
  report.AddLine(SafeFormat(ui.LangText("SDesplazarSesFija", "Es necesario desplazar una sesi\xF3n fija: (%s)"),
                            "Es necesario desplazar una sesi\xF3n fija: (%s)", {SessionText(model, session)}));
}

void FixedInTheWay(const Model& model, UserInterface& ui, PlacementReport& report, int member, int slot) {
  const Session& m = *model.SessionAt(member);
  // The member's stretch is the half-open range [start, end). With start 4 and span 2, end is 6: a
  // session at slot 6 is clear, while one at slot 3 with length 2 overlaps.
  const int start = CheckSlot(model, m, slot);
  const int end = start + MemberSpan(model, m);
  // Indices that IsEntityIndex rejects never match, so two sessions with no teacher do not share
  // one.
  auto shares = [](int a, int b) { return IsEntityIndex(a) && a == b; };
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    // Only placed, non-filler sessions flagged fixed or placed by a run can stand in the way.
    if (!s.Placed() || IsFiller(s) || (s.flags & (SessionFixed | SessionPlacedByRun)) == 0) continue;
    if (s.startSlot + s.length <= start || s.startSlot >= end) continue;
    // Groups are compared only as stored, while teachers and rooms are compared both as stored and
    // as effective values.
    if (shares(s.group, m.group) || shares(s.teacher, m.teacher) || shares(s.room, m.room) ||
        shares(EffectiveTeacher(s), EffectiveTeacher(m)) || shares(EffectiveRoom(s), EffectiveRoom(m))) {
      FixedLine(model, ui, report, i);
    }
  }
}

namespace {

// The entity's conditions as one line of text.
std::string ConditionsText(const Model& model, EntityKind kind, int index) {
  // An unknown entity gives an empty text.
  const Entity* e = IsEntityIndex(index) ? model.EntityAt(kind, index) : nullptr;
  std::string text = e != nullptr ? CodesToText(FieldText(e->PREF)) : std::string();
  for (char& c : text) {
    // Control characters become '-' so that the conditions stay on one report line.
    if (static_cast<unsigned char>(c) < 32) c = '-';
  }
  return text;
}

// The line of a cell that the group's, teacher's or room's grid refuses or
// does not want; false for any other code.
bool EntityCellLine(UserInterface& ui, int code, const std::string& group, const std::string& teacher,
                    const std::string& room, std::string& line) {
  // Covers only the six grid codes -1 to -6; any other code leaves line untouched and returns
  // false.
  switch (code) {
    case CellProhibitedGroup: line = ui.LangText("SCeldaProhibGrupo", "Celda prohibida para el grupo") + " " + group; break;
    case CellProhibitedTeacher:
      line = ui.LangText("SCeldaProhibProfe", "Celda prohibida para el profesor") + " " + teacher;
      break;
    case CellProhibitedRoom: line = ui.LangText("SCeldaProhibAula", "Celda prohibida para el aula") + " " + room; break;
    case CellUnwantedGroup: line = ui.LangText("SCeldaNoDeseGrupo", "Celda no deseada por el grupo") + " " + group; break;
    case CellUnwantedTeacher:
      line = ui.LangText("SCeldaNoDeseProfe", "Celda no deseada por el profesor") + " " + teacher;
      break;
    case CellUnwantedRoom: line = ui.LangText("SCeldaNoDeseAula", "Celda no deseada para el aula") + " " + room; break;
    default: return false;
  }
  return true;
}

}  // namespace

bool SessionCellLine(const Model& model, UserInterface& ui, PlacementReport& report, int member, int code) {
  const Session& m = *model.SessionAt(member);
  // Names come from the effective group, teacher and room, matching those the cell check used.
  const std::string group = Code(model, EntityKind::Group, EffectiveGroup(m));
  const std::string teacher = Code(model, EntityKind::Teacher, EffectiveTeacher(m));
  const std::string room = Code(model, EntityKind::Room, EffectiveRoom(m));
  std::string subject;
  // An out-of-range subject leaves the subject name empty.
  if (m.subject >= 0 && m.subject < model.SubjectNameCount) {
    subject = FieldText(model.SubjectNames[static_cast<std::size_t>(m.subject)].ABREV);
  }
  auto preferences = [&](const char* key, const char* fallback, EntityKind kind, int index, const std::string& name) {
    // The conditions text fills the first %s and the entity's code the second.
    return SafeFormat(ui.LangText(key, fallback), fallback, {ConditionsText(model, kind, index), name});
  };
  std::string line;
  switch (code) {
    case CellProhibitedSubject:
      line = ui.LangText("SCeldaProhibAsig", "Celda prohibida para la asignatura") + " " + subject;
      break;
    case CellUnwantedSubject:
      line = ui.LangText("SCeldaNoDeseAsig", "Celda no deseada para la asignatura") + " " + subject;
      break;
    case CellGroupConditions:
      line = preferences("SNoPrefGrup", "No se cumplen pref (%s) del grupo %s", EntityKind::Group, EffectiveGroup(m), group);
      break;
    case CellTeacherConditions:
      line = preferences("SNoPrefProf", "No se cumplen pref (%s) del profesor %s", EntityKind::Teacher,
                         EffectiveTeacher(m), teacher);
      break;
    case CellRoomConditions:
      line = preferences("SNoPrefAula", "No se cumplen pref (%s) del aula %s", EntityKind::Room, EffectiveRoom(m), room);
      break;
    default:
      // CellOk and unknown codes add no line and return false.
      if (!EntityCellLine(ui, code, group, teacher, room, line)) return false;
  }
  report.AddLine(line);
  return true;
}

bool FreeTextCellLine(UserInterface& ui, PlacementReport& report, int code, const FreeText& text) {
  // The free text's own codes are shown as written; subject and conditions codes give no line for
  // it.
  const std::string group(FieldText(text.group));
  const std::string teacher(FieldText(text.teacher));
  const std::string room(FieldText(text.room));
  std::string line;
  if (!EntityCellLine(ui, code, group, teacher, room, line)) return false;
  report.AddLine(line);
  return true;
}

Entities EntitiesOfText(const Model& model, const FreeText& text) {
  auto find = [&model](EntityKind kind, std::string_view code) {
    // An empty code is not looked up, and a failed search (negative index) also becomes NoneIndex.
    const int index = code.empty() ? NoneIndex : FindEntity(model, kind, code, -1);
    return index >= 0 ? index : NoneIndex;
  };
  return {find(EntityKind::Group, FieldText(text.group)), find(EntityKind::Teacher, FieldText(text.teacher)),
          find(EntityKind::Room, FieldText(text.room))};
}

bool CoveredFreeTexts(Model& model, EditingHost& host, PlacementReport& report, int from, int to,
                      const Entities& entities) {
  UserInterface& ui = host.Ui();
  bool any = false;
  for (int i = 0; i < model.FreeTextCapacity; ++i) {
    const FreeText* text = model.FreeTextAt(i);
    // The scan stops at the first missing free text, so none after it is checked.
    if (text == nullptr) break;
    if (text->slot == -1 || text->slot < from || text->slot >= to) continue;
    const Entities own = EntitiesOfText(model, *text);
    // One shared teacher, group or room is enough to cover a text.
    const bool covered = (IsEntityIndex(own.teacher) && own.teacher == entities.teacher) ||
                         (IsEntityIndex(own.group) && own.group == entities.group) ||
                         (IsEntityIndex(own.room) && own.room == entities.room);
    if (!covered) continue;
    any = true;
    // The day is shown 1-based: with 8 slots a day, slot 19 prints day 3 and hour text
    // ReadableHourText(5).
    const int perDay = model.SlotsPerDay() > 0 ? model.SlotsPerDay() : 1;
    const char* fallback = "Se eliminar\xE1 un texto del prof: %s grupo: %s y aula: %s. dia: %d hora: %s";
    report.AddLine(SafeFormat(ui.LangText("SElimTexto", fallback), fallback,
                              {std::string(FieldText(text->teacher)), std::string(FieldText(text->group)),
                               std::string(FieldText(text->room)), static_cast<long long>(text->slot / perDay + 1),
                               ReadableHourText((text->slot % perDay) + 2)}));
    // Each covered text is removed from its slot in the move list; a full list is reported but not
    // treated as blocking here.
    AddMove(model, report, FreeTextMoveSession, -1, text->slot);
    std::vector<int>& named = host.ReportedFreeTexts();
    if (std::find(named.begin(), named.end(), i) == named.end()) named.push_back(i);
  }
  return any;
}

bool DisplacedRings(Model& model, UserInterface& ui, PlacementReport& report, const DisplacementList& list,
                    bool freeText, bool& blocking) {
  bool any = false;
  // Only the first DisplacementRecorded entries are read; any non-negative one means a heading is
  // written.
  for (int e = 0; e < DisplacementRecorded; ++e) any = any || list[static_cast<std::size_t>(e)] >= 0;
  if (!any) return false;
  report.AddLine(ui.LangText("SNecDespl", "Es necesario desplazar:") + " ");
  for (int e = 0; e < DisplacementRecorded; ++e) {
    const int listed = list[static_cast<std::size_t>(e)];
    if (listed < 0) continue;
    std::vector<int> members;
    // An entry whose ring cannot be collected is skipped, but the heading has already been written
    // and the result stays true.
    if (!CollectRing(model, listed, members)) continue;
    // The move goes under the ring's lowest member index, with its earliest start slot as the old
    // slot. For members 12, 7 and 9 starting at 30, 28 and -1, the move is session 7 from slot 28.
    int lowest = listed;
    int earliest = -1;
    for (int m : members) {
      const Session& s = *model.SessionAt(m);
      if (m < lowest) lowest = m;
      if (s.startSlot >= 0 && (earliest < 0 || s.startSlot < earliest)) earliest = s.startSlot;
    }
    if (!AddMove(model, report, lowest, -1, earliest)) blocking = true;
    for (int m : members) {
      const Session& s = *model.SessionAt(m);
      // In the free-text case every first part is listed; otherwise only members with an
      // assignment are.
      if (s.part <= 0 && (freeText || s.assignment >= 0)) report.AddLine(" - " + SessionText(model, m));
    }
  }
  return true;
}

}  // namespace vestrado::report
