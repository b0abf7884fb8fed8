// The group wizard on the tables: a group made from a template's level and
// course, the optional subjects moved in and out, an existing group
// reloaded and rewritten, and the subject names the school lacked.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tables/TemplateFolders.h"
#include "core/tables/WizardGroup.h"
#include "tests/tables/TablesFixture.h"
#include "tests/tables/TemplateFixture.h"

namespace vestrado {
namespace {

using test::TablesFixture;

// Joins the first character of each non-empty part, for example "Ma", "BACH", "" and "B" give M, B
// and B, which is "MBB". All parts empty give an empty code.
TEST(GroupAbbreviationRule, TakesTheFirstCharacterOfEachPart) {
  EXPECT_EQ(GroupAbbreviation("M", "ESO", "1", "A"), "ME1A");
  EXPECT_EQ(GroupAbbreviation("", "ESO", "1", "A"), "E1A");
  EXPECT_EQ(GroupAbbreviation("Ma", "BACH", "", "B"), "MBB");
  EXPECT_EQ(GroupAbbreviation("", "", "", ""), "");
}

class GroupWizardTest : public TablesFixture {
 protected:
  // Every test starts with the small template written as "general", selected, and the wizard
  // started.
  void SetUp() override {
    TablesFixture::SetUp();
    test::WriteTemplate(TemplatesRoot(dir.Path()) / "general", test::SmallTemplate());
    ASSERT_TRUE(wizard.SelectTemplate("general"));
    wizard.Start();
  }
  // Lists the subject codes of the staging table in its current order.
  std::vector<std::string> ListCodes() {
    std::vector<std::string> out;
    dbf::Table& t = dm.TablaAsigTemp;
    for (bool more = t.First(); more && !t.Eof(); more = t.Next()) out.push_back(t.FieldByName("ASIG").AsString());
    return out;
  }
  // Opens its own table on asig.dbf with index N, independent of dm.TablaAsig, and keeps the
  // subjects of one group.
  std::vector<std::string> AssignmentsOf(const std::string& group) {
    std::vector<std::string> out;
    dbf::Table t(&dm.Database, "asig.dbf", "N");
    EXPECT_TRUE(t.Open());
    for (bool more = t.First(); more && !t.Eof(); more = t.Next()) {
      if (t.FieldByName("GRUP").AsString() == group) out.push_back(t.FieldByName("ASIG").AsString());
    }
    return out;
  }
  // Positions on ESO1 and builds the group code, so that "" with ESO, 1 and A gives "E1A".
  // GroupAbbrev and GroupLevelCourse must be set before LoadGroupSubjects reads them.
  void NewGroup(const std::string& shift, const std::string& letter) {
    ASSERT_TRUE(wizard.GoToLevelCourse("ESO1"));
    wizard.GroupAbbrev = GroupAbbreviation(shift, wizard.CurrentLevel(), wizard.CurrentCourse(), letter);
    wizard.GroupLevelCourse = wizard.CurrentLevel() + wizard.CurrentCourse();
    wizard.LoadGroupSubjects();
  }
  GroupWizard wizard{dm};
};

TEST_F(GroupWizardTest, ANewGroupStartsWithTheCommonSubjectsAndOffersTheOptionalOnes) {
  NewGroup("", "A");
  EXPECT_EQ(ListCodes(), (std::vector<std::string>{"MAT", "LEN"}));
  EXPECT_EQ(wizard.Optional[0].code, "FRA");
  EXPECT_EQ(wizard.Optional[0].name, "Franc\xE9s");
  EXPECT_EQ(wizard.Optional[1].code, "ALE");
  EXPECT_EQ(wizard.Optional[1].name, "");  // no name in the template
  // Moving a row in shifts the later optional rows up and leaves an empty code in the freed last
  // slot.
  ASSERT_TRUE(wizard.MoveIn(0));
  EXPECT_EQ(wizard.Optional[0].code, "ALE");
  EXPECT_EQ(wizard.Optional[1].code, "");
  EXPECT_EQ(ListCodes(), (std::vector<std::string>{"MAT", "LEN", "FRA"}));
  // Slot 1 is now empty, so there is nothing to move.
  EXPECT_FALSE(wizard.MoveIn(1));  // an empty row
  wizard.Optional[0].code = "XXX";  // not a subject of the level
  EXPECT_FALSE(wizard.MoveIn(0));
}

TEST_F(GroupWizardTest, CreatingWritesTheGroupItsAssignmentsAndTheMissingSubjectNames) {
  // The school already knows LEN; MAT and FRA come from the template.
  ASSERT_TRUE(dm.TablaNomAsg.Open());
  // The school's own LEN row is added first, so it is row 1 before the template subjects are
  // added.
  dm.NextNumber = 1;
  ASSERT_TRUE(dm.TablaNomAsg.Append());
  dm.TablaNomAsg.FieldByName("ABREV").SetAsString("LEN");
  dm.TablaNomAsg.FieldByName("NOMBRE").SetAsString("Lengua del centro");
  ASSERT_TRUE(dm.TablaNomAsg.Post());

  NewGroup("M", "A");
  ASSERT_TRUE(wizard.MoveIn(0));
  // Arguments are shift, letter and group code.
  ASSERT_TRUE(wizard.CreateGroup("M", "A", "ME1A"));

  dbf::Table& groups = dm.TablaGrup;
  ASSERT_EQ(groups.RecordCount(), 1);
  ASSERT_TRUE(groups.Locate("ABREV", "ME1A"));
  // The first group row gets N 10.
  EXPECT_EQ(groups.FieldByName("N").AsInteger(), 10);
  EXPECT_EQ(groups.FieldByName("TURNO").AsString(), "M");
  EXPECT_EQ(groups.FieldByName("NIVEL").AsString(), "ESO");
  EXPECT_EQ(groups.FieldByName("CURSO").AsString(), "1");
  EXPECT_EQ(groups.FieldByName("GRUPO").AsString(), "A");
  EXPECT_EQ(groups.FieldByName("CUAD1").AsString(), std::string(200, '.'));
  EXPECT_EQ(AssignmentsOf("ME1A"), (std::vector<std::string>{"MAT", "LEN", "FRA"}));
  dbf::Table asig(&dm.Database, "asig.dbf", "N");
  ASSERT_TRUE(asig.Open() && asig.Locate("ASIG", "FRA"));
  // FRA is the group's third assignment, so it gets N 3. Its hours and sessions come from the
  // template.
  EXPECT_EQ(asig.FieldByName("N").AsInteger(), 3);
  EXPECT_EQ(asig.FieldByName("NHORAS").AsString(), "2");
  EXPECT_EQ(asig.FieldByName("SESI").AsString(), "11");

  // MAT was added as row 2 and FRA as row 3 (rows + 1 each time, with the
  // palette colour of that number), then the names were numbered by code.
  dbf::Table names(&dm.Database, "Nomasg.dbf", "ABREV");
  ASSERT_TRUE(names.Open());
  ASSERT_EQ(names.RecordCount(), 3);
  struct Expected {
    const char* abrev;
    int n;
    int colourOf;
    const char* nombre;
    int pond;
  };
  // After the renumbering by code, FRA is 1, LEN 2 and MAT 3. Each colour still follows the row
  // number at insertion: LEN 1, MAT 2, FRA 3. LEN keeps the school's name, not the template's
  // "Lengua".
  for (const Expected& e : {Expected{"FRA", 1, 3, "Franc\xE9s", 1}, Expected{"LEN", 2, 1, "Lengua del centro", 1},
                            Expected{"MAT", 3, 2, "Matem\xE1ticas", 3}}) {
    SCOPED_TRACE(e.abrev);
    ASSERT_TRUE(names.Locate("ABREV", e.abrev));
    EXPECT_EQ(names.FieldByName("N").AsInteger(), e.n);
    EXPECT_EQ(names.FieldByName("NOMBRE").AsString(), e.nombre);
    EXPECT_EQ(names.FieldByName("POND").AsInteger(), e.pond);
    EXPECT_EQ(names.FieldByName("COLORFONDO").AsString(), std::to_string(PaletteColour(e.colourOf)));
  }
  ASSERT_TRUE(names.Locate("ABREV", "MAT"));
  EXPECT_EQ(names.FieldByName("ABREV8").AsString(), "MATEMAT");
  EXPECT_EQ(names.FieldByName("ESTILOFOND").AsInteger(), 4);
}

TEST_F(GroupWizardTest, AnExistingGroupIsReloadedAndItsAssignmentsReplaced) {
  NewGroup("", "A");
  ASSERT_TRUE(wizard.CreateGroup("", "A", "E1A"));
  // Another group's assignment, which the rewrite must leave alone.
  NewGroup("", "B");
  ASSERT_TRUE(wizard.CreateGroup("", "B", "E1B"));
  dbf::Table& asig = dm.TablaAsig;
  {
    dbf::Table own(&dm.Database, "asig.dbf", "N");
    ASSERT_TRUE(own.Open());
    for (bool more = own.First(); more && !own.Eof(); more = own.Next()) {
      // Only E1A's MAT row gets a teacher, so the reload can be seen to take the group's rows from
      // asig.dbf rather than from the template.
      if (own.FieldByName("GRUP").AsString() != "E1A" || own.FieldByName("ASIG").AsString() != "MAT") continue;
      ASSERT_TRUE(own.Edit());
      own.FieldByName("PROF").SetAsString("P1");
      ASSERT_TRUE(own.Post());
    }
  }

  // Setting the code of an existing group directly makes LoadGroupSubjects reload that group
  // instead of the template's common subjects.
  wizard.GroupAbbrev = "E1A";
  wizard.GroupLevelCourse = "ESO1";
  wizard.LoadGroupSubjects();
  EXPECT_EQ(ListCodes(), (std::vector<std::string>{"LEN", "MAT"}));  // in the order of the code
  ASSERT_TRUE(dm.TablaAsigTemp.Locate("ASIG", "MAT"));
  EXPECT_EQ(dm.TablaAsigTemp.FieldByName("PROF").AsString(), "P1");
  // Every template subject the group lacks is offered, common ones too.
  EXPECT_EQ(wizard.Optional[0].code, "FRA");
  EXPECT_EQ(wizard.Optional[1].code, "ALE");

  ASSERT_TRUE(dm.TablaAsigTemp.Locate("ASIG", "LEN"));
  // MoveBack takes the current staging row, LEN after the Locate, and puts it in the first empty
  // optional slot, slot 2, under its template name.
  ASSERT_TRUE(wizard.MoveBack());
  EXPECT_EQ(wizard.Optional[2].code, "LEN");
  EXPECT_EQ(wizard.Optional[2].name, "Lengua");
  // Slot 1 is ALE.
  ASSERT_TRUE(wizard.MoveIn(1));  // ALE

  ASSERT_TRUE(wizard.CreateGroup("", "A", "E1A"));
  // Rewriting an existing code keeps its single group row instead of adding another.
  EXPECT_EQ(dm.TablaGrup.RecordCount(), 2);  // the group row is kept
  std::vector<std::string> e1a = AssignmentsOf("E1A");
  // Sorted because only the set of E1A's subjects is checked here.
  std::sort(e1a.begin(), e1a.end());
  EXPECT_EQ(e1a, (std::vector<std::string>{"ALE", "MAT"}));
  EXPECT_EQ(AssignmentsOf("E1B"), (std::vector<std::string>{"MAT", "LEN"}));
  // The assignments stay in the order of the group and are numbered so.
  EXPECT_EQ(asig.IndexName(), "GRUP");
  std::vector<int> numbers;
  for (bool more = asig.First(); more && !asig.Eof(); more = asig.Next()) {
    numbers.push_back(asig.FieldByName("N").AsInteger());
  }
  // The walk follows the GRUP index over two rows of E1A and two of E1B. N going 1 to 4 shows the
  // numbers were reassigned in group order.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GroupWizardTest, TheDefaultGroupRowGoesAndAFullGroupsTableWritesNothing) {
  dbf::Table& groups = dm.TablaGrup;
  // Append on an empty groups table gives the default row, which Start removes.
  groups.Append();  // the default row "10" of an empty table
  ASSERT_EQ(groups.RecordCount(), 1);
  wizard.Start();
  EXPECT_EQ(groups.RecordCount(), 0);

  NewGroup("", "A");
  ASSERT_TRUE(wizard.CreateGroup("", "A", "E1A"));
  wizard.Start();  // a lone real group stays
  EXPECT_EQ(groups.RecordCount(), 1);

  // A group without a code is refused.
  NewGroup("", "C");
  // A code made of a blank is refused and writes no group.
  EXPECT_FALSE(wizard.CreateGroup("", "C", " "));
  EXPECT_EQ(groups.RecordCount(), 1);

  // With capacity 1 and one group already present, creating E1B is refused before any group or
  // assignment row is written.
  model.GroupCapacity = 1;
  const int assignments = dm.TablaAsig.RecordCount();
  NewGroup("", "B");
  EXPECT_FALSE(wizard.CreateGroup("", "B", "E1B"));
  EXPECT_EQ(groups.RecordCount(), 1);
  EXPECT_FALSE(groups.Locate("ABREV", "E1B"));
  EXPECT_EQ(dm.TablaAsig.RecordCount(), assignments);
}

TEST_F(GroupWizardTest, ALoneGroupThatHoldsDataStays) {
  dbf::Table& groups = dm.TablaGrup;
  groups.Append();  // the new row "10", then its level typed
  ASSERT_EQ(groups.RecordCount(), 1);
  ASSERT_TRUE(groups.First() && groups.Edit());
  groups.FieldByName("NIVEL").SetAsString("1ESO");
  ASSERT_TRUE(groups.Post());
  wizard.Start();
  EXPECT_EQ(groups.RecordCount(), 1);
}

// A staging row with a teacher but no code must survive MoveAllBack. MAT and LEN land in slots 2
// and 3 after FRA and ALE. MoveAllIn then brings back all four coded subjects, which with the
// codeless row makes 5.
TEST_F(GroupWizardTest, MovingEverythingBackPassesOverARowWithoutCode) {
  NewGroup("", "A");
  ASSERT_TRUE(dm.TablaAsigTemp.Append());
  dm.TablaAsigTemp.FieldByName("PROF").SetAsString("P1");
  ASSERT_TRUE(dm.TablaAsigTemp.Post());
  wizard.MoveAllBack();
  EXPECT_EQ(ListCodes(), std::vector<std::string>{""});
  EXPECT_EQ(wizard.Optional[2].code, "MAT");
  EXPECT_EQ(wizard.Optional[3].code, "LEN");
  wizard.MoveAllIn();
  EXPECT_EQ(wizard.Optional[0].code, "");
  EXPECT_EQ(ListCodes().size(), 5u);
}

TEST_F(GroupWizardTest, ChangingTheTemplateEmptiesTheListsAndRefusesPaths) {
  NewGroup("", "A");
  ASSERT_FALSE(ListCodes().empty());
  // A name with ".." is refused and leaves both lists as they were.
  EXPECT_FALSE(wizard.SelectTemplate("../general"));
  EXPECT_FALSE(ListCodes().empty());  // refused: nothing changed
  // Selecting a template, even the same one, clears staging and the optional list but keeps the
  // current level and course.
  EXPECT_TRUE(wizard.SelectTemplate("general"));
  EXPECT_TRUE(ListCodes().empty());
  EXPECT_EQ(wizard.Optional[0].code, "");
  EXPECT_EQ(wizard.CurrentNivCur(), "ESO1");
}

}  // namespace
}  // namespace vestrado
