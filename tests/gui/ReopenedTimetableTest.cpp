// The school's second day in the running program: yesterday's timetable is
// closed, the data edited (a teacher added with a class, a subject given an
// hour more, a group's classes deleted, one hour more a day), saved, and the
// timetable opened again. Every class that stays keeps its day and hour, the
// counts and lists agree with the cells, and "Sesiones no colocadas" places
// the rest.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/timetable/TimetableLayout.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/ParamsDialog.h"
#include "gui/generation/TFormGenerar.h"
#include "core/timetable/SessionListTables.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/SolutionReports.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

class ReopenedTimetableTest : public DataWindowTest {
 protected:
  // Three groups of a level, three teachers, three rooms: MAT and GEH of
  // three hours and LEN of two in each group, one-hour sessions; 5 days of 6 hours.
  std::string WriteSchool() {
    Model school;
    SchoolBuilder b(school);
    b.Week(5, 6);
    for (const char* subject : {"MAT", "GEH", "LEN"}) b.Subject(subject);
    for (const char* group : {"E1A", "E2A", "E2B"}) {
      const int g = b.Group(group, "ESO", group[1] == '1' ? "1" : "2");
      SetField(b.EntityRef(EntityKind::Group, g).GRUPO(), Entity::GrupoSize, std::string_view(group + 2, 1));
    }
    for (const char* teacher : {"P01", "P02", "P03"}) {
      Entity& t = b.EntityRef(EntityKind::Teacher, b.Teacher(teacher));
      t.SetMAXHDIA(static_cast<std::uint8_t>(school.HoursPerDay));
      t.SetMINHDIA(0);
    }
    for (const char* room : {"A1A", "A2A", "A2B"}) b.Room(room);
    for (const char* group : {"E1A", "E2A", "E2B"}) {
      const std::string room = std::string("A") + (group + 1);
      b.Assign("MAT", group, "P01", room, "3", "111");
      b.Assign("GEH", group, "P02", room, "3", "111");
      b.Assign("LEN", group, "P03", room, "2", "11");
    }
    school.DataLoaded = true;
    const std::string path = (folder / "ESCUELA.DAT").string();
    SilentUserInterface silent;
    EXPECT_TRUE(WriteDataFile(school, silent, path));
    return path;
  }
  int RowWhere(const char* grid, std::initializer_list<std::pair<const char*, const char*>> cells) {
    DbfTableModel& rows = Rows(grid);
    for (int r = 0; r < rows.rowCount(); ++r) {
      bool all = true;
      for (const auto& [field, text] : cells) all = all && rows.CellText(r, field) == text;
      if (all) return r;
    }
    return -1;
  }
  void TypeRow(const char* grid, const std::vector<std::pair<const char*, QString>>& cells) {
    DbfTableModel& g = Rows(grid);
    g.AppendRow();
    int row = g.CurrentRow();
    for (const auto& [field, text] : cells) {
      ASSERT_TRUE(g.setData(g.index(row, g.ColumnOf(field)), text)) << grid << " " << field;
      row = g.CurrentRow();
    }
  }
  std::string Code(EntityKind kind, int index) const {
    const Entity* e = index >= 0 && index < AnyIndex ? model.EntityAt(kind, index) : nullptr;
    return e != nullptr ? std::string(FieldText(e->ABREV)) : std::string("?");
  }
  std::string Subject(const Session& s) const {
    return s.subject >= 0 && s.subject < model.SubjectNameCount
               ? std::string(FieldText(model.SubjectNames[static_cast<std::size_t>(s.subject)].ABREV))
               : std::string("?");
  }
  // Every class by its codes, with the day and the hour of the day of each
  // of its placed sessions ("MAT E1A P01 @ 2/3"); the unplaced ones last.
  std::multiset<std::string> Classes() const {
    std::multiset<std::string> classes;
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = model.Sessions[static_cast<std::size_t>(i)];
      if (s.assignment < 0) continue;
      std::string text = Subject(s) + " " + Code(EntityKind::Group, s.group) + " " + Code(EntityKind::Teacher, s.teacher);
      if (s.Placed()) {
        text += " @ " + std::to_string(s.startSlot / model.SlotsPerDay()) + "/" +
                std::to_string(s.startSlot % model.SlotsPerDay() / 2);
      }
      classes.insert(text);
    }
    return classes;
  }
  int Unplaced() const {
    int n = 0;
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = model.Sessions[static_cast<std::size_t>(i)];
      n += s.assignment >= 0 && !s.Placed() ? 1 : 0;
    }
    return n;
  }
  // What the teacher's own view says it has placed, and the sessions of
  // its cells: both must be what the sessions say.
  void ExpectTeacherViewsAgree() {
    TMarcoSoluc* frame = form->MarcoSoluc();
    ASSERT_NE(frame, nullptr);
    frame->PageControl->setCurrentIndex(0);
    for (int t = 0; t < model.TeacherCount; ++t) {
      SCOPED_TRACE(Code(EntityKind::Teacher, t));
      int placed = 0;
      for (int i = 0; i <= model.LastSession; ++i) {
        const Session& s = model.Sessions[static_cast<std::size_t>(i)];
        placed += s.assignment >= 0 && s.Placed() && s.teacher == t ? 1 : 0;
      }
      frame->MoveToRecord(EntityKind::Teacher, t);
      const QString summary = frame->SummaryLabel(OneTeacherView)->text();
      EXPECT_TRUE(summary.startsWith(QStringLiteral("Puestas:%1 ").arg(placed))) << summary.toStdString();
    }
  }
};

TEST_F(ReopenedTimetableTest, YesterdaysTimetableKeepsItsClassesAfterTheDataChanged) {
  const std::string data = WriteSchool();
  OpenDataWindow(data);
  ui.answers = {Answer::No, Answer::No};  // no checks of the warnings; no save at the end
  Generate("MPonerTodas");
  std::string first;
  for (const ShownMessage& m : ui.messages) first += m.text + "\n";
  if (form->MarcoDatos() != nullptr) {
    DbfTableModel& errors = Rows("gridErrores");
    for (int r = 0; r < errors.rowCount(); ++r) first += errors.CellText(r, "TEXTO") + "\n";
  }
  ASSERT_EQ(Unplaced(), 0) << first;
  const std::string solution = (folder / "ESCUELA.R01").string();
  dialogs.answers = {Latin1(solution)};
  form->Action(QStringLiteral("MSalvarSolComo"))->trigger();
  ASSERT_TRUE(fs::exists(solution));
  std::multiset<std::string> kept;
  for (const std::string& c : Classes()) {
    if (c.find(" E2B ") == std::string::npos) kept.insert(c);
  }
  ASSERT_NE(form->MarcoSoluc(), nullptr);
  ASSERT_TRUE(form->MarcoSoluc()->close());
  ASSERT_FALSE(model.SolutionExists);

  // The edits, with no timetable open.
  ui.messages.clear();
  form->ShowDataFrame(0);
  Page("TabProfes");
  TypeRow("DBGridProf", {{"ABREV", QStringLiteral("P09")}, {"NOMBRE", QStringLiteral("Nuevo")}});
  Page("TabAsig");
  TypeRow("DBGridAsig", {{"ASIG", QStringLiteral("MAT")},
                         {"GRUP", QStringLiteral("E2A")},
                         {"PROF", QStringLiteral("P09")},
                         {"AULA", QStringLiteral("A2A")},
                         {"NHORAS", QStringLiteral("1")},
                         {"SESI", QStringLiteral("1")}});
  const int geh = RowWhere("DBGridAsig", {{"ASIG", "GEH"}, {"GRUP", "E1A"}});
  ASSERT_GE(geh, 0);
  DbfTableModel& assignments = Rows("DBGridAsig");
  ASSERT_TRUE(assignments.setData(assignments.index(geh, assignments.ColumnOf("NHORAS")), QStringLiteral("4")));
  const int gehAgain = RowWhere("DBGridAsig", {{"ASIG", "GEH"}, {"GRUP", "E1A"}});
  ASSERT_TRUE(assignments.setData(assignments.index(gehAgain, assignments.ColumnOf("SESI")), QStringLiteral("1111")));
  std::vector<int> e2b;
  for (int r = 0; r < assignments.rowCount(); ++r) {
    if (assignments.CellText(r, "GRUP") == "E2B") e2b.push_back(r);
  }
  ASSERT_EQ(e2b.size(), 3u);
  DeleteRows("DBGridAsig", e2b);
  ui.answers = {Answer::Ok, Answer::Ok, Answer::Yes};
  form->SetModalRunner([](QDialog& dialog) {
    auto& parameters = dynamic_cast<TFormParaGen&>(dialog);
    parameters.EdHoras->setValue(7);
    parameters.BOK->click();
    return dialog.result();
  });
  form->Action(QStringLiteral("MParametrosGenerales"))->trigger();
  form->SetModalRunner({});
  ASSERT_EQ(model.HoursPerDay, 7);
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  ASSERT_FALSE(model.DataModified);
  ASSERT_EQ(model.AssignmentCount, 7);
  ASSERT_EQ(model.TeacherCount, 4);

  // Yesterday's timetable again.
  ui.messages.clear();
  ui.answers = {};
  dialogs.answers = {Latin1(solution)};
  form->Action(QStringLiteral("MAbrirSol"))->trigger();
  ASSERT_TRUE(model.SolutionExists);
  std::string said;
  for (const ShownMessage& m : ui.messages) said += m.text + "\n";
  EXPECT_NE(said.find("La soluci\xF3n se hizo para una semana de 5 d\xED" "as de 6 horas y los datos tienen 5 d\xED" "as de 7 "
                      "horas"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("impiden"), std::string::npos) << said;
  QApplication::processEvents();
  EXPECT_TRUE(CheckSolutionInvariants(model));

  // Every class of the groups that stay at its day and hour; the hour
  // added to GEH and the new teacher's class unplaced.
  std::multiset<std::string> placed;
  for (const std::string& c : Classes()) {
    if (c.find(" @ ") != std::string::npos) placed.insert(c);
  }
  EXPECT_EQ(placed, kept);
  EXPECT_EQ(Unplaced(), 2);
  ExpectTeacherViewsAgree();
  TMarcoSoluc* frame = form->MarcoSoluc();
  ASSERT_NE(frame, nullptr);
  frame->PageControl->setCurrentWidget(frame->Page("TabSinColocar"));
  QApplication::processEvents();
  QTableView* list = frame->Reports().listGrids[static_cast<std::size_t>(SessionList::Unplaced)];
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->model()->rowCount(), 2);

  // Generar > Poner > Sesiones no colocadas places both where there is room.
  ui.answers = {Answer::No, Answer::No};
  Generate("MPonerNoColocadas");
  EXPECT_EQ(Unplaced(), 0) << SolutionInvariantProblems(model);
  EXPECT_TRUE(CheckSolutionInvariants(model));
  ExpectTeacherViewsAgree();
}

}  // namespace
}  // namespace vestrado::test
