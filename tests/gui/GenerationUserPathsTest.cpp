// Generation as a user meets it in the running program: a school typed
// from Nuevos datos gets a timetable without clashes that every view shows
// and the print previews; the findings of the checks before generating are
// all listed in the data window.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/reports/ReportDocument.h"
#include "core/tables/DataModule.h"
#include "core/timetable/TimetableLayout.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/printing/TFormSelecImprimir.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

class GenerationUserPathsTest : public DataWindowTest {
 protected:
  DbfTableModel& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name))->Model(); }
  // A row typed at the end of a grid: the cells in the order given.
  void TypeRow(const char* grid, const std::vector<std::pair<const char*, QString>>& cells) {
    DbfTableModel& g = Grid(grid);
    const int before = g.rowCount();
    g.AppendRow();  // the new-row handlers post the row they make
    ASSERT_EQ(g.rowCount(), before + 1) << grid;
    int row = g.CurrentRow();
    for (const auto& [field, text] : cells) {
      ASSERT_TRUE(g.setData(g.index(row, g.ColumnOf(field)), text)) << grid << " " << field;
      row = g.CurrentRow();  // the row moves when its code sorts elsewhere
    }
  }
  // Generar > Poner > Todas las sesiones, with "Generar" pressed once in the
  // generation window; any other dialog that comes up meanwhile is closed.
  void GenerateAll() { Generate("MPonerTodas"); }
  std::vector<std::string> ErrorPaneRows() {
    DbfTableModel& errors = Grid("gridErrores");
    std::vector<std::string> rows;
    for (int r = 0; r < errors.rowCount(); ++r) rows.push_back(errors.CellText(r, "TEXTO"));
    return rows;
  }
};

// One subject, a teacher and a room from their wizards, two groups and two
// assignments typed into the grids: the two groups share the teacher and
// the room, six hours each in three two-hour sessions.
TEST_F(GenerationUserPathsTest, ASchoolTypedFromNuevosDatosGetsATimetableWithoutClashes) {
  TMainForm& window = StartForm();
  window.resize(1200, 800);
  window.show();
  window.Action(QStringLiteral("MNuevosDatos"))->trigger();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  TMarcoDatos& frame = *window.MarcoDatos();

  Page("TabNomAsg");
  TypeRow("DBGridNomAsg", {{"ABREV", QStringLiteral("MAT")}, {"NOMBRE", QStringLiteral("Matematicas")}});
  frame.RunDialog = [](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFormAnadirEntidades&>(dialog);
    wizard.EdNumProf()->setValue(1);
    wizard.findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque"))->click();
    wizard.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
    return wizard.result();
  };
  Page("TabProfes");
  Find("BAnadirProfes")->click();
  Page("TabAulas");
  Find("BAnadirAulas")->click();
  frame.RunDialog = nullptr;
  ASSERT_EQ(model.TeacherCount, 1);
  ASSERT_EQ(model.RoomCount, 1);
  const QString teacher = QString::fromLatin1(FieldText(model.Teachers[0].ABREV).data(),
                                              static_cast<int>(FieldText(model.Teachers[0].ABREV).size()));
  const QString room = QString::fromLatin1(FieldText(model.Rooms[0].ABREV).data(),
                                           static_cast<int>(FieldText(model.Rooms[0].ABREV).size()));
  Page("TabGrupos");
  for (const char* group : {"G1", "G2"}) {
    TypeRow("DBGridGrup", {{"ABREV", QString::fromLatin1(group)},
                           {"NIVEL", QStringLiteral("ESO")},
                           {"CURSO", QStringLiteral("1")},
                           {"GRUPO", QString::fromLatin1(group + 1)}});
  }
  Page("TabAsig");
  for (const char* group : {"G1", "G2"}) {
    TypeRow("DBGridAsig", {{"ASIG", QStringLiteral("MAT")},
                           {"GRUP", QString::fromLatin1(group)},
                           {"PROF", teacher},
                           {"AULA", room},
                           {"NHORAS", QStringLiteral("6")},
                           {"SESI", QStringLiteral("222")}});
  }

  ui.answers = {Answer::No, Answer::No};  // no checks of the warnings; no save at the end
  GenerateAll();
  ASSERT_EQ(model.AssignmentCount, 2);
  ASSERT_EQ(model.GroupCount, 2);
  EXPECT_FALSE(ui.Showed("no es v\xE1lida")) << "the check after the run found a clash";
  EXPECT_TRUE(CheckSolutionInvariants(model));
  int sessions = 0;
  int placed = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = model.Sessions[static_cast<std::size_t>(i)];
    if (s.assignment < 0) continue;
    ++sessions;
    placed += s.Placed() ? 1 : 0;
  }
  EXPECT_GT(sessions, 0);
  std::string shown;
  for (const ShownMessage& m : ui.messages) shown += m.text + "\n";
  for (const std::string& row : ErrorPaneRows()) shown += row + "\n";
  EXPECT_EQ(placed, sessions) << shown;

  // Every teacher's, group's and room's own view shows its placed hours.
  TMarcoSoluc* solution = window.MarcoSoluc();
  ASSERT_NE(solution, nullptr);
  struct Shown {
    int page, view;
    EntityKind kind;
    const char* placed;
  };
  for (const Shown& s : {Shown{0, OneTeacherView, EntityKind::Teacher, "Puestas:12 "},
                         Shown{1, OneGroupView, EntityKind::Group, "Puestas:6 "},
                         Shown{2, OneRoomView, EntityKind::Room, "Puestas:12 "}}) {
    solution->PageControl->setCurrentIndex(s.page);
    for (int e = 0; e < model.EntityCountOf(s.kind); ++e) {
      SCOPED_TRACE(std::to_string(s.view) + "/" + std::to_string(e));
      solution->MoveToRecord(s.kind, e);
      EXPECT_TRUE(solution->SummaryLabel(s.view)->text().startsWith(QString::fromLatin1(s.placed)))
          << solution->SummaryLabel(s.view)->text().toStdString();
      const QAbstractItemModel& cells = solution->Grid(s.view)->Timetable();
      int filled = 0;
      for (int r = 1; r < cells.rowCount(); ++r) {
        for (int c = 1; c < cells.columnCount(); ++c) filled += cells.index(r, c).data().toString().contains(QStringLiteral("MAT"));
      }
      EXPECT_GT(filled, 0);
    }
  }

  // The print preview of a group is not empty.
  std::vector<ReportDocument> previews;
  form->SetPreviewRunner([&previews](const ReportDocument& document, const ReportFonts&) { previews.push_back(document); });
  form->SetModalRunner([](QDialog& dialog) {
    dialog.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
    return dialog.result();
  });
  solution->PageControl->setCurrentIndex(1);
  solution->MoveToRecord(EntityKind::Group, 0);
  form->Action(QStringLiteral("MImprimir"))->trigger();
  ASSERT_EQ(previews.size(), 1u);
  int matCells = 0;
  for (const auto& row : previews[0].rows) {
    for (const std::string& cell : row) matCells += cell.find("MAT") != std::string::npos ? 1 : 0;
  }
  EXPECT_GT(matCells, 0);
}

// A school whose checks find three errors (an unknown group, teacher and
// room in three assignments) and four warnings (G2 and P2 have 31 hours of
// class in a week of 30); without the unknown codes it has the warnings only.
std::string WriteCheckedSchool(const std::filesystem::path& folder, bool withErrors) {
  Model school;
  SchoolBuilder b(school);
  b.Week(5, 6);
  for (const char* subject : {"MAT", "M1", "M2", "M3", "M4", "M5", "M6"}) b.Subject(subject);
  b.Group("G1");
  b.Group("G2");
  b.Teacher("P1");
  b.Teacher("P2");
  b.Room("A1");
  b.Assign("MAT", "G1", "P1", "A1", "2", "11");
  if (withErrors) {
    b.Assign("MAT", "ZZ", "P1", "A1", "2", "11");
    b.Assign("MAT", "G1", "ZZ", "A1", "2", "11");
    b.Assign("MAT", "G1", "P1", "ZZ", "2", "11");
  }
  for (const char* subject : {"M1", "M2", "M3", "M4", "M5"}) b.Assign(subject, "G2", "P2", "", "6", "222");
  b.Assign("M6", "G2", "P2", "", "1", "1");
  school.DataLoaded = true;
  const std::string path = (folder / (withErrors ? "ERRORES.DAT" : "AVISOS.DAT")).string();
  SilentUserInterface silent;
  EXPECT_TRUE(WriteDataFile(school, silent, path));
  return path;
}

// Generar > Poner > Todas las sesiones > Generar, "Sí" to the checks, then
// Aceptar on "Los errores impiden generar solución." or "Sí" to
// "¿Inspeccionarlos?": the data window shows its errors pane with every
// finding the checks wrote.
class CheckFindingsTest : public GenerationUserPathsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CheckFindingsTest, TheDataWindowListsEveryFindingOfTheChecks) {
  const bool withErrors = GetParam();
  const std::vector<std::string> errors = {"Grupo desconocido en l\xEDnea n\xBA 2", "Profesor desconocido en l\xEDnea n\xBA 3",
                                           "Aula desconocida en l\xEDnea n\xBA 4"};
  const std::vector<std::string> warnings = {"huecos menor que n\xBA de horas de clase en grupo",
                                             "huecos menor que n\xBA de horas de clase en prof",
                                             "permit. en grupo", "permit. en prof"};
  TMarcoDatos& frame = OpenDataWindow(WriteCheckedSchool(folder.Path(), withErrors));
  ui.messages.clear();
  ui.answers = {Answer::Yes, Answer::Yes};  // the checks; inspect the findings
  GenerateAll();
  EXPECT_EQ(ui.Showed("Los errores impiden"), withErrors);
  EXPECT_EQ(ui.Showed("Inspeccionarlos"), !withErrors);
  EXPECT_TRUE(model.ErrorsPresent);

  ASSERT_EQ(form->MarcoDatos(), &frame);
  EXPECT_TRUE(frame.isVisible());
  EXPECT_GE(frame.ErrorPaneHeight(), 50) << "the errors pane is in sight";
  EXPECT_GT(frame.FrameHeight(), 400) << "the data window comes back at a size that shows its grids and its errors";
  const std::vector<std::string> rows = ErrorPaneRows();
  std::string listed;
  for (const std::string& row : rows) listed += row + "\n";
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "ERRORES:");
  const auto count = [&rows](const std::string& text) {
    return std::count_if(rows.begin(), rows.end(), [&text](const std::string& row) { return row.find(text) != std::string::npos; });
  };
  for (const std::string& error : errors) EXPECT_EQ(count(error), withErrors ? 1 : 0) << error << "\n" << listed;
  EXPECT_EQ(count("ADVERTENCIAS"), 1) << listed;
  for (const std::string& warning : warnings) EXPECT_EQ(count(warning), 1) << warning << "\n" << listed;
  // Every finding names its record; the warnings come after their header.
  const auto header = std::find(rows.begin(), rows.end(), "ADVERTENCIAS");
  EXPECT_EQ(std::count_if(header, rows.end(), [](const std::string& row) { return row.find("P2") != std::string::npos || row.find("G2") != std::string::npos; }), 4) << listed;
}

INSTANTIATE_TEST_SUITE_P(ErrorsAndWarnings, CheckFindingsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "WithErrors" : "WarningsOnly"; });

}  // namespace
}  // namespace vestrado::test
