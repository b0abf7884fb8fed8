// The data module's components over the re-created working tables.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vestrado
