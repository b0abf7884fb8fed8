// The import of the common exchange tables and of the newer generation's
// assignments from the scratch folder.
#include <gtest/gtest.h>

#include "core/exchange/ImportFrame.h"
#include "tests/exchange/ExchangeFixture.h"

namespace vestrado::test {
namespace {

// HORAS is a character field here, so hours arrive as texts such as 3 and 2.5.
const std::vector<std::string> AsigtFields{"CASIG:4", "CPROF:4", "CGRUP:4", "CAULA:4", "HORAS:4", "SESIONES:20"};

class ImportNewerTest : public ExchangeTest {};

// Only subject names and assignments are in scratch, so the previous school's teachers and groups
// stay in the model.
TEST_F(ImportNewerTest, SubjectNamesAndAssignmentsAloneReplaceOnlyTheirTables) {
  WritePreviousSchool();
  WriteTable(Scratch(), "AsigNomt.DBF", {"NOMBRE:40", "COD:6", "CODLARGO:10", "OTRO:3"},
             {{"Matem\xE1ticas", "MAT", "MATEMATI"}, {"Lengua", "LENGUA", "LENGUACAST"}});
  WriteTable(Scratch(), "ASIGT.DBF", AsigtFields,
             {{"MAT", "TOLD", "GOLD", "ROLD", "3", "111"}, {"LEN", "TOLD", "GOLD", "", "2.5", "12345678901234567890"}});
  const auto foreignBefore = Snapshot(Scratch());
  ASSERT_TRUE(RunImport(ImportRoute::NewerGeneration));

  ASSERT_EQ(model.SubjectNameCount, 2);
  // LENGUA, six long, is cut to the four of ABREV, and LENGUACAST to the eight of ABREV8.
  EXPECT_EQ(Str(model.SubjectNames[1].ABREV), "LENG") << "cut to the working field";
  EXPECT_EQ(Str(model.SubjectNames[1].ABREV8), "LENGUACA");
  for (int i = 0; i < 2; ++i) {
    const SubjectName& s = model.SubjectNames[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.COLORFONDO, PaletteColour(i)) << "the first row takes colour 0";
    EXPECT_EQ(s.COLORFUENT, 0);
    EXPECT_EQ(s.ESTILOFOND, 5);
    EXPECT_EQ(s.POND, 1);
  }
  ASSERT_EQ(model.TeacherCount, 1);
  EXPECT_EQ(Str(model.Teachers[0].ABREV), "TOLD");
  ASSERT_EQ(model.GroupCount, 1);
  EXPECT_EQ(Str(model.Groups[0].ABREV), "GOLD");
  ASSERT_EQ(model.AssignmentCount, 2);
  EXPECT_EQ(Str(model.Assignments[0].NHORAS), "3");
  EXPECT_EQ(Str(model.Assignments[0].SESI), "111");
  // 2.5 becomes 2 and the 1252 one-half, and the twenty-digit session text is cut to 14.
  EXPECT_EQ(Str(model.Assignments[1].NHORAS), "2\xBD");
  EXPECT_EQ(Str(model.Assignments[1].SESI), "12345678901234");
  // The assignments table gives each imported row 0 pupils.
  EXPECT_EQ(Column(Program(), "asig", "NALUM"), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(Snapshot(Scratch()), foreignBefore) << "the foreign tables are only read";
}

TEST_F(ImportNewerTest, EntitiesGetFixedDefaultsAndEmptyGrids) {
  // The general hour parameters are set to 7 and 1, so the teacher's limits of 5 and 2 show that
  // they come from fixed defaults.
  model.MaxHoursPerDay = 7;
  model.MinHoursPerDay = 1;
  WriteTable(Scratch(), "GRUPOST.DBF", {"ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1"},
             {{"1A", "M", "ESO", "1", "A"}, {"1B", "M", "ESO", "1", "B"}, {"2A", "T", "BACH", "2", "A"}});
  WriteTable(Scratch(), "proft.DBF", {"ABREV:4", "NOMBRE:40", "DEPART:40"}, {{"AR", "Ana Rey", "Ciencias"}});
  WriteTable(Scratch(), "AULAT.DBF", {"ABREV:4", "NOMBRE:40", "EDIFICIO:1"}, {{"A1", "Aula uno", "B"}});
  ASSERT_TRUE(RunImport(ImportRoute::NewerGeneration));

  // Groups are numbered in steps of ten in row order, and every grid field holds 200 dots.
  EXPECT_EQ(Column(Program(), "grup", "N"), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(Column(Program(), "grup", "MAXALUM"), (std::vector<std::string>{"0", "0", "0"}));
  for (const char* table : {"grup", "prof", "aula"}) {
    SCOPED_TRACE(table);
    for (const char* grid : {"CUAD1", "CUAD2"}) {
      for (const std::string& cells : Column(Program(), table, grid)) EXPECT_EQ(cells, std::string(200, '.'));
    }
  }
  ASSERT_EQ(model.GroupCount, 3);
  EXPECT_EQ(std::string(model.Groups[2].NIVEL()), "BACH");
  ASSERT_EQ(model.TeacherCount, 1);
  EXPECT_EQ(model.Teachers[0].limits[0], 5) << "not the general parameters";
  EXPECT_EQ(model.Teachers[0].limits[1], 2);
  EXPECT_EQ(Str(model.Teachers[0].second), "Ciencias");
  ASSERT_EQ(model.RoomCount, 1);
  // The room's building letter B lands in its second field.
  EXPECT_EQ(model.Rooms[0].second[0], 'B');
}

// An empty HORAS is not a number, so the import is refused and the error names the field. The
// program folder stays as it was, even though the subject names were valid.
TEST_F(ImportNewerTest, AssignmentsWithHoursThatAreNoNumberAreRefusedBeforeAnyTableChanges) {
  WritePreviousSchool();
  WriteTable(Scratch(), "AsigNomt.DBF", {"NOMBRE:40", "COD:4", "CODLARGO:8"}, {{"Nueva", "NEW", ""}});
  WriteTable(Scratch(), "ASIGT.DBF", AsigtFields, {{"NEW", "TOLD", "GOLD", "", "", "1"}});
  const auto before = Snapshot(Program());
  std::string error;
  EXPECT_FALSE(RunImport(ImportRoute::NewerGeneration, &error));
  EXPECT_NE(error.find("HORAS"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(Program()), before) << "the subject names staged before the refusal were not put in place";
}

}  // namespace
}  // namespace vestrado::test
