// The data window's edit commands on the rows of its current grid (through
// the row deposit), the filter of the assignments and the find dialog.
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/RowNumbers.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "gui/dataentry/AssignmentFilter.h"
#include "gui/dataentry/CrosstabPage.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/GridSorting.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/dataentry/RowDeposit.h"

namespace vestrado {
namespace {

// The bookmarks of the grid's selected rows, taken before any row goes.
std::vector<dbf::Bookmark> SelectedMarks(DataGrid& grid) {
  std::vector<dbf::Bookmark> marks;
  for (int row : grid.SelectedRows()) marks.push_back(grid.Model()->RowBookmark(row));
  return marks;
}

// Back to the remembered row when it is still there, else to the first.
void Return(dbf::Table& set, const dbf::Bookmark& mark) {
  if (mark.Empty() || !set.BookmarkValid(mark) || !set.GotoBookmark(mark)) set.First();
}

std::string CurrentNumber(dbf::Table& set) {
  if (set.IsEmpty()) return {};
  dbf::Field n = set.FindField("N");
  return n.IsValid() ? n.AsString() : std::string();
}

// The number of the deposit's row that Recuperar línea brings back.
int FirstDepositNumber(dbf::Table& deposit) {
  if (!deposit.First()) return 0;
  dbf::Field n = deposit.FindField("N");
  return n.IsValid() ? n.AsInteger() : 0;
}

}  // namespace

void TMarcoDatos::SetEditItems(std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) {
    host_->SetItemEnabled(QString::fromLatin1(name), enabled);
    // The grids' popup menu has the same items.
    if (QAction* item = popupMenu1_ != nullptr ? popupMenu1_->findChild<QAction*>(QString::fromLatin1(name)) : nullptr) {
      item->setEnabled(enabled);
    }
  }
}

void TMarcoDatos::DisableEditCommands() {
  SetEditItems({"MCortar", "MCopiar", "MPegar", "MBorrar", "MSuprimirLinea", "MRecuperarLinea", "MBuscar",
                "SpeedButtonCorta", "SpeedButtonCopia", "SpeedButtonPega", "SpeedButtonFiltro", "SpeedButtonBusca"},
               false);
}

bool TMarcoDatos::ActivePageOwnsGrid() const {
  const QWidget* page = pageControl_->currentWidget();
  return currentGrid_ != nullptr && currentDataSet_ != nullptr && page != nullptr && page->isAncestorOf(currentGrid_);
}

void TMarcoDatos::RestoreRowCommands() {
  // Find and suppress-row work on the lists of the pages whose grid is the
  // page's main one; the grids of assignments under a teacher, group, room
  // or connection switch them on when they are entered.
  const DataTab tab = ActiveTab();
  const bool listPage = tab == DataTab::SubjectNames || tab == DataTab::Assignments || tab == DataTab::TeacherPools;
  if (!listPage || !ActivePageOwnsGrid() || currentDataSet_->IsEmpty()) return;
  SetEditItems({"MBuscar", "SpeedButtonBusca", "MSuprimirLinea"}, true);
  if (tab == DataTab::Assignments) SetEditItems({"MFiltro", "SpeedButtonFiltro"}, true);
}

bool TMarcoDatos::RowOrderRefused() {
  // The subject names are the one list whose rows these commands add or
  // take away; the assignment grids follow their own rules.
  DataModule* dm = host_->Data();
  if (dm == nullptr || currentDataSet_ != &dm->TablaNomAsg) return false;
  return RefuseReorderUnderSolution(host_->TheModel(), host_->Ui());
}

bool TMarcoDatos::OpenRowDeposit() {
  if (!rowDeposit_) rowDeposit_ = std::make_unique<RowDeposit>();
  return rowDeposit_->Open(*currentDataSet_);
}

bool TMarcoDatos::DepositDiffers() const {
  return !rowDeposit_ || currentDataSet_ == nullptr || rowDeposit_->Differs(*currentDataSet_);
}

void TMarcoDatos::CutSelectedRows() {
  if (ActiveTab() == DataTab::Crosstab) return crosstab_->CutCell();
  if (OtherFocusedGrid() != nullptr) return;
  if (!ActivePageOwnsGrid()) return;
  if (RowOrderRefused()) return;
  dbf::Table& set = *currentDataSet_;
  if (set.IsEmpty()) {
    DisableEditCommands();
    SetEditItems({"MPegar", "SpeedButtonPega"}, false);
    return;
  }
  if (!OpenRowDeposit()) return;
  const dbf::Bookmark current = set.GetBookmark();
  set.DisableControls();
  for (const dbf::Bookmark& mark : SelectedMarks(*currentGrid_)) {
    if (!set.GotoBookmark(mark)) continue;
    // A row the table refuses to give up stays, and so does its copy's place.
    if (rowDeposit_->Add(set) && !set.Delete()) rowDeposit_->Table().Delete();
  }
  currentGrid_->ClearRowSelection();
  Return(set, current);
  set.EnableControls();
  currentGrid_->Reload();
  SetEditItems({"MPegar", "SpeedButtonPega"}, true);
  SetEditItems({"MCortar", "MCopiar", "SpeedButtonCorta", "SpeedButtonCopia", "MRecuperarLinea"}, false);
  MarkEdited();
}

void TMarcoDatos::CopySelectedRows() {
  if (ActiveTab() == DataTab::Crosstab) return crosstab_->CopyCell();
  if (OtherFocusedGrid() != nullptr) return;
  if (!ActivePageOwnsGrid()) return;
  dbf::Table& set = *currentDataSet_;
  if (!OpenRowDeposit()) return;
  const dbf::Bookmark current = set.GetBookmark();
  set.DisableControls();
  for (const dbf::Bookmark& mark : SelectedMarks(*currentGrid_)) {
    if (set.GotoBookmark(mark)) rowDeposit_->Add(set);
  }
  Return(set, current);
  set.EnableControls();
  currentGrid_->Reload();
  SetEditItems({"MPegar", "SpeedButtonPega"}, true);
  SetEditItems({"MRecuperarLinea"}, false);
}

void TMarcoDatos::PasteRows() {
  if (ActiveTab() == DataTab::Crosstab) return crosstab_->PasteCell();
  if (OtherFocusedGrid() != nullptr) return;
  if (!ActivePageOwnsGrid() || DepositDiffers()) return;
  if (RowOrderRefused()) return;
  dbf::Table& set = *currentDataSet_;
  const std::string n = CurrentNumber(set);
  const int count = rowDeposit_->RowCount();
  // Subject names are numbered one by one: the pasted rows get numbers of
  // their own right after the current row. Other rows carry the current
  // row's number, which sorts them beside it.
  const int first = NumberedOneByOne(set) ? OpenNumbersAfter(set, std::atoi(n.c_str()), count) : 0;
  const dbf::Bookmark current = set.GetBookmark();
  for (int i = 0; i < count; ++i) {
    Return(set, current);
    if (!rowDeposit_->InsertInto(set, i, first > 0 ? std::to_string(first + i) : n)) break;  // the table's row limit
  }
  SetEditItems({"MPegar", "SpeedButtonPega"}, true);
  currentGrid_->Reload();
  MarkEdited();
}

void TMarcoDatos::DeleteSelectedRows() {
  if (ActiveTab() == DataTab::Crosstab) return crosstab_->DeleteCell();
  if (DataGrid* other = OtherFocusedGrid()) return ListRowCommand(*other, false);
  if (!ActivePageOwnsGrid()) return;
  if (RowOrderRefused()) return;
  dbf::Table& set = *currentDataSet_;
  if (set.IsEmpty()) {
    DisableEditCommands();
    return;
  }
  const std::vector<dbf::Bookmark> marks = SelectedMarks(*currentGrid_);
  if (marks.empty()) return;
  set.DisableControls();
  for (const dbf::Bookmark& mark : marks) {
    if (set.GotoBookmark(mark)) set.Delete();
  }
  currentGrid_->ClearRowSelection();
  Return(set, marks.back());
  set.EnableControls();
  currentGrid_->Reload();
  SetEditItems({"MCortar", "MCopiar", "MPegar", "SpeedButtonCorta", "SpeedButtonCopia", "SpeedButtonPega", "MBorrar",
                "MRecuperarLinea"},
               false);
  MarkEdited();
  if (set.IsEmpty()) DisableEditCommands();
}

void TMarcoDatos::InsertRow() {
  if (DataGrid* other = OtherFocusedGrid()) return ListRowCommand(*other, true);
  if (!ActivePageOwnsGrid()) return;
  if (RowOrderRefused()) return;
  if (currentGrid_->AddRow) return currentGrid_->InsertRowHere();
  dbf::Table& set = *currentDataSet_;
  if (DataModule* dm = host_->Data()) {
    const std::string n = CurrentNumber(set);
    dm->NextNumber = n.empty() ? set.RecordCount() + 1 : std::atoi(n.c_str());
  }
  DbfTableModel& model = *currentGrid_->Model();
  model.insertRows(std::max(0, model.CurrentRow()), 1);
  currentGrid_->Reload();
}

bool TMarcoDatos::NumberedOneByOne(const dbf::Table& set) const {
  const DataModule* dm = host_->Data();
  return dm != nullptr && &set == &dm->TablaNomAsg;
}

void TMarcoDatos::AddSubjectName() {
  DataModule* dm = host_->Data();
  DataGrid* grid = grids_[QStringLiteral("DBGridNomAsg")];
  if (dm == nullptr || grid == nullptr) return;
  DbfTableModel& model = *grid->Model();
  // An untyped new row goes first, so that it keeps no number.
  model.SettlePendingRow();
  // The new row comes right after the current one, with the next number
  // (and the colour of that number); the rows after it move on by one, so
  // that no two subject names share a number.
  const int row = model.CurrentRow();
  const bool onRow = row >= 0 && row < model.rowCount();
  const int after = onRow ? std::atoi(model.CellText(row, "N").c_str()) : 0;
  dm->NextNumber = OpenNumbersAfter(dm->TablaNomAsg, after, 1);
  model.insertRows(onRow ? row : 0, 1);
  grid->Reload();
}

void TMarcoDatos::SuppressRow() {
  if (OtherFocusedGrid() != nullptr) return;
  if (!ActivePageOwnsGrid()) return;
  if (RowOrderRefused()) return;
  dbf::Table& set = *currentDataSet_;
  if (set.IsEmpty()) {
    DisableEditCommands();
    SetEditItems({"MRecuperarLinea"}, false);
    return;
  }
  // The key deletes at once otherwise: it asks as a deletion in the grid does.
  if (currentGrid_->ConfirmDelete && !currentGrid_->ConfirmDelete()) return;
  if (!OpenRowDeposit()) return;
  set.DisableControls();
  if (rowDeposit_->Add(set) && !set.Delete()) rowDeposit_->Table().Delete();
  currentGrid_->ClearRowSelection();
  set.EnableControls();
  currentGrid_->Reload();
  SetEditItems({"MRecuperarLinea"}, rowDeposit_->RowCount() > 0);
  MarkEdited();
}

void TMarcoDatos::RecoverRow() {
  if (OtherFocusedGrid() != nullptr) return;
  if (!ActivePageOwnsGrid() || DepositDiffers() || rowDeposit_->RowCount() == 0) return;
  if (RowOrderRefused()) return;
  // The row comes back with its own number: where it was suppressed from,
  // not beside the row that happens to be current; a subject name that
  // holds that number now moves on with the rows after it.
  if (NumberedOneByOne(*currentDataSet_)) FreeNumber(*currentDataSet_, FirstDepositNumber(rowDeposit_->Table()));
  rowDeposit_->InsertInto(*currentDataSet_, 0, std::string());
  currentGrid_->Reload();
  MarkEdited();
}

void TMarcoDatos::EditAssignmentFilter() {
  if (ActiveTab() != DataTab::Assignments || !ActivePageOwnsGrid()) return;
  if (filterDialog_ == nullptr) {
    // The columns the grid shows, under their headings.
    std::vector<FilterField> fields;
    const DbfTableModel* rows = currentGrid_->Model();
    for (int c = 0; c < rows->columnCount(); ++c) {
      QString title = rows->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      fields.push_back({rows->FieldName(c), title.replace(QLatin1Char('\n'), QLatin1Char(' '))});
    }
    filterDialog_ = new AssignmentFilterDialog(fields, {}, this);
    host_->TranslateForm(filterDialog_);
  }
  filterDialog_->setWindowTitle(FromAnsi(host_->Ui().LangText("SFiltrarAsig", "Filtrar asignaturas")));
  if ((RunDialog ? RunDialog(*filterDialog_) : filterDialog_->exec()) != QDialog::Accepted) return;
  ApplyAssignmentFilter(filterDialog_->Filter());
}

void TMarcoDatos::ApplyAssignmentFilter(const AssignmentFilter& filter) {
  DataModule* dm = host_->Data();
  if (dm == nullptr) return;
  dbf::Table& asig = dm->TablaAsig;
  UserInterface& ui = host_->Ui();
  DataGrid* grid = grids_[QStringLiteral("DBGridAsig")];
  if (filter.Empty()) {
    asig.OnFilterRecord = nullptr;
    asig.SetFiltered(false);
    const std::string off = ui.LangText("SFiltDesAct", "Filtro desactivado");
    host_->SetItemEnabled(QStringLiteral("DBGridAsigIButton"), false);
    grid->setToolTip(FromAnsi(off));
    ui.Message(off, Caption::Attention, Buttons::Ok);
    RenumberAssignments();
  } else {
    asig.OnFilterRecord = [filter](dbf::Table& t) { return MeetsFilter(filter, t); };
    asig.SetFiltered(true);
    const std::string on = ui.LangText("SFiltAct", "Filtro activado");
    host_->SetItemEnabled(QStringLiteral("DBGridAsigIButton"), true);
    grid->setToolTip(FromAnsi(on));
    ui.Message(on, Caption::Attention, Buttons::Ok);
  }
  asig.First();
  grid->ClearRowSelection();
  grid->Reload();
}

// The rows numbered 1, 2, 3 ... in their present order.
void TMarcoDatos::RenumberAssignments() {
  dbf::Table& asig = host_->Data()->TablaAsig;
  UserInterface& ui = host_->Ui();
  if (!asig.Active()) return;
  const dbf::Bookmark current = asig.GetBookmark();
  asig.DisableControls();
  ui.SetBusy(true);
  std::vector<dbf::Bookmark> order;
  for (bool more = asig.First(); more && !asig.Eof(); more = asig.Next()) order.push_back(asig.GetBookmark());
  int n = 0;
  for (const dbf::Bookmark& mark : order) {
    if (!asig.GotoBookmark(mark) || !asig.Edit()) continue;
    asig.FieldByName("N").SetAsInteger(++n);
    if (!asig.Post()) asig.Cancel();
  }
  Return(asig, current);
  asig.SetIndexName("N");
  asig.EnableControls();
  ui.SetBusy(false);
}

DataGrid* TMarcoDatos::FindGrid() const { return findList_ != nullptr ? findList_ : currentGrid_; }

void TMarcoDatos::MBuscarClick() {
  // A list of teachers, groups or rooms with the focus is searched itself.
  DataGrid* other = OtherFocusedGrid();
  const bool list = other != nullptr && other == EntityList(ActiveTab());
  if (other != nullptr && !list) return;
  if (!list && !ActivePageOwnsGrid()) return;
  findList_ = list ? other : nullptr;
  if (formBuscar_ == nullptr) {
    auto target = [this] {
      if (findList_ != nullptr) return TFormBuscar::Target{findList_, &findList_->Model()->Cursor()};
      return TFormBuscar::Target{currentGrid_, currentDataSet_};
    };
    formBuscar_ = new TFormBuscar(host_->Ui(), target, [this] { MarkEdited(); }, this);
    host_->TranslateForm(formBuscar_);
    formBuscar_->show();
  } else if (!formBuscar_->isVisible()) {
    formBuscar_->show();
  }
  UpdateSearchCaption();
}

void TMarcoDatos::UpdateSearchCaption() {
  DataGrid* grid = FindGrid();
  if (formBuscar_ == nullptr || !formBuscar_->isVisible() || grid == nullptr) return;
  DbfTableModel& model = *grid->Model();
  const int column = std::max(0, grid->currentIndex().column());
  const QString title = model.headerData(column, Qt::Horizontal).toString().replace('\n', ' ');
  formBuscar_->setWindowTitle(FromAnsi(host_->Ui().LangText("SBuscar", "Buscar")) + ' ' + title);
}

}  // namespace vestrado
