/*
 * Builds the data module and prepares its working tables. The constructor points each table
 * component at one of the two databases, a file and an index, all from a single table. It then
 * sets the linking field of the two detail components and sets up the grid displays.
 * PrepareWorkingTables takes the instance lock on the program folder, closes every component and
 * re-creates the working tables, reporting any failure to the user. AllTables lists the same
 * components as the constructor's table; CloseAllTables walks that list, and so does the
 * destructor.
 */
#include "core/tables/DataModule.h"

#include "core/base/CodePage.h"
#include "core/base/FileFailure.h"
#include "core/base/Paths.h"
#include "core/tables/CreateWorkingTables.h"

namespace vestrado {
namespace {

// One row of the constructor's table: a pointer to a Table member, the file it opens, whether it
// belongs to the templates database rather than the program one, and its index, where an empty
// string means none.
struct Component {
  dbf::Table DataModule::*table;
  const char* file;
  bool templates;
  const char* index;
};

}  // namespace

DataModule::DataModule(std::filesystem::path programFolder)
    : Database("Quimar", programFolder),
      DatabasePlanti("QuimarPl", programFolder / "plantillas" / "general"),
      folders_{std::move(programFolder)} {
  // Several components share one file under different indexes; for example TablaNomAsg orders
  // Nomasg.dbf by N and TablaNomAsgList orders it by ABREV. A component added here must also be
  // listed in AllTables so that CloseAllTables reaches it.
  static const Component components[] = {
      {&DataModule::TablaNomAsg, "Nomasg.dbf", false, "N"},
      {&DataModule::TablaNomAsgList, "Nomasg.dbf", false, "ABREV"},
      {&DataModule::TablaAsig, "asig.dbf", false, "N"},
      {&DataModule::TablaAsigEstruct, "asig.dbf", false, "PROF"},
      {&DataModule::TablaAsigEditSes, "asig.dbf", false, "N"},
      {&DataModule::TablaAsigProf, "AsigProf.DBF", false, "N"},
      {&DataModule::TablaProf, "prof.dbf", false, "ABREV"},
      {&DataModule::TablaProfList, "prof.dbf", false, "ABREV"},
      {&DataModule::TablaGrup, "grup.DBF", false, "ABREV"},
      {&DataModule::TablaGrupList, "grup.DBF", false, "ABREV"},
      {&DataModule::TablaAula, "aula.DBF", false, "ABREV"},
      {&DataModule::TablaAulaList, "aula.DBF", false, "ABREV"},
      {&DataModule::TablaConex, "conex.dbf", false, "ABREV"},
      {&DataModule::TablaErrores, "errores.dbf", false, ""},
      {&DataModule::TablaTextosCelda, "textocel.dbf", false, "TEXTO"},
      {&DataModule::TablaDepart, "Depart.dbf", false, "DEP"},
      {&DataModule::TablaSoluc, "soluc.DBF", false, ""},
      {&DataModule::TablaSinColocar, "SinColoc.DBF", false, "NUM"},
      {&DataModule::TablaColocadas, "Coloc.DBF", false, "NUM"},
      {&DataModule::TablaFijas, "Fijas.DBF", false, "NUM"},
      {&DataModule::TablaMarcadas, "Marcadas.DBF", false, "NUM"},
      {&DataModule::TablaReasig, "Reasig.DBF", false, "NUM"},
      {&DataModule::TablaNoProhib, "noprohib.DBF", false, "NUM"},
      {&DataModule::TablaNoPref, "noprefer.DBF", false, "NUM"},
      {&DataModule::TablaNoAlter, "noalter.DBF", false, "NUM"},
      {&DataModule::TablaConfGen, "confgen.DBF", false, ""},
      {&DataModule::TablaProfTemp, "proftemp.dbf", false, "ABREV"},
      {&DataModule::TablaGrupTemp, "gruptemp.dbf", false, "ABREV"},
      {&DataModule::TablaAulaTemp, "aulatemp.dbf", false, "ABREV"},
      {&DataModule::TablaAsigTemp, "asigtemp.dbf", false, "N"},
      {&DataModule::TablaNomAsgPl, "NomAsgpl.dbf", true, "N"},
      {&DataModule::TablaNomAsgPlList, "NomAsgpl.dbf", true, "ABREV"},
      {&DataModule::TablaNivCurPl, "NivCurPl.dbf", true, "NIVCUR"},
      {&DataModule::TablaNivCurPlList, "NivCurPl.dbf", true, "NIVCUR"},
      {&DataModule::TablaAsigCurPl, "AsigCurPl.DBF", true, "NIVCUR"},
  };
  for (const Component& c : components) {
    // The pointer to member picks, on this object, the component that the row names.
    dbf::Table& t = this->*c.table;
    t.SetDatabase(c.templates ? &DatabasePlanti : &Database);
    t.SetTableName(c.file);
    t.SetIndexName(c.index);
  }
  // The data frame sets the master source of the structure grid for each tab;
  // the field it links is always the entity's ABREV.
  TablaAsigEstruct.SetMaster(nullptr, "ABREV");
  // Only the linking field is set here; the master source is passed as null.
  TablaAsigCurPl.SetMaster(nullptr, "NIVCUR");
  SetUpDisplays();
}

// Every component is closed in the destructor body, which runs before the member databases are
// destroyed.
DataModule::~DataModule() { CloseAllTables(); }

std::vector<dbf::Table*> DataModule::AllTables() {
  // This list must name the same members as the constructor's table, because closing and any walk
  // over the components see only these.
  return {&TablaNomAsg,      &TablaNomAsgList,   &TablaAsig,         &TablaAsigEstruct, &TablaAsigEditSes,
          &TablaAsigProf,    &TablaProf,         &TablaProfList,     &TablaGrup,        &TablaGrupList,
          &TablaAula,        &TablaAulaList,     &TablaConex,        &TablaErrores,     &TablaTextosCelda,
          &TablaDepart,      &TablaSoluc,        &TablaSinColocar,   &TablaColocadas,   &TablaFijas,
          &TablaMarcadas,    &TablaReasig,       &TablaNoProhib,     &TablaNoPref,      &TablaNoAlter,
          &TablaConfGen,     &TablaProfTemp,     &TablaGrupTemp,     &TablaAulaTemp,    &TablaAsigTemp,
          &TablaNomAsgPl,    &TablaNomAsgPlList, &TablaNivCurPl,     &TablaNivCurPlList, &TablaAsigCurPl};
}

void DataModule::CloseAllTables() {
  for (dbf::Table* t : AllTables()) t->Close();
}

// The name is compared with each database's own name, so "quimar" finds Database and "QUIMARPL"
// finds DatabasePlanti.
dbf::Database* DataModule::DatabaseNamed(std::string_view name) {
  if (SameNameNoCase(name, Database.Name())) return &Database;
  if (SameNameNoCase(name, DatabasePlanti.Name())) return &DatabasePlanti;
  return nullptr;
}

bool DataModule::PrepareWorkingTables(UserInterface& ui) {
  std::string error;
  // The lock is taken before anything else because the working tables below are deleted and
  // re-created, which must not happen while another copy uses the folder.
  if (!lock_.Acquire(folders_.program, error)) {
    // A folder the program cannot write in is no second copy: say what it is.
    const std::string folder = Utf8ToCp1252(folders_.program.string());
    // HeldElsewhere chooses the text: either another copy is running in this folder, or the lock
    // could not be taken, in which case FailureText adds the system error.
    ui.Message(lock_.HeldElsewhere()
                   ? ui.LangText("SOtraCopiaEnCarpeta",
                                 "El programa ya se est\xE1 ejecutando en esta carpeta. No se puede abrir otra vez.") +
                         "\n" + folder
                   : FailureText(ui, ui.LangText("SNoCarpetaPrograma", "No se puede preparar la carpeta del programa."),
                                 folder, lock_.SystemError()),
               Caption::Attention, Buttons::Ok);
    return false;
  }
  // Every component is closed before the table files are deleted and re-created, as
  // CreateWorkingTables requires.
  CloseAllTables();
  if (!CreateWorkingTables(Database, folders_, error)) {
    ui.Message(ui.LangText("SErrTablasTrabajo", "No se pueden crear las tablas de trabajo.") + "\n" +
                   Utf8ToCp1252(error),
               Caption::Attention, Buttons::Ok);
    return false;
  }
  return true;
}

}  // namespace vestrado
