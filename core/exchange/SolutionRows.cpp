// The rows of the solution table.
#include "core/exchange/ExportSolution.h"
#include "core/model/Placement.h"


namespace vestrado {
namespace {

// A real entity of the array, not "none" or "still to choose".
const Entity* Real(const Model& m, EntityKind kind, std::int32_t index) {
  // Negative indices and those at or above AnyIndex are markers, not entities; the count bound
  // also rejects an index beyond the loaded entities.
  if (index < 0 || index >= AnyIndex || index >= m.EntityCountOf(kind)) return nullptr;
  return m.EntityAt(kind, index);
}

// Reads a fixed-size character field that may lack a terminator: it stops at the first NUL or at
// size, so a full field yields all size characters.
std::string Code(const char* field, std::size_t size) {
  std::size_t n = 0;
  while (n < size && field[n] != '\0') ++n;
  return std::string(field, n);
}

}  // namespace

// A field stays at SolutionRow's initial value when the subject, an effective entity or the start
// slot is missing.
SolutionRow SolutionRowOf(const Model& m, const Session& s) {
  SolutionRow row;
  if (s.subject >= 0 && s.subject < m.SubjectNameCount) {
    const SubjectName& name = m.SubjectNames[static_cast<std::size_t>(s.subject)];
    row.ASIG = Code(name.ABREV, sizeof name.ABREV);
  }
  if (const Entity* t = Real(m, EntityKind::Teacher, EffectiveTeacher(s))) {
    row.PROF = Code(t->ABREV, sizeof t->ABREV);
  }
  if (const Entity* g = Real(m, EntityKind::Group, EffectiveGroup(s))) {
    row.CODGRUPO = Code(g->ABREV, sizeof g->ABREV);
    row.TURNO = Code(g->TURNO(), Entity::TurnoSize);
    row.NIVEL = Code(g->NIVEL(), Entity::NivelSize);
    row.CURSO = Code(g->CURSO(), Entity::CursoSize);
    row.GRUPO = Code(g->GRUPO(), Entity::GrupoSize);
  }
  if (const Entity* r = Real(m, EntityKind::Room, EffectiveRoom(s))) {
    row.AULA = Code(r->ABREV, sizeof r->ABREV);
  }
  // Each hour is two half-hour slots. Example: with 6 hours a day there are 12 slots, and
  // startSlot 15 gives DIA 15/12+1 = 2 and HORA (3+2)*0.5 = 2.5.
  const int slotsPerDay = 2 * m.HoursPerDay;
  if (s.startSlot >= 0 && slotsPerDay > 0) {
    row.DIA = s.startSlot / slotsPerDay + 1;
    row.HORA = ((s.startSlot % slotsPerDay) + 2) * 0.5;
  }
  // The length in half-hour slots, expressed as hours: a length of 3 gives 1.5.
  row.SESIONES = static_cast<std::int8_t>(s.length) * 0.5;
  return row;
}

bool WriteSolutionRows(const Model& m, dbf::Table& soluc, std::string& error) {
  // Emptied first, so the table holds only this solution.
  if (!soluc.EmptyTable()) {
    error = soluc.TableName() + ": " + soluc.LastError();
    return false;
  }
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session* s = m.SessionAt(i);
    // Missing sessions and sessions with no assignment produce no row.
    if (s == nullptr || s->assignment < 0) continue;
    const SolutionRow row = SolutionRowOf(m, *s);
    bool ok = soluc.Append();
    // An empty value leaves the field as appended. After a failure the later setters are skipped,
    // so LastError still describes the first failure.
    const auto text = [&](const char* field, const std::string& value) {
      if (ok && !value.empty()) ok = soluc.FieldByName(field).SetAsString(value);
    };
    text("ASIG", row.ASIG);
    text("PROF", row.PROF);
    text("CODGRUPO", row.CODGRUPO);
    text("TURNO", row.TURNO);
    text("NIVEL", row.NIVEL);
    text("CURSO", row.CURSO);
    text("GRUPO", row.GRUPO);
    text("AULA", row.AULA);
    ok = ok && soluc.FieldByName("DIA").SetAsInteger(row.DIA);
    ok = ok && soluc.FieldByName("HORA").SetAsFloat(row.HORA);
    ok = ok && soluc.FieldByName("SESIONES").SetAsFloat(row.SESIONES);
    ok = ok && soluc.Post();
    // The appended row is cancelled so the table is not left in insert state; rows posted earlier
    // stay.
    if (!ok) {
      error = soluc.TableName() + ": " + soluc.LastError();
      soluc.Cancel();
      return false;
    }
  }
  return true;
}

}  // namespace vestrado
