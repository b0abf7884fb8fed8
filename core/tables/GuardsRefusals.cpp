// Refused deletions of teachers, groups and rooms, and the unique keys of
// the template tables. The lookups go through cursors of their own, so that
// the tables the user browses keep their place and state.
#include <string>

#include "core/tables/Guards.h"

namespace vestrado {
namespace {

std::string RowText(dbf::Table& t, const char* name) {
  const dbf::Field f = t.FindField(name);
  return f.IsValid() ? f.AsString() : std::string();
}

// True when a stored row of the table has value in the field. A table that
// cannot be opened holds nothing.
bool StoredRowHas(dbf::Database& db, const char* table, const char* field, const std::string& value,
                  const std::function<bool(dbf::Table&)>& filter = {}) {
  dbf::Table probe(&db, table);
  if (filter) {
    probe.OnFilterRecord = filter;
    probe.SetFiltered(true);
  }
  if (!probe.Open()) return false;
  const bool found = probe.Locate(field, value);
  probe.Close();
  return found;
}

}  // namespace

void TableGuards::Refuse(dbf::Table& t, const std::string& text, Caption caption) {
  ui_.Message(text, caption, Buttons::Ok);
  t.Abort();
}

void TableGuards::EntityBeforeDelete(dbf::Table& t, EntityKind kind) {
  if (model_.SolutionExists) {
    Refuse(t,
           ui_.LangText("SNoBorrarSolAbierta",
                        "No se puede borrar mientras haya una soluci\xF3n abierta"),
           Caption::Attention);
    return;
  }
  const std::string abrev = RowText(t, "ABREV");
  if (abrev.empty()) return;
  const char* field = kind == EntityKind::Teacher ? "PROF" : kind == EntityKind::Group ? "GRUP" : "AULA";
  if (!StoredRowHas(dm_.Database, dm_.TablaAsigEstruct.TableName().c_str(), field, abrev)) return;
  std::string text;
  switch (kind) {
    case EntityKind::Teacher:
      text = ui_.LangText("SProfTieneAsig", "Este profesor tiene asignaturas.\n");
      break;
    case EntityKind::Group:
      text = ui_.LangText("SGrupTieneAsig", "Este grupo tiene asignaturas.\n");
      break;
    case EntityKind::Room:
      text = ui_.LangText("SAulaTieneAsig", "Este aula tiene asignaturas.\n");
      break;
  }
  text += ui_.LangText("SDebenSerBorradas", "Deben ser borradas antes de efectuar esta operaci\xF3n.");
  Refuse(t, text, Caption::Warning);
}

void TableGuards::SubjectOrderGuard(dbf::Table& t) {
  // The fills from the model empty and write the table whatever exists.
  if (!model_.SolutionExists || dm_.BulkInsert != 0) return;
  Refuse(t, ui_.LangText("SNoReordenar", "No se puede reordenar mientras haya una soluci\xF3n abierta."),
         Caption::Attention);
}

void TableGuards::TablaNivCurPlBeforePost(dbf::Table& t) {
  if (!t.Active() || t.State() != dbf::TableState::Insert) return;
  const std::string level = RowText(t, "NIVEL");
  const std::string course = RowText(t, "CURSO");
  if (level.empty() || course.empty()) return;
  const std::string key = level + course;
  if (StoredRowHas(dm_.DatabasePlanti, "NivCurPl", "NIVCUR", key)) {
    Refuse(t, ui_.LangText("SCursoExist", "Este curso ya existe."), Caption::Attention);
    return;
  }
  t.FieldByName("NIVCUR").SetAsString(key);
}

void TableGuards::TablaNomAsgPlBeforePost(dbf::Table& t) {
  if (!t.Active() || t.State() != dbf::TableState::Insert) return;
  const std::string abrev = RowText(t, "ABREV");
  if (abrev.empty()) return;
  if (StoredRowHas(dm_.DatabasePlanti, "NomAsgPl", "ABREV", abrev)) {
    Refuse(t, ui_.LangText("SAsigExist", "Esta asignatura ya existe."), Caption::Attention);
  }
}

void TableGuards::TablaAsigCurPlBeforePost(dbf::Table& t) {
  if (!t.Active() || t.State() != dbf::TableState::Insert) return;
  const std::string abrev = RowText(t, "ABREV");
  if (abrev.empty()) return;
  dbf::Table& levels = dm_.TablaNivCurPl;
  const std::string nivcur = levels.Active() ? RowText(levels, "NIVCUR") : std::string();
  // The level and course is compared as a value, never spliced into a filter
  // text, so that no quote in it can change what is searched.
  const auto sameLevel = [&nivcur](dbf::Table& row) { return RowText(row, "NIVCUR") == nivcur; };
  if (StoredRowHas(dm_.DatabasePlanti, "AsigCurPl", "ABREV", abrev, sameLevel)) {
    Refuse(t, ui_.LangText("SAsigExist", "Esta asignatura ya existe."), Caption::Attention);
  }
}

}  // namespace vestrado
