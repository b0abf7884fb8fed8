// The data window over the working tables of a temporary program folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// Appends one record, sets each named field from its text and posts it. A failed field stops the
// helper before Post, and the message names that field.
void AddRow(dbf::Table& t, std::initializer_list<std::pair<const char*, const char*>> fields) {
  ASSERT_TRUE(t.Append());
  for (const auto& [name, value] : fields) ASSERT_TRUE(t.FieldByName(name).SetAsString(value)) << name;
  ASSERT_TRUE(t.Post()) << t.LastError();
}

// Fills the tables with a small school in place of the model's transfer and
// records the commits.
class TestHost : public DataFrameHost {
 public:
  // The host only holds references, so the model, interface, tables and commit list must outlive
  // it; the fixture declares them before the frame that owns the host.
  TestHost(Model& model, test::FakeUserInterface& ui, DataModule& dm, std::vector<DataTab>& commits)
      : model_(model), ui_(ui), dm_(dm), commits_(commits) {}
  Model& TheModel() override { return model_; }
  UserInterface& Ui() override { return ui_; }
  DataModule* Data() override { return &dm_; }
  void TranslateForm(QWidget*) override {}
  // Clearing the error table here only lowers the model's flag.
  void ClearErrorTable() override { model_.ErrorsPresent = false; }
  void DataFrameActivated() override {}
  void SetItemEnabled(const QString& name, bool enabled) override { items[name] = enabled; }
  // A fixed client height lets the frame size its panes without a main window.
  int MainClientHeight() const override { return 600; }
  // Opens five tables and fills them with a small school: three subject names, two teachers, one
  // group, one room and three assignments. ANA teaches MAT and ING, so her assignment list has two
  // rows; MAT's NCON of 2 picks the connection colour set in SetUp.
  void FillTablesFromModel() override {
    for (dbf::Table* t : {&dm_.TablaNomAsg, &dm_.TablaProf, &dm_.TablaGrup, &dm_.TablaAula, &dm_.TablaAsig}) t->Open();
    AddRow(dm_.TablaNomAsg, {{"N", "1"}, {"ABREV", "MAT"}, {"ABREV8", "MATEM"}, {"NOMBRE", "Matem\xE1ticas"}, {"POND", "3"}});
    AddRow(dm_.TablaNomAsg, {{"N", "2"}, {"ABREV", "LEN"}, {"ABREV8", "LENGUA"}, {"NOMBRE", "Lengua"}, {"POND", "2"}});
    AddRow(dm_.TablaNomAsg, {{"N", "3"}, {"ABREV", "ING"}, {"ABREV8", "INGLES"}, {"NOMBRE", "Ingl\xE9s"}, {"POND", "2"}});
    AddRow(dm_.TablaProf, {{"N", "10"}, {"ABREV", "ANA"}, {"NOMBRE", "Ana Ruiz"}, {"MAXHDIA", "5"}, {"MINHDIA", "2"}});
    AddRow(dm_.TablaProf, {{"N", "20"}, {"ABREV", "LUIS"}, {"NOMBRE", "Luis Gil"}, {"MAXHDIA", "5"}, {"MINHDIA", "2"}});
    AddRow(dm_.TablaGrup, {{"N", "10"}, {"ABREV", "1A"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}});
    AddRow(dm_.TablaAula, {{"N", "10"}, {"ABREV", "A1"}, {"NOMBRE", "Aula 1"}});
    AddRow(dm_.TablaAsig, {{"N", "1"}, {"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "ANA"}, {"AULA", "A1"}, {"NHORAS", "4"}, {"SESI", "1111"}, {"NCON", "2"}});
    AddRow(dm_.TablaAsig, {{"N", "2"}, {"ASIG", "LEN"}, {"GRUP", "1A"}, {"PROF", "LUIS"}, {"AULA", "A1"}, {"NHORAS", "3"}, {"SESI", "111"}});
    AddRow(dm_.TablaAsig, {{"N", "3"}, {"ASIG", "ING"}, {"GRUP", "1A"}, {"PROF", "ANA"}, {"AULA", "A1"}, {"NHORAS", "2"}, {"SESI", "11"}});
  }
  // Commits are only recorded, in order, so the tests can check which pages were committed and in
  // what sequence.
  void CommitTab(DataTab tab) override { commits_.push_back(tab); }

  // The last enabled state asked for each menu item, by name; the selection test reads MCortar and
  // MCopiar from it.
  std::map<QString, bool> items;

 private:
  Model& model_;
  test::FakeUserInterface& ui_;
  DataModule& dm_;
  std::vector<DataTab>& commits_;
};

// Builds the working tables in a temporary folder, a minimal model and a shown data frame whose
// host is a TestHost.
class DataFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    // Connections is resized with the subject names so that Connections[2], used below, is a valid
    // index.
    model.SubjectNameCapacity = 10;
    model.SubjectNames.resize(10);
    model.Connections.resize(10);
    SubjectName& mat = model.SubjectNames[0];
    std::snprintf(mat.ABREV, sizeof mat.ABREV, "MAT");
    // Colours are stored as BGR: 0x00FFFF has red and green at FF and blue at 00, so the grid
    // shows yellow QColor(255, 255, 0); 0xFF0000 likewise shows as blue (0, 0, 255).
    mat.COLORFONDO = 0x00FFFF;  // yellow
    mat.COLORFUENT = 0xFF0000;  // blue
    model.SubjectNameCount = 1;
    model.Connections[2].COLORFONDO = 0x00FF00;
    // Two teachers let the teacher pools page open until the first test sets the count back to
    // zero.
    model.TeacherCount = 2;
    // Starts true so a test can see a commit lower it.
    model.SessionsUpToDate = true;
    // Ownership of the host moves into the frame; the raw pointer is kept so tests can read its
    // item states.
    auto owned = std::make_unique<TestHost>(model, ui, dm, commits);
    host = owned.get();
    frame = std::make_unique<TMarcoDatos>(std::move(owned), 0);
    frame->resize(900, 520);
    frame->show();
    // After activation the grids already hold the host's rows, as the first test checks with its
    // counts of three.
    frame->FormActivate();
  }
  DataGrid* Grid(const char* name) const { return frame->Grid(QString::fromLatin1(name)); }

  // Member order matters: dm is built from dir's path, and frame, declared last, is destroyed
  // first, while the host's referenced members still exist.
  test::TempFolder dir;
  DataModule dm{dir.Path()};
  test::FakeUserInterface ui;
  Model model;
  std::vector<DataTab> commits;
  TestHost* host = nullptr;
  std::unique_ptr<TMarcoDatos> frame;
};

TEST_F(DataFrameTest, OpensWithItsPagesAndCommitsThePageLeft) {
  QTabWidget* pages = frame->PageControl();
  ASSERT_EQ(pages->count(), 10);
  EXPECT_EQ(pages->widget(0)->objectName(), "TabNomAsg");
  EXPECT_EQ(pages->widget(9)->objectName(), "TabComent");
  EXPECT_EQ(frame->ActiveTab(), DataTab::SubjectNames);
  EXPECT_EQ(frame->CurrentDataSet(), &dm.TablaNomAsg);
  EXPECT_EQ(Grid("DBGridNomAsg")->Model()->rowCount(), 3);
  EXPECT_EQ(Grid("DBGridAsig")->Model()->rowCount(), 3);
  EXPECT_TRUE(frame->DataFrameModified());  // creation raises it

  // An edited cell is posted into the table.
  DbfTableModel* names = Grid("DBGridNomAsg")->Model();
  ASSERT_TRUE(names->setData(names->index(1, names->ColumnOf("NOMBRE")), QString::fromUtf8("Lengua castellana")));
  // The list table is read back by key, so the check sees the posted record and not just the
  // grid's cell.
  ASSERT_TRUE(dm.TablaNomAsgList.Open());
  ASSERT_TRUE(dm.TablaNomAsgList.FindKey({"LEN"}));
  EXPECT_EQ(dm.TablaNomAsgList.FieldByName("NOMBRE").AsString(), "Lengua castellana");

  // Leaving the page commits it, clearing the sessions' state once.
  frame->ShowTab(DataTab::Assignments);
  ASSERT_EQ(commits, std::vector<DataTab>{DataTab::SubjectNames});
  EXPECT_FALSE(model.SessionsUpToDate);
  EXPECT_FALSE(frame->DataFrameModified());
  // Raised again by hand: leaving the assignments page is still recorded as a commit, but the flag
  // stays up.
  model.SessionsUpToDate = true;
  frame->ShowTab(DataTab::Teachers);
  EXPECT_EQ(commits.back(), DataTab::Assignments);
  EXPECT_TRUE(model.SessionsUpToDate);
  // Under a teacher, the grid shows that teacher's assignments.
  EXPECT_EQ(frame->CurrentRecordTable(), &dm.TablaProf);
  DataGrid* teachers = Grid("DBGridProf");
  // Row 0 is ANA, whose assignments are MAT and ING, hence two rows in the linked grid.
  teachers->setCurrentIndex(teachers->Model()->index(0, 1));
  EXPECT_EQ(dm.TablaProf.FieldByName("ABREV").AsString(), "ANA");
  EXPECT_EQ(Grid("DBGridAsigProf")->Model()->rowCount(), 2);
  teachers->setCurrentIndex(teachers->Model()->index(1, 1));
  EXPECT_EQ(dm.TablaProf.FieldByName("ABREV").AsString(), "LUIS");
  EXPECT_EQ(Grid("DBGridAsigProf")->Model()->CellText(0, "ASIG"), "LEN");
  // Leaving a teacher page commits the teachers, then the assignments.
  frame->ShowTab(DataTab::Comment);
  EXPECT_EQ(std::vector<DataTab>(commits.end() - 2, commits.end()),
            (std::vector<DataTab>{DataTab::Teachers, DataTab::Assignments}));

  // A stored comment is shown up to its limit and ends inside the model's field.
  frame->MemoComent()->ShowStored(QString(1300, QLatin1Char('x')));
  EXPECT_EQ(frame->MemoComent()->toPlainText().size(), TMarcoDatos::CommentLimit);
  frame->CommitActivePage();
  EXPECT_EQ(std::string(model.DataComment).size(), static_cast<std::size_t>(TMarcoDatos::CommentLimit));

  // The teacher pools page needs subject names and teachers.
  model.TeacherCount = 0;
  frame->ShowTab(DataTab::TeacherPools);
  EXPECT_EQ(frame->ActiveTab(), DataTab::Teachers);
  model.SubjectNameCount = 0;
  frame->ShowTab(DataTab::TeacherPools);
  EXPECT_EQ(frame->ActiveTab(), DataTab::SubjectNames);
}

TEST_F(DataFrameTest, TitleClickRenumbersInTheColumnsOrder) {
  frame->ShowTab(DataTab::Assignments);
  // Sorting by ASIG renumbers N so that ING, LEN and MAT become 1, 2 and 3; the table stays
  // indexed on N, and the header of the sorted column turns red.
  frame->DBGridTitleButtonClick("ASIG");
  dbf::Table& asig = dm.TablaAsig;
  EXPECT_EQ(asig.IndexName(), "N");
  std::string order;
  for (bool ok = asig.First(); ok; ok = asig.Next()) {
    order += asig.FieldByName("N").AsString() + asig.FieldByName("ASIG").AsString() + " ";
  }
  EXPECT_EQ(order, "1ING 2LEN 3MAT ");
  EXPECT_EQ(frame->SortedColumn(), "TablaAsigASIG");
  DbfTableModel* grid = Grid("DBGridAsig")->Model();
  EXPECT_EQ(grid->CellText(0, "ASIG"), "ING");
  EXPECT_EQ(grid->headerData(grid->ColumnOf("ASIG"), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::red));

  // A column without an index keeps the order and closes the gaps in N.
  ASSERT_TRUE(grid->setData(grid->index(2, grid->ColumnOf("N")), 9));
  frame->DBGridTitleButtonClick("NHORAS");
  EXPECT_EQ(grid->CellText(2, "N"), "3");
  EXPECT_EQ(grid->CellText(2, "ASIG"), "MAT");

  // With a solution, only the warning.
  model.SolutionExists = true;
  // With a solution present, renumbering is refused with a warning, and the grid and the sorted
  // column stay as they were.
  frame->DBGridTitleButtonClick("PROF");
  EXPECT_TRUE(ui.Showed("No se puede reordenar"));
  EXPECT_EQ(grid->CellText(0, "ASIG"), "ING");
  EXPECT_EQ(frame->SortedColumn(), "TablaAsigNHORAS");
}

TEST_F(DataFrameTest, DoubleQuoteTypesOneHalfInTheAssignmentGrids) {
  frame->ShowTab(DataTab::Assignments);
  DataGrid* grid = Grid("DBGridAsig");
  DbfTableModel* model = grid->Model();
  grid->setFocus();
  grid->setCurrentIndex(model->index(0, model->ColumnOf("NHORAS")));
  // Typing starts the editor; the quote typed into it, and typed into the
  // grid itself, becomes the half.
  QTest::keyClicks(grid, "2");
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "\"");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the editor commits after the key
  EXPECT_EQ(model->CellText(0, "NHORAS"), "2\xBD");
  // Deleting the first editor now leaves the second findChild to find only the editor the quote
  // opens.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  grid->setCurrentIndex(model->index(1, model->ColumnOf("NHORAS")));
  QTest::keyClicks(grid, "\"");
  editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QString(QChar(0xBD)));

  // Outside the assignment grids the key is an ordinary quote.
  EXPECT_FALSE(Grid("DBGridNomAsg")->HalfKey());
  EXPECT_TRUE(Grid("DBGridAsigProf")->HalfKey());
}

TEST_F(DataFrameTest, SelectionAndCellColours) {
  frame->ShowTab(DataTab::Assignments);
  DataGrid* grid = Grid("DBGridAsig");
  DbfTableModel* model = grid->Model();
  const int asig = model->ColumnOf("ASIG");
  auto click = [&](int row, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->visualRect(model->index(row, asig)).center());
  };
  // A plain click only moves the cursor; Shift needs a row already selected with Ctrl to extend
  // from.
  click(0, Qt::NoModifier);
  EXPECT_TRUE(grid->SelectedRows().empty());
  click(2, Qt::ShiftModifier);  // nothing selected yet: nothing to extend
  EXPECT_TRUE(grid->SelectedRows().empty());
  click(0, Qt::ControlModifier);
  click(2, Qt::ShiftModifier);
  EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(host->items[QStringLiteral("MCortar")]);
  // Ctrl toggles a single row out of the range; a plain click then clears everything and disables
  // copying.
  click(1, Qt::ControlModifier);
  EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 2}));
  click(1, Qt::NoModifier);
  EXPECT_TRUE(grid->SelectedRows().empty());
  EXPECT_FALSE(host->items[QStringLiteral("MCopiar")]);

  // Subject and connection cells take the model's colours (BGR values).
  EXPECT_EQ(model->data(model->index(0, asig), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
  EXPECT_EQ(model->data(model->index(0, asig), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  // LEN has no subject-name entry in the model, so its cell gets no colour.
  EXPECT_FALSE(model->data(model->index(1, asig), Qt::BackgroundRole).isValid());
  EXPECT_EQ(model->data(model->index(0, model->ColumnOf("NCON")), Qt::BackgroundRole).value<QColor>(),
            QColor(0, 255, 0));
}

TEST_F(DataFrameTest, TitlesFromTheLanguageAndAPicture) {
  DbfTableModel* grid = Grid("DBGridAsig")->Model();
  // Header titles come from the language text and carry line breaks.
  EXPECT_EQ(grid->headerData(grid->ColumnOf("NCONFLEX"), Qt::Horizontal).toString(), "Conex\nFlex");
  EXPECT_EQ(grid->headerData(grid->ColumnOf("NIVELCON"), Qt::Horizontal).toString(), "Nivel\nConFlex");
  EXPECT_EQ(frame->DialogText("SwwBorrarRegistro"), "\xBF" "Borrar registro actual?");

  frame->ShowTab(DataTab::Assignments);
  // A selected row and raised errors make the error pane rule open the pane before the picture is
  // saved in the working folder.
  Grid("DBGridAsig")->SelectRow(1, true);
  model.ErrorsPresent = true;
  frame->ApplyErrorPaneRule();
  EXPECT_GT(frame->ErrorPaneHeight(), 0);
  QApplication::processEvents();
  EXPECT_TRUE(frame->grab().save(QStringLiteral("dataframe.png")));
}

}  // namespace
}  // namespace vestrado
