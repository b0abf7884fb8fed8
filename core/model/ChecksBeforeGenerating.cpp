/*
 * Runs the validation and preparation that come before generating. CheckBeforeGenerating empties
 * the errors table and writes its header row, and stops at once when there are no assignments.
 * Otherwise it runs each data check, rebuilds the assignment keys through AsignaClav, and fills
 * the hour tables, free-cell entries and connection terms of model.Stack from those keys. It
 * optionally runs the warning phase, then lets Verdict turn the data-check outcome and
 * ErrorsPresent into the go-ahead, asking the user when only warnings remain.
 */
#include "core/model/ChecksBeforeGenerating.h"

#include <algorithm>
#include <functional>

#include "core/base/UserInterface.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/ClassHours.h"
#include "core/model/Model.h"
#include "core/model/Numerar.h"

namespace vestrado {

namespace {

// Runs the data validation; true when one of its checks wrote a fault row.
bool RunDataChecks(Model& model, DataValidation& validation) {
  // failed gathers the outcome over all six checks. ErrorsPresent is reset before each check, so a
  // fault row is read from that check alone and not from one before it.
  bool failed = false;
  const auto run = [&](const std::function<void()>& check) {
    model.ErrorsPresent = false;
    check();
    if (model.ErrorsPresent) failed = true;
  };
  run([&] { validation.CheckSubjectNames(); });
  run([&] { validation.CheckAssignments(); });
  run([&] { validation.CheckTeacherPools(); });
  run([&] { validation.CheckEntities(EntityKind::Group); });
  run([&] { validation.CheckEntities(EntityKind::Teacher); });
  run([&] { validation.CheckEntities(EntityKind::Room); });
  return failed;
}

// Writes only when index lies inside the table; an index past the end is dropped without notice,
// so a table shorter than the counts keeps its earlier entries there.
template <typename T>
void Put(std::vector<T>& table, int index, T value) {
  if (index >= 0 && static_cast<std::size_t>(index) < table.size()) table[static_cast<std::size_t>(index)] = value;
}

// The hour tables, the free cells of every assignment and the connection
// terms that the difficulty order needs.
void FillOrderTables(Model& model) {
  StackTables& t = model.Stack;
  for (int g = 0; g < model.GroupCount; ++g) Put(t.GroupHoursTable, g, ClassHours(model, 1, g));
  for (int p = 0; p < model.TeacherCount; ++p) Put(t.TeacherHoursTable, p, ClassHours(model, 2, p));
  for (int r = 0; r < model.RoomCount; ++r) Put(t.RoomHoursTable, r, ClassHours(model, 3, r));
  // Set after the keys have been read for the hour tables, so the next key build starts afresh as
  // the header requires.
  model.AssignmentKeysStale = true;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    GridBuffer grid = BlankGrid();
    AssignmentGrid(model, i, grid, ProhibitionMode);
    Put(t.NumerarOrder, i, DifficultyEntry{i, FreeCells(model, grid, ""), 0.0F});
  }
  // Terms are written from connection 1 upwards; entry 0 is left as it was.
  for (int n = 1; n < Model::ConnectionLimit; ++n) Put(t.ConnectionSizeTerms, n, ConnectionSizeTerm(model, n));
}

// A hard failure raises ErrorsPresent and stops. With no faults the run goes on. With only
// warnings, answering Yes to inspecting keeps ErrorsPresent raised and returns false so the table
// can be read, while No lets generation start.
bool Verdict(Model& model, UserInterface& ui, bool failed) {
  if (failed) {
    model.ErrorsPresent = true;
    ui.Message(ui.LangText("SErroresImpiden", "Los errores impiden generar solucion."), Caption::Attention,
               Buttons::Ok);
    return false;
  }
  if (!model.ErrorsPresent) return true;
  const Answer answer = ui.Ask(ui.LangText("SErroresNoImpiden",
                                           "Hay errores y/o advertencias que NO IMPIDEN poner en marcha el "
                                           "generador. \xBFInspeccionarlos?"),
                               Caption::Attention, Buttons::YesNo);
  if (answer != Answer::Yes) return true;
  model.ErrorsPresent = true;
  return false;
}

}  // namespace

std::array<std::string, 7> CheckDayNames(const UserInterface& ui) {
  return {ui.LangText("SLunes", "Lunes"),     ui.LangText("SMartes", "Martes"),
          ui.LangText("SMiercoles", "Miercoles"), ui.LangText("SJueves", "Jueves"),
          ui.LangText("SViernes", "Viernes"), ui.LangText("SSabado", "Sabado"),
          ui.LangText("SDomingo", "Domingo")};
}

std::string ChecksQuestion(const UserInterface& ui) {
  return ui.LangText("SHacerComprob", " \xBF HACER COMPROBACIONES ? ");
}

bool CheckBeforeGenerating(Model& model, UserInterface& ui, const GenerationChecks& checks) {
  checks.errors.ClearErrorTable();
  model.ErrorsPresent = false;
  AddErrorRow(model, checks.errors, ui.LangText("SErrores", "ERRORES:"), "", -1, -1);

  if (model.AssignmentCount < 1) {
    AddErrorRow(model, checks.errors, ui.LangText("SNoHayAsig", "No hay asignaturas para colocar."), "", -1, -1);
    return Verdict(model, ui, true);
  }
  const bool failed = RunDataChecks(model, checks.validation);

  // The class hours are counted on keys built from the data just checked.
  model.AssignmentKeysStale = true;
  // A failed key build returns here without any verdict dialog.
  if (!AsignaClav(model, ui)) return false;
  model.AssignmentKeysStale = false;
  FillOrderTables(model);

  if (checks.fullGeneration &&
      ui.Ask(ChecksQuestion(ui), Caption::Attention, Buttons::YesNo) == Answer::Yes) {
    if (!RunGenerationWarnings(model, ui, checks.errors)) return false;
  }
  // failed alone forces a stop; otherwise Verdict reads ErrorsPresent as it stands, which after
  // the warning phase holds only warning rows.
  return Verdict(model, ui, failed);
}

}  // namespace vestrado
