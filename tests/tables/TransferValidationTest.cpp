// Commits validate what they wrote into the model: the errors table gets
// the faults and the model its repairs.
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/tables/ErrorRows.h"
#include "core/tables/TransferChecks.h"
#include "tests/tables/TablesFixture.h"

namespace vestrado {
namespace {

// Builds a one-assignment school (MAT taught to 1A by P1 in R1, 2 hours as sessions "11"), empties
// the errors table, and wires a ValidationCommitChecks and a TransferContext over the fixture's
// data module, model, ui and frame. Each test loads dbf tables with the Fill functions, edits a
// row, and runs the matching Commit function. That commit validates what it stored in the model
// and appends rows to dm.TablaErrores. Faults() reads those rows back without the section headers,
// and the tests compare them, model.ErrorsPresent and the repaired model values with what each
// check should give.
class CommitValidation : public test::TablesFixture {
 protected:
  void SetUp() override {
    TablesFixture::SetUp();
    school.Subject("MAT");
    school.Group("1A", "1ESO", "A");
    school.Teacher("P1");
    school.Room("R1");
    school.Assign("MAT", "1A", "P1", "R1", "2", "11");
    // Each test starts from an empty errors table, so the row counts below reflect only the
    // commits the test itself runs.
    ASSERT_TRUE(ClearErrorRows(model, dm.TablaErrores));
  }

  // The fault rows (not the section headers) written since the last clearing.
  std::vector<ErrorRow> Faults() {
    std::vector<ErrorRow> out;
    for (ErrorRow& r : ReadErrorRows(dm.TablaErrores)) {
      // Section header rows carry LINEA -1, so a non-negative line keeps only real faults, each
      // tied to a table row.
      if (r.LINEA >= 0) out.push_back(std::move(r));
    }
    return out;
  }

  // ctx holds checks, and members are built in declaration order, so checks must stay declared
  // above ctx.
  ValidationCommitChecks checks{model, dm.TablaErrores, ui};
  TransferContext ctx{dm, model, ui, frame, checks, {}};
};

TEST_F(CommitValidation, CleanDataWritesOnlyTheSectionHeaders) {
  ASSERT_TRUE(FillSubjectNamesTable(ctx));
  ASSERT_TRUE(FillTeachersTable(ctx));
  ASSERT_TRUE(FillAssignmentsTable(ctx));
  ASSERT_TRUE(CommitSubjectNamesTable(ctx));
  ASSERT_TRUE(CommitTeachersTable(ctx));
  ASSERT_TRUE(CommitAssignmentsTable(ctx));
  const auto rows = ReadErrorRows(dm.TablaErrores);
  // Each of the three commits writes its section header and nothing else. The order of the headers
  // follows the order of the commits.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].TABLA, "NOMASG");
  EXPECT_EQ(rows[1].TABLA, "PROFES");
  EXPECT_EQ(rows[2].TABLA, "ASIG");
  EXPECT_FALSE(model.ErrorsPresent);
  // One rule is expected per commit, three in all, even though no fault was raised.
  EXPECT_EQ(frame.errorPaneRules, 3);
}

TEST_F(CommitValidation, FaultsOfTheCommittedTableBecomeErrorRows) {
  struct Case {
    const char* name;
    const char* field;  // of the first row of the table
    const char* value;
    const char* text;
    const char* table;
    int item;
  };
  const Case cases[] = {
      {"unknown teacher", "PROF", "PX", "Profesor desconocido en l\xEDnea n\xBA 1", "ASIG", 2},
      {"hours and sessions", "SESI", "111", "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1", "ASIG",
       5},
      {"subject without code", "ABREV", "", "Sin abreviatura en l\xEDnea n\xBA 1", "NOMASG", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(FillSubjectNamesTable(ctx));
    ASSERT_TRUE(FillAssignmentsTable(ctx));
    ASSERT_TRUE(ClearErrorRows(model, dm.TablaErrores));
    // The table named by the case picks both the dbf table to edit and the commit to run. Only
    // that table is validated, so exactly one fault is expected.
    const bool subjects = std::string(c.table) == "NOMASG";
    dbf::Table& t = subjects ? dm.TablaNomAsg : dm.TablaAsig;
    ASSERT_TRUE(t.First());
    ASSERT_TRUE(t.Edit());
    t.FieldByName(c.field).SetAsString(c.value);
    ASSERT_TRUE(t.Post());
    ASSERT_TRUE(subjects ? CommitSubjectNamesTable(ctx) : CommitAssignmentsTable(ctx));
    const auto faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].TEXTO, c.text);
    EXPECT_EQ(faults[0].TABLA, c.table);
    EXPECT_EQ(faults[0].LINEA, 0);
    EXPECT_EQ(faults[0].ITEM, c.item);
    EXPECT_TRUE(model.ErrorsPresent);
    // Put the school back for the next case.
    ASSERT_TRUE(t.Edit());
    // This restores SetUp's values: MAT for the subject code, P1 for the teacher, and "11" for the
    // sessions, which sum to the 2 hours. The recommit then leaves the model clean for the next
    // case. In the sessions case, "111" sums to 3 and so differs from 2 hours.
    t.FieldByName(c.field).SetAsString(subjects ? "MAT" : c.field == std::string("PROF") ? "P1" : "11");
    ASSERT_TRUE(t.Post());
    ASSERT_TRUE(subjects ? CommitSubjectNamesTable(ctx) : CommitAssignmentsTable(ctx));
  }
}

TEST_F(CommitValidation, BadOrMissingGridCellsAreRepairedAndReported) {
  ASSERT_TRUE(FillRoomsTable(ctx));
  dbf::Table& t = dm.TablaAula;
  ASSERT_TRUE(t.First());
  ASSERT_TRUE(t.Edit());
  // Two cells short of the week's 60, and a letter that is no availability code.
  std::string cells(58, '.');
  // A 'q' is no availability code and must be replaced. The 'x' is a valid code and must survive
  // the commit unchanged.
  cells[3] = 'q';
  cells[4] = 'x';
  t.FieldByName("CUAD1").SetAsString(cells);
  ASSERT_TRUE(t.Post());
  ASSERT_TRUE(CommitRoomsTable(ctx));
  const auto faults = Faults();
  // Three faults are expected: one for the 'q' and one for each of the two missing cells at 58 and
  // 59, all under the same text. ITEM is -1 because a grid cell is not a single field column.
  ASSERT_EQ(faults.size(), 3u);
  for (const ErrorRow& r : faults) {
    EXPECT_EQ(r.TEXTO, "Caracter incorrecto en el cuadro horario N\xBA 1");
    EXPECT_EQ(r.TABLA, "AULAS");
    EXPECT_EQ(r.ITEM, -1);
  }
  const Entity& room = model.Rooms[0];
  EXPECT_EQ(room.grid[3], '.');
  EXPECT_EQ(room.grid[4], 'x');
  // The two missing cells are padded with '.' in the model, like the replaced 'q' at position 3.
  EXPECT_EQ(room.grid[58], '.');
  EXPECT_EQ(room.grid[59], '.');
  EXPECT_TRUE(model.ErrorsPresent);
}

}  // namespace
}  // namespace vestrado
