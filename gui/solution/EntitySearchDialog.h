#pragma once
// The search dialogs of the one-timetable pages ("Buscar profesor", "Buscar
// grupo", "Buscar aula"): the teachers, groups or rooms in the order of
// their short names, with their other fields; typing a text goes to the
// first row whose short name begins with it. OK (1) takes the current row,
// Cancelar (2) nothing.

#include <QDialog>
#include <vector>

#include "core/model/Model.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vestrado {

// The entity indices of a kind in the order of their short names (equal
// names in index order).
std::vector<int> ShortNameOrder(const Model& model, EntityKind kind);

class TEntitySearchDialog : public QDialog {
  Q_OBJECT
 public:
  TEntitySearchDialog(const Model& model, EntityKind kind, int currentPosition, QWidget* parent);
  void reject() override { done(2); }

  // The position in the short-name order of the row chosen, -1 for none.
  int ChosenPosition() const;
  // Goes to the first row whose short name begins with text (letter case ignored).
  void Search(const QString& text);

  QLineEdit* EdBuscar = nullptr;
  QTableWidget* GridBuscar = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
};

}  // namespace vestrado
