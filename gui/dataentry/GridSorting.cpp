/*
 * Handles a data grid's title clicks and row changes while the model holds a solution. The
 * refusals show a translated message and return true, so the caller stops. RenumberByColumn first
 * asks the reorder refusal. It then puts the table in the clicked column's index order, when the
 * table has one, and writes 1, 2, 3 ... into N along that order. After that it returns to the N
 * index and to the row it started from.
 */
#include "gui/dataentry/GridSorting.h"

#include <vector>

#include "core/base/Paths.h"
#include "core/model/Model.h"

namespace vestrado {

bool HasIndexOn(const dbf::Table& table, const std::string& field) {
  const auto data = table.Data();
  if (!data) return false;
  for (const dbf::IndexDef& def : data->IndexDefs()) {
    // Index names are compared with the field name without regard to case, so an index named
    // "abrev" serves the field ABREV.
    if (SameNameNoCase(def.name, field)) return true;
  }
  return false;
}

bool RefuseReorderUnderSolution(const Model& model, UserInterface& ui) {
  if (!model.SolutionExists) return false;
  ui.Message(ui.LangText("SNoReordenar", "No se puede reordenar mientras haya una soluci\xF3n abierta."),
             Caption::Attention, Buttons::Ok);
  return true;
}

bool RefuseRowChangeUnderSolution(const Model& model, UserInterface& ui, DataTab tab, bool insert) {
  if (!model.SolutionExists) return false;
  struct Texts {
    DataTab tab;
    const char* addKey;
    const char* add;
    const char* removeKey;
    const char* remove;
  };
  // There is one entry per list page. A tab without an entry falls through to the general reorder
  // message at the end.
  static const Texts texts[] = {
      {DataTab::Teachers, "SNoAnadirProf", "No se pueden a\xF1" "adir profesores mientras haya una soluci\xF3n abierta.",
       "SNoBorrarProf", "No se pueden borrar profesores mientras haya una soluci\xF3n abierta."},
      {DataTab::Groups, "SNoAnadirGrup", "No se pueden a\xF1" "adir grupos mientras haya una soluci\xF3n abierta.",
       "SNoBorrarGrup", "No se pueden borrar grupos mientras haya una soluci\xF3n abierta."},
      {DataTab::Rooms, "SNoAnadirAula", "No se pueden a\xF1" "adir aulas mientras haya una soluci\xF3n abierta.",
       "SNoBorrarAula", "No se pueden borrar aulas mientras haya una soluci\xF3n abierta."},
      {DataTab::SubjectNames, "SNoAnadirAsig",
       "No se pueden a\xF1" "adir asignaturas mientras haya una soluci\xF3n abierta.", "SNoBorrarAsig",
       "No se pueden borrar asignaturas mientras haya una soluci\xF3n abierta."},
  };
  for (const Texts& t : texts) {
    if (t.tab != tab) continue;
    ui.Message(insert ? ui.LangText(t.addKey, t.add) : ui.LangText(t.removeKey, t.remove), Caption::Attention,
               Buttons::Ok);
    return true;
  }
  return RefuseReorderUnderSolution(model, ui);
}

bool RenumberByColumn(dbf::Table& table, const std::string& componentName, const std::string& field,
                      const Model& model, UserInterface& ui, std::string& sortedColumn) {
  if (RefuseReorderUnderSolution(model, ui)) return false;
  // N itself is never the column ordered by, because it is the one being rewritten.
  if (field == "N" || !table.Active()) return false;
  sortedColumn = componentName + field;
  // Without an index on the field the table keeps its current order and is only renumbered in it.
  if (HasIndexOn(table, field)) table.SetIndexName(field);
  const dbf::Bookmark here = table.GetBookmark();
  table.DisableControls();
  ui.SetBusy(true);
  // The rows are taken first, so that the new numbers cannot move a row
  // that is still to come past the walk.
  std::vector<dbf::Bookmark> rows;
  if (table.First()) {
    do {
      rows.push_back(table.GetBookmark());
    } while (table.Next());
  }
  int n = 0;
  for (const dbf::Bookmark& row : rows) {
    if (!table.GotoBookmark(row) || !table.Edit()) continue;
    // The number is counted before it is set, so a row whose set or post fails is cancelled and
    // leaves a gap. For example, a failure on the second row gives 1, unchanged, 3.
    if (!table.FieldByName("N").SetAsInteger(++n) || !table.Post()) table.Cancel();
  }
  if (table.BookmarkValid(here)) table.GotoBookmark(here);
  // The table goes back to its N order, which now follows the column that was clicked.
  table.SetIndexName("N");
  table.EnableControls();
  ui.SetBusy(false);
  return true;
}

}  // namespace vestrado
