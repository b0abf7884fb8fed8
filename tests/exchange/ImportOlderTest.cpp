// The import of the older generation from the Import folder.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/Paths.h"
#include "core/exchange/ImportFrame.h"
#include "tests/exchange/ExchangeFixture.h"

namespace vestrado::test {
namespace {

// The subject-name fields, including the three colour and style fields. The import refuses a table
// that lacks COLORFONDO (see the malformed cases).
const std::vector<std::string> NomasgFields{"N:N",         "ABREV:4",       "ABREV8:8",  "NOMBRE:40",
                                            "POND:N",      "COLORFUENT:10", "COLORFONDO:10", "ESTILOFOND:N"};
const std::vector<std::string> AsigFields{"N:N",     "ASIG:4",   "GRUP:4",  "PROF:4",   "AULA:4",
                                          "NALUM:4", "NHORAS:3", "SESI:28", "TIPOCON:1"};

class ImportOlderTest : public ExchangeTest {
 protected:
  // The start-up leaves empty copies of the exchange tables in the Import
  // folder; each case writes the ones it means.
  void SetUp() override {
    // The base set-up runs first, so there is an Import folder to clear.
    ExchangeTest::SetUp();
    ClearImport();
  }
  void ClearImport() {
    for (const auto& entry : std::filesystem::directory_iterator(Import())) std::filesystem::remove(entry.path());
  }
  void WriteEntityTables() {
    WriteTable(Import(), "prof.dbf", {"N:N", "NOMBRE:40", "ABREV:4", "MAXHDIA:N", "MINHDIA:N", "DEPART:40"},
               {{"10", "Ana Rey", "AR", "6", "1", "Ciencias"}, {"20", "Luis Gil", "LG", "4", "2", ""}});
    WriteTable(Import(), "grup.dbf", {"N:N", "ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1", "MAXALUM:N"},
               {{"10", "1A", "M", "ESO", "1", "A", "30"}});
    WriteTable(Import(), "aula.dbf", {"N:N", "ABREV:4", "NOMBRE:40", "MAXALUM:N", "EDIFICIO:1"},
               {{"10", "A1", "Aula uno", "30", "B"}});
  }
};

TEST_F(ImportOlderTest, EntityTablesReplaceTheWorkingOnesAndAssignmentsAreReadRowByRow) {
  // The subject-name table under an upper-case name still replaces the working one.
  WriteTable(Import(), "NOMASG.DBF", NomasgFields,
             {{"1", "MAT", "MATEMAT", "Matem\xE1ticas", "2", "255", "255", "1"}, {"2", "LEN", "LENGUA", "Lengua", "1"}});
  WriteEntityTables();
  WriteTable(Import(), "ASIG.DBF", AsigFields,
             {{"7", "MAT", "1A", "AR", "A1", "25", "3", "111", "X"},
              {"8", "LEN", "1A", "LG", "", "12", "2\xBD", "123456789012345678", ""},
              {"9", "LEN", "1A", "*", "A*", "", "4", "", ""}});
  // The table names differ in case (NOMASG.DBF, ASIG.DBF against prof.dbf), and all of them are
  // read.
  ASSERT_TRUE(RunImport(ImportRoute::OlderGeneration));

  ASSERT_EQ(model.SubjectNameCount, 2);
  // Whatever colours a row brings (255, 255, 1, or none), the import sets a palette colour by row
  // position, font colour 0 and fill style 5.
  for (int i = 0; i < 2; ++i) {
    const SubjectName& s = model.SubjectNames[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.COLORFONDO, PaletteColour(i + 1)) << "the first row takes colour 1";
    EXPECT_EQ(s.COLORFUENT, 0);
    EXPECT_EQ(s.ESTILOFOND, 5);
  }
  EXPECT_EQ(Str(model.SubjectNames[0].NOMBRE), "Matem\xE1ticas");
  EXPECT_EQ(Str(model.SubjectNames[0].ABREV8), "MATEMAT");
  EXPECT_EQ(model.TeacherCount, 2);
  EXPECT_EQ(Str(model.Teachers[0].ABREV), "AR");
  // The field `second` of a teacher holds DEPART.
  EXPECT_EQ(Str(model.Teachers[0].second), "Ciencias");
  ASSERT_EQ(model.GroupCount, 1);
  EXPECT_EQ(Str(model.Groups[0].ABREV), "1A");
  EXPECT_EQ(std::string(model.Groups[0].NIVEL()), "ESO");
  ASSERT_EQ(model.RoomCount, 1);
  // The first byte of a room's `second` holds EDIFICIO.
  EXPECT_EQ(model.Rooms[0].second[0], 'B');

  ASSERT_EQ(model.AssignmentCount, 3);
  // The N values 7, 8 and 9 are renumbered 1..3. NALUM becomes 0 in every row, whatever the file
  // held (25, 12, empty).
  EXPECT_EQ(Column(Program(), "asig", "N"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(Program(), "asig", "NALUM"), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(Str(model.Assignments[0].NHORAS), "3");
  // NHORAS is kept as text, byte for byte, even when it is not a plain number.
  EXPECT_EQ(Str(model.Assignments[1].NHORAS), "2\xBD");
  EXPECT_EQ(Str(model.Assignments[1].SESI), "12345678901234") << "cut to its first 14 characters";
  EXPECT_EQ(Str(model.Assignments[2].SESI), "");
  // The wildcard values "*" and "A*" pass through unchanged.
  EXPECT_EQ(Str(model.Assignments[2].PROF), "*");
  EXPECT_EQ(Str(model.Assignments[2].AULA), "A*");

  // One subject-name file in the program folder: the working one was replaced, not doubled.
  int nomasgFiles = 0;
  // The count is taken without regard to case because the import source was NOMASG.DBF; a second
  // file under another case would make it 2.
  for (const auto& [name, bytes] : Snapshot(Program())) nomasgFiles += SameNameNoCase(name, "nomasg.dbf") ? 1 : 0;
  EXPECT_EQ(nomasgFiles, 1);
  // A finished import marks the data as loaded and modified, and leaves no solution.
  EXPECT_TRUE(model.DataModified);
  EXPECT_TRUE(model.DataLoaded);
  EXPECT_FALSE(model.SolutionExists);
}

// Only ASIG.DBF is written, so the subject, teacher, group and room tables of the previous school
// stay. Subject NEW is not added to the subject names, and the one kept, OLD, still gets palette
// colour 1 and style 5.
TEST_F(ImportOlderTest, AssignmentsAloneKeepThePreviousEntitiesAndRecolourTheirSubjects) {
  WritePreviousSchool();
  WriteTable(Import(), "ASIG.DBF", AsigFields, {{"1", "NEW", "GOLD", "TOLD", "ROLD", "3", "2", "2", ""}});
  ASSERT_TRUE(RunImport(ImportRoute::OlderGeneration));
  ASSERT_EQ(model.SubjectNameCount, 1);
  EXPECT_EQ(Str(model.SubjectNames[0].ABREV), "OLD");
  EXPECT_EQ(model.SubjectNames[0].COLORFONDO, PaletteColour(1));
  EXPECT_EQ(model.SubjectNames[0].ESTILOFOND, 5);
  ASSERT_EQ(model.TeacherCount, 1);
  EXPECT_EQ(Str(model.Teachers[0].ABREV), "TOLD");
  ASSERT_EQ(model.AssignmentCount, 1);
  EXPECT_EQ(Str(model.Assignments[0].ASIG), "NEW");
}

TEST_F(ImportOlderTest, TextsOfAnOemTableAreConvertedFromItsCodePage) {
  WriteTable(Import(), "nomasg.dbf", NomasgFields, {{"1", "FIS", "", "F\xEDsica y Qu\xEDmica"}}, dbf::kMarkOem850);
  ASSERT_NE(ReadBytes(Import() / "nomasg.dbf").find("F\xA1sica"), std::string::npos) << "stored as code page 850";
  ASSERT_TRUE(RunImport(ImportRoute::OlderGeneration));
  ASSERT_EQ(model.SubjectNameCount, 1);
  EXPECT_EQ(Str(model.SubjectNames[0].NOMBRE), "F\xEDsica y Qu\xEDmica");
}

TEST_F(ImportOlderTest, MalformedForeignTablesAreRefusedAndNothingChanges) {
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* message;
  };
  const std::vector<Case> cases{
      {"hours that are no number",
       [this] {
         // Row 1 is valid; row 2's NHORAS is no number, and the error must name both the row and
         // the field.
         WriteTable(Import(), "ASIG.DBF", AsigFields,
                    {{"1", "MAT", "1A", "AR", "", "", "3", "1"}, {"2", "MAT", "1A", "AR", "", "", "tres", "1"}});
       },
       "fila 2, campo NHORAS"},
      {"empty hours",
       [this] { WriteTable(Import(), "ASIG.DBF", AsigFields, {{"1", "MAT", "1A", "AR"}}); },
       "NHORAS"},
      {"an assignment table without SESI",
       [this] {
         // A table without SESI is refused even with no rows: the field list alone decides.
         WriteTable(Import(), "ASIG.DBF", {"ASIG:4", "GRUP:4", "PROF:4", "AULA:4", "NHORAS:3"}, {});
       },
       "SESI"},
      {"a teacher table that is no table",
       [this] { dir.Write("Import/prof.dbf", std::string(40, 'x')); }, "prof.dbf"},
      {"a subject-name table without colours",
       [this] { WriteTable(Import(), "nomasg.dbf", {"N:N", "ABREV:4", "NOMBRE:40"}, {}); },
       "COLORFONDO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty Import folder, the previous school and valid entity tables,
    // so only the table that c.write adds or overwrites is at fault.
    ClearImport();
    WritePreviousSchool();
    WriteEntityTables();
    c.write();
    // The snapshot is taken after the tables are written, so any change to Program comes from the
    // import.
    const auto before = Snapshot(Program());
    std::string error;
    EXPECT_FALSE(RunImport(ImportRoute::OlderGeneration, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Snapshot(Program()), before) << "no working table changed";
    // A refused import leaves no scratch file behind.
    EXPECT_FALSE(std::filesystem::exists(Scratch() / "intercambio.tmp"));
    // The tables are closed and the five exchange tables emptied between cases.
    dm.CloseAllTables();
    for (const char* table : {"nomasg", "prof", "grup", "aula", "asig"}) dm.Database.EmptyTable(table);
  }
}

TEST_F(ImportOlderTest, LinksInTheImportFolderAreNotFollowed) {
  WritePreviousSchool();
  const auto outside = dir.Path() / "outside";
  std::filesystem::create_directories(outside);
  WriteTable(outside, "prof.dbf", {"N:N", "NOMBRE:40", "ABREV:4"}, {{"10", "Intruso", "XX"}});
  // Import holds only a link to a file outside it. Since links are not followed, the folder has no
  // table, the import is refused, and the working prof keeps TOLD.
  std::filesystem::create_symlink(outside / "prof.dbf", Import() / "prof.dbf");
  std::string error;
  EXPECT_FALSE(RunImport(ImportRoute::OlderGeneration, &error)) << "a link is no table of the folder";
  EXPECT_NE(error.find("no contiene ninguna tabla con datos"), std::string::npos) << error;
  EXPECT_EQ(Column(Program(), "prof", "ABREV"), (std::vector<std::string>{"TOLD"}));
}

}  // namespace
}  // namespace vestrado::test
