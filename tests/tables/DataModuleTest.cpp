// The data module's components over the re-created working tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/Paths.h"

#include "core/dbf/Table.h"
#include "core/tables/DataModule.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

TEST(DataModule, EveryWorkingComponentOpensAfterTheStart) {
  test::TempFolder dir;
  DataModule dm(dir.Path());
  EXPECT_EQ(dm.BulkInsert, 0);
  EXPECT_EQ(dm.NextNumber, 0);
  EXPECT_EQ(dm.DatabaseNamed("QUIMAR"), &dm.Database);
  EXPECT_EQ(dm.DatabaseNamed("quimarpl"), &dm.DatabasePlanti);
  EXPECT_EQ(dm.DatabasePlanti.Folder(), dir.Path() / "plantillas" / "general");
  test::FakeUserInterface ui;
  ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  int opened = 0;
  for (dbf::Table* t : dm.AllTables()) {
    EXPECT_FALSE(t->Active());
    if (t->GetDatabase() != &dm.Database || t == &dm.TablaConfGen) continue;
    EXPECT_TRUE(t->Open()) << t->TableName() << ": " << t->LastError();
    ++opened;
  }
  EXPECT_EQ(opened, 29);
  // The shipped weights table is not made by the start: its absence is reported, not hidden.
  EXPECT_FALSE(dm.TablaConfGen.Open());
  EXPECT_FALSE(dm.TablaConfGen.LastError().empty());

  // Components on one file share its rows, each in its own order.
  for (const char* abrev : {"P2", "P1"}) {
    ASSERT_TRUE(dm.TablaProf.Append());
    dm.TablaProf.FieldByName("ABREV").SetAsString(abrev);
    ASSERT_TRUE(dm.TablaProf.Post());
  }
  EXPECT_EQ(dm.TablaProfList.RecordCount(), 2);
  ASSERT_TRUE(dm.TablaProfList.First());
  EXPECT_EQ(dm.TablaProfList.FieldByName("ABREV").AsString(), "P1");

  // The structure grid as the data frame links it under the teachers.
  ASSERT_TRUE(dm.TablaAsig.Append());
  dm.TablaAsig.FieldByName("ASIG").SetAsString("MAT");
  dm.TablaAsig.FieldByName("PROF").SetAsString("P2");
  ASSERT_TRUE(dm.TablaAsig.Post());
  dm.TablaAsigEstruct.SetMaster(&dm.TablaProf, dm.TablaAsigEstruct.MasterFields());
  ASSERT_TRUE(dm.TablaProf.FindKey({"P2"}));
  EXPECT_EQ(dm.TablaAsigEstruct.RecordCount(), 1);
  ASSERT_TRUE(dm.TablaProf.FindKey({"P1"}));
  EXPECT_EQ(dm.TablaAsigEstruct.RecordCount(), 0);

  // Grid columns: titles, widths, hidden fields and masks.
  const auto shown = dm.TablaAsig.DisplayFields();
  ASSERT_EQ(shown.size(), 15u);
  EXPECT_EQ(shown[1].name, "ASIG");
  EXPECT_EQ(shown[1].label, "Asig.");
  EXPECT_EQ(shown[6].label, "N\xBA~" "Alum");
  EXPECT_EQ(shown[6].mask, "#[#][#]");
  EXPECT_FALSE(dm.TablaAsig.DisplayOf("PREF").visible);
  EXPECT_EQ(dm.TablaAsig.DisplayOf("NHORAS").mask, "*3[#,\xBD]");
  dm.CloseAllTables();
  for (dbf::Table* t : dm.AllTables()) EXPECT_FALSE(t->Active());
}

// A table that several components show, its file spelt one way on disk (as
// another program or an older copy may have left it) and, beside it, an
// empty file whose name differs from it only in case: whichever component
// opens first, each reads and writes the one file the others use.
TEST(DataModule, EveryComponentOfATableOpensAndSavesOneFileWhateverItsSpelling) {
  namespace fs = std::filesystem;
  test::TempFolder dir;
  DataModule dm(dir.Path());
  test::FakeUserInterface ui;
  ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  struct Case {
    const char* onDisk;
    const char* stray;
    std::vector<dbf::Table*> components;
    const char* field;
  };
  const Case cases[] = {
      {"asig.dbf", "asig.DBF", {&dm.TablaAsig, &dm.TablaAsigEstruct, &dm.TablaAsigEditSes}, "ASIG"},
      {"asig.DBF", "asig.dbf", {&dm.TablaAsigEditSes, &dm.TablaAsigEstruct, &dm.TablaAsig}, "ASIG"},
      {"ASIG.DBF", "Asig.dbf", {&dm.TablaAsigEstruct, &dm.TablaAsig, &dm.TablaAsigEditSes}, "ASIG"},
      {"NOMASG.DBF", "Nomasg.dbf", {&dm.TablaNomAsg, &dm.TablaNomAsgList}, "ABREV"},
      {"PROF.DBF", "prof.dbf", {&dm.TablaProf, &dm.TablaProfList}, "ABREV"},
      {"grup.dbf", "grup.DBF", {&dm.TablaGrupList, &dm.TablaGrup}, "ABREV"},
      {"Aula.dbf", "aula.DBF", {&dm.TablaAula, &dm.TablaAulaList}, "ABREV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.onDisk) + " beside " + c.stray);
    dm.CloseAllTables();
    // The table as the start made it, empty, under the name on disk.
    const auto made = FindFileNoCase(dir.Path(), c.onDisk);
    ASSERT_TRUE(made);
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (SameNameNoCase(entry.path().filename().string(), c.onDisk) && entry.path() != *made) fs::remove(entry.path());
    }
    ASSERT_TRUE(dm.Database.EmptyTable(c.onDisk)) << dm.Database.LastError();
    fs::rename(*made, dir.Path() / "moved");
    fs::rename(dir.Path() / "moved", dir.Path() / c.onDisk);
    fs::copy_file(dir.Path() / c.onDisk, dir.Path() / c.stray);
    // A row saved through each component, each opened alone.
    for (std::size_t i = 0; i < c.components.size(); ++i) {
      dbf::Table& t = *c.components[i];
      ASSERT_TRUE(t.Open()) << t.LastError();
      EXPECT_EQ(t.RecordCount(), static_cast<int>(i)) << t.TableName() << " opened another file";
      ASSERT_TRUE(t.Append());
      t.FieldByName(c.field).SetAsString("R" + std::to_string(i));
      ASSERT_TRUE(t.Post()) << t.LastError();
      t.Close();
    }
    for (dbf::Table* t : c.components) {
      ASSERT_TRUE(t->Open());
      EXPECT_EQ(t->RecordCount(), static_cast<int>(c.components.size())) << t->TableName();
      t->Close();
    }
  }
}

}  // namespace
}  // namespace vestrado
