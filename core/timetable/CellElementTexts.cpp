// The texts that the element codes of a cell layout give for one session.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/IniFile.h"
#include "core/base/SafeFormat.h"
#include "core/timetable/CellContents.h"
#include "core/timetable/CellSessions.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/Placement.h"
#include "core/model/RingMatch.h"
#include "core/model/TextTools.h"

namespace vestrado {
namespace {

std::string Number(int value) { return std::to_string(value); }

// The code compared without regard to case.
bool Is(std::string_view code, std::string_view name) { return SameTextNoCase(code, name); }

// Gives null for a negative index or one at or past the kind's count, so callers can pass -1 or
// other sentinel values and get "no entity".
const Entity* EntityOf(const Model& model, EntityKind kind, int index) {
  if (index < 0 || index >= model.EntityCountOf(kind)) return nullptr;
  return model.EntityAt(kind, index);
}

// "Gru" and "NAI" of a teacher view that joins the groups of a ring: the
// members with a group and the same teacher field as the session.
std::vector<int> JoinedMembers(const Model& model, int session) {
  std::vector<int> ring;
  std::vector<int> joined;
  // When the ring cannot be collected the list stays empty, so "Gru" then writes no group and
  // "NAI" sums to zero.
  if (!CollectRing(model, session, ring)) return joined;
  const int teacher = model.SessionAt(session)->teacher;
  for (int m : ring) {
    const Session& s = *model.SessionAt(m);
    // Members are kept in ring order and only when they have a group and the same teacher field as
    // the given session.
    if (IsEntityIndex(s.group) && s.teacher == teacher) joined.push_back(m);
  }
  return joined;
}

}  // namespace

// Example: day 2 with 16 slots per day and hour 3 gives slot 2*16 + 6 = 38. An unknown entity or a
// slot outside 0..MaxSlots-1 gives '.'.
char CellConditionCode(const TimetableGrid& grid, const TimetableCell& cell) {
  const Entity* entity = EntityOf(grid.model, grid.Kind(), cell.entity);
  const int slot = cell.day * grid.model.SlotsPerDay() + 2 * cell.hour;
  if (entity == nullptr || slot < 0 || slot >= MaxSlots) return '.';
  GridBuffer codes = BlankGrid();
  // The condition items are written over a blank grid; where they leave '.', the entity's own
  // availability grid shows through, if it has grids long enough for the slot.
  CodesIntoGrid(grid.model, codes, FieldText(entity->PREF), OrderingMode);
  const auto at = static_cast<std::size_t>(slot);
  if (codes[at] == '.' && entity->HasGrids() && at < entity->grid.size()) return entity->grid[at];
  return codes[at];
}

int LessonMinutes(const TimetableGrid& grid, const TimetableCell& cell, int session) {
  const Model& model = grid.model;
  const CellSessions day = DaySessions(model, grid.Kind(), cell.entity, cell.day);
  const int perDay = model.SlotsPerDay();
  const int dayStart = cell.day * perDay;
  const int firstSlot = 2 * cell.hour;
  // Counting starts at the hour's first half if the session is there, else at its second half.
  int slot = day.At(firstSlot) == session ? firstSlot : firstSlot + 1;
  const auto minutes = [&](int s) {
    // Slots past the slot-text table count as 0 minutes, and std::atoi gives 0 for a duration that
    // is not a number.
    return s < SlotEntryCount ? std::atoi(FieldText(grid.texts.Slots[static_cast<std::size_t>(s)].Duration).data()) : 0;
  };
  int total = minutes(slot);
  // In hour mode one lesson step spans two half-hour slots, so the walk moves by 2; in half-hour
  // mode it moves by 1. Example: hour mode, hour 1, slots 2 and 4 both "55" and the same placement
  // gives 110, shown as "[110m]".
  const int step = model.HalfHourMode != 0 ? 1 : 2;
  const int reference = dayStart + (model.HalfHourMode != 0 ? firstSlot + 1 : firstSlot);
  for (slot += step; slot < perDay; slot += step) {
    // The walk stops at the first slot where the placement is no longer the same lesson of this
    // entity.
    if (!SameEntityPlacement(model, session, day.At(slot), reference, dayStart + slot, grid.Kind(), cell.entity)) break;
    total += minutes(slot);
  }
  return total;
}

std::string ElementText(const TimetableGrid& grid, const TimetableCell& cell, std::string_view code, int session,
                        int subRow, bool firstHalf, bool& drawn) {
  drawn = false;
  const Model& model = grid.model;
  // These three codes belong to the first sub-row only; on any other sub-row they draw nothing.
  const bool firstRowOnly = Is(code, "Pref") || Is(code, "Hora") || Is(code, "Dura");
  if (firstRowOnly && subRow != 0) return {};
  // This is handled before the session is looked up, so it also works for an empty cell whose
  // session is -1.
  if (Is(code, "Pref")) {
    drawn = true;
    return std::string(1, CellConditionCode(grid, cell));
  }
  const Session* s = model.SessionAt(session);
  // A session past LastSession draws nothing, even when SessionAt returns one.
  if (s == nullptr || session > model.LastSession) return {};
  if (Is(code, "Hora")) {
    const int slot = 2 * cell.hour + (firstHalf ? 0 : 1);
    if (slot >= SlotEntryCount) return {};
    drawn = true;
    return std::string(FieldText(grid.texts.Slots[static_cast<std::size_t>(slot)].StartTime));
  }
  if (Is(code, "Dura")) {
    drawn = true;
    return JoinTexts({"[", Number(LessonMinutes(grid, cell, session)), "m]"});
  }
  // An out-of-range subject leaves this null; the subject codes below still count as drawn, with
  // empty text.
  const SubjectName* subject = s->subject >= 0 && s->subject < model.SubjectNameCount
                                   ? &model.SubjectNames[static_cast<std::size_t>(s->subject)]
                                   : nullptr;
  const Assignment* assignment = model.AssignmentAt(s->assignment);
  const bool joinGroups = grid.Kind() == EntityKind::Teacher && grid.layout.GroupsOnOneLine != 0;
  // The second teacher wins over the first; the chosen teacher is used only when the teacher field
  // is AnyIndex. Groups and rooms follow the same order, and rooms have the same AnyIndex rule.
  const int teacherIndex = IsEntityIndex(s->teacher2)  ? s->teacher2
                           : IsEntityIndex(s->teacher) ? s->teacher
                           : s->teacher == AnyIndex && IsEntityIndex(s->chosenTeacher) ? s->chosenTeacher
                                                                                        : -1;
  const int groupIndex = IsEntityIndex(s->group2) ? s->group2 : IsEntityIndex(s->group) ? s->group : -1;
  const int roomIndex = IsEntityIndex(s->room2)  ? s->room2
                        : IsEntityIndex(s->room) ? s->room
                        : s->room == AnyIndex && IsEntityIndex(s->chosenRoom) ? s->chosenRoom
                                                                              : -1;
  const Entity* teacher = EntityOf(model, EntityKind::Teacher, teacherIndex);
  const Entity* group = EntityOf(model, EntityKind::Group, groupIndex);
  const Entity* room = EntityOf(model, EntityKind::Room, roomIndex);

  const auto subjectText = [&](std::string_view field) {
    drawn = true;
    return std::string(field);
  };
  if (Is(code, "As4")) return subject ? subjectText(FieldText(subject->ABREV)) : subjectText("");
  if (Is(code, "As8")) return subject ? subjectText(FieldText(subject->ABREV8)) : subjectText("");
  if (Is(code, "As40")) return subject ? subjectText(FieldText(subject->NOMBRE)) : subjectText("");
  // Unlike the subject codes, these mark the box as drawn only when the entity exists, so no
  // teacher, group or room means nothing is drawn.
  const auto of = [&](const Entity* e, std::string_view field) {
    if (e == nullptr) return std::string();
    drawn = true;
    return std::string(field);
  };
  if (Is(code, "Pr4")) return of(teacher, teacher ? FieldText(teacher->ABREV) : "");
  if (Is(code, "Pr40")) return of(teacher, teacher ? FieldText(teacher->name) : "");
  if (Is(code, "Dep")) return of(teacher, teacher ? FieldText(teacher->second) : "");
  if (Is(code, "Gr")) return of(group, group ? FieldText(group->ABREV) : "");
  if (Is(code, "Tur")) return of(group, group ? FieldText(group->TURNO(), Entity::TurnoSize) : "");
  if (Is(code, "Niv")) return of(group, group ? FieldText(group->NIVEL(), Entity::NivelSize) : "");
  if (Is(code, "Cur")) return of(group, group ? FieldText(group->CURSO(), Entity::CursoSize) : "");
  if (Is(code, "Gru")) {
    if (group == nullptr) return {};
    drawn = true;
    // With joined groups, the GRUPO fields of the joined members are listed with commas, for
    // example "A,B"; members whose group cannot be found are skipped.
    if (!joinGroups) return std::string(FieldText(group->GRUPO(), Entity::GrupoSize));
    std::string text;
    for (int m : JoinedMembers(model, session)) {
      const Entity* g = EntityOf(model, EntityKind::Group, model.SessionAt(m)->group);
      if (g == nullptr) continue;
      if (!text.empty()) text += ",";
      text += FieldText(g->GRUPO(), Entity::GrupoSize);
    }
    return text;
  }
  if (Is(code, "Au4")) return of(room, room ? FieldText(room->ABREV) : "");
  if (Is(code, "Au40")) return of(room, room ? FieldText(room->name) : "");
  // Every code checked after this point needs the session's assignment; without one, nothing is
  // drawn.
  if (assignment == nullptr) return {};
  if (Is(code, "Edif")) {
    drawn = true;
    // The building is the assignment's own character, else the first character of the room's
    // second field; when neither is set the box is still drawn, but empty.
    if (assignment->EDIFICIO != 0) return std::string(1, assignment->EDIFICIO);
    if (room != nullptr && room->second[0] != 0) return std::string(1, room->second[0]);
    return {};
  }
  if (Is(code, "Con")) {
    drawn = true;
    // A box with no connection is drawn with empty text.
    return assignment->NCON == NoneIndex ? std::string() : Number(assignment->NCON);
  }
  if (Is(code, "NAI")) {
    drawn = true;
    int pupils = assignment->NALUM;
    // In a teacher view with groups on one line, the pupils of every joined member's assignment
    // are summed instead. A total of zero gives an empty text.
    if (joinGroups) {
      pupils = 0;
      for (int m : JoinedMembers(model, session)) {
        const Assignment* a = model.AssignmentAt(model.SessionAt(m)->assignment);
        if (a != nullptr) pupils += a->NALUM;
      }
    }
    return pupils == 0 ? std::string() : Number(pupils);
  }
  // Any unknown code falls through to here with drawn still false.
  return {};
}

}  // namespace vestrado
