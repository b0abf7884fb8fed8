// The list of subjects under a printed timetable.
#include <algorithm>

#include "core/base/FixedText.h"
#include "core/model/Placement.h"
#include "core/reports/TimetableReports.h"

namespace vestrado {
namespace {

// Whether the session names the entity in one of its fields of the kind.
bool Touches(const Session& s, EntityKind kind, int entity) {
  const auto any = [entity](std::initializer_list<int> fields) {
    bool named = false;
    for (int f : fields) named = named || IsEntityIndex(f);
    if (!named) return false;
    for (int f : fields) {
      if (f == entity) return true;
    }
    return false;
  };
  switch (kind) {
    case EntityKind::Group: return any({s.group, s.group2});
    case EntityKind::Room: return any({s.room, s.room == AnyIndex ? s.chosenRoom : NoneIndex, s.room2});
    default: return any({s.teacher, s.teacher == AnyIndex ? s.chosenTeacher : NoneIndex, s.teacher2});
  }
}

std::string EntityField(const Model& model, EntityKind kind, int index, bool name) {
  if (!IsEntityIndex(index)) return {};
  const Entity* e = model.EntityAt(kind, index);
  if (e == nullptr) return {};
  return std::string(name ? FieldText(e->name) : FieldText(e->ABREV));
}

// The sessions the list shows, one for each lesson of the entity: up to
// `limit` of them.
std::vector<int> ListedSessions(const Model& model, EntityKind kind, int entity, int limit) {
  std::vector<int> listed;
  for (int i = 0; i <= model.LastSession && static_cast<int>(listed.size()) < limit; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr || s->assignment < 0 || s->assignment >= model.AssignmentCount) continue;
    if (!Touches(*s, kind, entity)) continue;
    const bool seen = std::any_of(listed.begin(), listed.end(), [&](int j) {
      const Session& o = *model.SessionAt(j);
      return o.assignment == s->assignment ||
             (o.subject == s->subject && o.teacher2 == s->teacher2 && o.chosenTeacher == s->chosenTeacher &&
              o.teacher == s->teacher && o.group2 == s->group2 && o.group == s->group);
    });
    if (!seen) listed.push_back(i);
  }
  return listed;
}

}  // namespace

// The lessons the entity's list holds: those of its sessions, whether the
// assignment names the entity's code or reaches it through a pattern or a
// choice of rooms or teachers.
int EntityAssignmentCount(const Model& model, EntityKind kind, int entity) {
  if (model.EntityAt(kind, entity) == nullptr) return 0;
  return static_cast<int>(ListedSessions(model, kind, entity, model.LastSession + 1).size());
}

int ListRowBudget(const Model& model, EntityKind kind) {
  int most = 0;
  for (int i = 0; i < model.EntityCountOf(kind); ++i) most = std::max(most, EntityAssignmentCount(model, kind, i));
  return most + 2;
}

std::vector<SubjectListRow> SubjectList(const Model& model, EntityKind kind, int entity, int listRows) {
  std::vector<SubjectListRow> rows;
  for (int i : ListedSessions(model, kind, entity, std::min(listRows, 50))) {
    const Session* s = model.SessionAt(i);
    SubjectListRow row;
    if (s->subject >= 0 && s->subject < model.SubjectNameCount) {
      const SubjectName& subject = model.SubjectNames[static_cast<std::size_t>(s->subject)];
      row.subjectCode = FieldText(subject.ABREV);
      row.subjectName = FieldText(subject.NOMBRE);
    }
    if (kind != EntityKind::Group) {
      row.groupCode = EntityField(model, EntityKind::Group, IsEntityIndex(s->group2) ? s->group2 : s->group, false);
    }
    if (kind != EntityKind::Teacher) {
      const int teacher = EffectiveTeacher(*s);
      row.teacherName = EntityField(model, EntityKind::Teacher, teacher, true);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vestrado
