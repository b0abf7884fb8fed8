// The start-up re-creation of the working tables, the staging twins, the
// Import folder, the single-copy lock and the byte copy of files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/base/AtomicFile.h"
#include "core/base/Paths.h"
#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/tables/CopyFileBytes.h"
#include "core/tables/CreateWorkingTables.h"
#include "core/tables/DataModule.h"
#include "core/tables/InstanceLock.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

namespace fs = std::filesystem;

// The layouts every start must leave, written out field by field: S is a
// 16-bit number, I a 32-bit number, F a floating-point number, Cn text of n.
const std::string kAsig =
    "N:S ASIG:C4 GRUP:C4 PROF:C4 AULA:C4 NALUM:C4 NHORAS:C3 SESI:C28 TIPO:C1 NCON:C3 SESICON:C28 NCONFLEX:C3 "
    "NIVELCON:C2 EDIFICIO:C1 PREF:C150";
const std::string kProf = "N:S NOMBRE:C40 ABREV:C4 MAXHDIA:S MINHDIA:S DEPART:C40 PREF:C150 CUAD1:C200 CUAD2:C200";
const std::string kGrup =
    "N:S ABREV:C4 TURNO:C1 NIVEL:C5 CURSO:C3 GRUPO:C1 MAXALUM:S PREF:C150 CUAD1:C200 CUAD2:C200";
const std::string kAula = "N:S ABREV:C4 NOMBRE:C40 MAXALUM:S EDIFICIO:C1 PREF:C150 CUAD1:C200 CUAD2:C200";
const std::string kSessionList =
    "POSICION:S NUM:S ASIG:C4 PROF:C4 PROFR:C4 GRUP:C4 GRUPR:C4 AULA:C4 AULAR:C4 SESION:C3 TIPO:C1 CON:C3 "
    "CONFLEX:C3 NIVELCON:C2 DIAHORA:C15";
// Builds N, ASIG, NIVEL and CURSO followed by ten pairs PR1:C4 NGR1:C2 through PR10:C4 NGR10:C2,
// 24 fields in all.
std::string PoolLayout() {
  std::string s = "N:S ASIG:C4 NIVEL:C5 CURSO:C3";
  for (int i = 1; i <= 10; ++i) s += " PR" + std::to_string(i) + ":C4 NGR" + std::to_string(i) + ":C2";
  return s;
}

// Keyed by lower-case file name, because the start test compares names with case ignored.
const std::map<std::string, std::string>& ExpectedTables() {
  static const std::map<std::string, std::string> tables = {
      {"nomasg.dbf", "N:S ABREV:C4 ABREV8:C8 NOMBRE:C40 POND:S COLORFUENT:C11 COLORFONDO:C11 ESTILOFOND:S"},
      {"asig.dbf", kAsig},
      {"asigtemp.dbf", kAsig},
      {"prof.dbf", kProf},
      {"proftemp.dbf", kProf},
      {"grup.dbf", kGrup},
      {"gruptemp.dbf", kGrup},
      {"aula.dbf", kAula},
      {"aulatemp.dbf", kAula},
      {"conex.dbf", "ABREV:C4 COLORFUENT:C11 COLORFONDO:C11 ESTILOFOND:S"},
      {"errores.dbf", "TEXTO:C100 TABLA:C20 LINEA:S ITEM:S"},
      {"asigprof.dbf", PoolLayout()},
      {"soluc.dbf",
       "ASIG:C4 PROF:C4 CODGRUPO:C4 TURNO:C1 NIVEL:C5 CURSO:C3 GRUPO:C1 AULA:C4 DIA:S HORA:F SESIONES:F"},
      {"sincoloc.dbf", kSessionList},
      {"coloc.dbf", kSessionList},
      {"fijas.dbf", kSessionList},
      {"marcadas.dbf", kSessionList},
      {"reasig.dbf", kSessionList},
      {"noprohib.dbf", kSessionList},
      {"noprefer.dbf", kSessionList},
      {"noalter.dbf", kSessionList},
      {"textocel.dbf", "TEXTO:C25"},
      {"depart.dbf", "DEP:C40"},
      {"inciden.dbf", "NASIG:I TEXTO:C200"},
  };
  return tables;
}

// Turns field definitions back into the notation above. C keeps its length, F stays bare, an N of
// width 6 and width 11 with no decimals become S and I, and any other type is written as type and
// length, for example N8.
std::string Layout(const std::vector<dbf::FieldDef>& fields) {
  std::string out;
  for (const auto& f : fields) {
    if (!out.empty()) out += ' ';
    out += f.name + ':';
    if (f.type == 'C') {
      out += 'C' + std::to_string(f.length);
    } else if (f.type == 'F') {
      out += 'F';
    } else if (f.type == 'N' && f.decimals == 0 && f.length == 6) {
      out += 'S';
    } else if (f.type == 'N' && f.decimals == 0 && f.length == 11) {
      out += 'I';
    } else {
      out.append(1, f.type).append(std::to_string(f.length));
    }
  }
  return out;
}

// Leaves a table with rows in a folder, as an earlier run would have.
void TableWithRow(const fs::path& folder, const std::string& name, const std::vector<dbf::FieldDef>& fields) {
  // Each table made here holds exactly one row, with "7" in its first field.
  dbf::Database db("old", folder);
  ASSERT_TRUE(db.CreateTable(name, fields));
  dbf::Table t(&db, name);
  ASSERT_TRUE(t.Open());
  ASSERT_TRUE(t.Append());
  t.FieldAt(0).SetAsString("7");
  ASSERT_TRUE(t.Post());
}

TEST(WorkingTables, StartLeavesEveryWorkingTableEmptyWithItsExactFields) {
  test::TempFolder dir;
  // Leftovers of an earlier run, some spelt otherwise.
  TableWithRow(dir.Path(), "ASIG.DBF", {dbf::CharField("OLD", 4)});
  TableWithRow(dir.Path(), "errores.dbf", {dbf::CharField("TEXTO", 100)});
  // celda.dbf is not in the expected set and must be removed, while keep.txt is not a table and
  // must stay.
  dir.Write("celda.dbf", "stale");
  dir.Write("Prof.MDX", "stale index");
  dir.Write("keep.txt", "not ours");

  DataModule dm(dir.Path());
  test::FakeUserInterface ui;
  ASSERT_TRUE(dm.PrepareWorkingTables(ui)) << (ui.messages.empty() ? "" : ui.messages[0].text);
  EXPECT_TRUE(ui.messages.empty());

  // Maps each lower-case name to its real spelling, so the checks below ignore case.
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    found[name] = entry.path().filename().string();
  }
  for (const auto& [name, layout] : ExpectedTables()) {
    ASSERT_TRUE(found.count(name)) << name;
    dbf::Table t(&dm.Database, name);
    ASSERT_TRUE(t.Open()) << name << ": " << t.LastError();
    // Compares the exact field list, so any extra, missing or resized field fails.
    EXPECT_EQ(Layout(t.FieldDefs()), layout) << name;
    EXPECT_EQ(t.RecordCount(), 0) << name;
  }
  EXPECT_FALSE(found.count("celda.dbf"));
  EXPECT_FALSE(found.count("errores.mdx"));
  EXPECT_FALSE(found.count("prof.mdx"));  // no index files of ours
  EXPECT_TRUE(found.count("keep.txt"));
  // One file per table, whatever spelling the earlier run left.
  int asigFiles = 0;
  for (const auto& [lower, real] : found) asigFiles += lower == "asig.dbf" ? 1 : 0;
  EXPECT_EQ(asigFiles, 1);
  // The twins were made through the scratch folder, where the renamed copies stay.
  EXPECT_TRUE(fs::is_directory(dir / "QTEMP"));
  for (const char* twin : {"asigtemp.dbf", "proftemp.dbf", "gruptemp.dbf", "aulatemp.dbf"}) {
    EXPECT_TRUE(FindFileNoCase(dir / "QTEMP", twin).has_value()) << twin;
  }
  EXPECT_FALSE(FindFileNoCase(dir / "QTEMP", "asig.dbf").has_value());
}

TEST(WorkingTables, IndexesOfTheWorkingTablesAndTwinsAreKnown) {
  test::TempFolder dir;
  DataModule dm(dir.Path());
  test::FakeUserInterface ui;
  ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  struct Case {
    const char* table;
    const char* index;
  };
  for (const Case& c : {Case{"grup.dbf", "TNCG"}, Case{"gruptemp.dbf", "TNCG"}, Case{"asig.dbf", "NCONFLEX"},
                        Case{"asigtemp.dbf", "EDIFICIO"}, Case{"noalter.dbf", "DIAHORA"},
                        Case{"inciden.dbf", "NASIG"}}) {
    // Open with an index name fails when the table lacks that index, so each Open checks that the
    // index exists.
    dbf::Table t(&dm.Database, c.table, c.index);
    EXPECT_TRUE(t.Open()) << c.table << " " << c.index << ": " << t.LastError();
  }
  EXPECT_EQ(dm.Database.IndexesOf("errores").size(), 0u);
  // Found under "Grup", so the lookup ignores case; the groups table has three indexes.
  EXPECT_EQ(dm.Database.IndexesOf("Grup").size(), 3u);
}

TEST(WorkingTables, ImportFolderGetsTheCopiesItLacksAndKeepsWhatItHas) {
  test::TempFolder dir;
  {
    DataModule dm(dir.Path());
    test::FakeUserInterface ui;
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  }
  const fs::path import = dir / "Import";
  // The export folder is there from the first start too.
  EXPECT_TRUE(fs::is_directory(dir / "Export"));
  for (const char* name : {"nomasg.dbf", "prof.dbf", "grup.dbf", "aula.dbf"}) {
    EXPECT_TRUE(FindFileNoCase(import, name).has_value()) << name;
  }
  dbf::Database db("Import", import);
  {
    dbf::Table asig(&db, "Asig");
    ASSERT_TRUE(asig.Open());
    // The Import copy has the exchange layout, with TIPOCON instead of NCONFLEX.
    EXPECT_TRUE(asig.FindField("TIPOCON").IsValid());
    EXPECT_FALSE(asig.FindField("NCONFLEX").IsValid());
    EXPECT_EQ(asig.RecordCount(), 0);
    // Rows of the exchange layout survive the next start.
    ASSERT_TRUE(asig.Append());
    asig.FieldByName("ASIG").SetAsString("MAT");
    asig.FieldByName("TIPOCON").SetAsString("F");
    ASSERT_TRUE(asig.Post());
  }
  const std::string ownProf = "not a copy of ours";
  // Replaces the copy with an upper-case file that is not a table, to show that a file already
  // there is kept whatever its spelling.
  fs::remove(*FindFileNoCase(import, "prof.dbf"));
  std::ofstream(import / "PROF.DBF") << ownProf;
  {
    DataModule dm(dir.Path());
    test::FakeUserInterface ui;
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  }
  EXPECT_EQ(test::ReadBytes(import / "PROF.DBF"), ownProf);  // never replaced
  EXPECT_FALSE(fs::exists(import / "prof.dbf"));
  {
    dbf::Database again("Import", import);
    dbf::Table asig(&again, "asig");
    ASSERT_TRUE(asig.Open());
    EXPECT_EQ(asig.RecordCount(), 1);
    EXPECT_EQ(asig.FieldByName("ASIG").AsString(), "MAT");
  }
  // An "Asig" without TIPOCON (a copy of the working table) is made anew, empty.
  dbf::Database again("Import", import);
  ASSERT_TRUE(again.DeleteTable("asig"));
  // An asig.dbf with NCONFLEX and no TIPOCON has the working layout, so the next start must
  // replace it.
  TableWithRow(import, "asig.dbf", {dbf::CharField("N", 4), dbf::CharField("NCONFLEX", 3)});
  {
    DataModule dm(dir.Path());
    test::FakeUserInterface ui;
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  }
  dbf::Database third("Import", import);
  dbf::Table asig(&third, "Asig");
  ASSERT_TRUE(asig.Open());
  EXPECT_TRUE(asig.FindField("TIPOCON").IsValid());
  EXPECT_EQ(asig.RecordCount(), 0);
}

// A program folder that cannot take the lock file is reported as such, not
// as a second copy of the program.
TEST(WorkingTables, AFolderThatCannotTakeTheLockIsNotTakenForASecondCopy) {
  test::TempFolder dir;
  // A plain file passed as the program folder.
  const auto notAFolder = dir.Write("archivo", "no es una carpeta");
  DataModule dm(notAFolder);
  test::FakeUserInterface ui;
  EXPECT_FALSE(dm.PrepareWorkingTables(ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No se puede preparar la carpeta del programa.\n" + notAFolder.string() +
                                     "\nMotivo: no existe el archivo o la carpeta.");
  EXPECT_FALSE(ui.Showed("ya se est\xE1 ejecutando"));
}

TEST(WorkingTables, SecondCopyInTheSameFolderIsRefusedBeforeAnythingIsDeleted) {
  test::TempFolder dir;
  TableWithRow(dir.Path(), "asig.dbf", {dbf::CharField("N", 4)});
  const std::string before = test::ReadBytes(dir / "asig.dbf");
  InstanceLock first;
  std::string error;
  // A lock held on the same folder stands for the copy already running.
  ASSERT_TRUE(first.Acquire(dir.Path(), error)) << error;
  DataModule dm(dir.Path());
  test::FakeUserInterface ui;
  EXPECT_FALSE(dm.PrepareWorkingTables(ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  EXPECT_TRUE(ui.Showed("ya se est\xE1 ejecutando"));
  // The existing table is byte for byte unchanged, so the refusal came before any deletion.
  EXPECT_EQ(test::ReadBytes(dir / "asig.dbf"), before);
  first.Release();
  // Once the lock is released, the same module starts and asig.dbf is rebuilt.
  EXPECT_TRUE(dm.PrepareWorkingTables(ui));
  EXPECT_NE(test::ReadBytes(dir / "asig.dbf"), before);
}

TEST(WorkingTables, FailureToCreateIsReportedToTheUser) {
  test::TempFolder dir;
  fs::create_directory(dir / "QTEMP");
  // A leftover file where a twin goes does not stop the first start.
  dir.Write("QTEMP/asigtemp.dbf", "x");
  // A table held open cannot be re-created: the start says so instead of going on.
  DataModule dm(dir.Path());
  test::FakeUserInterface ui;
  ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  // Keeping conex.dbf open makes the second start fail to re-create it, and the failure comes back
  // as a single message.
  dbf::Table holder(&dm.Database, "conex.dbf");
  ASSERT_TRUE(holder.Open());
  EXPECT_FALSE(dm.PrepareWorkingTables(ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.Showed("No se pueden crear las tablas de trabajo"));
  EXPECT_TRUE(ui.Showed("en uso"));
}

TEST(CopyFileBytes, CopiesEveryByteAndReportsEachFailure) {
  test::TempFolder dir;
  std::string bytes;
  // 70000 bytes, with i * 7 cycling through all 256 byte values because 7 and 256 share no factor.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 7));
  const auto source = dir.Write("source.dbf", bytes);
  const auto old = dir.Write("dest.dbf", "old contents");
  std::string error;
  // The destination comes first and the source second; the existing content is replaced
  // completely.
  ASSERT_TRUE(CopyFileBytes(old, source, &error)) << error;
  EXPECT_EQ(test::ReadBytes(old), bytes);
  const auto empty = dir.Write("empty.dbf", "");
  ASSERT_TRUE(CopyFileBytes(dir / "copy0.dbf", empty));
  EXPECT_EQ(fs::file_size(dir / "copy0.dbf"), 0u);

  EXPECT_FALSE(CopyFileBytes(dir / "x.dbf", dir / "missing.dbf", &error));
  EXPECT_NE(error.find("no se puede abrir"), std::string::npos);
  // The destination's parent folders do not exist, so creating the file fails.
  EXPECT_FALSE(CopyFileBytes(dir / "no" / "such" / "x.dbf", source, &error));
  EXPECT_NE(error.find("no se puede crear"), std::string::npos);

  dir.Write("dest.dbf", "old contents");
  // The hook is turned off right after this one call, so it affects only this copy.
  testing_hooks::FailWritesAfter(1000);
  EXPECT_FALSE(CopyFileBytes(old, source, &error));
  testing_hooks::FailWritesAfter(-1);
  EXPECT_NE(error.find("no se puede escribir"), std::string::npos);
  // After a failed write the destination still holds its old contents, not a partial copy.
  EXPECT_EQ(test::ReadBytes(old), "old contents");
}

}  // namespace
}  // namespace vestrado
