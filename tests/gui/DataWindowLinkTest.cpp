// The data window joined to the model in the running program: the tables
// filled from an opened data file, edits committed back at every commit
// point, the table handlers' defaults and refusals, the errors pane, and the
// window's place kept in the configuration.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <cstdlib>

#include "core/dbf/Database.h"
#include "core/files/DataFile.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "core/files/Autosave.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/ForeignDbf.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class DataWindowLinkTest : public AppShellTest {
 protected:
  // The main window with the small school opened from COLEGIO.DAT.
  TMarcoDatos& OpenSchool() {
    dataPath = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString(dataPath)};
    window.FileOpen();
    EXPECT_TRUE(model.DataLoaded);
    EXPECT_NE(window.MarcoDatos(), nullptr);
    return *window.MarcoDatos();
  }
  DbfTableModel& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name))->Model(); }
  // Sets a cell of a grid as the user's typing does; false when refused.
  bool Type(const char* grid, int row, const char* field, const QString& text) {
    DbfTableModel& g = Grid(grid);
    return g.setData(g.index(row, g.ColumnOf(field)), text);
  }
  int RowOf(const char* grid, const char* field, const std::string& text) {
    DbfTableModel& g = Grid(grid);
    for (int r = 0; r < g.rowCount(); ++r) {
      if (g.CellText(r, field) == text) return r;
    }
    return -1;
  }
  // The data file as a fresh reading sees it.
  std::unique_ptr<Model> ReadBack(const std::string& path) {
    auto read = std::make_unique<Model>();
    AllocateModel(*read);
    SilentUserInterface silent;
    EXPECT_TRUE(ReadDataFile(*read, silent, path));
    return read;
  }
  // The file of the folder with this extension, whatever its letter case.
  std::string FileWithExtension(const std::string& extension) {
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      if (QString::fromStdString(entry.path().extension().string()).compare(QString::fromStdString(extension),
                                                                             Qt::CaseInsensitive) == 0) {
        return entry.path().string();
      }
    }
    return {};
  }

  std::string dataPath;
};

TEST_F(DataWindowLinkTest, TheOpenedDataSetFillsTheTablesAndEditsComeBackWhenThePageIsLeft) {
  TMarcoDatos& frame = OpenSchool();
  EXPECT_EQ(Grid("DBGridNomAsg").rowCount(), 1);
  EXPECT_EQ(Grid("DBGridNomAsg").CellText(0, "ABREV"), "MAT");
  frame.ShowTab(DataTab::Teachers);
  ASSERT_EQ(Grid("DBGridProf").rowCount(), 3);
  EXPECT_EQ(Grid("DBGridProf").CellText(1, "ABREV"), "LUIS");
  EXPECT_EQ(Grid("DBGridProf").CellText(1, "DEPART"), "LETRAS");
  EXPECT_EQ(Grid("DBGridGrup").rowCount(), 1);
  EXPECT_EQ(Grid("DBGridAula").rowCount(), 1);
  ASSERT_EQ(Grid("DBGridAsig").rowCount(), 1);
  EXPECT_EQ(Grid("DBGridAsig").CellText(0, "PROF"), "ANA");
  // The teacher's assignments under the teacher.
  Grid("DBGridProf").SetCurrentRow(0);
  frame.Grid("DBGridAsigProf")->Reload();
  EXPECT_EQ(Grid("DBGridAsigProf").rowCount(), 1);
  EXPECT_FALSE(model.DataModified);

  // A teacher's name typed, then another page: the model has it.
  const int luis = RowOf("DBGridProf", "ABREV", "LUIS");
  ASSERT_TRUE(Type("DBGridProf", luis, "NOMBRE", QStringLiteral("Luis Gil")));
  EXPECT_TRUE(model.DataModified);
  frame.ShowTab(DataTab::Assignments);
  EXPECT_EQ(std::string(model.Teachers[1].name), "Luis Gil");
  EXPECT_EQ(std::string(model.Teachers[1].ABREV), "LUIS");

  // An assignment's hours, committed at the window's deactivation.
  ASSERT_TRUE(Type("DBGridAsig", 0, "NHORAS", QString::fromUtf8("3\u00BD")));
  frame.FormDeactivate();
  EXPECT_EQ(std::string(model.Assignments[0].NHORAS), "3\xBD");
  EXPECT_FALSE(frame.DataFrameModified());

  // The comment counts as an edit and is committed as well.
  model.DataModified = false;
  frame.ShowTab(DataTab::Comment);
  EXPECT_FALSE(model.DataModified);  // showing it is none
  frame.MemoComent()->setPlainText(QStringLiteral("Horario provisional"));
  EXPECT_TRUE(model.DataModified);
  frame.ShowTab(DataTab::SubjectNames);
  EXPECT_EQ(std::string(model.DataComment), "Horario provisional");
}

TEST_F(DataWindowLinkTest, NewTeacherRowsGetTheirDefaultsAndATeacherWithAssignmentsIsNotDeleted) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Teachers);
  DbfTableModel& teachers = Grid("DBGridProf");
  teachers.AppendRow();
  ASSERT_EQ(teachers.rowCount(), 4);
  const int added = RowOf("DBGridProf", "ABREV", "40");
  ASSERT_GE(added, 0) << "a new row is numbered and named after the rows before it";
  EXPECT_EQ(teachers.CellText(added, "N"), "40");
  EXPECT_EQ(teachers.CellText(added, "MAXHDIA"), std::to_string(model.MaxHoursPerDay));

  // ANA teaches MAT in 1A: her row stays, with the warning.
  const int ana = RowOf("DBGridProf", "ABREV", "ANA");
  ui.messages.clear();
  teachers.removeRows(ana, 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, Caption::Warning);
  EXPECT_EQ(ui.messages[0].text,
            "Este profesor tiene asignaturas.\nDeben ser borradas antes de efectuar esta operaci\xF3n.");
  EXPECT_EQ(teachers.rowCount(), 4);
  // PEP teaches nothing and goes.
  teachers.removeRows(RowOf("DBGridProf", "ABREV", "PEP"), 1);
  EXPECT_EQ(teachers.rowCount(), 3);

  frame.ShowTab(DataTab::Groups);
  ASSERT_EQ(model.TeacherCount, 3);
  std::vector<std::string> codes;
  for (int i = 0; i < model.TeacherCount; ++i) codes.push_back(model.Teachers[static_cast<std::size_t>(i)].ABREV);
  EXPECT_EQ(codes, (std::vector<std::string>{"40", "ANA", "LUIS"}));
  // The new teacher's grid is free.
  EXPECT_EQ(model.Teachers[0].grid[0], '.');
}

TEST_F(DataWindowLinkTest, SavingCommitsThePageBeingEditedAndTheFileReadsBackWithTheChange) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Groups);
  ASSERT_TRUE(Type("DBGridGrup", 0, "MAXALUM", QStringLiteral("28")));
  // Saved without leaving the page.
  form->Action("MSalvarDatos")->trigger();
  EXPECT_FALSE(model.DataModified);
  EXPECT_EQ(ReadBack(dataPath)->Groups[0].MAXALUM(), 28);

  // Save as, to another name.
  ASSERT_TRUE(Type("DBGridGrup", 0, "MAXALUM", QStringLiteral("30")));
  const std::string other = (folder / "OTRO.DAT").string();
  dialogs.answers = {QString::fromStdString(other)};
  form->MSalvarDatosComoClick();
  EXPECT_EQ(ReadBack(other)->Groups[0].MAXALUM(), 30);
  EXPECT_EQ(ReadBack(dataPath)->Groups[0].MAXALUM(), 28);
}

TEST_F(DataWindowLinkTest, TheSaveQuestionAStateAndTheAutosaveWriteTheEditsOfThePageShown) {
  std::int64_t now = 1'000'000;
  services.SetClock([&now] { return now; });
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Rooms);

  // The autosave's copy, once its interval has passed.
  ASSERT_TRUE(Type("DBGridAula", 0, "NOMBRE", QStringLiteral("Laboratorio")));
  now += 11 * 60;
  form->AppIdle();
  const fs::path backup = fs::path(AutosaveFilePaths(folder.Path(), "RESPALDO", model.DataPath).data);
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_EQ(std::string(ReadBack(backup.string())->Rooms[0].name), "Laboratorio");
  EXPECT_TRUE(model.DataModified);  // a backup is not the user's file

  // A saved state.
  ASSERT_TRUE(Type("DBGridAula", 0, "NOMBRE", QStringLiteral("Taller")));
  form->MSalvarestadoactualClick();
  EXPECT_EQ(std::string(ReadBack(FileWithExtension(".Q01"))->Rooms[0].name), "Taller");

  // The question before another data set replaces this one.
  ASSERT_TRUE(Type("DBGridAula", 0, "NOMBRE", QStringLiteral("Gimnasio")));
  ui.answers = {Answer::Yes};
  dialogs.answers = {};  // the open dialog is cancelled after the save
  form->FileOpen();
  EXPECT_EQ(std::string(ReadBack(dataPath)->Rooms[0].name), "Gimnasio");
}

TEST_F(DataWindowLinkTest, AGenerationCommandCommitsFirst) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::SubjectNames);
  ASSERT_TRUE(Type("DBGridNomAsg", 0, "NOMBRE", QStringLiteral("Matematicas")));
  // The generation window opens after the commit; it is closed unused.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(20);
  form->MPonerTodasClick();
  closer.stop();
  EXPECT_EQ(std::string(model.SubjectNames[0].NOMBRE), "Matematicas");
}

TEST_F(DataWindowLinkTest, AnInvalidEditIsListedInTheErrorsPane) {
  TMarcoDatos& frame = OpenSchool();
  EXPECT_FALSE(model.ErrorsPresent);
  ASSERT_TRUE(Type("DBGridNomAsg", 0, "POND", QStringLiteral("9")));
  frame.ShowTab(DataTab::Teachers);
  EXPECT_TRUE(model.ErrorsPresent);
  DbfTableModel& errors = Grid("gridErrores");
  std::vector<std::string> rows;
  for (int r = 0; r < errors.rowCount(); ++r) rows.push_back(errors.CellText(r, "TEXTO"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 1 (entre 1 y 5)");
  const int pane = frame.ErrorPaneHeight();
  EXPECT_GT(pane, 0);  // the list is in sight

  // Mended, the next commit leaves the pane in place.
  frame.ShowTab(DataTab::SubjectNames);
  ASSERT_TRUE(Type("DBGridNomAsg", 0, "POND", QStringLiteral("2")));
  frame.ShowTab(DataTab::Teachers);
  EXPECT_FALSE(model.ErrorsPresent);
  EXPECT_EQ(frame.ErrorPaneHeight(), pane);
}

TEST_F(DataWindowLinkTest, AnImportThroughTheMenuBuildsTheModelInTheDataWindow) {
  TMainForm& window = StartForm();
  const fs::path import = services.Data()->Folders().Import();
  for (const auto& entry : fs::directory_iterator(import)) fs::remove(entry.path());
  {
    dbf::Database db("import", import);
    ASSERT_TRUE(db.CreateTable("nomasg.dbf", {dbf::Int16Field("N"), dbf::CharField("ABREV", 4),
                                              dbf::CharField("NOMBRE", 40), dbf::CharField("COLORFONDO", 10),
                                              dbf::CharField("COLORFUENT", 10), dbf::Int16Field("ESTILOFOND")}));
    ASSERT_TRUE(db.CreateTable("prof.dbf", {dbf::Int16Field("N"), dbf::CharField("ABREV", 4),
                                            dbf::CharField("NOMBRE", 40)}));
    ASSERT_TRUE(db.CreateTable("ASIG.DBF", {dbf::CharField("ASIG", 4), dbf::CharField("GRUP", 4),
                                            dbf::CharField("PROF", 4), dbf::CharField("AULA", 4),
                                            dbf::CharField("NHORAS", 3), dbf::CharField("SESI", 28)}));
    const auto add = [&](const char* table, std::vector<std::pair<const char*, std::string>> values) {
      dbf::Table t(&db, table);
      ASSERT_TRUE(t.Open());
      ASSERT_TRUE(t.Append());
      for (const auto& [field, value] : values) ASSERT_TRUE(t.FieldByName(field).SetAsString(value));
      ASSERT_TRUE(t.Post());
    };
    add("nomasg.dbf", {{"N", "1"}, {"ABREV", "IMP"}, {"NOMBRE", "Importada"}});
    add("prof.dbf", {{"N", "10"}, {"ABREV", "T1"}, {"NOMBRE", "Profesora"}});
    add("ASIG.DBF", {{"ASIG", "IMP"}, {"GRUP", "1A"}, {"PROF", "T1"}, {"NHORAS", "3"}, {"SESI", "111"}});
  }
  ui.answers = {Answer::Ok};
  window.Action("MImportarDatosEscolmatX10")->trigger();

  ASSERT_NE(window.MarcoDatos(), nullptr) << (ui.messages.empty() ? "" : ui.messages.back().text);
  EXPECT_EQ(window.MarcoDatos()->Mode(), 1);
  ASSERT_EQ(model.SubjectNameCount, 1);
  EXPECT_EQ(std::string(model.SubjectNames[0].NOMBRE), "Importada");
  ASSERT_EQ(model.TeacherCount, 1);
  EXPECT_EQ(std::string(model.Teachers[0].name), "Profesora");
  ASSERT_EQ(model.AssignmentCount, 1);
  EXPECT_EQ(std::string(model.Assignments[0].PROF), "T1");
  // The keys are built and the checks, off while the tables came in, left no rows.
  ASSERT_NE(model.AssignmentKeyAt(0), nullptr);
  EXPECT_EQ(model.AssignmentKeyAt(0)->teacher, 0);
  EXPECT_TRUE(Column(services.Data()->TablaErrores, "TEXTO").empty());
  EXPECT_TRUE(model.ChecksEnabled);
  EXPECT_EQ(Grid("DBGridAsig").rowCount(), 1);
}

TEST_F(DataWindowLinkTest, TheWindowTakesItsPlaceFromTheConfigurationAndGivesItBack) {
  Configuration& settings = services.ViewSettings();
  StartForm();
  settings.DataFrameState = WindowNormal;
  settings.DataFrameBounds = {30, 20, 730, 520};
  settings.DataFrameSplitters = {199, 200, 630, 630, 666, 300};
  form->resize(1200, 900);
  form->ShowDataFrame(0);
  TMarcoDatos& frame = *form->MarcoDatos();
  EXPECT_EQ(frame.geometry(), QRect(30, 20, 700, 500));
  // A list at a position below 200, or at the default, gets a pane as wide
  // as its columns (no narrower than the default).
  const int names = std::max(450, frame.Grid(QStringLiteral("DBGridNomAsg"))->FullWidth());
  EXPECT_GT(names, 450);
  std::array<int, 6> placed = frame.CurrentSettings().splitters;
  EXPECT_GT(placed[4], 666);
  placed[4] = 666;
  EXPECT_EQ(placed, (std::array<int, 6>{names, 200, 630, 630, 666, 300}));

  frame.setGeometry(40, 50, 600, 400);
  frame.Splitter(QStringLiteral("SplitAsig"))->setProperty("position", 500);
  form.reset();  // the program configuration is written at the end
  EXPECT_EQ(services.Settings().DataFrameBounds, (WindowBounds{40, 50, 640, 450}));
  EXPECT_EQ(services.Settings().DataFrameState, WindowNormal);
  EXPECT_EQ(services.Settings().DataFrameSplitters[4], 500);

  // A rectangle too small for the window gives the default place; a
  // maximised one is kept maximised and its rectangle stays for later.
  StartForm();
  settings.DataFrameBounds = {0, 0, 200, 100};
  form->ShowDataFrame(0);
  EXPECT_EQ(form->MarcoDatos()->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(form->MarcoDatos()->width(), 640);
  form->MarcoDatos()->showMaximized();
  form->CaptureFrameSettings();
  EXPECT_EQ(services.Settings().DataFrameState, WindowMaximized);
  EXPECT_EQ(services.Settings().DataFrameBounds, (WindowBounds{0, 0, 200, 100}));
}

TEST_F(DataWindowLinkTest, TheExampleSchoolShowsInTheDataWindow) {
  const fs::path example = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT";
  const fs::path copy = folder / "Ejemplo.DAT";
  fs::copy_file(example, copy);
  TMainForm& window = StartForm();
  window.resize(1100, 760);
  window.show();
  dialogs.answers = {QString::fromStdString(copy.string())};
  window.FileOpen();
  TMarcoDatos* frame = window.MarcoDatos();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Grid("DBGridNomAsg").rowCount(), model.SubjectNameCount);
  EXPECT_EQ(Grid("DBGridAsig").rowCount(), model.AssignmentCount);
  // Every column is at least as wide as its display width asks.
  DataGrid* assignments = frame->Grid(QStringLiteral("DBGridAsig"));
  const int digit = assignments->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (int c = 0; c < assignments->Model()->columnCount(); ++c) {
    EXPECT_GE(assignments->columnWidth(c), assignments->Model()->DisplayWidth(c) * digit)
        << assignments->Model()->FieldName(c);
  }
  // Pictures of five pages, for a look at them: kept in the folder that
  // VESTRADO_PICTURES names, else thrown away with the test's folder.
  const char* kept = std::getenv("VESTRADO_PICTURES");
  const fs::path pictures = kept != nullptr ? fs::path(kept) : folder.Path();
  const std::pair<DataTab, const char*> pages[] = {{DataTab::SubjectNames, "ejemplo-nombres.png"},
                                                    {DataTab::Teachers, "ejemplo-profes.png"},
                                                    {DataTab::Groups, "ejemplo-grupos.png"},
                                                    {DataTab::Assignments, "ejemplo-asignaturas.png"},
                                                    {DataTab::Connections, "ejemplo-conex.png"}};
  for (const auto& [tab, file] : pages) {
    frame->ShowTab(tab);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QString::fromStdString((pictures / file).string())));
  }
  EXPECT_FALSE(model.DataModified);

  // A row added under a connection belongs to it: the handlers read the page.
  frame->ShowTab(DataTab::Connections);
  ASSERT_TRUE(services.Data()->TablaConex.Active());
  const std::string shown = services.Data()->TablaConex.FieldByName("ABREV").AsString();
  EXPECT_EQ(frame->FlexibleLabel(), "");
  DbfTableModel& members = Grid("DBGridConex");
  const int before = members.rowCount();
  members.AppendRow();
  ASSERT_EQ(members.rowCount(), before + 1);
  int added = -1;
  for (int r = 0; r < members.rowCount(); ++r) {
    if (members.CellText(r, "ASIG").empty()) added = r;
  }
  ASSERT_GE(added, 0);
  EXPECT_EQ(members.CellText(added, "NCON"), shown);
}

TEST_F(DataWindowLinkTest, SubjectCellsKeepTheirColoursUnlessTheLettersWouldNotShow) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Assignments);
  DbfTableModel& grid = Grid("DBGridAsig");
  const QModelIndex cell = grid.index(0, grid.ColumnOf("ASIG"));
  SubjectName& mat = model.SubjectNames[0];
  const struct {
    std::int32_t background, letters;
    QColor shownLetters;
  } cases[] = {
      {0x00FFFF, 0xFF0000, QColor(0, 0, 255)},  // blue on yellow, as stored
      {0x800000, 0x800000, Qt::white},          // dark blue on itself
      {0x000000, 0x000000, Qt::white},          // a new subject's black on black
      {0xC0FFFF, 0xFFFFFF, Qt::black},          // white on pale yellow
  };
  for (const auto& c : cases) {
    mat.COLORFONDO = c.background;
    mat.COLORFUENT = c.letters;
    const QColor back(c.background & 0xFF, (c.background >> 8) & 0xFF, (c.background >> 16) & 0xFF);
    EXPECT_EQ(grid.data(cell, Qt::BackgroundRole).value<QColor>(), back);
    EXPECT_EQ(grid.data(cell, Qt::ForegroundRole).value<QColor>(), c.shownLetters) << std::hex << c.letters;
  }
}

// A teacher table of the older generation without the daily limits (dBase
// IV, with a memo field) is brought into the working layout: the limits show
// with their new-row defaults, and a limit typed is kept and saved.
TEST_F(DataWindowLinkTest, AnOlderTeacherTableWithoutLimitsCanBeEditedAndSaved) {
  TMainForm& window = StartForm();
  const fs::path import = services.Data()->Folders().Import();
  for (const auto& entry : fs::directory_iterator(import)) fs::remove(entry.path());
  WriteForeignDbf(import, "prof.dbf",
                  {0x8B, 0x03, false,
                   {{"N", 'N', 6}, {"ABREV", 'C', 4}, {"NOMBRE", 'C', 40}, {"DEPART", 'C', 40}, {"NOTAS", 'M', 10}},
                   {{{"10", "BNU", "Bego\xF1" "a Nu\xF1" "ez", "Ciencias", "7"}}}});
  ui.answers = {Answer::Ok};  // the explanation
  window.Action("MImportarDatosEscolmatX10")->trigger();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  TMarcoDatos& frame = *window.MarcoDatos();
  frame.ShowTab(DataTab::Teachers);
  ASSERT_EQ(Grid("DBGridProf").rowCount(), 1);
  ASSERT_GE(Grid("DBGridProf").ColumnOf("MAXHDIA"), 0);
  EXPECT_EQ(Grid("DBGridProf").CellText(0, "MINHDIA"), std::to_string(model.MinHoursPerDay));

  ASSERT_TRUE(Type("DBGridProf", 0, "MAXHDIA", QStringLiteral("4")));
  frame.ShowTab(DataTab::Assignments);
  EXPECT_EQ(model.Teachers[0].MAXHDIA(), 4);
  const std::string saved = (folder / "importado.DAT").string();
  dialogs.answers = {QString::fromStdString(saved)};
  window.Action("MSalvarDatos")->trigger();
  const auto read = ReadBack(saved);
  ASSERT_EQ(read->TeacherCount, 1);
  EXPECT_EQ(read->Teachers[0].MAXHDIA(), 4);
  EXPECT_EQ(read->Teachers[0].MINHDIA(), model.MinHoursPerDay);
  EXPECT_EQ(std::string(read->Teachers[0].name), "Bego\xF1" "a Nu\xF1" "ez");
  EXPECT_EQ(std::string(read->Teachers[0].second), "Ciencias");
}

}  // namespace
}  // namespace vestrado::test
