/*
 * Builds a small school directly in a model, adds sessions that use the fields a solution file
 * stores, and reads or writes 16-bit fields inside a serialized solution. BuildSchool must run
 * before AddSessions, because the sessions refer to subjects, groups, teachers, rooms and
 * assignments only by index. RecordFieldAt finds a record through the parsed header's data offset,
 * so both field accessors need a string whose header parses.
 */
#include "tests/files/SolutionTestSchool.h"

#include "core/base/FixedText.h"
#include "core/files/SolutionHeader.h"
#include "core/files/SolutionRecord.h"

namespace vestrado::test {
namespace {

// Writes the entity at index count and then raises count, so count must stay below the array's
// size. N grows by 10 per entity of the same kind: the second teacher, LUIS, gets N = (1 + 1) * 10
// = 20.
void AddEntity(Model& m, EntityKind kind, const char* code) {
  int& count = m.EntityCountRef(kind);
  Entity& e = m.EntitiesOf(kind)[static_cast<std::size_t>(count)];
  e.N = static_cast<std::int16_t>((count + 1) * 10);
  SetField(e.ABREV, code);
  AllocateEntityGrids(e);
  ++count;
}

void AddAssignment(Model& m, const char* subject, const char* group, const char* teacher,
                   const char* room, int ncon) {
  // AssignmentCount is read before it is raised, so the fourth call writes index 3.
  Assignment& a = m.Assignments[static_cast<std::size_t>(m.AssignmentCount++)];
  SetField(a.ASIG, subject);
  SetField(a.GRUP, group);
  SetField(a.PROF, teacher);
  SetField(a.AULA, room);
  a.NCON = static_cast<std::int16_t>(ncon);
}

// Returns an unplaced session (startSlot -1) of length 2 and count 1. Every link, chosen or saved
// index and connection field is set to NoneIndex, so callers override only what their case needs.
Session Plain(int assignment, int subject, int group, int teacher, int room) {
  Session s;
  s.assignment = assignment;
  s.subject = subject;
  s.group = group;
  s.teacher = teacher;
  s.room = room;
  s.chosenTeacher = s.savedChosenTeacher = NoneIndex;
  s.chosenRoom = s.savedChosenRoom = NoneIndex;
  s.group2 = s.teacher2 = s.room2 = NoneIndex;
  s.NCON = s.NCONFLEX = s.NIVELCON = static_cast<std::int16_t>(NoneIndex);
  s.splitId = static_cast<std::int16_t>(NoneIndex);
  s.count = 1;
  s.startSlot = -1;
  s.length = 2;
  return s;
}

}  // namespace

void BuildSchool(Model& m) {
  AllocateModel(m);
  // Subject indices follow this order: 0 MAT, 1 LEN, 2 FIS.
  for (const char* code : {"MAT", "LEN", "FIS"}) {
    SetField(m.SubjectNames[static_cast<std::size_t>(m.SubjectNameCount++)].ABREV, code);
  }
  AddEntity(m, EntityKind::Group, "1A");
  AddEntity(m, EntityKind::Group, "1B");
  AddEntity(m, EntityKind::Teacher, "ANA");
  AddEntity(m, EntityKind::Teacher, "LUIS");
  AddEntity(m, EntityKind::Teacher, "PEP");
  AddEntity(m, EntityKind::Room, "A1");
  AddEntity(m, EntityKind::Room, "LAB");
  AddAssignment(m, "MAT", "1A", "ANA", "A1", 7);
  AddAssignment(m, "LEN", "1B", "*", "*", NoneIndex);
  AddAssignment(m, "MAT", "1A", "ANA", "A1", NoneIndex);
  AddAssignment(m, "FIS", "1B", "LUIS", "LAB", NoneIndex);
}

void AddSessions(Model& m) {
  // Sessions are cleared before the six built below are copied over indexes 0 to 5.
  ClearSessions(m, true);
  std::vector<Session> s;
  // 0, 1: a ring of two in connection 7, the first fixed.
  s.push_back(Plain(0, 0, 0, 0, 0));
  // next links each session into a ring: 0 points to 1 and 1 points back to 0, while a session
  // alone points to itself, as 2 and 3 do.
  s.back().next = 1;
  s.back().startSlot = 0;
  s.back().flags = SessionFixed;
  s.back().NCON = 7;
  s.back().gridColumn = 2;
  s.back().pupils = 25;
  s.back().type = 'N';
  s.push_back(Plain(0, 0, 0, 0, 0));
  s.back().next = 0;
  s.back().startSlot = 14;
  s.back().NCON = 7;
  s.back().offset = 1;
  s.back().gridRow = 1;
  s.back().gridColumn = 2;
  s.back().pupils = 25;
  // 2: a pool session of one half-hour with its teacher and room chosen, marked.
  s.push_back(Plain(1, 1, 1, AnyIndex, AnyIndex));
  s.back().next = 2;
  s.back().chosenTeacher = s.back().savedChosenTeacher = 2;
  s.back().chosenRoom = s.back().savedChosenRoom = 1;
  s.back().startSlot = 25;
  s.back().length = 1;
  s.back().flags = SessionMarked;
  // 3: a filler of a connection grid, never placed.
  s.push_back(Plain(-1, NoneIndex, NoneIndex, NoneIndex, NoneIndex));
  s.back().next = 3;
  s.back().NCON = 7;
  s.back().gridColumn = 3;
  // 4: a session reassigned to group 1B, teacher LUIS and room LAB, split in two parts.
  s.push_back(Plain(2, 0, 0, 0, 0));
  s.back().next = 5;
  s.back().group2 = 1;
  s.back().teacher2 = 1;
  s.back().room2 = 1;
  s.back().startSlot = 40;
  s.back().count = 2;
  s.back().splitId = 3;
  s.back().NIVELCON = 2;
  s.back().NCONFLEX = 12;
  s.back().splitUp = 1;
  s.push_back(Plain(2, 0, 0, 0, 0));
  s.back().next = 4;
  s.back().startSlot = 42;
  s.back().part = 1;
  s.back().count = 2;
  s.back().splitId = 3;
  for (std::size_t i = 0; i < s.size(); ++i) m.Sessions[i] = s[i];
  // LastSession is the last index, 5 for six sessions, and not a count.
  m.LastSession = static_cast<int>(s.size()) - 1;
  SetField(m.SolutionComment, "Horario de prueba");
  m.SolutionExists = true;
  // A school with a half-hour session works in half hours.
  m.HalfHourMode = 1;
}

// The offset is the header's dataOffset, plus session times SessionFileRecordSize, plus the
// field's offset inside the record; for example, field 50 of session 2 lies at dataOffset + 2 *
// SessionFileRecordSize + 50.
std::size_t RecordFieldAt(const std::string& solution, int session, std::size_t field) {
  return ParseSolutionHeader(solution)->dataOffset + static_cast<std::size_t>(session) * SessionFileRecordSize +
         field;
}

// Combines the low byte and the high byte in little-endian order. The cast to int16 makes the
// value signed, so the bytes FF FF read back as -1.
int RecordField16(const std::string& solution, int session, std::size_t field) {
  const std::size_t at = RecordFieldAt(solution, session, field);
  return static_cast<std::int16_t>(static_cast<unsigned char>(solution[at]) |
                                   static_cast<unsigned char>(solution[at + 1]) << 8);
}

// Keeps only the low 16 bits of value, so 65535 and -1 write the same two bytes.
void SetRecordField16(std::string& solution, int session, std::size_t field, int value) {
  const std::size_t at = RecordFieldAt(solution, session, field);
  solution[at] = static_cast<char>(value & 0xFF);
  solution[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace vestrado::test
