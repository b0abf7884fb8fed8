// While a solution exists its sessions name subject names, groups, teachers
// and rooms by their record places: the example school, generated, keeps
// every placed session's codes through the commits of every page of the
// data window, the save and a fresh reading, and the commands that would
// change the order are refused.
#include <QAction>
#include <filesystem>
#include <map>
#include <tuple>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/ChecksSink.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/QuietGeneration.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// The codes a session names, by the entity places it holds.
using SessionCodes = std::map<int, std::vector<std::string>>;

std::string CodeAt(const Model& m, EntityKind kind, int index) {
  if (index < 0 || index >= m.EntityCountOf(kind)) return "#" + std::to_string(index);
  return std::string(FieldText(m.EntityAt(kind, index)->ABREV));
}

SessionCodes PlacedSessionCodes(const Model& m) {
  SessionCodes codes;
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session* s = m.SessionAt(i);
    if (s == nullptr || s->assignment < 0 || !s->Placed()) continue;
    const int subject = s->subject;
    codes[i] = {subject >= 0 && subject < m.SubjectNameCount
                    ? std::string(FieldText(m.SubjectNames[static_cast<std::size_t>(subject)].ABREV))
                    : "#" + std::to_string(subject),
                CodeAt(m, EntityKind::Group, s->group),     CodeAt(m, EntityKind::Teacher, s->teacher),
                CodeAt(m, EntityKind::Teacher, s->chosenTeacher), CodeAt(m, EntityKind::Room, s->room),
                CodeAt(m, EntityKind::Room, s->chosenRoom)};
  }
  return codes;
}

class SolutionOrderTest : public AppShellTest {
 protected:
  // The shipped example as EJEMPLO.DAT and a generated solution EJEMPLO.R01,
  // opened in the main window.
  TMarcoDatos& OpenGeneratedExample() {
    dataPath = (folder / "EJEMPLO.DAT").string();
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources/examples/Ejemplo.DAT", dataPath);
    solutionPath = (folder / "EJEMPLO.R01").string();
    {
      Model school;
      SilentUserInterface silent{Answer::No};  // no warnings phase, no save at the end
      EXPECT_TRUE(AllocateModel(school));
      school.DataPath = dataPath;
      EXPECT_TRUE(ReadDataFile(school, silent, dataPath));
      GenerateQuietly(school, silent);
      EXPECT_FALSE(PlacedSessionCodes(school).empty());
      school.SolutionExists = true;
      EXPECT_TRUE(WriteSolutionFile(school, silent, solutionPath));
    }
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString(dataPath), QString::fromStdString(solutionPath)};
    window.FileOpen();
    window.MAbrirSolClick();
    EXPECT_TRUE(model.SolutionExists);
    EXPECT_NE(window.MarcoDatos(), nullptr);
    return *window.MarcoDatos();
  }

  std::string dataPath, solutionPath;
};

TEST_F(SolutionOrderTest, EveryPageCommittedSavedAndReadAgainKeepsTheSessionsCodes) {
  TMarcoDatos& frame = OpenGeneratedExample();
  const SessionCodes before = PlacedSessionCodes(model);
  ASSERT_GT(before.size(), 500u);

  // Each page shown and left: each one's table is committed into the model.
  for (int page = 0; page < frame.PageControl()->count(); ++page) frame.PageControl()->setCurrentIndex(page);
  frame.ShowTab(DataTab::SubjectNames);
  EXPECT_EQ(PlacedSessionCodes(model), before);

  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  form->MSalvarSolClick();
  Model read;
  SilentUserInterface silent;
  ASSERT_TRUE(AllocateModel(read));
  read.DataPath = dataPath;
  ASSERT_TRUE(ReadDataFile(read, silent, dataPath));
  ASSERT_TRUE(ReadSolutionFile(read, silent, solutionPath));
  EXPECT_EQ(PlacedSessionCodes(read), before);
}

TEST_F(SolutionOrderTest, CommandsThatWouldChangeTheOrderAreRefused) {
  TMarcoDatos& frame = OpenGeneratedExample();
  frame.ShowTab(DataTab::Teachers);
  frame.ShowTab(DataTab::SubjectNames);
  DataGrid& subjects = *frame.Grid(QStringLiteral("DBGridNomAsg"));
  const int rows = subjects.Model()->rowCount();
  const std::string first = subjects.Model()->CellText(0, "ABREV");
  subjects.SelectRow(0, true);
  struct Command {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Command> commands = {
      {"Cortar", [&] { frame.CutSelectedRows(); }},
      {"Borrar", [&] { frame.DeleteSelectedRows(); }},
      {"Insertar", [&] { frame.InsertRow(); }},
      {"Suprimir", [&] { frame.SuppressRow(); }},
      {"Pegar", [&] {
         frame.CopySelectedRows();
         frame.PasteRows();
       }},
      {"fila nueva", [&] { subjects.Model()->AppendRow(); }},
      {"asistente de profesores", [&] { frame.BAnadirProfesClick(); }},
      {"asistente de aulas", [&] { frame.BAnadirAulasClick(); }},
      {"asistente de grupos", [&] { frame.BAnadirGrupoClick(); }},
  };
  for (const Command& command : commands) {
    ui.messages.clear();
    command.run();
    // Each says what it refuses (a reorder, or teachers, rooms or groups added).
    EXPECT_TRUE(ui.Showed("mientras haya una soluci\xF3n abierta")) << command.name;
    EXPECT_EQ(subjects.Model()->rowCount(), rows) << command.name;
    EXPECT_EQ(subjects.Model()->CellText(0, "ABREV"), first) << command.name;
  }
  // The code of a subject cannot be typed over either.
  DbfTableModel& grid = *subjects.Model();
  EXPECT_FALSE(grid.setData(grid.index(0, grid.ColumnOf("ABREV")), QStringLiteral("ZZZ")));
}

}  // namespace
}  // namespace vestrado::test
