// The data window's buttons that open other dialogs: the bulk-entry wizards
// of teachers, rooms and groups, and the colours of a subject name or a
// connection.
#include <QDialog>
#include <cstdlib>
#include <string>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/ColorDialog.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/GridSorting.h"
#include "gui/dataentry/MarcoDatos.h"

namespace vestrado {
namespace {

int RunModal(const std::function<int(QDialog&)>& run, QDialog& dialog) { return run ? run(dialog) : dialog.exec(); }

}  // namespace

void TMarcoDatos::BAnadirProfesClick() {
  DataModule* dm = host_->Data();
  if (dm == nullptr) return;
  // The new records would take the places a solution names.
  if (RefuseRowChangeUnderSolution(host_->TheModel(), host_->Ui(), DataTab::Teachers, true)) return;
  {
    TFormAnadirProfes wizard(*dm, host_->TheModel(), host_->Ui(), this);
    host_->TranslateForm(&wizard);
    RunModal(RunDialog, wizard);
  }
  // Whatever the wizard's result, its table may have changed.
  host_->TheModel().DataModified = true;
  dataFrameModified_ = true;
  host_->CommitTab(DataTab::Teachers);
  grids_[QStringLiteral("DBGridProf")]->Reload();
  FollowCurrentRecord(DataTab::Teachers);
}

void TMarcoDatos::BAnadirAulasClick() {
  DataModule* dm = host_->Data();
  if (dm == nullptr) return;
  if (RefuseRowChangeUnderSolution(host_->TheModel(), host_->Ui(), DataTab::Rooms, true)) return;
  {
    TFormAnadirAulas wizard(*dm, host_->TheModel(), host_->Ui(), this);
    host_->TranslateForm(&wizard);
    RunModal(RunDialog, wizard);
  }
  host_->TheModel().DataModified = true;
  dataFrameModified_ = true;
  host_->CommitTab(DataTab::Rooms);
  grids_[QStringLiteral("DBGridAula")]->Reload();
  FollowCurrentRecord(DataTab::Rooms);
}

void TMarcoDatos::BAnadirGrupoClick() {
  DataModule* dm = host_->Data();
  if (dm == nullptr) return;
  if (RefuseRowChangeUnderSolution(host_->TheModel(), host_->Ui(), DataTab::Groups, true)) return;
  {
    TFormAnadirGrupo wizard(*dm, host_->TheModel(), host_->Ui(), host_->CurrentTemplate(), this);
    host_->TranslateForm(&wizard);
    RunModal(RunDialog, wizard);
  }
  host_->TheModel().DataModified = true;
  dataFrameModified_ = true;
  // A group brings its subjects and its assignments.
  host_->CommitTab(DataTab::SubjectNames);
  host_->CommitTab(DataTab::Assignments);
  host_->CommitTab(DataTab::Groups);
  for (const char* name : {"DBGridNomAsg", "DBGridAsig", "DBGridGrup"}) grids_[QString::fromLatin1(name)]->Reload();
  FollowCurrentRecord(DataTab::Groups);
}

// The colour dialog over the current row of a table of subject names or
// connections; the row takes the three values after OK.
bool TMarcoDatos::ColourRow(dbf::Table& table, const std::string& caption) {
  TFormColor dialog(host_->Ui(), this);
  host_->TranslateForm(&dialog);
  dialog.setWindowTitle(FromAnsi(caption));
  const std::string fondo = table.FieldByName("COLORFONDO").AsString();
  const std::string fuente = table.FieldByName("COLORFUENT").AsString();
  if (!fondo.empty()) dialog.ColorFondo = std::atoi(fondo.c_str());
  if (!fuente.empty()) dialog.ColorLetra = std::atoi(fuente.c_str());
  dialog.EstiloFondo = table.FieldByName("ESTILOFOND").AsInteger();
  if (RunModal(RunDialog, dialog) != TFormColor::ResultOk) return false;
  if (!table.Edit()) return false;
  table.FieldByName("COLORFONDO").SetAsInteger(dialog.ColorFondo);
  table.FieldByName("ESTILOFOND").SetAsInteger(dialog.EstiloFondo);
  table.FieldByName("COLORFUENT").SetAsInteger(dialog.ColorLetra);
  if (table.Post()) return true;
  table.Cancel();
  return false;
}

void TMarcoDatos::BColorAsigClick() {
  DataModule* dm = host_->Data();
  if (dm == nullptr || !dm->TablaNomAsg.Active() || dm->TablaNomAsg.RecordCount() == 0) return;
  ColourRow(dm->TablaNomAsg,
            host_->Ui().LangText("SColorAsigHor", "Color de la asignatura en el horario"));
  host_->CommitTab(DataTab::SubjectNames);
  grids_[QStringLiteral("DBGridNomAsg")]->Model()->Refresh();
  RefreshSubjectSamples();
}

void TMarcoDatos::BColorConexClick() {
  DataModule* dm = host_->Data();
  if (dm == nullptr || !dm->TablaConex.Active() || dm->TablaConex.RecordCount() == 0) return;
  dbf::Table& conex = dm->TablaConex;
  const bool chosen =
      ColourRow(conex, host_->Ui().LangText("SColorConexHor", "Color de la conexi\xF3n en el horario"));
  const std::string abrev = conex.FieldByName("ABREV").AsString();
  const int n = abrev.empty() ? 0 : std::atoi(abrev.c_str());
  Model& model = host_->TheModel();
  if (n >= 1 && n <= 999 && static_cast<std::size_t>(n) < model.Connections.size()) {
    Connection& c = model.Connections[static_cast<std::size_t>(n)];
    c.COLORFONDO = std::atoi(conex.FieldByName("COLORFONDO").AsString().c_str());
    c.ESTILOFOND = conex.FieldByName("ESTILOFOND").AsInteger();
    c.COLORFUENT = std::atoi(conex.FieldByName("COLORFUENT").AsString().c_str());
  }
  // The colours live in the model only (no commit carries them): a chosen
  // colour is a change of the data to be saved.
  if (chosen) MarkEdited();
  RefreshConnectionSamples();
  grids_[QStringLiteral("DBGridConex")]->viewport()->update();
}

}  // namespace vestrado

namespace vestrado {

void TMarcoDatos::Reorder(DataTab tab, const char* index) {
  Model& model = host_->TheModel();
  UserInterface& ui = host_->Ui();
  DataModule* dm = host_->Data();
  if (model.SolutionExists) {
    // Fixed text: the sessions of a solution refer to the records by place.
    ui.Message("No se puede reordenar mientras haya una soluci\xF3n abierta", Caption::Attention, Buttons::Ok);
    return;
  }
  if (dm == nullptr) return;
  // A new index moves to the first row: what was typed for the current
  // record goes to it before.
  CommitPreferenceEditor();
  dbf::Table& table = tab == DataTab::Teachers ? dm->TablaProf : tab == DataTab::Rooms ? dm->TablaAula : dm->TablaGrup;
  table.SetIndexName(index);
  ui.SetBusy(true);
  preferenceEditorWanted_ = false;
  ShowPreferenceEditor();
  host_->ClearErrorTable();
  // The commit reads the rows in the index's order; the refill stores them so.
  host_->CommitTab(tab);
  table.SetIndexName("");
  host_->FillTab(tab);
  FollowCurrentRecord(tab);
  preferenceEditorWanted_ = true;
  ShowPreferenceEditor();
  ui.SetBusy(false);
}

void TMarcoDatos::BOrdenarProfClick(int tag) {
  static const char* const indexes[] = {"N", "ABREV", "NOMBRE", "DEPART"};
  if (tag >= 1 && tag <= 4) Reorder(DataTab::Teachers, indexes[tag - 1]);
}

void TMarcoDatos::BOrdenarAulasClick(int tag) {
  static const char* const indexes[] = {"N", "NOMBRE", "ABREV", "EDIFICIO"};
  if (tag >= 1 && tag <= 4) Reorder(DataTab::Rooms, indexes[tag - 1]);
}

void TMarcoDatos::BOrdenarGruposClick(int tag) {
  static const char* const indexes[] = {"N", "ABREV", "TNCG"};
  if (tag >= 1 && tag <= 3) Reorder(DataTab::Groups, indexes[tag - 1]);
}

}  // namespace vestrado
