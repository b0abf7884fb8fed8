#pragma once
// The one data module of the program: the two local databases through which
// every dBase table is reached, and one table component (a cursor) for every
// working, template and shipped table that the program edits or lists.
// Several components open the same file, each with its own index and position.
// The model stays the master copy; these tables are a view of it.

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/tables/InstanceLock.h"
#include "core/tables/ProgramFolders.h"

namespace vestrado {

class DataModule {
 public:
  // Takes programFolder as the program folder (the current directory at
  // start-up) and sets both databases on it; every table stays closed.
  explicit DataModule(std::filesystem::path programFolder);
  ~DataModule();
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;

  const ProgramFolders& Folders() const { return folders_; }

  // The start-up work on the program folder: refuses a second copy of the
  // program there (with a message), makes the scratch folder and re-creates
  // every working table empty. False, after telling the user why, when the
  // program cannot go on.
  bool PrepareWorkingTables(UserInterface& ui);

  // Closes every table component.
  void CloseAllTables();
  // Every table component, for the code that walks them all.
  std::vector<dbf::Table*> AllTables();
  // The database of a name (compared without regard to case), or nothing.
  dbf::Database* DatabaseNamed(std::string_view name);

  // Values the data frame and the editors hand to the new-row handlers.
  int BulkInsert = 0;
  int NextNumber = 0;

  dbf::Database Database;        // "Quimar": the program folder
  dbf::Database DatabasePlanti;  // "QuimarPl": the general templates

  dbf::Table TablaNomAsg, TablaNomAsgList, TablaAsig, TablaAsigEstruct, TablaAsigEditSes, TablaAsigProf, TablaProf,
      TablaProfList, TablaGrup, TablaGrupList, TablaAula, TablaAulaList, TablaConex, TablaErrores, TablaTextosCelda,
      TablaDepart, TablaSoluc, TablaSinColocar, TablaColocadas, TablaFijas, TablaMarcadas, TablaReasig,
      TablaNoProhib, TablaNoPref, TablaNoAlter, TablaConfGen, TablaProfTemp, TablaGrupTemp, TablaAulaTemp,
      TablaAsigTemp, TablaNomAsgPl, TablaNomAsgPlList, TablaNivCurPl, TablaNivCurPlList, TablaAsigCurPl;

 private:
  void SetUpDisplays();
  ProgramFolders folders_;
  InstanceLock lock_;
};

using TDataMod = DataModule;

}  // namespace vestrado
