// The exports of the solution to the other product's tables.
#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <fstream>

#include "core/base/AtomicFile.h"
#include "core/base/Paths.h"
#include "core/exchange/ExchangeStage.h"
#include "core/exchange/ExportSolution.h"
#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "core/tables/Guards.h"
#include "core/tables/Transfer.h"
#include "core/tables/TransferChecks.h"
#include "tests/exchange/ExchangeFixture.h"
#include "tests/model/StackFixture.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

TEST(SolutionRowTest, DayHourLengthAndTheCodesTakenFromReassignmentsAndChoices) {
  Model model;
  SchoolBuilder school(model);
  school.Week(5, 6);
  school.Subject("MAT");
  school.Group("1A", "ESO", "1");
  school.Group("1B", "ESO", "1");
  school.Teacher("T1");
  school.Teacher("T2");
  school.Room("R1");
  school.Room("R2");
  Session base;
  base.assignment = 0;
  base.subject = 0;
  base.group = 0;
  base.teacher = 0;
  base.room = 0;
  base.chosenTeacher = base.chosenRoom = -1;
  // NoneIndex in the second group, teacher and room leaves the row with the first ones, and -1 in
  // the chosen teacher and room means no choice has been made.
  base.group2 = base.teacher2 = base.room2 = NoneIndex;
  base.startSlot = 14;
  base.length = 4;

  // The expected values read a slot as half an hour, twelve to a day of 6 hours, with day and hour
  // counted from 1: slot 14 is 12 + 2, so day 2 and hour 1 + 2/2 = 2, and length 4 gives 4 / 2 = 2
  // sessions.
  SolutionRow row = SolutionRowOf(model, base);
  EXPECT_EQ(row.DIA, 2);
  EXPECT_DOUBLE_EQ(row.HORA, 2);
  EXPECT_DOUBLE_EQ(row.SESIONES, 2);
  EXPECT_EQ(row.ASIG, "MAT");
  EXPECT_EQ(row.PROF, "T1");
  EXPECT_EQ(row.CODGRUPO, "1A");
  EXPECT_EQ(row.NIVEL, "ESO");
  EXPECT_EQ(row.CURSO, "1");
  EXPECT_EQ(row.AULA, "R1");

  Session s = base;
  s.startSlot = 13;
  EXPECT_DOUBLE_EQ(SolutionRowOf(model, s).HORA, 1.5);
  // Slot 13 is 12 + 1, half an hour earlier, so hour 1.5. An unplaced session (slot -1) gives day
  // 0 and hour 0, while its sessions still follow its length: 2 / 2 = 1.
  s.startSlot = -1;
  s.length = 2;
  row = SolutionRowOf(model, s);
  EXPECT_EQ(row.DIA, 0);
  EXPECT_DOUBLE_EQ(row.HORA, 0);
  EXPECT_DOUBLE_EQ(row.SESIONES, 1);

  s = base;
  // AnyIndex stands for a pool. The row shows no teacher until chosenTeacher and chosenRoom name
  // one, and then it takes the chosen one.
  s.teacher = AnyIndex;
  s.room = AnyIndex;
  EXPECT_EQ(SolutionRowOf(model, s).PROF, "") << "a pool teacher not chosen yet";
  s.chosenTeacher = 1;
  s.chosenRoom = 1;
  EXPECT_EQ(SolutionRowOf(model, s).PROF, "T2");
  EXPECT_EQ(SolutionRowOf(model, s).AULA, "R2");
  s = base;
  // A second teacher, group and room, once set, take the place of the first ones in the row.
  s.teacher2 = 1;
  s.group2 = 1;
  s.room2 = 1;
  row = SolutionRowOf(model, s);
  EXPECT_EQ(row.PROF, "T2");
  EXPECT_EQ(row.CODGRUPO, "1B");
  EXPECT_EQ(row.AULA, "R2");
  s = base;
  s.teacher = 350;  // past the teachers in use
  // A negative subject, like a teacher past those in use, gives an empty code.
  s.subject = -3;
  row = SolutionRowOf(model, s);
  EXPECT_EQ(row.PROF, "");
  EXPECT_EQ(row.ASIG, "");
}

// Builds a school of two subjects, one group, two teachers and one room. It numbers and stacks the
// sessions, places the two-hour MAT block at slot 14, and fills the working tables from the model
// as the data window would.
class ExportTest : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    SchoolBuilder school(model);
    school.Week(5, 6);
    school.Subject("MAT");
    school.Subject("LEN");
    school.Group("1A", "ESO", "1");
    school.Teacher("T1");
    school.Teacher("T2");
    school.Room("R1");
    mat = school.Assign("MAT", "1A", "T1", "R1", "2", "2");
    school.Assign("LEN", "1A", "T2", "R1", "1", "1");
    // The sessions are cleared first so that Numerar and Apila start from none; QuietChecks hands
    // Numerar its checks.
    ClearSessions(model, true);
    QuietChecks quiet(model);
    ASSERT_TRUE(Numerar(model, ui, quiet.checks) && Apila(model, ui));
    model.SolutionExists = true;
    // The loop keeps the last session of the MAT assignment, and that is the one passed to
    // PlaceRing.
    for (int i = 0; i <= model.LastSession; ++i) {
      if (model.Sessions[static_cast<std::size_t>(i)].assignment == mat) matSession = i;
    }
    ASSERT_TRUE(PlaceRing(model, matSession, 14));
    // The working tables hold the data, as the data window leaves them.
    InstallTableGuards(dm, model, ui, frame);
    ValidationCommitChecks checks(model, dm.TablaErrores, ui);
    // Each fill reports its failure in ctx.error, and && stops at the first one that fails, so the
    // message names that table.
    TransferContext ctx{dm, model, ui, frame, checks, {}};
    ASSERT_TRUE(FillSubjectNamesTable(ctx) && FillTeachersTable(ctx) && FillGroupsTable(ctx) && FillRoomsTable(ctx) &&
                FillAssignmentsTable(ctx))
        << ctx.error;
  }
  void TearDown() override {
    // The guards come off while the tables are still open, before the base fixture closes them
    // all.
    RemoveTableGuards(dm);
    ExchangeTest::TearDown();
  }

  // The solution rows of a folder's soluc table as "ASIG PROF GRUPO AULA DIA HORA SESIONES".
  static std::vector<std::string> SolutionRows(const std::filesystem::path& folder) {
    std::vector<std::string> rows;
    const auto field = [&](const char* name) { return Column(folder, "soluc", name); };
    const auto asig = field("ASIG"), prof = field("PROF"), grupo = field("CODGRUPO"), nivel = field("NIVEL"),
               aula = field("AULA"), dia = field("DIA"), hora = field("HORA"), ses = field("SESIONES");
    // The columns are read separately and joined by index, all taken as long as ASIG. Sorting
    // makes the comparison independent of the table's row order.
    for (std::size_t i = 0; i < asig.size(); ++i) {
      rows.push_back(asig[i] + " " + prof[i] + " " + grupo[i] + "/" + nivel[i] + " " + aula[i] + " " + dia[i] + " " +
                     hora[i] + " " + ses[i]);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  NoDataFrame frame;
  int mat = -1;
  int matSession = -1;
  // Numbers come out of the table with four decimals. The unplaced LEN session has day 0 and hour
  // 0, and each hour of the placed MAT block is a row of its own, at hours 2 and 3 of day 2.
  const std::vector<std::string> expectedRows{
      "LEN T2 1A/ESO R1 0 0.0000 1.0000",
      "MAT T1 1A/ESO R1 2 2.0000 1.0000",
      "MAT T1 1A/ESO R1 2 3.0000 1.0000",
  };
};

TEST_F(ExportTest, OlderGenerationCopiesTheWorkingTablesAndTheSolutionIntoExport) {
  // LastSession is the highest index, so 2 means three sessions: one for LEN and two for MAT.
  ASSERT_EQ(model.LastSession, 2) << "the two-hour block is two sessions";
  std::string error;
  ASSERT_TRUE(ExportTables(ExportRoute::OlderGeneration, dm, model, ui, error)) << error;
  EXPECT_EQ(SolutionRows(dm.Folders().Export()), expectedRows);
  const auto exported = Snapshot(dm.Folders().Export());
  const auto working = Snapshot(Program());
  // Each table is looked up among the working files without regard to case. It must then appear in
  // Export under that exact name, byte for byte.
  for (const char* table : {"NomAsg.dbf", "Prof.dbf", "Grup.dbf", "Aula.dbf", "Asig.dbf", "soluc.dbf"}) {
    SCOPED_TRACE(table);
    const auto found = std::find_if(working.begin(), working.end(),
                                    [&](const auto& f) { return SameNameNoCase(f.first, table); });
    ASSERT_NE(found, working.end());
    ASSERT_TRUE(exported.count(found->first)) << "copied under its name as found";
    EXPECT_EQ(exported.at(found->first), found->second);
  }
  // Twice gives the same table: it is emptied first.
  ASSERT_TRUE(ExportTables(ExportRoute::OlderGeneration, dm, model, ui, error)) << error;
  EXPECT_EQ(SolutionRows(dm.Folders().Export()), expectedRows);
}

TEST_F(ExportTest, NewerGenerationRefillsItsTablesCompletesItsTeachersAndReceivesTheSolution) {
  // The scratch tables carry an extra field and an old subject row, and proft already holds T1 and
  // a lower-case t2.
  WriteTable(Scratch(), "AsigNomt.DBF", {"NOMBRE:40", "COD:4", "CODLARGO:8", "EXTRA:2"}, {{"Vieja", "OLD", "", "x"}});
  WriteTable(Scratch(), "proft.DBF", {"ABREV:4", "NOMBRE:40", "DEPART:40"},
             {{"T1", "Conocido", "Suyo"}, {"t2", "Otro", ""}});
  std::string error;
  ASSERT_TRUE(ExportTables(ExportRoute::NewerGeneration, dm, model, ui, error)) << error;
  // The subject table is emptied and refilled, so OLD goes. Teachers are only added to, and t2
  // does not match T2, so T2 is appended after the two already there.
  EXPECT_EQ(Column(Scratch(), "AsigNomt", "COD"), (std::vector<std::string>{"MAT", "LEN"}));
  EXPECT_EQ(Column(Scratch(), "proft", "ABREV"), (std::vector<std::string>{"T1", "t2", "T2"}));
  EXPECT_EQ(Column(Scratch(), "proft", "NOMBRE")[0], "Conocido") << "a known teacher is left as it is";
  EXPECT_FALSE(FindExchangeFile(Scratch(), "GRUPOST.DBF")) << "a missing table is not made";
  EXPECT_EQ(SolutionRows(Scratch()), expectedRows);
  // The solution table is found under the upper-case name.
  ASSERT_TRUE(FindExchangeFile(Scratch(), "SOLUC.DBF"));
}

// Without CODLARGO the newer subject table is refused: the error names the field and every scratch
// file keeps its bytes.
TEST_F(ExportTest, ANewerTableWithoutAFieldItNeedsIsRefusedAndLeftAsItWas) {
  WriteTable(Scratch(), "AsigNomt.DBF", {"NOMBRE:40", "COD:4"}, {{"Vieja", "OLD"}});
  const auto before = Snapshot(Scratch());
  std::string error;
  EXPECT_FALSE(ExportTables(ExportRoute::NewerGeneration, dm, model, ui, error));
  EXPECT_NE(error.find("CODLARGO"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(Scratch()), before);
}

TEST_F(ExportTest, TheWorkingTablesOpenBeforeAreOpenAfter) {
  // Opening the teacher table beforehand checks that an export leaves an open table open.
  ASSERT_TRUE(dm.TablaProf.Open());
  std::string error;
  ASSERT_TRUE(ExportTables(ExportRoute::OlderGeneration, dm, model, ui, error)) << error;
  EXPECT_TRUE(dm.TablaProf.Active());
}

// An export that the system stops (a full disk, a read-only folder) says
// why in Spanish, whichever file it was writing, and leaves Export as it was.
TEST_F(ExportTest, AFailedExportGivesTheSystemsReasonInSpanish) {
  // A first export that succeeds sets the state that Export must keep through every failure below.
  std::string first;
  ASSERT_TRUE(ExportTables(ExportRoute::OlderGeneration, dm, model, ui, first)) << first;
  const auto before = Snapshot(dm.Folders().Export());
  struct Case {
    int error;
    const char* reason;
  };
  for (const Case& c : {Case{ENOSPC, "disco lleno"}, Case{EROFS, "carpeta de solo lectura"}}) {
    int failures = 0;
    // Each budget lets that many bytes through before writes fail with the case's error, so the
    // failure lands at a different point. A budget large enough for the whole export succeeds and
    // is skipped, but at least one budget per case must fail.
    for (long long budget : {0LL, 1000LL, 4000LL, 8000LL, 16000LL}) {
      SCOPED_TRACE(std::string(c.reason) + " after " + std::to_string(budget) + " bytes");
      testing_hooks::FailWritesAfter(budget, c.error);
      std::string error;
      const bool exported = ExportTables(ExportRoute::OlderGeneration, dm, model, ui, error);
      // The hook is switched off before the checks, so later writes are not cut.
      testing_hooks::FailWritesAfter(-1);
      if (exported) continue;
      ++failures;
      // The table and, on a line of its own, the reason.
      EXPECT_EQ(error.rfind("No se puede escribir la tabla ", 0), 0u) << error;
      EXPECT_NE(error.find("\nMotivo: "), std::string::npos) << error;
      // The message ends with the reason and a full stop.
      EXPECT_EQ(error.substr(error.size() - std::string(c.reason).size() - 1), std::string(c.reason) + ".") << error;
      // No English system text may leak into the message.
      for (const char* english : {"cannot", "denied", "No space", "Read-only"}) {
        EXPECT_EQ(error.find(english), std::string::npos) << error;
      }
      EXPECT_EQ(Snapshot(dm.Folders().Export()), before);
    }
    EXPECT_GT(failures, 0);
  }
}

// A folder is called a folder, and the message is written as a sentence.
TEST_F(ExportTest, AnExportFolderThatCannotBeMadeIsNamedAsAFolder) {
  // Export is replaced by a plain file, so the folder cannot be created.
  const std::filesystem::path exported = dm.Folders().Export();
  std::filesystem::remove_all(exported);
  std::ofstream(exported) << "un archivo, no una carpeta";
  std::string error;
  EXPECT_FALSE(ExportTables(ExportRoute::OlderGeneration, dm, model, ui, error));
  // The message names the folder path, then a colon and the reason, and never speaks of a table.
  EXPECT_EQ(error.rfind("No se puede crear la carpeta " + exported.string() + ": ", 0), 0u) << error;
  EXPECT_EQ(error.back(), '.') << error;
  EXPECT_EQ(error.find("tabla"), std::string::npos) << error;
}

TEST(ExchangeStageTest, AStagingFolderThatCannotBeMadeSaysWhyInSpanish) {
  TempFolder folder;
  folder.Write("QTEMP", "un archivo, no una carpeta");
  // QTEMP is a plain file, so the staging folder inside it cannot be emptied and the stage is not
  // ready. The reason given is the Spanish one for a path that does not exist.
  ExchangeStage stage(folder / "QTEMP");
  EXPECT_FALSE(stage.Ready());
  EXPECT_EQ(stage.SetUpError(), "no se puede vaciar la carpeta " + (folder / "QTEMP" / "intercambio.tmp").string() +
                                    ": no existe el archivo o la carpeta");
}

}  // namespace
}  // namespace vestrado::test
