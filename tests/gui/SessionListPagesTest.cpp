// The solution frame's session lists, teacher reports and comments pages.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <map>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/files/Comments.h"
#include "core/timetable/SessionListTables.h"
#include "core/model/Placement.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/solution/BasicSolutionHost.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ListSchool.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// A host that records instead of acting: generator runs with their mode and current session, edit
// requests with their session, and cell conditions answered from codes.
class ListHost : public BasicSolutionHost {
 public:
  ListHost(Model& model, UserInterface& ui, DataModule& data) : BasicSolutionHost(model, ui), data_(data) {}
  DataModule* Data() override { return &data_; }
  // Returns the code stored for a session, or 1 for any session absent from codes; the second
  // argument is ignored. With the list test's codes, -2 lists a session as breaking prohibitions
  // and -5 as breaking preferences.
  std::function<int(int, int)> CellConditionCheck() override {
    return [this](int session, int) { return codes.count(session) != 0 ? codes[session] : 1; };
  }
  bool RunGenerator(const char* mode) override {
    // Keeps the mode and the model's current session at call time, and returns true without
    // generating anything.
    runs.emplace_back(mode, TheModel().CurrentSession);
    return true;
  }
  void EditSession(TMarcoSoluc&, int session) override { edited.push_back(session); }

  std::map<int, int> codes;
  std::vector<std::pair<std::string, int>> runs;
  std::vector<int> edited;

 private:
  DataModule& data_;
};

// SetUp prepares the data module's tables, builds the list school and creates the frame on the
// host, registering it in host.frames; TearDown deletes it. The member order matters, since data
// is built from dir's path and host from model, ui and data.
class SessionListPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.PrepareWorkingTables(ui));
    ASSERT_TRUE(test::BuildListSchool(model, school));
    frame = new TMarcoSoluc(host);
    host.frames.push_back(frame);
    frame->resize(1000, 600);
    frame->show();
  }
  void TearDown() override { delete frame; }
  // Top-level pages are selected directly. The others sit inside TabOtros, so that tab is made
  // current before the sub-page is chosen.
  void ShowPage(const char* name) {
    QWidget* page = frame->Page(name);
    ASSERT_NE(page, nullptr) << name;
    const int top = frame->PageControl->indexOf(page);
    if (top >= 0) {
      frame->PageControl->setCurrentIndex(top);
    } else {
      frame->PageControl->setCurrentWidget(frame->Page("TabOtros"));
      frame->PageControlOtros->setCurrentWidget(page);
    }
  }
  // One list model for each SessionList, indexed by the enum's value.
  DbfTableModel* ListModel(SessionList list) const {
    return frame->Reports().listModels[static_cast<std::size_t>(list)];
  }
  // Reads the POSICION column of every row as a number, giving the listed sessions in row order.
  std::vector<int> Positions(SessionList list) const {
    DbfTableModel* m = ListModel(list);
    std::vector<int> positions;
    for (int r = 0; r < m->rowCount(); ++r) positions.push_back(std::stoi(m->CellText(r, "POSICION")));
    return positions;
  }
  static std::string Cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell without an item reads as an empty string.
    return item != nullptr ? item->text().toStdString() : std::string();
  }

  test::TempFolder dir;
  DataModule data{dir.Path()};
  test::FakeUserInterface ui;
  Model model;
  test::ListSchool school;
  ListHost host{model, ui, data};
  TMarcoSoluc* frame = nullptr;
};

// Sets one fixed, one marked and one reassigned session, plus two sessions that break conditions
// through codes. Showing each page must make its list the active one and fill it with exactly its
// sessions. The expected numbers are sorted because each list comes in ascending position order.
TEST_F(SessionListPagesTest, EachPageFillsItsListWhenShown) {
  model.Sessions[static_cast<std::size_t>(school.matHeads[1])].flags = SessionFixed;
  model.Sessions[static_cast<std::size_t>(school.fisHeads[0])].flags = SessionMarked;
  model.Sessions[static_cast<std::size_t>(school.lenHead)].teacher2 = school.ana;
  host.codes[school.fisHeads[1]] = -2;
  host.codes[school.dibHead] = -5;
  const struct {
    const char* page;
    SessionList list;
    std::vector<int> sessions;
  } cases[] = {
      {"TabSinColocar", SessionList::Unplaced, {school.lenHead, school.ingHead}},
      {"TabColocadas", SessionList::Placed,
       {school.matHeads[0], school.matHeads[1], school.matHeads[2], school.fisHeads[0], school.fisHeads[1],
        school.dibHead}},
      {"TabFijas", SessionList::Fixed, {school.matHeads[1]}},
      {"TabMarcadas", SessionList::Marked, {school.fisHeads[0]}},
      {"TabLibres", SessionList::Reassigned, {school.lenHead}},
      {"TabNoProhib", SessionList::BreakingProhibitions, {school.fisHeads[1]}},
      {"TabNoPrefer", SessionList::BreakingPreferences, {school.dibHead}},
      {"TabNoAlter", SessionList::BreakingAlternation, school.matHeads},
  };
  for (const auto& c : cases) {
    ShowPage(c.page);
    EXPECT_EQ(frame->ActiveList, SessionListWord(c.list)) << c.page;
    EXPECT_EQ(frame->ShownList(), c.list);
    std::vector<int> expected = c.sessions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Positions(c.list), expected) << c.page;
    // Checks the model's consistency, reporting problems as Qt warnings rather than failing the
    // test.
    QAbstractItemModelTester tester(ListModel(c.list), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(frame->Reports().listGrids[static_cast<std::size_t>(c.list)]->objectName(),
              SessionListGridName(c.list));
  }
  // Rows as high as their text, not the style's default of about 30 pixels.
  QTableView* placed = frame->Reports().listGrids[static_cast<std::size_t>(SessionList::Placed)];
  const int textHeight = QFontMetrics(placed->font()).height();
  EXPECT_GE(placed->rowHeight(0), textHeight);
  // Row height must lie between the font's text height and 6 pixels above it.
  EXPECT_LE(placed->rowHeight(0), textHeight + 6);
  // The titles of the fourteen columns.
  DbfTableModel* m = ListModel(SessionList::Unplaced);
  ASSERT_EQ(m->columnCount(), 14);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Nº"));
  EXPECT_EQ(m->headerData(m->ColumnOf("PROFR"), Qt::Horizontal).toString(), "Prof.\nReasig");
  EXPECT_EQ(m->headerData(m->ColumnOf("CON"), Qt::Horizontal).toString(), QString::fromUtf8("Conexión"));
  EXPECT_EQ(m->headerData(m->ColumnOf("NIVELCON"), Qt::Horizontal).toString(), "Nivel\nConexion");
  EXPECT_EQ(m->headerData(m->ColumnOf("DIAHORA"), Qt::Horizontal).toString(), "Dia (Hora)");
  // Index 1 of the frame's search-dialog captions names the teacher list.
  EXPECT_EQ(frame->SearchDialogCaptions[1], "Lista de profesores");
}

// Shown through TabOtros, the frame fills the sub-page already current there. The fixed list
// starts empty and, after dibHead becomes fixed, a Refresh fills it again with that session.
TEST_F(SessionListPagesTest, TheOtherReportsPageFillsItsActiveSubPageAndARefreshFillsAgain) {
  frame->PageControlOtros->setCurrentWidget(frame->Page("TabFijas"));
  frame->PageControl->setCurrentWidget(frame->Page("TabOtros"));
  EXPECT_EQ(frame->ActiveList, "fijas");
  EXPECT_EQ(ListModel(SessionList::Fixed)->rowCount(), 0);
  model.Sessions[static_cast<std::size_t>(school.dibHead)].flags = SessionFixed;
  frame->Refresh();
  EXPECT_EQ(Positions(SessionList::Fixed), std::vector<int>{school.dibHead});
}

// Clicking the ASIG title stores the sort key as the table name plus the field and switches the
// table's index to ASIG. The rows then ascend by subject with DIB first, and the title turns red
// while the others stay black.
TEST_F(SessionListPagesTest, ATitleClickSortsTheListAndMarksTheTitle) {
  ShowPage("TabColocadas");
  DbfTableModel* m = ListModel(SessionList::Placed);
  frame->DBGridSinColocarTitleButtonClick("ASIG");
  EXPECT_EQ(host.ListSortKey(), "TablaColocadasASIG");
  EXPECT_EQ(data.TablaColocadas.IndexName(), "ASIG");
  std::vector<std::string> subjects;
  for (int r = 0; r < m->rowCount(); ++r) subjects.push_back(m->CellText(r, "ASIG"));
  EXPECT_TRUE(std::is_sorted(subjects.begin(), subjects.end()));
  EXPECT_EQ(subjects.front(), "DIB");
  EXPECT_EQ(m->headerData(m->ColumnOf("ASIG"), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(m->headerData(m->ColumnOf("PROF"), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  // Another table's grid keeps black titles; the next fill returns to NUM order.
  EXPECT_EQ(ListModel(SessionList::Unplaced)->MarkedField(), "");
  // Showing the page again fills the list afresh in NUM order, so the first row is number 1.
  frame->TabColocadasShow();
  EXPECT_EQ(data.TablaColocadas.IndexName(), "NUM");
  EXPECT_EQ(m->CellText(0, "NUM"), "1");
}

// On the unplaced list, Mover does nothing, while Poner runs PonerEditada on the first row, the
// lower of the two unplaced sessions. Editar opens that same session. On the placed list, Poner
// does nothing and Mover runs on the selected row's session.
TEST_F(SessionListPagesTest, ListCommandsActOnTheCurrentRow) {
  ShowPage("TabSinColocar");
  frame->MMoverGenerarClick();  // nothing to move on the unplaced list
  EXPECT_TRUE(host.runs.empty());
  frame->MPonerGenerarClick();
  const int first = std::min(school.lenHead, school.ingHead);
  ASSERT_EQ(host.runs.size(), 1u);
  EXPECT_EQ(host.runs[0], std::make_pair(std::string("PonerEditada"), first));
  frame->MEditar2Click();
  EXPECT_EQ(host.edited, std::vector<int>{first});

  ShowPage("TabColocadas");
  QTableView* grid = frame->Reports().listGrids[static_cast<std::size_t>(SessionList::Placed)];
  // The third row is selected, so Mover must act on the third listed session.
  grid->setCurrentIndex(grid->model()->index(2, 0));
  frame->MPonerGenerarClick();  // only on the unplaced list
  frame->MMoverGenerarClick();
  ASSERT_EQ(host.runs.size(), 2u);
  EXPECT_EQ(host.runs[1].first, "MoverEditada");
  EXPECT_EQ(host.runs[1].second, Positions(SessionList::Placed)[2]);

  // An empty list opens nothing and runs nothing.
  ShowPage("TabMarcadas");
  frame->MEditar2Click();
  frame->MMoverGenerarClick();
  EXPECT_EQ(host.edited.size(), 1u);
  EXPECT_EQ(host.runs.size(), 2u);
}

// Free-hours grid: two leading columns and 6 columns for each of 5 days, with a heading row and
// one row per teacher. D marks an hour the teacher does not teach, and an empty cell marks an hour
// taught. Then the teaching-information grid has 9 columns per teacher.
TEST_F(SessionListPagesTest, TeacherReportGrids) {
  model.MaxHoursPerDay = 5;
  model.MinHoursPerDay = 1;
  // A long name with an 8-bit accented letter, for the column-width check below.
  SetField(model.Teachers[static_cast<std::size_t>(school.bea)].name, "Beatriz Fern\xE1ndez de la Cueva Villaverde");
  ShowPage("TabProfDisp");
  QTableWidget* free = frame->Reports().SGProfDisp;
  ASSERT_EQ(free->rowCount(), 4);
  ASSERT_EQ(free->columnCount(), 5 * 6 + 2);
  EXPECT_EQ(Cell(free, 0, 0), "Nº");
  EXPECT_EQ(Cell(free, 0, 2), "L1");
  // Martes and Miércoles keep apart.
  EXPECT_EQ(Cell(free, 0, 2 + 6 + 1), "MA2");
  EXPECT_EQ(Cell(free, 0, 2 + 12), "MI1");
  EXPECT_EQ(Cell(free, 0, 2 + 18), "J1");
  // ANA teaches day 0 hours 1 and 2 and day 3 hour 2 (1-based).
  EXPECT_EQ(Cell(free, 1, 0), "1");
  EXPECT_EQ(Cell(free, 1, 2), "");
  EXPECT_EQ(Cell(free, 1, 3), "");
  EXPECT_EQ(Cell(free, 1, 4), "D");
  EXPECT_EQ(Cell(free, 1, 2 + 3 * 6 + 1), "");
  EXPECT_EQ(Cell(free, 3, 2), "D");

  ShowPage("TabInfHorProf");
  QTableWidget* info = frame->Reports().SGInfHorProf;
  ASSERT_EQ(info->rowCount(), 4);
  ASSERT_EQ(info->columnCount(), 9);
  EXPECT_EQ(Cell(info, 0, 3), "Puestas");
  EXPECT_EQ(Cell(info, 0, 8), "Cumple Max/Min.Ses.Prof");
  EXPECT_EQ(Cell(info, 1, 1), "ANA");
  EXPECT_EQ(Cell(info, 1, 3), "5");
  EXPECT_EQ(Cell(info, 1, 7), "25");
  EXPECT_EQ(Cell(info, 1, 8), "Si / No");

  // The names' columns hold the longest name whole, in either grid.
  for (const auto& [grid, column] : {std::pair{free, 1}, std::pair{info, 2}}) {
    const QTableWidgetItem* longest = grid->item(school.bea + 1, column);
    ASSERT_NE(longest, nullptr);
    const int needed = QFontMetrics(grid->font()).horizontalAdvance(longest->text());
    EXPECT_GE(grid->columnWidth(column), needed + 6) << grid->objectName().toStdString();
    EXPECT_GE(grid->columnWidth(column), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column));
  }

  // No teachers: the headings alone.
  model.TeacherCount = 0;
  frame->Refresh();
  EXPECT_EQ(info->rowCount(), 1);
}

// A stored CRLF comment shows with LF line breaks and no trailing break. The shown teacher's own
// comment is empty, and the apply box is prefilled with BEA. On leaving the page, the solution
// comment and BEA's comment are stored back with CRLF line breaks, and ANA gets none.
TEST_F(SessionListPagesTest, CommentsAreWrittenAndReadBackThroughThePage) {
  model.DataPath = (dir.Path() / "ESCUELA.DAT").string();
  std::strcpy(model.SolutionComment, "Primera\r\nSegunda\r\n");
  frame->ShownEntities = EntityKind::Teacher;
  frame->ShownEntity = school.bea;
  ShowPage("TabComent");
  const SolutionReportWidgets& w = frame->Reports();
  EXPECT_EQ(w.MemoComent->toPlainText(), "Primera\nSegunda");
  EXPECT_EQ(w.MemoComentIndiv->toPlainText(), "");
  EXPECT_EQ(w.EdAplicar->text(), "BEA");

  w.MemoComent->ShowStored(QString(1300, QLatin1Char('s')));
  // ShowStored keeps at most 1190 characters of the 1300 given.
  EXPECT_EQ(w.MemoComent->toPlainText().size(), 1190);
  w.MemoComentIndiv->setPlainText(QStringLiteral("Tutor\nde 1B"));
  w.EdAplicar->setText(QStringLiteral("BEA*X"));  // cut to "BEA*": BEA only
  frame->TabComentExit();
  EXPECT_EQ(std::strlen(model.SolutionComment), 1190u);
  // A result of 0 means a comment was found for the entity, with its text left in
  // model.EntityComment.
  EXPECT_EQ(FindComment(model, ui, EntityKind::Teacher, school.bea), 0);
  EXPECT_STREQ(model.EntityComment, "Tutor\r\nde 1B");
  EXPECT_EQ(FindComment(model, ui, EntityKind::Teacher, school.ana), CommentNotFound);

  // Shown again for BEA: the comment comes back; "*" gives every teacher the same one.
  ShowPage("TabSinColocar");
  // Leaving and re-entering the page reloads BEA's comment from what was stored.
  ShowPage("TabComent");
  EXPECT_EQ(w.MemoComentIndiv->toPlainText(), "Tutor\nde 1B");
  w.MemoComentIndiv->setPlainText(QStringLiteral("Todos"));
  w.EdAplicar->setText(QStringLiteral("*"));
  frame->TabComentExit();
  for (int t : {school.ana, school.bea, school.car}) {
    ASSERT_GE(FindComment(model, ui, EntityKind::Teacher, t), 0);
    EXPECT_STREQ(model.EntityComment, "Todos");
  }
  EXPECT_TRUE(ui.messages.empty());
}

// A comment that cannot be saved (a full disk) is said and stays in the
// editor when the page is shown again; once saved, the file's comment shows.
TEST_F(SessionListPagesTest, ACommentWhoseSaveFailsStaysInTheEditor) {
  model.DataPath = (dir.Path() / "ESCUELA.DAT").string();
  frame->ShownEntities = EntityKind::Teacher;
  frame->ShownEntity = school.bea;
  ShowPage("TabComent");
  const SolutionReportWidgets& w = frame->Reports();
  w.MemoComentIndiv->setPlainText(QStringLiteral("Tutora\nde 1B"));
  // Writes fail from the first one on while the hook is set; it is reset right after the exit so
  // later writes succeed.
  testing_hooks::FailWritesAfter(0);
  frame->TabComentExit();
  testing_hooks::FailWritesAfter(-1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("disco lleno"), std::string::npos) << ui.messages[0].text;
  // Not 0: BEA's comment was not stored by the failed save.
  EXPECT_NE(FindComment(model, ui, EntityKind::Teacher, school.bea), 0);

  ShowPage("TabSinColocar");
  ShowPage("TabComent");
  EXPECT_EQ(w.MemoComentIndiv->toPlainText(), "Tutora\nde 1B");
  // With the hook reset, leaving the page again saves the text still in the editor.
  frame->TabComentExit();
  ASSERT_EQ(FindComment(model, ui, EntityKind::Teacher, school.bea), 0);
  EXPECT_STREQ(model.EntityComment, "Tutora\r\nde 1B");
  ShowPage("TabSinColocar");
  ShowPage("TabComent");
  EXPECT_EQ(w.MemoComentIndiv->toPlainText(), "Tutora\nde 1B");
}

// The test expects the text shown after ShowStored to come back unchanged after storing and
// reshowing. So what the page displays has to fit within 1190 bytes once its line breaks become
// CRLF. Leaving the page with that change marks the solution modified.
TEST_F(SessionListPagesTest, TheSolutionCommentKeepsWhatItShowsAndMarksTheSolution) {
  model.DataPath = (dir.Path() / "ESCUELA.DAT").string();
  model.SolutionModified = false;
  ShowPage("TabComent");
  const SolutionReportWidgets& w = frame->Reports();
  // 500 short lines: 1500 characters shown, 2000 bytes once stored.
  QString lines;
  for (int i = 0; i < 500; ++i) lines += QStringLiteral("ab\n");
  w.MemoComent->ShowStored(lines);
  const QString shown = w.MemoComent->toPlainText();
  frame->TabComentExit();
  EXPECT_LE(std::strlen(model.SolutionComment), 1190u);
  EXPECT_TRUE(model.SolutionModified);
  ShowPage("TabSinColocar");
  ShowPage("TabComent");
  EXPECT_EQ(w.MemoComent->toPlainText(), shown);

  // Leaving the page without a change marks nothing.
  model.SolutionModified = false;
  // Leaving the page with the comment unchanged must not set SolutionModified.
  frame->TabComentExit();
  ShowPage("TabSinColocar");
  EXPECT_FALSE(model.SolutionModified);
}

}  // namespace
}  // namespace vestrado
