// The data window's texts that the translation of its captions does not
// reach: the column headings of its grids, the labels of the list tables
// its lookups show, and the texts of the search, filter and navigator
// dialogs.
#include <QWidget>
#include <utility>

#include "core/base/UserInterface.h"
#include "core/texts/LanguageTexts.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/common/Text.h"
#include "gui/dataentry/CodeLookups.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"

namespace vestrado {
namespace {

// The grids that show rows of the assignments table.
constexpr const char* AssignmentGrids[] = {"DBGridAsig", "DBGridAsigProf", "DBGridAsigGrup", "DBGridAsigAula",
                                           "DBGridConex"};

// Key and Spanish default of every search, filter and navigator dialog text. TranslateTitles
// stores each one's translation in dialogTexts_, and DialogText falls back to these defaults for
// any key not yet stored.
constexpr LangKey DialogEntries[] = {
    LangEntry("SwwBuscarPor", "Buscar &por"),
    LangEntry("SwwBuscarCar", "&Buscar caracteres"),
    LangEntry("SwwTodos", "&Todos"),
    LangEntry("SwwBuscados", "&Buscados"),
    LangEntry("SwwOrdenCampos", "Orden de los campos"),
    LangEntry("SwwAlfebetico", "&Alfab\xE9tico"),
    LangEntry("SwwLogico", "&L\xF3gico"),
    LangEntry("SwwValorCampo", "&Valor del campo"),
    LangEntry("SwwTipoBusqueda", "Tipo de B\xFAsqueda"),
    LangEntry("SwwCoincExacta", "coincidencia &Exacta"),
    LangEntry("SwwParcialComienzo", "&Parcial al comienzo"),
    LangEntry("SwwParcial", "Parcial &cualquier lugar"),
    LangEntry("SwwSensiMayusc", "Sensible may\xFAsculas"),
    LangEntry("SwwPorValor", "por &Valor"),
    LangEntry("SwwPorRango", "por &Rango"),
    LangEntry("SwwComienzoInterv", "&Comienzo del intervalo"),
    LangEntry("SwwFinalInterv", "&Final del intervalo"),
    LangEntry("SwwVerResumen", "Ver resumen"),
    LangEntry("SwwOtraBusqueda", "Otra b\xFAsqueda"),
    LangEntry("SwwLimpiar", "Limpiar"),
    LangEntry("SwwVaciar", "Vaciar"),
    LangEntry("SwwBorrarRegistro", "\xBF" "Borrar registro actual?"),
    LangEntry("SwwNoCriterio", "No ha seleccionado ning\xFAn criterio de b\xFAsqueda"),
    LangEntry("SwwNoCoinciden", "No se han encontrado coincidencias"),
    LangEntry("SwwNoMasCoinciden", "No se han encontrado m\xE1s coincidencias"),
};

// Reads the whole display list, changes the label of every entry named field and writes the list
// back. A field that is not listed leaves the labels as they were.
void SetLabel(dbf::Table& table, const std::string& field, const std::string& label) {
  std::vector<dbf::FieldDisplay> fields = table.DisplayFields();
  for (dbf::FieldDisplay& f : fields) {
    if (f.name == field) f.label = label;
  }
  table.SetDisplayFields(std::move(fields));
}

}  // namespace

// Tries the texts stored by the last TranslateTitles, then the Spanish defaults, so the dialogs
// have wording before any translation has run. A key in neither gives an empty string. Example:
// before any translation, "SwwLimpiar" yields "Limpiar".
std::string TMarcoDatos::DialogText(const std::string& key) const {
  const auto it = dialogTexts_.find(key);
  if (it != dialogTexts_.end()) return it->second;
  for (const LangKey& e : DialogEntries) {
    if (key == e.key) return std::string(e.spanishDefault);
  }
  return {};
}

// Sets, in order, the lookup dialog captions, the side grid headings, the list table labels, the
// assignment and pool grid headings, and last the dialog texts. Lookups and grids not found by
// name are skipped. The list labels are set only when the host has a data module. A second call
// overwrites every title with the current language.
void TMarcoDatos::TranslateTitles() {
  const UserInterface& ui = host_->Ui();
  // The captions of the lookups' list dialogs.
  const std::pair<const char*, LookupKind> lists[] = {
      {"wwDBLookupComboDlgNomAsg1", LookupKind::Subjects}, {"wwDBLookupComboDlgAsig2", LookupKind::Subjects},
      {"wwDBLookupComboDlgGrupos1", LookupKind::Groups},   {"wwDBLookupComboDlgGrup2", LookupKind::Groups},
      {"wwDBLookupComboDlgProfes1", LookupKind::Teachers}, {"wwDBLookupComboDlgProf2", LookupKind::Teachers},
      {"wwDBLookupComboDlgAulas1", LookupKind::Rooms},     {"wwDBLookupComboDlgAulas2", LookupKind::Rooms},
  };
  // Each lookup dialog is found among the window's children by object name. One that is absent is
  // skipped.
  for (const auto& [name, kind] : lists) {
    auto* lookup = findChild<LookupComboDlg*>(QString::fromLatin1(name));
    if (lookup != nullptr) lookup->SetCaption(FromAnsi(LookupCaption(ui, kind)));
  }
  // Finds the grid by name and sets one column heading in its model. A grid that is absent makes
  // the call do nothing, so one list of calls serves every grid.
  auto heading = [this](const char* grid, const char* field, const std::string& title) {
    if (DataGrid* g = Grid(QString::fromLatin1(grid))) g->Model()->SetHeading(field, title);
  };

  // Each of these texts is fetched once and reused for the grid headings and the list table
  // labels, so both show the same wording.
  const std::string abrev = ui.LangText("SAbrev", "Abrev");
  const std::string nombre = ui.LangText("SNombre", "Nombre");
  heading("DBGridNomAsg", "N", ui.LangText("SNum", "N\xBA"));
  heading("DBGridNomAsg", "ABREV", abrev);
  heading("DBGridNomAsg", "ABREV8", ui.LangText("SAbrevLarga", "Abrev.larga"));
  heading("DBGridNomAsg", "NOMBRE", nombre);
  heading("DBGridNomAsg", "POND", ui.LangText("SPond", "Pond."));
  // The lists of teachers, groups and rooms beside their assignments.
  const std::string number = ui.LangText("SNum", "N\xBA");
  const std::string pupils = ui.LangText("SMaxAlum", "M\xE1x.~alum.");
  // The three side grids share these four columns. Their own extra columns are set after the loop.
  for (const char* grid : {"DBGridProf", "DBGridGrup", "DBGridAula"}) {
    heading(grid, "N", number);
    heading(grid, "ABREV", abrev);
    heading(grid, "NOMBRE", nombre);
    heading(grid, "MAXALUM", pupils);
  }
  heading("DBGridProf", "MAXHDIA", ui.LangText("SMaxHDia", "M\xE1x.~h/d\xED" "a"));
  heading("DBGridProf", "MINHDIA", ui.LangText("SMinHDia", "M\xEDn.~h/d\xED" "a"));
  heading("DBGridProf", "DEPART", ui.LangText("SDepart", "Departamento"));
  heading("DBGridGrup", "TURNO", ui.LangText("STurno", "Turno"));
  heading("DBGridGrup", "NIVEL", ui.LangText("SNivel", "Nivel"));
  heading("DBGridGrup", "CURSO", ui.LangText("SCurso", "Curso"));
  heading("DBGridGrup", "GRUPO", ui.LangText("SGrupo", "Grupo"));
  heading("DBGridAula", "EDIFICIO", ui.LangText("SEdificio", "Edificio"));
  // TablaGrupList receives only the ABREV label here; its NOMBRE label is left untouched.
  if (DataModule* dm = host_->Data()) {
    for (dbf::Table* t : {&dm->TablaNomAsgList, &dm->TablaGrupList, &dm->TablaProfList, &dm->TablaAulaList}) {
      SetLabel(*t, "ABREV", abrev);
    }
    for (dbf::Table* t : {&dm->TablaNomAsgList, &dm->TablaProfList, &dm->TablaAulaList}) SetLabel(*t, "NOMBRE", nombre);
  }

  // conex is both the heading of the connection list and the first part of the NCONFLEX title
  // below.
  const std::string conex = ui.LangText("SConex", "Conex");
  heading("DBGridConexList", "ABREV", conex);
  const std::string flex = ui.LangText("SFlex", "Flex");
  const std::string sesiones = ui.LangText("SSesiones", "Sesiones");
  const std::string nivel = ui.LangText("SNivel", "Nivel");
  // Field and title pairs for the assignment grids. NCONFLEX and NIVELCON are built from shorter
  // texts joined by "~": with the defaults, NCONFLEX is "Conex~Flex" and NIVELCON is
  // "Nivel~ConFlex".
  const std::pair<const char*, std::string> all[] = {
      {"ASIG", ui.LangText("SAsig", "Asig.")},
      {"GRUP", ui.LangText("SGrupo", "Grupo")},
      {"PROF", ui.LangText("SProf", "Prof.")},
      {"AULA", ui.LangText("SAula", "Aula")},
      {"NALUM", ui.LangText("SNalum", "N\xBA~" "Alum")},
      {"NHORAS", ui.LangText("SNHor", "N\xBA~Hor")},
      {"SESI", sesiones},
      {"TIPO", ui.LangText("STipo", "Tipo")},
      {"NCON", conex},
      // Named as the checks ask for it: every connected assignment lists its connected sessions.
      {"SESICON", ui.LangText("SSesConectadas", "Sesiones~conectadas")},
      {"NCONFLEX", conex + "~" + flex},
      {"NIVELCON", nivel + "~" + ui.LangText("SCon", "Con") + flex},
      {"EDIFICIO", ui.LangText("SEdif", "Edif")},
  };
  // Each of the five grids in AssignmentGrids gets all thirteen headings.
  for (const char* grid : AssignmentGrids) {
    for (const auto& [field, title] : all) heading(grid, field, title);
  }
  // DBGridAsig is the only assignment grid that gets an N heading. DBGridAsigDeProf is not in
  // AssignmentGrids, so it gets its own headings here and reuses the ASIG title from all[0].
  const std::string num = ui.LangText("SNum", "N\xBA");
  heading("DBGridAsig", "N", num);
  heading("DBGridAsigDeProf", "N", num);
  heading("DBGridAsigDeProf", "ASIG", all[0].second);
  heading("DBGridAsigDeProf", "NIVEL", nivel);
  heading("DBGridAsigDeProf", "CURSO", ui.LangText("SCurso", "Curso"));
  heading("gridErrores", "TEXTO", ui.LangText("SListaErrores", "Errores"));
  // The ten teachers of a pool, each beside the number of groups it takes.
  const std::string teacher = ui.LangText("SProf", "Prof.");
  const std::string groups = ui.LangText("SNGrupos", "N\xBA~grup.");
  // Names the pool columns PR1..PR10 and NGR1..NGR10. For example, i = 3 heads PR3 with "Prof.~3"
  // under the default texts and NGR3 with the shared groups title.
  for (int i = 1; i <= 10; ++i) {
    heading("DBGridAsigDeProf", ("PR" + std::to_string(i)).c_str(), teacher + "~" + std::to_string(i));
    heading("DBGridAsigDeProf", ("NGR" + std::to_string(i)).c_str(), groups);
  }

  // Runs last and overwrites any text stored earlier for each key. DialogText reads from this map.
  for (const LangKey& e : DialogEntries) dialogTexts_[std::string(e.key)] = ui.LangText(e.key, e.spanishDefault);
}

}  // namespace vestrado
