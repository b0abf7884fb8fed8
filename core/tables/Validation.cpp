/*
 * Holds the helpers shared by the checks, with the subject-name check and the groups, teachers and
 * rooms check. Each check disables the errors table's controls for its scope and writes a header
 * row. It then writes one row per fault through Fault, whose text carries the record's number
 * counted from 1. A row that cannot be written only clears allWritten_, and the check goes on. The
 * entity check also trims codes and resets invalid grid characters in the model.
 */
#include "core/tables/Validation.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/base/FixedText.h"
#include "core/model/Lookups.h"
#include "core/tables/ErrorRows.h"
#include "core/tables/ValidationTools.h"

namespace vestrado {

using validation::ControlsOff;
using validation::TrimFieldBlanks;
using validation::Trimmed;

namespace {

// Texts must have the same length and match character by character after tolower on unsigned
// values.
bool SameWithoutCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The codes an availability grid may hold.
bool ValidGridCode(char c) { return std::string_view(".pxzoad").find(c) != std::string_view::npos && c != 0; }

}  // namespace

Validation::Validation(Model& model, dbf::Table& errors, const UserInterface& ui)
    : model_(model), errors_(errors), ui_(ui) {}

std::string Validation::Text(const LangKey& entry, std::initializer_list<FormatArg> args) const {
  return SafeFormat(ui_.LangText(entry.key, entry.spanishDefault), entry.spanishDefault, args);
}

void Validation::AddErrorRow(const std::string& text, std::string_view table, int line, int item) {
  if (!vestrado::AddErrorRow(model_, errors_, text, table, line, item)) allWritten_ = false;
}

void Validation::ClearErrorTable() {
  if (!ClearErrorRows(model_, errors_)) allWritten_ = false;
}

void Validation::Fault(const LangKey& entry, std::string_view table, int line, int item) {
  // Widened to long long before adding 1, so record 0 shows as "nº 1".
  AddErrorRow(Text(entry, {static_cast<long long>(line) + 1}), table, line, item);
}

void Validation::Header(const LangKey& entry, std::string_view table, std::string_view suffix) {
  // Header rows carry line and item -1; the entity headers get a blank as suffix.
  AddErrorRow(ui_.LangText(entry.key, entry.spanishDefault) + std::string(suffix), table, -1, -1);
}

void Validation::CheckSubjectNames() {
  if (!model_.ChecksEnabled) return;
  ControlsOff off(errors_);
  Header(LangEntry("SErrNomAsig", "EN NOMBRES DE ASIGNATURAS"), "NOMASG");
  // The count is capped at the capacity, so a count larger than the capacity checks only the
  // stored records.
  const int count = std::min(model_.SubjectNameCount, model_.SubjectNameCapacity);
  for (int i = 0; i < count; ++i) CheckSubjectName(i);
}

// An index outside the capacity or the vector does nothing.
void Validation::CheckSubjectName(int i) {
  if (!model_.ChecksEnabled || i < 0 || i >= model_.SubjectNameCapacity ||
      static_cast<std::size_t>(i) >= model_.SubjectNames.size()) {
    return;
  }
  SubjectName& s = model_.SubjectNames[static_cast<std::size_t>(i)];
  TrimFieldBlanks(s.ABREV);
  TrimFieldBlanks(s.NOMBRE);
  if (FieldText(s.ABREV).empty())
    Fault(LangEntry("SErrSinNomAsig", "Sin abreviatura en l\xEDnea n\xBA %d"), "NOMASG", i, 0);
  // The lookup is given i, and any non-negative result is reported as a repeated code.
  if (FindSubjectName(model_, FieldText(s.ABREV), i) >= 0) {
    Fault(LangEntry("SErrAbrevRep", "Abreviatura repetida en n\xBA %d"), "NOMASG", i, 0);
  }
  // POND is read as a signed byte, so 0xFF reads as -1 and fails the 1 to 5 range.
  const int weight = static_cast<std::int8_t>(s.POND);
  if (weight < 1 || weight > 5) {
    Fault(LangEntry("SErrPond", "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA %d (entre 1 y 5)"), "NOMASG", i, 2);
  }
}

bool Validation::CheckEntities(std::string_view kind, int index) {
  if (!model_.ChecksEnabled) return false;
  // Any kind not named here writes nothing and returns true.
  if (SameWithoutCase(kind, "Grup")) return CheckEntities(EntityKind::Group, index);
  if (SameWithoutCase(kind, "Prof")) return CheckEntities(EntityKind::Teacher, index);
  if (SameWithoutCase(kind, "Aula")) return CheckEntities(EntityKind::Room, index);
  return true;
}

bool Validation::CheckEntities(EntityKind kind, int index) {
  if (!model_.ChecksEnabled) return false;
  ControlsOff off(errors_);
  std::string_view table;
  switch (kind) {
    case EntityKind::Group:
      table = "GRUPOS";
      Header(LangEntry("SErrGrup", "EN GRUPOS:"), table, " ");
      break;
    case EntityKind::Teacher:
      table = "PROFES";
      Header(LangEntry("SErrProf", "EN PROFESORES:"), table, " ");
      break;
    case EntityKind::Room:
      table = "AULAS";
      Header(LangEntry("SErrAula", "EN AULAS:"), table, " ");
      break;
  }
  model_.CurrentEntityKind = kind;
  model_.ErrorsPresent = false;
  const int count = std::min(model_.EntityCountOf(kind), model_.EntityCapacityOf(kind));
  // Any negative index checks records 0 to count-1. An index past the end checks nothing: with
  // index 5 and count 3, first is 5 and last is 2.
  const int first = index < 0 ? 0 : index;
  const int last = index < 0 ? count - 1 : std::min(index, count - 1);
  // Only as many grid cells are checked as the slot count allows, capped by MaxSlots and by the
  // grid's own size.
  const int cells = std::clamp(model_.SlotCount(), 0, MaxSlots);
  for (int p = first; p <= last; ++p) {
    Entity* e = model_.EntityAt(kind, p);
    if (e == nullptr) break;
    TrimFieldBlanks(e->ABREV);
    if (FieldText(e->ABREV).empty()) Fault(LangEntry("SErrSinAbrev", "N\xBA %d sin abreviatura"), table, p, -1);
    if (kind == EntityKind::Group) {
      if (Trimmed(FieldText(e->NIVEL(), Entity::NivelSize)).empty()) {
        Fault(LangEntry("SErrGrupSinNivel", "Grupo n\xBA %d sin nivel"), table, p, -1);
      }
      if (Trimmed(FieldText(e->CURSO(), Entity::CursoSize)).empty()) {
        Fault(LangEntry("SErrGrupSinCurso", "Grupo n\xBA %d sin curso"), table, p, -1);
      }
      if (Trimmed(FieldText(e->GRUPO(), Entity::GrupoSize)).empty()) {
        Fault(LangEntry("SErrGrupSinGrupo", "Grupo n\xBA %d sin grupo"), table, p, -1);
      }
    }
    if (FindEntity(model_, kind, FieldText(e->ABREV), p) >= 0) {
      Fault(LangEntry("SErrAbrevRep", "Abreviatura repetida en n\xBA %d"), table, p, -1);
    }
    const int gridCells = std::min(cells, static_cast<int>(e->grid.size()));
    for (int c = 0; c < gridCells; ++c) {
      char& cell = e->grid[static_cast<std::size_t>(c)];
      if (ValidGridCode(cell)) continue;
      // Each bad cell is reset to '.' and reported on its own, so a grid with three bad characters
      // gives three fault rows.
      cell = '.';
      Fault(LangEntry("SErrCaracIncorr", "Caracter incorrecto en el cuadro horario N\xBA %d"), table, p, -1);
    }
  }
  return model_.ErrorsPresent;
}

}  // namespace vestrado
