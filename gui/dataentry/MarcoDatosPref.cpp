// The data window's floating preference editor: made on first need, shown
// on the pages of teachers, groups, rooms and assignments while the user
// wants it, and loaded with the current record whenever that moves. Also
// the jump from a finding of the errors pane to its page, row and field.
#include <QAction>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QPointer>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/base/UserInterface.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatosPrefLink.h"
#include "gui/dataentry/PrefEditor.h"

namespace vestrado {

Model& TMarcoDatos::PrefLink::TheModel() { return frame_.host_->TheModel(); }
UserInterface& TMarcoDatos::PrefLink::Ui() { return frame_.host_->Ui(); }

dbf::Table* TMarcoDatos::PrefLink::AssignmentsTable() {
  DataModule* dm = frame_.host_->Data();
  return dm != nullptr ? &dm->TablaAsig : nullptr;
}

void TMarcoDatos::PrefLink::PreferenceEditorClosed() {
  frame_.preferenceEditorWanted_ = false;
  frame_.ShowPreferenceEditor();
}

// The frame's geometry is in the coordinates of the MDI area's viewport.
QSize TMarcoDatos::PrefLink::MainClientSize() const {
  const QMdiArea* area = frame_.mdiArea();
  return area != nullptr ? area->viewport()->size() : QSize(frame_.width(), frame_.host_->MainClientHeight());
}

QPoint TMarcoDatos::PrefLink::MainClientOrigin() const {
  const QMdiArea* area = frame_.mdiArea();
  return area != nullptr ? area->viewport()->mapToGlobal(QPoint(0, 0)) : frame_.mapToGlobal(QPoint(0, 0));
}

void TMarcoDatos::PrefLink::TranslateForm(QWidget* form) { frame_.host_->TranslateForm(form); }

void TMarcoDatos::ConnectPreferenceEditor() {
  prefLink_ = std::make_unique<PrefLink>(*this);
  // A move to another teacher, group or room, or to another cell of the
  // assignments, shows that record in the editor.
  for (const char* name : {"DBGridProf", "DBGridGrup", "DBGridAula"}) {
    connect(grids_[QString::fromLatin1(name)], &DataGrid::CurrentRowMoved, this, [this] { RefreshPreferenceEditor(); });
  }
  DataGrid* asig = grids_[QStringLiteral("DBGridAsig")];
  connect(asig->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RefreshPreferenceEditor(); });
  // Whatever moves a table the editor's record can stand on (a list click,
  // a navigator button, a key, a sort, Buscar and its replacements, a jump
  // to a finding, an insertion or a deletion) first writes what was typed
  // in the editor to the record it was typed for.
  const QPointer<TMarcoDatos> self(this);
  const dbf::Table::Hook commit = [self](dbf::Table&) {
    if (self) self->CommitPreferenceEditor();
  };
  for (const char* name : {"DBGridProf", "DBGridGrup", "DBGridAula", "DBGridAsig"}) {
    grids_[QString::fromLatin1(name)]->Model()->Cursor().BeforeScroll = commit;
  }
  if (DataModule* dm = host_->Data()) {
    for (dbf::Table* list : {&dm->TablaProfList, &dm->TablaGrupList, &dm->TablaAulaList}) list->BeforeScroll = commit;
  }
  connect(gridErrores_, &QAbstractItemView::doubleClicked, this, [this] { gridErroresDblClick(); });
}

void TMarcoDatos::CommitPreferenceEditor() {
  if (formPref_ != nullptr) formPref_->CommitTyped();
}

void TMarcoDatos::MPreferenciasClick() {
  preferenceEditorWanted_ = !preferenceEditorWanted_;
  ShowPreferenceEditor();
}

void TMarcoDatos::ShowPreferenceEditor() {
  if (QAction* item = popupMenu1_ != nullptr ? popupMenu1_->findChild<QAction*>(QStringLiteral("MPreferencias")) : nullptr) {
    item->setChecked(preferenceEditorWanted_);
  }
  host_->SetItemChecked(QStringLiteral("SpeedButtonPref"), preferenceEditorWanted_);
  const DataTab tab = ActiveTab();
  const bool record = tab == DataTab::Teachers || tab == DataTab::Groups || tab == DataTab::Rooms;
  if (preferenceEditorWanted_ && (record || tab == DataTab::Assignments) && host_->Data() != nullptr) {
    if (formPref_ == nullptr) {
      formPref_ = new TFormPref(*prefLink_, this);
      host_->TranslateForm(formPref_);
    }
    LoadPreferenceEditor();
    formPref_->Reload();
    formPref_->show();
  } else if (formPref_ != nullptr) {
    CommitPreferenceEditor();
    formPref_->hide();
  }
  // An editor dragged out of reach comes back beside the frame.
  if (formPref_ != nullptr) formPref_->KeepReachable();
}

void TMarcoDatos::RefreshPreferenceEditor() {
  if (formPref_ == nullptr || !formPref_->isVisible()) return;
  LoadPreferenceEditor();
  formPref_->Reload();
}

namespace {

// The first model assignment of the row: same subject, group, teacher,
// connection and conditions (the room is not compared); -1 when none.
int AssignmentOfRow(const Model& model, dbf::Table& asig) {
  const std::string subject = asig.FieldByName("ASIG").AsString();
  const std::string group = asig.FieldByName("GRUP").AsString();
  const std::string teacher = asig.FieldByName("PROF").AsString();
  const std::string pref = asig.FieldByName("PREF").AsString();
  const std::string ncon = asig.FieldByName("NCON").AsString();
  const int connection = ncon.find_first_not_of(' ') == std::string::npos ? 29999 : std::atoi(ncon.c_str());
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment& a = model.Assignments[static_cast<std::size_t>(i)];
    if (subject == a.ASIG && group == a.GRUP && teacher == a.PROF && a.NCON == connection &&
        CodesToText(std::string_view(a.PREF, strnlen(a.PREF, sizeof a.PREF))) == pref) {
      return i;
    }
  }
  return -1;
}

}  // namespace

void TMarcoDatos::LoadPreferenceEditor() {
  if (formPref_ == nullptr) return;
  CommitPreferenceEditor();
  formPref_->Load(0, "", "", "");
  prefRecordTable_ = nullptr;
  DataModule* dm = host_->Data();
  if (dm == nullptr) return;
  const DataTab tab = ActiveTab();
  auto loadRecord = [this](char kind, dbf::Table& table) {
    prefRecordTable_ = &table;
    formPref_->Load(kind, table.FieldByName("ABREV").AsString(),
                    table.FieldByName("CUAD1").AsString() + table.FieldByName("CUAD2").AsString(),
                    table.FieldByName("PREF").AsString());
  };
  if (tab == DataTab::Teachers || tab == DataTab::Groups || tab == DataTab::Rooms) {
    dbf::Table* table = currentRecordTable_;
    if (table == nullptr || !table->Active() || table->RecordCount() == 0) return;
    loadRecord(tab == DataTab::Teachers ? 'p' : tab == DataTab::Groups ? 'g' : 'a', *table);
    return;
  }
  if (tab != DataTab::Assignments || !dm->TablaAsig.Active() || dm->TablaAsig.RecordCount() == 0) return;
  dbf::Table& asig = dm->TablaAsig;
  const DataGrid* grid = grids_[QStringLiteral("DBGridAsig")];
  const std::string column = grid->Model()->FieldName(grid->currentIndex().column());
  const std::string group = asig.FieldByName("GRUP").AsString();
  const std::string teacher = asig.FieldByName("PROF").AsString();
  const std::string room = asig.FieldByName("AULA").AsString();
  dbf::Table* list = nullptr;
  char kind = 0;
  std::string code;
  if (column == "GRUP" && !group.empty()) {
    list = &dm->TablaGrupList, kind = 'g', code = group;
  } else if (column == "PROF" && !teacher.empty() && teacher[0] != '*') {
    list = &dm->TablaProfList, kind = 'p', code = teacher;
  } else if (column == "AULA" && !room.empty() && room.find('*') == std::string::npos) {
    list = &dm->TablaAulaList, kind = 'a', code = room;
  }
  if (list != nullptr) {
    if (!list->Active()) list->Open();
    list->SetIndexName("ABREV");
    if (list->Locate("ABREV", code)) loadRecord(kind, *list);
    return;
  }
  const int found = AssignmentOfRow(host_->TheModel(), asig);
  if (found < 0) return;
  const Assignment& a = host_->TheModel().Assignments[static_cast<std::size_t>(found)];
  formPref_->Load('s', std::string_view(a.ASIG, strnlen(a.ASIG, sizeof a.ASIG)), std::string(280, '.'),
                  asig.FieldByName("PREF").AsString(), found);
}

namespace {

// The field a finding's ITEM names in its table: the numbers are the
// validation's own, not the places of the fields in the table.
const char* FindingField(const std::string& table, int item) {
  struct Entry {
    const char* table;
    int item;
    const char* field;
  };
  static const Entry fields[] = {
      {"NOMASG", 0, "ABREV"},  {"NOMASG", 2, "POND"},   {"ASIG", 0, "ASIG"},       {"ASIG", 1, "GRUP"},
      {"ASIG", 2, "PROF"},     {"ASIG", 3, "AULA"},     {"ASIG", 4, "NHORAS"},     {"ASIG", 5, "SESI"},
      {"ASIG", 6, "TIPO"},     {"ASIG", 8, "NCON"},     {"ASIGPROF", 0, "ASIG"},   {"ASIGPROF", 1, "NIVEL"},
      {"ASIGPROF", 2, "CURSO"},
  };
  for (const Entry& e : fields) {
    if (table == e.table && item == e.item) return e.field;
  }
  return nullptr;
}

}  // namespace

void TMarcoDatos::gridErroresDblClick() {
  DataModule* dm = host_->Data();
  if (dm == nullptr || !dm->TablaErrores.Active() || dm->TablaErrores.RecordCount() == 0) {
    ShowPreferenceEditor();
    return;
  }
  const std::string table = dm->TablaErrores.FieldByName("TABLA").AsString();
  const int line = std::max(0, dm->TablaErrores.FieldByName("LINEA").AsInteger());
  const int item = dm->TablaErrores.FieldByName("ITEM").AsInteger();
  struct Target {
    const char* name;
    DataTab tab;
    const char* grid;
    bool column;
  };
  static const Target targets[] = {
      {"NOMASG", DataTab::SubjectNames, "DBGridNomAsg", true}, {"ASIG", DataTab::Assignments, "DBGridAsig", true},
      {"ASIGPROF", DataTab::TeacherPools, "DBGridAsigDeProf", true}, {"GRUPOS", DataTab::Groups, "DBGridGrup", false},
      {"PROFES", DataTab::Teachers, "DBGridProf", false},          {"AULAS", DataTab::Rooms, "DBGridAula", false},
  };
  const auto target = std::find_if(std::begin(targets), std::end(targets),
                                    [&table](const Target& t) { return table == t.name; });
  if (target != std::end(targets)) {
    // The page is switched without the commit of the page left: that commit
    // would empty the very list of findings being worked through.
    changingPage_ = true;
    ShowTab(target->tab);
    changingPage_ = false;
    shownPage_ = pageControl_->currentIndex();
    TabShow(target->tab);
    DataGrid* grid = grids_[QString::fromLatin1(target->grid)];
    DbfTableModel* model = grid->Model();
    const int row = std::min(line, std::max(0, model->rowCount() - 1));
    model->SetCurrentRow(row);
    // Taking the focus, the assignments grid stays on the finding's row.
    if (target->tab == DataTab::Assignments) RememberAssignmentRow();
    grid->Reload();
    if (target->column) {
      const char* field = FindingField(table, item);
      const int column = field != nullptr ? model->ColumnOf(field) : -1;
      if (column >= 0) grid->setCurrentIndex(model->index(row, column));
    }
    emit grid->CurrentRowMoved(row);
  }
  ShowPreferenceEditor();
}

}  // namespace vestrado
