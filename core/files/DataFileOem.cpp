/*
 * Converts the text fields of a loaded model from code page 850 to code page 1252 in place, each
 * within its fixed field size. It walks subject names, groups, teachers and rooms, and assignments
 * up to their counts, then the data set comment. The reader calls it only for files older than
 * version "B", before renumbering and before the half-hour check that relies on the converted half
 * mark.
 */
#include "core/base/CodePage.h"
#include "core/files/DataFile.h"

namespace vestrado {

void ConvertOemTexts(Model& m) {
  // Only the first SubjectNameCount entries are touched, so slots past the count keep whatever
  // bytes they hold.
  for (int i = 0; i < m.SubjectNameCount; ++i) {
    SubjectName& s = m.SubjectNames[static_cast<std::size_t>(i)];
    ConvertFieldCp850ToCp1252(s.NOMBRE, sizeof s.NOMBRE);
    ConvertFieldCp850ToCp1252(s.ABREV, sizeof s.ABREV);
  }
  for (int i = 0; i < m.GroupCount; ++i) {
    Entity& g = m.Groups[static_cast<std::size_t>(i)];
    ConvertFieldCp850ToCp1252(g.ABREV, sizeof g.ABREV);
    // These group fields come from accessors rather than arrays, so sizeof cannot measure them and
    // the Entity size constants bound the conversion instead.
    ConvertFieldCp850ToCp1252(g.TURNO(), Entity::TurnoSize);
    ConvertFieldCp850ToCp1252(g.NIVEL(), Entity::NivelSize);
    ConvertFieldCp850ToCp1252(g.CURSO(), Entity::CursoSize);
    ConvertFieldCp850ToCp1252(g.GRUPO(), Entity::GrupoSize);
    ConvertFieldCp850ToCp1252(g.PREF, sizeof g.PREF);
  }
  // The departments are left as they are.
  for (EntityKind kind : {EntityKind::Teacher, EntityKind::Room}) {
    // Groups were handled above with their own fields; this loop covers only teachers and rooms.
    auto& list = m.EntitiesOf(kind);
    for (int i = 0; i < m.EntityCountOf(kind); ++i) {
      Entity& e = list[static_cast<std::size_t>(i)];
      ConvertFieldCp850ToCp1252(e.ABREV, sizeof e.ABREV);
      ConvertFieldCp850ToCp1252(e.name, sizeof e.name);
      ConvertFieldCp850ToCp1252(e.PREF, sizeof e.PREF);
    }
  }
  for (int i = 0; i < m.AssignmentCount; ++i) {
    Assignment* a = m.AssignmentAt(i);
    // A missing assignment ends the loop, leaving it and every later one unconverted.
    if (a == nullptr) break;
    ConvertFieldCp850ToCp1252(a->ASIG, sizeof a->ASIG);
    ConvertFieldCp850ToCp1252(a->GRUP, sizeof a->GRUP);
    ConvertFieldCp850ToCp1252(a->PROF, sizeof a->PROF);
    ConvertFieldCp850ToCp1252(a->AULA, sizeof a->AULA);
    // The hours and patterns hold the half mark, which the OEM code page spells otherwise.
    ConvertFieldCp850ToCp1252(a->NHORAS, sizeof a->NHORAS);
    ConvertFieldCp850ToCp1252(a->SESI, sizeof a->SESI);
    ConvertFieldCp850ToCp1252(a->SESICON, sizeof a->SESICON);
    ConvertFieldCp850ToCp1252(a->PREF, sizeof a->PREF);
  }
  ConvertFieldCp850ToCp1252(m.DataComment, sizeof m.DataComment);
}

}  // namespace vestrado
