// The checks of one assignment's codes and hours, and the whole check of
// the assignments.
#include <algorithm>
#include <cstdint>

#include "core/base/FixedText.h"
#include "core/model/Hours.h"
#include "core/model/Lookups.h"
#include "core/tables/Validation.h"
#include "core/tables/ValidationTools.h"

namespace vestrado {

using validation::CharacterSum;
using validation::ControlsOff;
using validation::ElementCount;
using validation::ElementSum;
using validation::PadWithNul;
using validation::TrimFieldBlanks;
using validation::Trimmed;

namespace {

// The table name written in every assignment fault row.
constexpr std::string_view Table = "ASIG";
// Matches the "más de 14" of the message.
constexpr int PatternElementLimit = 14;

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// A half sign first, or directly after another half sign.
bool MisplacedHalfSign(std::string_view pattern) {
  // Flags "½3" and "1½½"; "1½" passes.
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == HalfSign && (k == 0 || pattern[k - 1] == HalfSign)) return true;
  }
  return false;
}

}  // namespace

// Recomputes AssignmentCount as one past the last index whose subject is not blank. With subjects
// at 0, 1 and 4, the count is 5, and the blank records 2 and 3 return early in CheckAssignment.
void Validation::CheckAssignments() {
  if (!model_.ChecksEnabled) return;
  ControlsOff off(errors_);
  Header(LangEntry("SErrAsig", "EN ASIGNATURAS"), Table);
  // The count ends at the last assignment in use; a subject code of blanks
  // only is no use.
  int count = 0;
  for (int i = std::min(model_.AssignmentCapacity, static_cast<int>(model_.Assignments.size())) - 1; i >= 0; --i) {
    if (!Trimmed(FieldText(model_.AssignmentAt(i)->ASIG)).empty()) {
      count = i + 1;
      break;
    }
  }
  model_.AssignmentCount = count;
  for (int i = 0; i < count; ++i) CheckAssignment(i);
}

// Codes are trimmed before any check, because the lookups compare exact text. A record whose
// subject is blank after trimming gets no faults.
void Validation::CheckAssignment(int i) {
  Assignment* a = model_.AssignmentAt(i);
  if (!model_.ChecksEnabled || a == nullptr) return;
  TrimFieldBlanks(a->ASIG);
  TrimFieldBlanks(a->GRUP);
  TrimFieldBlanks(a->PROF);
  TrimFieldBlanks(a->AULA);
  TrimFieldBlanks(a->SESI);
  TrimFieldBlanks(a->SESICON);
  if (FieldText(a->ASIG).empty()) return;
  ControlsOff off(errors_);
  CheckAssignmentCodes(i);
  CheckAssignmentHours(i);
  CheckConnectionNumbers(i);
  CheckFlexibleConnection(i);
  CheckConnectedSessions(i);
  CheckPoolDefined(i);
  CheckParentheses(i);
  // Any half sign in the hours or either pattern switches on HalfHourMode; nothing here switches
  // it off.
  if (Contains(FieldText(a->NHORAS), HalfSign) || Contains(FieldText(a->SESI), HalfSign) ||
      Contains(FieldText(a->SESICON), HalfSign)) {
    model_.HalfHourMode = 1;
  }
}

void Validation::CheckAssignmentCodes(int i) {
  const Assignment& a = *model_.AssignmentAt(i);
  const std::string_view group = FieldText(a.GRUP);
  const std::string_view teacher = FieldText(a.PROF);
  const std::string_view room = FieldText(a.AULA);
  // The last argument of each fault is its column: subject 0, group 1, teacher 2, room 3, hours 4,
  // sessions 5, type 6.
  if (FindSubjectName(model_, FieldText(a.ASIG), -1) < 0) {
    Fault(LangEntry("SErrAsigDesc", "Asignatura desconocida en l\xEDnea n\xBA %d"), Table, i, 0);
  }
  if (!group.empty() && FindEntity(model_, EntityKind::Group, group, -1) == NoMatch) {
    Fault(LangEntry("SErrGrupDesc", "Grupo desconocido en l\xEDnea n\xBA %d"), Table, i, 1);
  }
  if (!teacher.empty() && FindEntity(model_, EntityKind::Teacher, teacher, -1) == NoMatch) {
    Fault(LangEntry("SErrProfDesc", "Profesor desconocido en l\xEDnea n\xBA %d"), Table, i, 2);
  }
  // '*' is allowed only on its own: "P*" and "**" are faults.
  if (Contains(teacher, '*') && teacher.size() > 1) {
    Fault(LangEntry("SErrProfIndet", "Profesor indeterminado (prohibido 'P*' p.ej.) en l\xEDnea n\xBA %d"), Table, i,
          2);
  }
  // A "*" teacher needs a group, because the pool is looked up through the group's level and
  // course.
  if (teacher == "*" && group.empty()) {
    Fault(LangEntry("SErrProfIndet2", "Profesor indeterminado y sin grupo en l\xEDnea n\xBA %d"), Table, i, 2);
  }
  if (Contains(group, '*')) {
    Fault(LangEntry("SErrGrupIndet", "Grupo indeterminado (prohibido 'G*' p.ej.) en l\xEDnea n\xBA %d"), Table, i, 1);
  }
  if (!room.empty() && FindEntity(model_, EntityKind::Room, room, -1) == NoMatch) {
    Fault(LangEntry("SErrAulaDesc", "Aula desconocida en l\xEDnea n\xBA %d"), Table, i, 3);
  }
}

void Validation::CheckAssignmentHours(int i) {
  Assignment& a = *model_.AssignmentAt(i);
  // Hours are counted in half hours, and the ceiling is the week in half hours: 5 days of 6 hours
  // allow 1 to 60.
  const int hours = HalfHoursOf(FieldText(a.NHORAS));
  if (hours < 1 || hours > model_.Days * model_.HoursPerDay * 2) {
    Fault(LangEntry("SErrNHIncorr", "N\xBA de horas incorrecto en l\xEDnea n\xBA %d"), Table, i, 4);
  }
  PadWithNul(a.SESI, sizeof a.SESI, model_.Days * 2);
  const std::string_view pattern = FieldText(a.SESI);
  if (MisplacedHalfSign(pattern)) {
    const LangKey before = LangEntry("SErrAntesDe", "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)");
    AddErrorRow(ui_.LangText(before.key, before.spanishDefault), Table, i, 4);
  }
  // The sum as the assignment keys read the pattern must agree too: a "0"
  // without a half sign ends the pattern there, and a stray character reads
  // as some length, so the sessions written would not be the ones placed.
  if (CharacterSum(pattern) != hours || ElementSum(pattern) != hours) {
    Fault(LangEntry("SErrTotSes", "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA %d"), Table, i, 5);
  }
  if (ElementCount(pattern) > PatternElementLimit) {
    Fault(LangEntry("SErrDemaSes", "Demasiadas sesiones (m\xE1s de 14) en l\xEDnea n\xBA %d"), Table, i, 5);
  }
  // TIPO accepts zero, blank, 'G' or 'B'.
  if (a.TIPO != '\0' && a.TIPO != ' ' && a.TIPO != 'G' && a.TIPO != 'B') {
    Fault(LangEntry("SErrTipoIncorr", "Tipo incorrecto (' ' o 'G' o 'B') en l\xEDnea n\xBA %d"), Table, i, 6);
  }
}

}  // namespace vestrado
