// Template folders and the editing steps of the template tables.
#include <gtest/gtest.h>

#include "core/tables/TemplateEditing.h"
#include "core/tables/TemplateFolders.h"
#include "tests/support/TempFolder.h"
#include "tests/tables/TablesFixture.h"
#include "tests/tables/TemplateFixture.h"

namespace vestrado {
namespace {

namespace fs = std::filesystem;
using test::TablesFixture;
using test::TempFolder;

TEST(TemplateFolders, ListsTheVisibleSubFoldersAndChoosesTheCurrentOne) {
  TempFolder dir;
  for (const char* f : {"plantillas/general", "plantillas/Otra", "plantillas/.oculta"}) {
    fs::create_directories(dir / f);
  }
  dir.Write("plantillas/NomAsgpl.dbf", "x");
  // Only the two visible sub-folders are listed: the hidden ".oculta" folder and the plain table
  // file beside them are left out.
  const std::vector<std::string> names = ListTemplates(dir.Path());
  EXPECT_EQ(names, (std::vector<std::string>{"Otra", "general"}));
  // The wanted name is matched without regard to case, so "OTRA" finds "Otra". An unknown or empty
  // name falls back to the first name listed, and an empty list gives "".
  EXPECT_EQ(ChooseTemplate(names, "OTRA"), "Otra");
  EXPECT_EQ(ChooseTemplate(names, "borrada"), "Otra");  // gone: the first listed
  EXPECT_EQ(ChooseTemplate(names, ""), "Otra");
  EXPECT_EQ(ChooseTemplate({}, "general"), "");
  // A templates folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ListTemplates(dir / "nada").empty());
}

TEST(TemplateFolders, ANewTemplateCopiesTheBaseTablesItLacks) {
  TempFolder dir;
  const fs::path root = TemplatesRoot(dir.Path());
  test::WriteTemplate(root, test::SmallTemplate());
  dir.Write("plantillas/NomAsgpl.MDX", "index");
  fs::create_directories(root / "nueva");
  dir.Write("plantillas/nueva/nivcurpl.dbf", "kept");

  std::string error;
  // Only the base tables the new folder lacks are copied in, byte for byte. The extra MDX file is
  // copied too. The existing "nivcurpl.dbf" counts as the level table despite its case, so it
  // keeps its content and no "NivCurPl.dbf" is added beside it.
  ASSERT_TRUE(CreateTemplate(dir.Path(), "nueva", error)) << error;
  EXPECT_EQ(test::ReadBytes(root / "nueva" / "NomAsgpl.dbf"), test::ReadBytes(root / "NomAsgpl.dbf"));
  EXPECT_EQ(test::ReadBytes(root / "nueva" / "AsigCurPl.DBF"), test::ReadBytes(root / "AsigCurPl.DBF"));
  EXPECT_EQ(test::ReadBytes(root / "nueva" / "NomAsgpl.MDX"), "index");
  EXPECT_EQ(test::ReadBytes(root / "nueva" / "nivcurpl.dbf"), "kept");
  EXPECT_FALSE(fs::exists(root / "nueva" / "NivCurPl.dbf"));

  // Empty, parent, nested, backslash-parent and drive-prefixed names are all refused. The check
  // that follows shows nothing was created outside the templates root.
  for (const char* bad : {"", "..", "a/b", "..\\x", "c:x"}) {
    EXPECT_FALSE(CreateTemplate(dir.Path(), bad, error)) << bad;
  }
  EXPECT_FALSE(fs::exists(dir / "x"));
}

class TemplateEditingTest : public TablesFixture {
 protected:
  void SetUp() override {
    TablesFixture::SetUp();
    // The base SetUp must run first so the working tables exist. The "general" template is then
    // written, the template database is pointed at it, and its tables are opened.
    test::WriteTemplate(TemplatesRoot(dir.Path()) / "general", test::SmallTemplate());
    PointTemplateDatabase(dm, "general");
    ASSERT_TRUE(OpenTemplateTables(dm));
  }
  // Rows walks the table from First in its current index and filter, collecting N and ABREV. It
  // leaves the table on its last row.
  std::vector<std::pair<int, std::string>> Rows(dbf::Table& t) {
    std::vector<std::pair<int, std::string>> out;
    for (bool more = t.First(); more && !t.Eof(); more = t.Next()) {
      out.emplace_back(t.FieldByName("N").AsInteger(), t.FieldByName("ABREV").AsString());
    }
    return out;
  }
};

TEST_F(TemplateEditingTest, ARowInsertedAtAnotherSharesItsNumberUntilRenumbered) {
  dbf::Table& names = dm.TablaNomAsgPl;
  ASSERT_TRUE(names.Locate("ABREV", "LEN"));
  // Setting NextNumber to LEN's N before Insert makes the new row take 2, the same number as LEN.
  // The new-row defaults are POND 1, style 4 and PaletteColour of that number.
  dm.NextNumber = names.FieldByName("N").AsInteger();
  ASSERT_TRUE(names.Insert());
  EXPECT_EQ(names.FieldByName("N").AsInteger(), 2);
  EXPECT_EQ(names.FieldByName("POND").AsInteger(), 1);
  EXPECT_EQ(names.FieldByName("ESTILOFOND").AsInteger(), 4);
  EXPECT_EQ(names.FieldByName("COLORFONDO").AsString(), std::to_string(PaletteColour(2)));
  names.FieldByName("ABREV").SetAsString("ING");
  ASSERT_TRUE(names.Post());
  // Renumbering walks the rows in N order. The two rows that shared 2 become 2 and 3, LEN first,
  // and FRA moves from 3 to 4.
  ASSERT_TRUE(RenumberRows(names));
  EXPECT_EQ(Rows(names), (std::vector<std::pair<int, std::string>>{{1, "MAT"}, {2, "LEN"}, {3, "ING"}, {4, "FRA"}}));
  EXPECT_EQ(names.FieldByName("ABREV").AsString(), "FRA");  // the walk ended on the last row
}

TEST_F(TemplateEditingTest, ATitleClickMakesTheColumnTheOrderOfTheNumbers) {
  dbf::Table& names = dm.TablaNomAsgPl;
  // A click on N reports false and leaves the numbering as it was.
  EXPECT_FALSE(SortTemplateColumn(names, "N"));
  EXPECT_EQ(Rows(names).front(), (std::pair<int, std::string>{1, "MAT"}));
  // Sorting by ABREV renumbers the rows alphabetically (FRA 1, LEN 2, MAT 3) and leaves the table
  // on index N.
  ASSERT_TRUE(SortTemplateColumn(names, "ABREV"));
  EXPECT_EQ(names.IndexName(), "N");
  EXPECT_EQ(Rows(names), (std::vector<std::pair<int, std::string>>{{1, "FRA"}, {2, "LEN"}, {3, "MAT"}}));
  // No index on POND: the numbers follow the order shown.
  ASSERT_TRUE(SortTemplateColumn(names, "POND"));
  EXPECT_EQ(Rows(names), (std::vector<std::pair<int, std::string>>{{1, "FRA"}, {2, "LEN"}, {3, "MAT"}}));
}

TEST_F(TemplateEditingTest, TheSubjectsFollowTheLevelAndAreNumberedWithinIt) {
  dbf::Table& levels = dm.TablaNivCurPl;
  dbf::Table& subjects = dm.TablaAsigCurPl;
  // Following ESO2 limits the subject rows to that level. MAT keeps the 5 it had across the whole
  // table until it is renumbered within the level.
  ASSERT_TRUE(levels.Locate("NIVCUR", "ESO2"));
  FollowLevelCourse(dm);
  EXPECT_EQ(Rows(subjects), (std::vector<std::pair<int, std::string>>{{5, "MAT"}}));
  ASSERT_TRUE(RenumberRows(subjects));
  EXPECT_EQ(Rows(subjects), (std::vector<std::pair<int, std::string>>{{1, "MAT"}}));
  // A new subject joins the level shown; a code already in it is refused.
  dm.NextNumber = 7;
  // While a level is followed, a new row takes that level's NIVCUR.
  ASSERT_TRUE(subjects.Append());
  EXPECT_EQ(subjects.FieldByName("NIVCUR").AsString(), "ESO2");
  subjects.FieldByName("ABREV").SetAsString("MAT");
  // A code already used in the level makes Post fail and show the message. The row stays in insert
  // state so the code can be corrected.
  EXPECT_FALSE(subjects.Post());
  EXPECT_TRUE(ui.Showed("Esta asignatura ya existe."));
  EXPECT_EQ(subjects.State(), dbf::TableState::Insert);
  subjects.FieldByName("ABREV").SetAsString("LEN");
  ASSERT_TRUE(subjects.Post());
  EXPECT_EQ(subjects.RecordCount(), 2);

  ASSERT_TRUE(levels.Locate("NIVCUR", "ESO1"));
  FollowLevelCourse(dm);
  // ESO1 has four subject rows. After following stops, all six show: the five written plus the one
  // added.
  EXPECT_EQ(subjects.RecordCount(), 4);
  StopFollowingLevelCourse(dm);
  EXPECT_EQ(subjects.RecordCount(), 6);
}

TEST_F(TemplateEditingTest, ColoursAreReadAndWrittenAsDecimalTexts) {
  dbf::Table& names = dm.TablaNomAsgPl;
  ASSERT_TRUE(names.Locate("ABREV", "LEN"));
  SubjectColours c = ReadSubjectColours(names);
  EXPECT_EQ(c.background, 255);
  EXPECT_EQ(c.letter, 0);
  EXPECT_EQ(c.style, 0);
  // Colours are written as decimal, not hex: 0x00FF00 becomes "65280" and 0xFFFFFF becomes
  // "16777215".
  ASSERT_TRUE(WriteSubjectColours(names, {0x00FF00, 0xFFFFFF, 6}));
  EXPECT_EQ(names.FieldByName("COLORFONDO").AsString(), "65280");
  EXPECT_EQ(names.FieldByName("COLORFUENT").AsString(), "16777215");
  EXPECT_EQ(names.FieldByName("ESTILOFOND").AsInteger(), 6);
  // Empty colour texts keep what the caller had.
  ASSERT_TRUE(names.Edit());
  names.FieldByName("COLORFONDO").SetAsString("");
  ASSERT_TRUE(names.Post());
  // With COLORFONDO empty, the background read back is the default passed in, 123.
  EXPECT_EQ(ReadSubjectColours(names, {123, 0, 0}).background, 123);
}

}  // namespace
}  // namespace vestrado
