#pragma once
// The search dialogs of the one-timetable pages ("Buscar profesor", "Buscar
// grupo", "Buscar aula"): the teachers, groups or rooms in the order of
// their short names, with their other fields; typing a text goes to the
// first row whose short name begins with it. OK (1) takes the current row,
// Cancelar (2) nothing.

#include "core/model/Model.h"
#include "gui/common/CodeLists.h"
#include "gui/common/ListSearchDialog.h"

namespace vestrado {

class TEntitySearchDialog : public TListSearchDialog {
  Q_OBJECT
 public:
  TEntitySearchDialog(const Model& model, EntityKind kind, int currentPosition, QWidget* parent);

  // The position in the short-name order of the row chosen, -1 for none.
  int ChosenPosition() const { return ChosenRow(); }
};

}  // namespace vestrado
