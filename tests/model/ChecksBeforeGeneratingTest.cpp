/*
 * Runs Numerar's pre-generation checks on a small school set up by the fixture. FakeUserInterface
 * gives scripted answers, and QuietChecks records the rows written and the data checks that were
 * called or made to fail. Each test arranges assignments, grids or conditions and runs Numerar. It
 * then reads back the result, the recorded rows with their text, table, line and item, the
 * messages shown, and the ErrorsPresent and AssignmentKeysStale flags. Answers are used in order:
 * the first replies to the question about running checks, the second to the offer to inspect
 * warnings.
 */
#include "core/model/ChecksBeforeGenerating.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/Model.h"
#include "core/model/Numerar.h"
#include "core/texts/LanguageFile.h"
#include "tests/model/StackFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

using test::FakeUserInterface;
using test::QuietChecks;
using test::RecordedRow;
using test::SchoolBuilder;

// These are compared byte for byte with what the interface recorded, so spaces and single-byte
// characters must match the shown messages exactly.
const std::string kAskChecks = " \xBF HACER COMPROBACIONES ? ";
const std::string kErrorsStop = "Los errores impiden generar solucion.";
const std::string kAskInspect = "NO IMPIDEN poner en marcha el generador. \xBFInspeccionarlos?";

// Answers only for section "Otros", looked up by key. Any other section or a missing key returns
// false and leaves value untouched; the format test below expects the built-in text in that case.
class MapTexts : public TextSource {
 public:
  std::map<std::string, std::string> values;
  bool Find(std::string_view section, std::string_view key, std::string& value) const override {
    const auto it = values.find(std::string(key));
    if (section != "Otros" || it == values.end()) return false;
    value = it->second;
    return true;
  }
};

class ChecksTest : public ::testing::Test {
 protected:
  ChecksTest() : school(model) {
    school.Subject("M1");
    school.Subject("M2");
    school.Group("G1");
    school.Group("G2");
    school.Teacher("T1");
    school.Teacher("T2");
    school.Room("R1");
  }

  // A run of all sessions whose warnings are asked for and, when any is
  // found, passed over.
  bool RunWithWarnings() {
    // Yes runs the checks and No declines to inspect warnings, so with these answers only errors
    // make Numerar return false.
    ui.answers = {Answer::Yes, Answer::No};
    return Numerar(model, ui, quiet.checks);
  }

  std::vector<RecordedRow> Rows(const std::string& fragment) const { return quiet.sink.RowsWith(fragment); }
  bool Asked(const std::string& text) const { return ui.Showed(text); }

  Model model;
  SchoolBuilder school;
  FakeUserInterface ui;
  // Every Numerar call is given this object's checks; its sink and validation parts hold what the
  // tests read back.
  QuietChecks quiet{model, true};
};

// With no assignment the run stops before any data check. The sink is cleared once and gets the
// heading plus a general row with line -1, and the stop message appears without the checks
// question.
TEST_F(ChecksTest, WithoutAssignmentsOnlyTheGeneralRowIsWrittenAndTheRunStops) {
  EXPECT_FALSE(Numerar(model, ui, quiet.checks));
  ASSERT_EQ(quiet.sink.rows.size(), 2U);
  EXPECT_EQ(quiet.sink.rows[0].text, "ERRORES:");
  EXPECT_EQ(quiet.sink.rows[1].text, "No hay asignaturas para colocar.");
  EXPECT_EQ(quiet.sink.rows[1].line, -1);
  EXPECT_EQ(quiet.sink.clears, 1);
  EXPECT_TRUE(quiet.validation.calls.empty());
  EXPECT_TRUE(Asked(kErrorsStop));
  EXPECT_FALSE(Asked(kAskChecks));
  EXPECT_TRUE(model.ErrorsPresent);
}

TEST_F(ChecksTest, AFaultOfAnyDataCheckStopsTheRunEvenAfterTheWarnings) {
  school.Assign("M1", "G1", "T1", "R1", "1", "1");
  // Each check is made to fail in turn, yet all six still run in this order and the warnings
  // section is still written once. So a fault ends the run only after warnings were gathered, and
  // the offer to inspect them is never made.
  for (const char* check : {"NomAsg", "Asig", "AsigProf", "Grup", "Prof", "Aula"}) {
    SCOPED_TRACE(check);
    // The sink is not cleared here; the single warnings row per pass relies on Numerar clearing it
    // at the start of each run, as the first test counts.
    ui.messages.clear();
    quiet.validation.calls.clear();
    quiet.validation.faults = {check};
    EXPECT_FALSE(RunWithWarnings());
    EXPECT_EQ(quiet.validation.calls,
              (std::vector<std::string>{"NomAsg", "Asig", "AsigProf", "Grup", "Prof", "Aula"}));
    EXPECT_EQ(Rows("ADVERTENCIAS").size(), 1U);
    EXPECT_TRUE(Asked(kErrorsStop));
    EXPECT_FALSE(Asked(kAskInspect));
    EXPECT_TRUE(model.ErrorsPresent);
  }
}

TEST_F(ChecksTest, CleanDataGoOnWithoutAQuestionWhenNotAllSessionsArePlaced) {
  school.Assign("M1", "G1", "T1", "R1", "1", "1");
  // Turning fullGeneration off skips the checks question, so no message is shown and no warnings
  // section is written.
  quiet.checks.fullGeneration = false;
  EXPECT_TRUE(Numerar(model, ui, quiet.checks));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(Rows("ADVERTENCIAS").empty());
  EXPECT_FALSE(model.ErrorsPresent);
  EXPECT_TRUE(model.AssignmentKeysStale);
}

TEST_F(ChecksTest, AnsweringNoToTheChecksQuestionSkipsTheWarnings) {
  school.Assign("M1", "G1", "T1", "R1", "1", "1");
  // A full grid would raise a warning if the checks ran, so the missing warnings show that
  // answering No skipped them.
  model.Groups[0].grid.assign(MaxSlots, 'x');
  ui.answers = {Answer::No};
  EXPECT_TRUE(Numerar(model, ui, quiet.checks));
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].text, kAskChecks);
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  EXPECT_TRUE(Rows("ADVERTENCIAS").empty());
  EXPECT_FALSE(model.ErrorsPresent);
}

TEST_F(ChecksTest, ClassHoursAreCountedOnKeysRebuiltFromTheCheckedData) {
  school.Assign("M1", "G1", "T1", "R1", "3", "111");
  ASSERT_TRUE(AsignaClav(model, ui));
  // With the flag cleared, only a rebuild done by Numerar itself can pick up the changed teacher.
  model.AssignmentKeysStale = false;
  SetField(model.Assignments[0].PROF, "T2");  // as a check repairing the data would
  quiet.checks.fullGeneration = false;
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  // Three hours count as 6 half-hours, all credited to T2 at index 1 and none to T1.
  EXPECT_EQ(model.Stack.TeacherHoursTable[0], 0);
  EXPECT_EQ(model.Stack.TeacherHoursTable[1], 6);
  EXPECT_TRUE(model.AssignmentKeysStale);
}

TEST_F(ChecksTest, FewerFreeCellsThanHoursWarnForGroupsTeachersAndRoomsWithoutALoadRatio) {
  school.Assign("M1", "G1", "T1", "R1", "1", "1");
  model.Groups[0].grid.assign(MaxSlots, 'x');
  model.Groups[1].grid.assign(MaxSlots, 'x');  // no class hours at all
  model.Teachers[0].grid.assign(MaxSlots, 'x');
  model.Rooms[0].grid.assign(MaxSlots, 'x');
  EXPECT_TRUE(RunWithWarnings());
  const auto groups = Rows("horas de clase en grupo: ");
  ASSERT_EQ(groups.size(), 2U);
  // Line is the index in the named table, and item stays -1 for these warnings.
  EXPECT_EQ(groups[0].text, "N\xBA de huecos menor que n\xBA de horas de clase en grupo:  G1");
  EXPECT_EQ(groups[0].table, "GRUPOS");
  EXPECT_EQ(groups[0].line, 0);
  EXPECT_EQ(groups[0].item, -1);
  EXPECT_EQ(groups[1].line, 1);
  const auto teachers = Rows("horas de clase en prof: ");
  ASSERT_EQ(teachers.size(), 1U);
  EXPECT_EQ(teachers[0].table, "PROFES");
  const auto rooms = Rows("horas de clase en aula: ");
  ASSERT_EQ(rooms.size(), 1U);
  EXPECT_EQ(rooms[0].table, "AULAS");
  // No free cell: every ratio stays 0 and the assignment counts one free cell.
  EXPECT_FLOAT_EQ(model.Stack.NumerarOrder[0].difficulty, 20.2F + 40.0F);
  EXPECT_TRUE(model.ErrorsPresent);
  EXPECT_TRUE(Asked(kAskInspect));
}

TEST_F(ChecksTest, AnAssignmentWithFewerFreeCellsThanHoursWarns) {
  school.Week(1, 6);
  const int a = school.Assign("M1", "G1", "T1", "R1", "3", "111");
  school.Conditions(a, "@x0:");  // half-hours 0..9 prohibited: 2 cells left for 6
  EXPECT_TRUE(RunWithWarnings());
  const auto rows = Rows("huecos insuficiente");
  ASSERT_EQ(rows.size(), 1U);
  // The text numbers the assignment from one, while line holds its index 0.
  EXPECT_EQ(rows[0].text, "N\xBA de huecos insuficiente para asig. n\xBA  1");
  EXPECT_EQ(rows[0].table, "ASIG");
  EXPECT_EQ(rows[0].line, 0);
}

TEST_F(ChecksTest, MoreSessionsThanFreeDaysWarnExceptForTypesBAndG) {
  for (const char type : {'\0', 'G', 'B'}) {
    SCOPED_TRACE(type);
    // Resetting the count makes each pass redefine assignment 0 instead of adding another.
    model.AssignmentCount = 0;
    const int a = school.Assign("M1", "G1", "T1", "R1", "4", "1111");
    school.Conditions(a, "Dx0<Ex0<");  // Thursday and Friday prohibited
    school.AssignmentRef(a).TIPO = type;
    EXPECT_TRUE(RunWithWarnings());
    EXPECT_EQ(Rows("dias libres insuf.").size(), type == '\0' ? 1U : 0U);
  }
}

TEST_F(ChecksTest, ASessionLongerThanEveryFreeRunWarnsThroughTheSafeFormat) {
  const int a = school.Assign("M1", "G1", "T1", "R1", "2", "2");
  school.Conditions(a, "@x24@x68@x:<");  // runs of two free half-hours only
  MapTexts texts;
  ui.SetTextSource(&texts);
  // The first case has no translation and gets the built-in text. The second fills its string and
  // integer slots with the hours and the assignment number. The third has two integer slots, which
  // don't match those arguments, so the built-in text is used instead.
  const struct {
    const char* translation;
    std::string expected;
  } cases[] = {
      {nullptr, "No cabe la sesi\xF3n de 2 horas de la asig. n\xBA 1"},
      {"Session of %s hours does not fit: %d", "Session of 2 hours does not fit: 1"},
      {"Broken %d %d", "No cabe la sesi\xF3n de 2 horas de la asig. n\xBA 1"},
  };
  for (const auto& c : cases) {
    texts.values.clear();
    if (c.translation != nullptr) texts.values["SNoCabeSes"] = c.translation;
    EXPECT_TRUE(RunWithWarnings());
    ASSERT_EQ(quiet.sink.RowsWith(c.expected).size(), 1U) << c.expected;
    EXPECT_EQ(quiet.sink.RowsWith(c.expected)[0].table, "ASIG");
  }
  // A four-cell run on one day is enough.
  school.Conditions(a, "@x24@x68Ax:<");
  ui.SetTextSource(nullptr);
  EXPECT_TRUE(RunWithWarnings());
  EXPECT_TRUE(Rows("No cabe").empty());
}

// The hours of a group that few assignments may use make one line for each
// count, in words and whole hours, with the built-in texts and with the
// shipped language file alike.
TEST_F(ChecksTest, TheHoursOfAGroupWithFewPermittedAssignmentsMakeOneLineEach) {
  const int a = school.Assign("M1", "G1", "T1", "R1", "1", "1");
  const int b = school.Assign("M2", "G1", "T2", "R1", "1", "1");
  school.Conditions(a, "Ax04");      // Monday, first and second hour
  school.Conditions(b, "Ax04Bx8:");  // and Tuesday, fifth hour
  LanguageFile shipped;
  // The shipped language file is read from the source tree; the test stops if it cannot be opened.
  ASSERT_TRUE(shipped.Open(std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources" / "Castellano.IDI"));
  for (const TextSource* texts : {static_cast<const TextSource*>(nullptr), static_cast<const TextSource*>(&shipped)}) {
    ui.SetTextSource(texts);
    EXPECT_TRUE(RunWithWarnings());
    const auto rows = Rows("Grupo G1");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].text, "Grupo G1: ninguna asignatura puede ir el lunes a 1\xAA y 2\xAA hora.");
    EXPECT_EQ(rows[1].text, "Grupo G1: solo una asignatura puede ir el martes a 5\xAA hora.");
    for (const auto& row : rows) {
      EXPECT_EQ(row.table, "GRUPOS");
      EXPECT_EQ(row.line, 0);
    }
    EXPECT_TRUE(Rows(".0").empty());
  }
  // Cleared before the local language file goes out of scope.
  ui.SetTextSource(nullptr);
}

TEST_F(ChecksTest, MoreClassHoursThanPermittedHoursWarnForGroupsTeachersAndRooms) {
  school.Week(1, 2);
  const int a = school.Assign("M1", "G1", "T1", "R1", "2", "11");
  // One day of two hours has four half-hours; forbidding the first hour leaves the group two
  // permitted half-hours against the assignment's four.
  school.Conditions(a, "@x02");  // the first hour is forbidden to the assignment
  EXPECT_TRUE(RunWithWarnings());
  const auto groups = Rows("permit. en grupo ");
  ASSERT_EQ(groups.size(), 1U);
  EXPECT_EQ(groups[0].text, "N\xBA de h. de clase mayor que n\xBA de h. permit. en grupo  G1");
  // Teachers and rooms count forbidden hours too: two hours cover the four half-hours.
  EXPECT_TRUE(Rows("permit. en prof. ").empty());
  EXPECT_TRUE(Rows("permit. en aula ").empty());

  // One hour leaves two half-hours in the week, below the assignment's four even counting
  // forbidden ones, so the teacher and room now warn too.
  school.Week(1, 1);
  EXPECT_TRUE(RunWithWarnings());
  const auto teachers = Rows("permit. en prof. ");
  ASSERT_EQ(teachers.size(), 1U);
  EXPECT_EQ(teachers[0].table, "PROFES");
  EXPECT_EQ(teachers[0].line, 0);
  const auto rooms = Rows("permit. en aula ");
  ASSERT_EQ(rooms.size(), 1U);
  EXPECT_EQ(rooms[0].table, "AULAS");
}

TEST_F(ChecksTest, WarningsStopTheRunOnlyWhenTheUserWantsToInspectThem) {
  school.Assign("M1", "G1", "T1", "R1", "1", "1");
  model.Teachers[0].grid.assign(MaxSlots, 'x');
  // Choosing to inspect stops the run, but without the errors message.
  ui.answers = {Answer::Yes, Answer::Yes};
  EXPECT_FALSE(Numerar(model, ui, quiet.checks));
  EXPECT_TRUE(model.ErrorsPresent);
  EXPECT_FALSE(Asked(kErrorsStop));

  // Declining inspection lets the run go on, while the flag still records that warnings were
  // found.
  ui.answers = {Answer::Yes, Answer::No};
  EXPECT_TRUE(Numerar(model, ui, quiet.checks));
  EXPECT_TRUE(model.ErrorsPresent);
}

}  // namespace
}  // namespace vestrado
