// Sessions to and from their by-code records.
#include <cstring>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionHeader.h"
#include "core/files/SolutionRecord.h"
#include "core/files/SolutionWeek.h"
#include "core/model/Lookups.h"

namespace vestrado {
namespace {


// An index names an entity only when it is not negative, lies below AnyIndex and the model's
// count, and the model returns an entity for it; any other index writes no code and leaves the
// field empty.
bool Names(const Model& model, EntityKind kind, std::int32_t index) {
  return index >= 0 && index < AnyIndex && index < model.EntityCountOf(kind) &&
         model.EntityAt(kind, index) != nullptr;
}

void PutCodeOf(const Model& model, EntityKind kind, std::int32_t index, char (&code)[CodeSize]) {
  if (Names(model, kind, index)) {
    SetField(code, FieldText(model.EntityAt(kind, index)->ABREV));
  }
}

// Teacher or room with its chosen one: "*" for one still to be chosen.
void PutChoosable(const Model& model, EntityKind kind, std::int32_t index, std::int32_t chosen,
                  char (&code)[CodeSize], char (&chosenCode)[CodeSize]) {
  // A teacher or room still to be chosen is written as "*" in code, with the chosen one's code in
  // chosenCode; a fixed one leaves chosenCode empty.
  if (index == AnyIndex) {
    SetField(code, "*");
    PutCodeOf(model, kind, chosen, chosenCode);
  } else {
    PutCodeOf(model, kind, index, code);
  }
}

std::int16_t Narrow(std::int32_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

void WriteSessionRecord(const Model& model, const Session& s, unsigned char* out) {
  SessionFileRecord r;
  // A session without an assignment gets no codes, so all nine code fields stay empty and only its
  // placement and connection fields are written.
  if (s.assignment >= 0) {
    if (s.subject >= 0 && s.subject < model.SubjectNameCount &&
        static_cast<std::size_t>(s.subject) < model.SubjectNames.size()) {
      SetField(r.subject, FieldText(model.SubjectNames[static_cast<std::size_t>(s.subject)].ABREV));
    }
    PutCodeOf(model, EntityKind::Group, s.group, r.group);
    PutCodeOf(model, EntityKind::Group, s.group2, r.group2);
    PutChoosable(model, EntityKind::Teacher, s.teacher, s.chosenTeacher, r.teacher,
                 r.chosenTeacher);
    PutCodeOf(model, EntityKind::Teacher, s.teacher2, r.teacher2);
    PutChoosable(model, EntityKind::Room, s.room, s.chosenRoom, r.room, r.chosenRoom);
    PutCodeOf(model, EntityKind::Room, s.room2, r.room2);
  }
  r.next = Narrow(s.next);
  // Only the fixed and marked bits reach the file; every other flag is dropped on write.
  r.flags = s.flags & (SessionFixed | SessionMarked);
  r.startSlot = Narrow(s.startSlot);
  r.length = s.length;
  r.pupils = Narrow(s.pupils);
  r.type = s.type;
  r.NCON = s.NCON;
  r.offset = s.offset;
  r.part = s.part;
  r.count = s.count;
  r.splitId = s.splitId;
  r.NIVELCON = s.NIVELCON;
  r.NCONFLEX = s.NCONFLEX;
  r.splitUp = s.splitUp;
  r.gridRow = s.gridRow;
  r.gridColumn = s.gridColumn;
  // Every record carries the week the model has at the time of writing.
  EncodeWeek(WeekOf(model), r.weekDays, r.weekHours);
  EncodeSessionFileRecord(r, out);
}

// Resolves by code, not by stored index: forms before "B" hold no NCON, so they match on the three
// codes alone and, further down, take NCON from the assignment found, overwriting the copied one;
// later forms prefer the assignment with the stored NCON.
bool ReadSessionRecord(const Model& model, char version, const unsigned char* in, Session& s) {
  SessionFileRecord r;
  if (!DecodeSessionRecordOfVersion(version, in, r)) return false;

  // s is reset first, so every field that no step below sets ends at Session's defaults instead of
  // keeping the values the session held before.
  s = Session{};
  const std::string_view subject = FieldText(r.subject);
  const std::string_view group = FieldText(r.group);
  const std::string_view teacher = FieldText(r.teacher);
  const bool beforeB = VersionBefore(version, 'B');
  s.assignment = beforeB ? FindAssignmentByCodes(model, subject, group, teacher)
                         : FindAssignment(model, subject, group, teacher, r.NCON);
  // A subject code that is not found leaves the session with NoneIndex as its subject.
  const int subjectIndex = FindSubjectName(model, subject, -1);
  s.subject = subjectIndex < 0 ? NoneIndex : subjectIndex;

  ResolveSessionEntityCodes(model, r, s);

  s.next = r.next;
  s.flags = r.flags;
  s.startSlot = r.startSlot;
  s.length = r.length;
  s.pupils = r.pupils;
  s.type = r.type;
  s.NCON = r.NCON;
  s.offset = r.offset;
  s.part = r.part;
  s.count = r.count;
  s.splitId = r.splitId;
  s.NIVELCON = r.NIVELCON;
  s.NCONFLEX = r.NCONFLEX;
  s.splitUp = r.splitUp;
  s.gridRow = r.gridRow;
  s.gridColumn = r.gridColumn;

  if (beforeB && s.assignment >= 0)
    s.NCON = model.Assignments[static_cast<std::size_t>(s.assignment)].NCON;
  // In a "D" record of kind 'F' the stored number is a flexible connection, so it moves to
  // NCONFLEX and NCON becomes none; e.g. NCON 7 with kind 'F' ends as NCONFLEX 7.
  if (version == 'D' && r.connectionKind == 'F') {
    s.NCONFLEX = r.NCON;
    s.NCON = static_cast<std::int16_t>(NoneIndex);
  }
  return true;
}

}  // namespace vestrado
