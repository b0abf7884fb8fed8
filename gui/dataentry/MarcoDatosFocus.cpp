// The data window's grids of assignments as the focus enters and leaves
// them: the commands they switch on and off, the column they start on, and
// the row the assignments grid finds again. Only moves of the focus inside
// the window count; the preference editor, the find dialog, a menu or
// another program taking the focus leaves the grid as it was.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>

#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"

namespace vestrado {
namespace {

bool Inside(const QWidget* outer, const QWidget* widget) {
  return outer != nullptr && widget != nullptr && (widget == outer || outer->isAncestorOf(widget));
}

// Every field of the cursor's row, to know the row again after the table
// was filled anew (its record numbers then name other rows).
std::vector<std::string> RowValues(dbf::Table& table) {
  std::vector<std::string> values;
  if (!table.Active() || table.IsEmpty()) return values;
  for (const dbf::FieldDef& def : table.FieldDefs()) values.push_back(table.FieldByName(def.name).AsString());
  return values;
}

// Moves the cursor to the remembered row: at its bookmark when that still
// holds it, else at the first row with the same fields; false (the cursor
// where it was) when the row is gone.
bool FindRow(dbf::Table& table, const dbf::Bookmark& mark, const std::vector<std::string>& values) {
  if (values.empty() || !table.Active() || table.IsEmpty()) return false;
  const dbf::Bookmark here = table.GetBookmark();
  if (!mark.Empty() && table.BookmarkValid(mark) && table.GotoBookmark(mark) && RowValues(table) == values) {
    return true;
  }
  for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
    if (RowValues(table) == values) return true;
  }
  if (table.BookmarkValid(here)) table.GotoBookmark(here);
  return false;
}

}  // namespace

void TMarcoDatos::FocusMoved(QWidget* now) {
  // Focus gone to another window, or to none while this one lost the
  // screen: the grid stays entered, as it is when the user comes back.
  if (!Inside(this, now)) return;
  // On the pages of teachers, groups and rooms Buscar searches the list,
  // and only while the list has the focus.
  if (DataGrid* list = EntityList(ActiveTab())) SetEditItems({"MBuscar", "SpeedButtonBusca"}, Inside(list, now));
  DataGrid* entered = nullptr;
  for (const char* name : {"DBGridAsig", "DBGridAsigProf", "DBGridAsigGrup", "DBGridAsigAula", "DBGridConex"}) {
    DataGrid* grid = grids_[QString::fromLatin1(name)];
    // A cell's editor lies inside its grid: editing is no leaving.
    if (Inside(grid, now)) entered = grid;
  }
  if (entered == enteredGrid_) return;
  LeaveEnteredGrid();
  if (entered == nullptr || entered != currentGrid_ || !ActivePageOwnsGrid()) return;
  enteredGrid_ = entered;
  if (entered == grids_[QStringLiteral("DBGridAsig")]) {
    DBGridAsigEnter();
  } else {
    DBGridAsigEstructEnter();
  }
}

void TMarcoDatos::LeaveEnteredGrid() {
  DataGrid* left = enteredGrid_;
  enteredGrid_ = nullptr;
  if (left == nullptr) return;
  if (left == grids_[QStringLiteral("DBGridAsig")]) {
    DBGridAsigExit();
  } else if (left == currentGrid_) {
    DBGridAsigEstructExit();
  }
}

void TMarcoDatos::ShowEdificioColumn(DataGrid& grid) { grid.SetCurrentColumn(grid.Model()->ColumnOf("EDIFICIO")); }

void TMarcoDatos::DBGridAsigEstructEnter() {
  // The row commands start again from off; rows can be suppressed here.
  DisableEditCommands();
  if (currentGrid_ != nullptr) ShowEdificioColumn(*currentGrid_);
  SetEditItems({"MSuprimirLinea"}, true);
}

void TMarcoDatos::DBGridAsigEstructExit() {
  // What was cut or copied under one teacher, group, room or connection is
  // not pasted under another: pasted rows keep their own codes and would
  // vanish from the grid they were pasted into.
  if (currentGrid_ != nullptr) {
    ShowEdificioColumn(*currentGrid_);
    currentGrid_->ClearRowSelection();
    currentGrid_->viewport()->update();
  }
  SetEditItems({"MPegar", "MCortar", "MCopiar", "SpeedButtonPega", "SpeedButtonCorta", "SpeedButtonCopia",
                "MRecuperarLinea"},
               false);
}

void TMarcoDatos::DBGridAsigEnter() {
  DataGrid& grid = *grids_[QStringLiteral("DBGridAsig")];
  ShowEdificioColumn(grid);
  SetEditItems({"MFiltro", "SpeedButtonFiltro"}, true);
  DataModule* dm = host_->Data();
  if (dm != nullptr && FindRow(dm->TablaAsig, assignmentGridBookmark_, assignmentGridRow_)) {
    DbfTableModel& rows = *grid.Model();
    const dbf::Bookmark here = dm->TablaAsig.GetBookmark();
    for (int r = 0; r < rows.rowCount(); ++r) {
      if (rows.RowBookmark(r).record == here.record) {
        grid.setCurrentIndex(rows.index(r, std::max(0, grid.currentIndex().column())));
        break;
      }
    }
  }
  assignmentGridBookmark_ = {};
  assignmentGridRow_.clear();
}

void TMarcoDatos::DBGridAsigExit() {
  DataGrid& grid = *grids_[QStringLiteral("DBGridAsig")];
  SetEditItems({"MFiltro", "SpeedButtonFiltro"}, false);
  ShowEdificioColumn(grid);
  RememberAssignmentRow();
}

void TMarcoDatos::RememberAssignmentRow() {
  DataModule* dm = host_->Data();
  if (dm == nullptr || !dm->TablaAsig.Active()) return;
  assignmentGridBookmark_ = dm->TablaAsig.GetBookmark();
  assignmentGridRow_ = RowValues(dm->TablaAsig);
}

void TMarcoDatos::EnablePreferenceCommand(bool enabled) {
  if (QAction* item = popupMenu1_ != nullptr ? popupMenu1_->findChild<QAction*>(QStringLiteral("MPreferencias")) : nullptr) {
    item->setEnabled(enabled);
  }
  host_->SetItemEnabled(QStringLiteral("SpeedButtonPref"), enabled);
}

}  // namespace vestrado
