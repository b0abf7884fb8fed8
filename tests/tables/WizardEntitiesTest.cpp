// The teacher and room wizards on the tables: the opening copy, blocks of
// numbered rows and the merge back by code.
#include <gtest/gtest.h>

#include "core/tables/WizardEntities.h"
#include "tests/tables/TablesFixture.h"

namespace vestrado {
namespace {

using test::TablesFixture;

class EntityWizard : public TablesFixture {
 protected:
  // Opens the table on first use and appends a row. Because Append has already posted that row, an
  // Edit and a second Post are needed to set the code and name. The count check proves the append
  // alone added the row.
  void AddWorking(dbf::Table& t, const std::string& abrev, const std::string& name) {
    if (!t.Active()) {
      ASSERT_TRUE(t.Open());
    }
    const int before = t.RecordCount();
    t.Append();  // the handler gives the defaults and posts
    ASSERT_EQ(t.RecordCount(), before + 1);
    ASSERT_TRUE(t.Edit());
    t.FieldByName("ABREV").SetAsString(abrev);
    t.FieldByName("NOMBRE").SetAsString(name);
    ASSERT_TRUE(t.Post());
  }
  // Walks from First until Next fails or Eof is reached, so an empty table gives an empty list.
  std::vector<std::string> Codes(dbf::Table& t) {
    std::vector<std::string> out;
    for (bool more = t.First(); more && !t.Eof(); more = t.Next()) out.push_back(t.FieldByName("ABREV").AsString());
    return out;
  }
};

TEST_F(EntityWizard, OpeningDeletesTheLoneBlankRowOnlyAndCopiesTheRest) {
  for (EntityWizardKind kind : {EntityWizardKind::Teachers, EntityWizardKind::Rooms}) {
    dbf::Table& working = WizardWorkingTable(dm, kind);
    ASSERT_TRUE(working.Open());
    working.Append();  // the blank row of an empty table: "10", no name
    ASSERT_EQ(working.RecordCount(), 1);
    // Starting the wizard on a table whose only row is the unnamed default deletes that row and
    // leaves the staging copy empty.
    StartEntityWizard(dm, model, kind);
    EXPECT_EQ(working.RecordCount(), 0);
    EXPECT_EQ(WizardStagingTable(dm, kind).RecordCount(), 0);

    // A lone row with a name is a real one; the staging copy is refilled.
    AddWorking(working, "X1", "Uno");
    dbf::Table& staging = WizardStagingTable(dm, kind);
    // A stale staging row that the next start must drop, which proves the staging copy is rebuilt
    // rather than appended to.
    ASSERT_TRUE(staging.Append());
    staging.FieldByName("ABREV").SetAsString("OLD");
    ASSERT_TRUE(staging.Post());
    StartEntityWizard(dm, model, kind);
    EXPECT_EQ(working.RecordCount(), 1);
    EXPECT_EQ(Codes(staging), std::vector<std::string>{"X1"});
    ASSERT_TRUE(staging.First());
    // A copied row gets CUAD1 filled with dots to its full width of 200.
    EXPECT_EQ(staging.FieldByName("CUAD1").AsString(), std::string(200, '.'));
    // Teachers carry their N into the copy, rooms do not.
    EXPECT_EQ(staging.FieldByName("N").IsNull(), kind == EntityWizardKind::Rooms);
  }
}

TEST_F(EntityWizard, BlocksTakeTheLowestFreeNumbersAndTheDefaults) {
  // New teachers take MAXHDIA and MINHDIA from these model values.
  model.MaxHoursPerDay = 6;
  model.MinHoursPerDay = 1;
  AddWorking(dm.TablaProf, "Pr01", "Uno");
  AddWorking(dm.TablaProf, "Pr02", "Dos");
  StartEntityWizard(dm, model, EntityWizardKind::Teachers);
  dbf::Table& staging = dm.TablaProfTemp;
  // A code deleted from the copy but still in the working table stays taken.
  ASSERT_TRUE(staging.Locate("ABREV", "Pr01"));
  ASSERT_TRUE(staging.Delete());

  // Pr01 is still taken by the working table and Pr02 by both tables, so the three new codes are
  // Pr03, Pr04 and Pr05. Each name is the base plus the unpadded number, for example "... 5".
  EntityBlock block{3, "Pr", "Profesor Matem\xE1ticas", "Matem\xE1ticas"};
  EXPECT_EQ(AddEntityBlock(dm, model, EntityWizardKind::Teachers, block), 3);
  EXPECT_EQ(Codes(staging), (std::vector<std::string>{"Pr02", "Pr03", "Pr04", "Pr05"}));
  ASSERT_TRUE(staging.Locate("ABREV", "Pr05"));
  EXPECT_EQ(staging.FieldByName("NOMBRE").AsString(), "Profesor Matem\xE1ticas 5");
  EXPECT_EQ(staging.FieldByName("DEPART").AsString(), "Matem\xE1ticas");
  EXPECT_EQ(staging.FieldByName("MAXHDIA").AsInteger(), 6);
  EXPECT_EQ(staging.FieldByName("MINHDIA").AsInteger(), 1);
  EXPECT_EQ(staging.FieldByName("CUAD2").AsString(), std::string(200, '.'));
  EXPECT_EQ(staging.FieldByName("PREF").AsString(), "");

  // The department list gains each department once, an empty one too.
  AddEntityBlock(dm, model, EntityWizardKind::Teachers, {1, "Pr", "Profesor", "Matem\xE1ticas"});
  AddEntityBlock(dm, model, EntityWizardKind::Teachers, {2, "Pr", "Profesor", ""});
  ASSERT_TRUE(dm.TablaDepart.Active());
  EXPECT_EQ(dm.TablaDepart.RecordCount(), 2);
  // A block of zero rows adds nothing and returns 0.
  EXPECT_EQ(AddEntityBlock(dm, model, EntityWizardKind::Teachers, {0, "Pr", "Profesor", ""}), 0);
}

TEST_F(EntityWizard, ABlockStopsWhereTheCodeWouldNoLongerFit) {
  StartEntityWizard(dm, model, EntityWizardKind::Teachers);
  // Fills Pr01 to Pr98 on an empty staging table.
  EXPECT_EQ(AddEntityBlock(dm, model, EntityWizardKind::Teachers, {98, "Pr", "P"}), 98);
  // Pr99 is the last code of four characters; "Pr100" would be cut to Pr10.
  EXPECT_EQ(AddEntityBlock(dm, model, EntityWizardKind::Teachers, {3, "Pr", "P"}), 1);
  EXPECT_EQ(dm.TablaProfTemp.RecordCount(), 99);
  // With the two-digit numbering, "Abc" plus a number needs five characters, so not even one code
  // fits and nothing is added.
  EXPECT_EQ(AddEntityBlock(dm, model, EntityWizardKind::Teachers, {1, "Abc", "P"}), 0);
}

TEST_F(EntityWizard, RoomBlocksKeepTheFirstCharacterOfTheBuilding) {
  StartEntityWizard(dm, model, EntityWizardKind::Rooms);
  // The fields are count, prefix, name base, department, building and maximum pupils. EDIFICIO
  // holds one character, so only "A" of "AB" is kept.
  EntityBlock block{2, "Au", "Aula de", "", "AB", 25};
  EXPECT_EQ(AddEntityBlock(dm, model, EntityWizardKind::Rooms, block), 2);
  dbf::Table& staging = dm.TablaAulaTemp;
  ASSERT_TRUE(staging.Locate("ABREV", "Au02"));
  EXPECT_EQ(staging.FieldByName("NOMBRE").AsString(), "Aula de 2");
  EXPECT_EQ(staging.FieldByName("EDIFICIO").AsString(), "A");
  EXPECT_EQ(staging.FieldByName("MAXALUM").AsInteger(), 25);
}

TEST_F(EntityWizard, TheMergeUpdatesByCodeAppendsTheRestAndKeepsTheOthers) {
  AddWorking(dm.TablaProf, "Pr01", "Uno");
  AddWorking(dm.TablaProf, "KEEP", "Fuera");
  StartEntityWizard(dm, model, EntityWizardKind::Teachers);
  dbf::Table& staging = dm.TablaProfTemp;
  ASSERT_TRUE(staging.Locate("ABREV", "KEEP"));
  ASSERT_TRUE(staging.Delete());  // not deleted from the working table
  ASSERT_TRUE(staging.Locate("ABREV", "Pr01"));
  ASSERT_TRUE(staging.Edit());
  staging.FieldByName("NOMBRE").SetAsString("Nuevo nombre");
  staging.FieldByName("DEPART").SetAsString("Lengua");
  staging.FieldByName("CUAD1").SetAsString(std::string(200, 'X'));
  ASSERT_TRUE(staging.Post());
  // Pr01 is still taken, so the block adds Pr02 and Pr03.
  AddEntityBlock(dm, model, EntityWizardKind::Teachers, {2, "Pr", "Profesor"});
  ASSERT_TRUE(staging.Append());  // inserted and never filled
  ASSERT_TRUE(staging.Post());

  // Returns 3: Pr01 is updated by code and Pr02 and Pr03 are appended. The unfilled staging row is
  // skipped, and KEEP, which is absent from staging, stays in the working table.
  EXPECT_EQ(MergeEntityWizard(dm, model, EntityWizardKind::Teachers), 3);
  dbf::Table& working = dm.TablaProf;
  EXPECT_EQ(Codes(working), (std::vector<std::string>{"KEEP", "Pr01", "Pr02", "Pr03"}));
  ASSERT_TRUE(working.Locate("ABREV", "Pr01"));
  // An updated row keeps its working N. The appended rows continue in steps of 10 after the two
  // existing rows, giving 30 and 40.
  EXPECT_EQ(working.FieldByName("N").AsInteger(), 10);  // kept
  EXPECT_EQ(working.FieldByName("NOMBRE").AsString(), "Nuevo nombre");
  EXPECT_EQ(working.FieldByName("DEPART").AsString(), "Lengua");
  EXPECT_EQ(working.FieldByName("CUAD1").AsString(), std::string(200, 'X'));
  ASSERT_TRUE(working.Locate("ABREV", "Pr02"));
  EXPECT_EQ(working.FieldByName("N").AsInteger(), 30);
  ASSERT_TRUE(working.Locate("ABREV", "Pr03"));
  EXPECT_EQ(working.FieldByName("N").AsInteger(), 40);
  EXPECT_EQ(working.FieldByName("NOMBRE").AsString(), "Profesor 3");
}

TEST_F(EntityWizard, TheMergeStopsAtTheCapacity) {
  AddWorking(dm.TablaAula, "A1", "Uno");
  StartEntityWizard(dm, model, EntityWizardKind::Rooms);
  AddEntityBlock(dm, model, EntityWizardKind::Rooms, {3, "Au", "Aula"});
  // Capacity is set after the block, so staging holds four codes but the working table can take
  // only three.
  model.RoomCapacity = 3;
  int leftOut = -1;
  EXPECT_EQ(MergeEntityWizard(dm, model, EntityWizardKind::Rooms, &leftOut), 3);  // A1 updated, Au01, Au02 appended
  EXPECT_EQ(Codes(dm.TablaAula), (std::vector<std::string>{"A1", "Au01", "Au02"}));
  EXPECT_EQ(leftOut, 1);  // Au03, said by the wizard
}

TEST_F(EntityWizard, ALoneRowThatHoldsDataIsNeverDeleted) {
  struct Case {
    EntityWizardKind kind;
    const char* field;
    const char* value;
  };
  const Case cases[] = {
      {EntityWizardKind::Teachers, "DEPART", "CIENCIAS"}, {EntityWizardKind::Teachers, "ABREV", "ANA"},
      {EntityWizardKind::Teachers, "PREF", "x(1,2)"},     {EntityWizardKind::Rooms, "EDIFICIO", "B"},
      {EntityWizardKind::Rooms, "CUAD1", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    dbf::Table& working = WizardWorkingTable(dm, c.kind);
    ASSERT_TRUE(working.Open());
    // Emptied first, so each case starts from the single appended row.
    ASSERT_TRUE(working.EmptyTable());
    working.Append();  // the new row "10", no name
    ASSERT_EQ(working.RecordCount(), 1);
    ASSERT_TRUE(working.First() && working.Edit());
    working.FieldByName(c.field).SetAsString(c.value);
    ASSERT_TRUE(working.Post());
    // One field holding data is enough to keep the lone row, whichever field it is.
    StartEntityWizard(dm, model, c.kind);
    EXPECT_EQ(working.RecordCount(), 1);
  }
}

}  // namespace
}  // namespace vestrado
