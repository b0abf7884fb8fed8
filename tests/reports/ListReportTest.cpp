// The list reports' contents over small working tables: which columns and
// titles, how wide, which rows, and how many pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core/dbf/Table.h"
#include "core/model/Model.h"
#include "core/reports/ListReport.h"
#include "core/reports/SessionListReport.h"
#include "core/reports/StructureReport.h"
#include "core/reports/TableListReport.h"
#include "core/tables/DataModule.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// Works over the working tables of a data module in a fresh temporary folder, with a fake user
// interface and a fixed text measure.
class ListReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working tables must be prepared before any of them is opened. Each of the seven tables
    // used below is opened here, and a failure names the table.
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    for (dbf::Table* t : {&dm.TablaProf, &dm.TablaAsig, &dm.TablaAsigProf, &dm.TablaNomAsg, &dm.TablaReasig,
                          &dm.TablaConex, &dm.TablaAula}) {
      ASSERT_TRUE(t->Open()) << t->TableName();
    }
  }
  // Appends one record, sets each named field from its text and posts it. A failed ASSERT here
  // only returns from Add, so the calling test goes on.
  void Add(dbf::Table& table, std::vector<std::pair<const char*, std::string>> values) {
    ASSERT_TRUE(table.Append());
    for (const auto& [field, value] : values) ASSERT_TRUE(table.FieldByName(field).SetAsString(value)) << field;
    ASSERT_TRUE(table.Post());
  }
  // The column titles of a layout, in column order.
  std::vector<std::string> Titles(const TableListLayout& layout) {
    std::vector<std::string> titles;
    for (const ListColumn& column : layout.columns) titles.push_back(column.title);
    return titles;
  }
  // Fields and columns are parallel vectors matched by index. An unknown field records a failure
  // and falls back to the first column so the caller still gets a reference, which needs at least
  // one column.
  const ListColumn& ColumnOf(const TableListLayout& layout, const std::string& field) {
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
      if (layout.fields[i] == field) return layout.columns[i];
    }
    ADD_FAILURE() << field;
    return layout.columns.front();
  }

  test::TempFolder dir;
  DataModule dm{dir.Path()};
  test::FakeUserInterface ui;
  test::FixedMeasure measure;
};

// True when any item on the page carries exactly this text.
bool HasText(const ReportPage& page, const std::string& text) {
  return std::any_of(page.items.begin(), page.items.end(), [&](const ReportItem& item) { return item.text == text; });
}

TEST_F(ListReportTest, TeacherListLeavesOutTheGridsAndNarrowsThePreferences) {
  // The last argument is the width of one character, so the widths below are character counts
  // times 8: PREF is narrowed to 30 characters and NOMBRE takes 40.
  const TableListLayout layout = TableListColumns(ListTable::Teachers, dm.TablaProf, ui, 8);
  // Neither grid field, CUAD1 nor CUAD2, gets a column.
  for (const std::string& field : layout.fields) {
    EXPECT_NE(field, "CUAD1");
    EXPECT_NE(field, "CUAD2");
  }
  EXPECT_EQ(ColumnOf(layout, "PREF").width, 30 * 8);
  // Titles come from the layout rather than from the field names, as MaxHDia for MAXHDIA shows.
  EXPECT_EQ(ColumnOf(layout, "MAXHDIA").title, "MaxHDia");
  EXPECT_EQ(ColumnOf(layout, "MINHDIA").title, "MinHDia");
  EXPECT_EQ(ColumnOf(layout, "NOMBRE").width, 40 * 8);
  EXPECT_EQ(ColumnOf(layout, "N").title, "N\xBA");
  // Columns follow one another from x = 5 with no gap.
  EXPECT_EQ(layout.columns.front().left, 5);
  // Each column's left edge equals the previous column's left plus its width.
  for (std::size_t i = 1; i < layout.columns.size(); ++i) {
    EXPECT_EQ(layout.columns[i].left, layout.columns[i - 1].left + layout.columns[i - 1].width);
  }
}

TEST_F(ListReportTest, LanguageTitlesAndTheNarrowestColumns) {
  // A character width of 7.5 makes widths fractional, and the second column then starts at 5 plus
  // the first width truncated to a whole number.
  const TableListLayout assignments = TableListColumns(ListTable::Assignments, dm.TablaAsig, ui, 7.5);
  EXPECT_EQ(ColumnOf(assignments, "SESICON").title, "SesionesCon");
  EXPECT_EQ(ColumnOf(assignments, "NALUM").title, "Alum");
  // The assignments list has no PREF column.
  for (const std::string& field : assignments.fields) EXPECT_NE(field, "PREF");
  // Widths are whole pixels apart.
  EXPECT_EQ(assignments.columns[1].left, 5 + static_cast<int>(assignments.columns[0].width));
  const TableListLayout pools = TableListColumns(ListTable::TeacherPools, dm.TablaAsigProf, ui, 8);
  // No pool column is narrower than three characters.
  for (std::size_t i = 0; i < pools.fields.size(); ++i) {
    EXPECT_GE(pools.columns[i].width, 3 * 8) << pools.fields[i];
  }
  const TableListLayout rooms = TableListColumns(ListTable::Rooms, dm.TablaAula, ui, 8);
  // EDIFICIO is checked only where the rooms table has that field.
  if (dm.TablaAula.FindField("EDIFICIO").IsValid()) {
    EXPECT_EQ(ColumnOf(rooms, "EDIFICIO").width, 3 * 8);
  }
}

// Three teachers are added and the cursor is left on the second. Building the content must bring
// the cursor back there, as the ABREV check after the call shows.
TEST_F(ListReportTest, RowsFollowTheTableAndTheCurrentRecordComesBack) {
  Add(dm.TablaProf, {{"ABREV", "P1"}, {"NOMBRE", "Ana"}});
  Add(dm.TablaProf, {{"ABREV", "P2"}, {"NOMBRE", "Blas"}});
  Add(dm.TablaProf, {{"ABREV", "P3"}, {"NOMBRE", "Carmen"}});
  dm.TablaProf.First();
  dm.TablaProf.Next();
  ListReportContent content = TableListContent(ListTable::Teachers, dm.TablaProf, ui, 8);
  EXPECT_EQ(dm.TablaProf.FieldByName("ABREV").AsString(), "P2");
  EXPECT_EQ(content.title, "Lista de profesores");
  ASSERT_EQ(content.rows.size(), 3u);
  ReportDocument document;
  // The document's rows hold a title row before the three data rows.
  BuildListReport(document, content, measure, ui);
  ASSERT_EQ(document.pages.size(), 1u);
  ASSERT_EQ(document.rows.size(), 4u);  // titles and three rows
  bool found = false;
  // Carmen, in the last record, is drawn on the page.
  for (const ReportItem& item : document.pages[0].items) found = found || item.text == "Carmen";
  EXPECT_TRUE(found);
}

// Three 300-wide columns are laid out side by side. With 0 or 1 rows one page is expected, and
// with 200 rows the page count is derived from the page height.
TEST_F(ListReportTest, PagesAndCutsAtThePageEdge) {
  struct Case {
    int rows;
    bool landscape;
    int pages;  // -1: as many as the rows need
  };
  ListReportContent content;
  content.columns = {{"A", 0, 300}, {"B", 0, 300}, {"C", 0, 300}};
  PlaceColumnsInRow(content.columns);
  for (const Case& c : {Case{0, false, 1}, Case{1, false, 1}, Case{200, false, -1}, Case{200, true, -1}}) {
    ReportDocument document;
    document.landscape = c.landscape;
    content.rows.assign(static_cast<std::size_t>(c.rows), {"a", "b", "c"});
    BuildListReport(document, content, measure, ui);
    // Portrait leaves a column out and its header is a line taller for saying so.
    const double header = ListHeaderHeight + (c.landscape ? 0 : measure.height + 2);
    // Rows per page are the page height less the header, divided by the detail height and
    // truncated; at 50 rows a page, for instance, 200 rows would need four pages.
    const int perPage = static_cast<int>((document.PageHeight() - header) / ListDetailHeight);
    // This ceiling division gives 0 for 0 rows, while a page is still printed, which is why the
    // small cases state their page count directly.
    const int expected = (c.rows + perPage - 1) / perPage;
    if (c.pages < 0) {
      // The large cases must really span pages, or they would test nothing beyond the small ones.
      EXPECT_GT(expected, 1);
    }
    EXPECT_EQ(static_cast<int>(document.pages.size()), c.pages >= 0 ? c.pages : expected) << c.rows;
    for (const ReportPage& page : document.pages) {
      // No item reaches past the page's right edge, allowing a tiny tolerance for rounding.
      for (const ReportItem& item : page.items) EXPECT_LE(item.rect.left + item.rect.width, document.PageWidth() + 1e-9);
    }
  }
}

// The list name is matched exactly, so "Libres" finds no list, while "libres" gives the
// reassigned-sessions list with its fourteen columns.
TEST_F(ListReportTest, SessionListByActiveListWithItsTitles) {
  ListReportContent content;
  EXPECT_FALSE(SessionListContent(dm, "Libres", ui, content));  // compared exactly
  Add(dm.TablaReasig, {{"NUM", "4"}, {"ASIG", "MAT"}});
  ASSERT_TRUE(SessionListContent(dm, "libres", ui, content));
  EXPECT_EQ(content.title, "Sesiones reasignadas");
  ASSERT_EQ(content.columns.size(), 14u);
  EXPECT_EQ(content.columns[3].title, "Prof.~Reasig");
  // The last column holds the day and hour and starts at x 609.
  EXPECT_EQ(content.columns[13].title, "Dia (Hora)");
  EXPECT_EQ(content.columns[13].left, 609);
  ASSERT_EQ(content.rows.size(), 1u);
  EXPECT_EQ(content.rows[0][1], "MAT");

  // Half hours print with the decimal comma; the table keeps the point it
  // stores and sorts by, and codes keep their dots.
  struct Case {
    // Each case is stored through ASIG, SESION and DIAHORA and compared with the printed SESION,
    // column 8, and the printed DIAHORA, column 13.
    const char* asig;
    const char* sesion;
    const char* diahora;
    const char* printedSesion;
    const char* printedDiahora;
  };
  // The cases are a code with a dot, a whole hour and an empty session. Only the half-hour values
  // trade their point for a comma.
  const std::vector<Case> cases = {
      {"M.1", "1.5", "Lunes (2.5)", "1,5", "Lunes (2,5)"},
      {"LEN", "2", "Martes (1)", "2", "Martes (1)"},
      {"EF", "", ".......", "", "......."},
  };
  for (const Case& c : cases) {
    Add(dm.TablaReasig, {{"NUM", "5"}, {"ASIG", c.asig}, {"SESION", c.sesion}, {"DIAHORA", c.diahora}});
  }
  ASSERT_TRUE(SessionListContent(dm, "libres", ui, content));
  // The record added earlier stays at row 0, so the cases start at row 1.
  ASSERT_EQ(content.rows.size(), 1 + cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::vector<std::string>& row = content.rows[i + 1];
    EXPECT_EQ(row[1], cases[i].asig);
    EXPECT_EQ(row[8], cases[i].printedSesion);
    EXPECT_EQ(row[13], cases[i].printedDiahora);
  }
  // The second record, read back after the report, still holds the point.
  dm.TablaReasig.First();
  dm.TablaReasig.Next();
  EXPECT_EQ(dm.TablaReasig.FieldByName("DIAHORA").AsString(), "Lunes (2.5)");
}

// Headings of narrow columns are never cut mid-word nor touch the next
// column: a "~" or a blank breaks them over two lines, a word wider than its
// column takes the smaller type of the header labels, and where that is no
// narrower (both 8-point Arial, as they ship) or still too wide, its type is
// drawn smaller until the word fits.
TEST_F(ListReportTest, NarrowColumnsHeadTheirWordsWhole) {
  // A measure where a text's width is its length times a per-character width. The header-label
  // font has its own width, and every other font shares the grid width.
  class Types : public test::FixedMeasure {
   public:
    Types(double grid, double label) : grid_(grid), label_(label) {}
    double Width(int font, std::string_view text) const override {
      return (font == HeaderLabelFont ? label_ : grid_) * static_cast<double>(text.size());
    }

   private:
    double grid_, label_;
  };
  // One record, so the page also holds the data texts 4 and MAT, which the heading search below
  // skips.
  Add(dm.TablaReasig, {{"NUM", "4"}, {"ASIG", "MAT"}});
  ListReportContent content;
  ASSERT_TRUE(SessionListContent(dm, "libres", ui, content));
  struct Case {
    std::size_t column;
    std::vector<std::string> lines;
    int font;
    double scale;
  };
  struct Measure {
    Types types;
    std::vector<Case> cases;
  };
  // The first measure has labels narrower than the grid font, so too-wide words move to the label
  // font. The second gives both fonts the same width, so those words shrink instead.
  const Measure measures[] = {
      // The header labels' type narrower than the grid's.
      {Types(7, 5),
       {{1, {"Asig."}, DataGridFont, 1},
        {3, {"Prof.", "Reasig"}, HeaderLabelFont, 1},
        {5, {"Grup.", "Reasig"}, HeaderLabelFont, 1},
        {8, {"Sesiones"}, HeaderLabelFont, 0.97},
        {10, {"Conexi\xF3n"}, HeaderLabelFont, 0.97},
        {13, {"Dia (Hora)"}, DataGridFont, 1}}},
      // One type for both: the words too wide are drawn smaller.
      {Types(6, 6),
       {{1, {"Asig."}, DataGridFont, 1},
        {3, {"Prof.", "Reasig"}, DataGridFont, 1},
        {8, {"Sesiones"}, DataGridFont, 0.81},
        {10, {"Conexi\xF3n"}, DataGridFont, 0.81},
        {12, {"Nivel"}, DataGridFont, 0.86}}},
  };
  // Each measure lays the same content out on one landscape page.
  for (const Measure& m : measures) {
    ReportDocument document;
    document.landscape = true;
    BuildListReport(document, content, m.types, ui);
    ASSERT_EQ(document.pages.size(), 1u);
    const ReportPage& page = document.pages[0];
    for (const Case& c : m.cases) {
      const ListColumn& column = content.columns[c.column];
      std::vector<const ReportItem*> heading;
      // Heading lines are the items that start at the column's left edge near the top, leaving out
      // empty texts and the row's values.
      for (const ReportItem& item : page.items) {
        if (item.rect.left == column.left && item.rect.top < ListHeaderHeight + 20 && !item.text.empty() &&
            item.text != "4" && item.text != "MAT") {
          heading.push_back(&item);
        }
      }
      ASSERT_EQ(heading.size(), c.lines.size()) << column.title;
      for (std::size_t i = 0; i < heading.size(); ++i) {
        const ReportItem& line = *heading[i];
        EXPECT_EQ(line.text, c.lines[i]) << column.title;
        EXPECT_EQ(line.font, c.font) << column.title;
        // The scale is compared exactly. For column 8 in the first measure, 8 letters at 5 each
        // times 0.97 gives 38.8, which must not exceed the column width less 2.
        EXPECT_DOUBLE_EQ(line.textScale, c.scale) << column.title;
        // Whole inside the column, a little short of the next one.
        EXPECT_LE(m.types.Width(line.font, line.text) * line.textScale, column.width - 2) << column.title;
      }
      // Two heading lines must not overlap: the first ends before the second starts, within one
      // unit.
      if (heading.size() == 2) {
        EXPECT_LT(heading[0]->rect.top + heading[0]->rect.height, heading[1]->rect.top + 1);
      }
    }
    // The exports' title row reads the two lines as words.
    ASSERT_FALSE(document.rows.empty());
    // The "~" in the column title becomes a blank in the export row.
    EXPECT_EQ(document.rows[0][3], "Prof. Reasig");
    // The rows start under the two-line headings.
    for (const ReportItem& item : page.items) {
      if (item.text == "MAT") {
        // Types keeps the fixed measure's line height, so MAT must start at least one line below
        // the header height.
        EXPECT_GE(item.rect.top, ListHeaderHeight + m.types.height);
      }
    }
  }
}

// Builds the teachers' structure over one subject name, two teachers and one assignment for P1
// with NCONFLEX 7.
TEST_F(ListReportTest, StructureShowsFullSubjectNamesAndConnectionsTheirKind) {
  Add(dm.TablaNomAsg, {{"ABREV", "MAT"}, {"NOMBRE", "Matematicas"}});
  Add(dm.TablaProf, {{"ABREV", "P1"}, {"NOMBRE", "Ana"}});
  Add(dm.TablaProf, {{"ABREV", "P2"}, {"NOMBRE", "Blas"}});
  Add(dm.TablaAsig, {{"ASIG", "MAT"}, {"PROF", "P1"}, {"NCONFLEX", "7"}});
  ListReportContent content;
  std::vector<ListGroup> groups;
  // Each teacher becomes a group headed by its code and name, with one row per assignment that
  // shows the subject's full name.
  StructureContent(ListTable::Teachers, dm, ui, content, groups);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].heading, "P1  Ana");
  ASSERT_EQ(groups[0].rows.size(), 1u);
  EXPECT_EQ(groups[0].rows[0][1], "Matematicas");
  EXPECT_TRUE(groups[1].rows.empty());  // a teacher without assignments still prints its band
  // Headings as a school reads them: no field names, joined words apart.
  const auto titles = [&content] {
    std::vector<std::string> all;
    for (const ListColumn& column : content.columns) all.push_back(column.title);
    return all;
  };
  const std::vector<std::string> structure{"N\xBA",  "Asig.", "Grupo",   "Prof.",   "Aula",    "Alum",        "N\xBAH",
                                           "Sesiones", "Tipo", "Con", "Con Flex", "Niv Con", "Sesiones Con"};
  EXPECT_EQ(titles(), structure);

  // A model with ten connections marks connection 7 flexible, and the connection table gets one
  // record with code 007.
  Model model;
  model.Connections.resize(10);
  model.Connections[7].flexible = 1;
  Add(dm.TablaConex, {{"ABREV", "007"}});
  // With connection 7 flexible, the heading says so, and the assignment whose NCONFLEX is 7 is
  // listed under it.
  ConnectionsContent(model, dm, ui, content, groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].heading, "Conexi\xF3n flexible n\xBA: 007");
  const std::vector<std::string> connections{"N\xBA",  "Asig", "Grup", "Prof",     "Aula",    "Alum",    "N\xBAH",
                                             "Sesiones", "Tipo", "Con",  "Con Flex", "Niv Con", "Sesiones"};
  EXPECT_EQ(titles(), connections);
  EXPECT_EQ(groups[0].rows.size(), 1u);
  // Marked rigid again, the heading loses its flexible wording.
  model.Connections[7].flexible = 0;
  ConnectionsContent(model, dm, ui, content, groups);
  EXPECT_EQ(groups[0].heading, "Conexi\xF3n n\xBA: 007");
  EXPECT_TRUE(groups[0].rows.empty());  // its NCON is not 7

  ReportDocument document;
  // With no groups, the grouped report still prints one page with the empty-list text.
  BuildGroupedListReport(document, content, {}, measure, ui);
  ASSERT_EQ(document.pages.size(), 1u);
  EXPECT_TRUE(HasText(document.pages[0], "La lista est\xE1 vac\xED" "a."));
}

// A list wider than its page keeps the page's cut and says, on every page
// and for the preview, how many columns it prints and which paper holds
// them all; an empty list prints a page that says so.
TEST_F(ListReportTest, ColumnsLeftOutAreNoticedAndAnEmptyListSaysItIs) {
  // Each case gives column widths, paper and orientation, and the notice expected, built from the
  // cut text through the printed helper.
  struct Case {
    std::vector<double> widths;
    PaperSize paper;
    bool landscape;
    std::string notice;  // empty: nothing is left out
  };
  const std::string cut = "Se imprimen %d de %d columnas: las dem\xE1s no caben en la p\xE1gina.";
  // Fills the two counts into the cut text and appends the paper hint; the 200-character buffer
  // holds every notice built here.
  const auto printed = [&](int shown, int total, const std::string& tail) {
    char text[200];
    std::snprintf(text, sizeof text, cut.c_str(), shown, total);
    return text + tail;
  };
  // Three 300-wide columns fit on A4 landscape and A3 portrait but not on A4 portrait, which
  // prints two. Ten or thirteen 110-wide columns need A3 landscape, and twenty fit on no paper.
  const std::vector<Case> cases = {
      {{300, 300, 300}, PaperSize::A4, false, printed(2, 3, " En A4 apaisado o A3 caben todas.")},
      {{300, 300, 300}, PaperSize::A4, true, ""},
      {std::vector<double>(10, 110), PaperSize::A4, true, printed(9, 10, " En A3 apaisado caben todas.")},
      {std::vector<double>(13, 110), PaperSize::A4, false, printed(6, 13, " En A3 apaisado caben todas.")},
      {std::vector<double>(20, 110), PaperSize::A3, true, printed(13, 20, " Ni en A3 apaisado caben todas.")},
      {{300, 300, 300}, PaperSize::A3, false, ""},
  };
  for (const Case& c : cases) {
    ListReportContent content;
    for (double width : c.widths) content.columns.push_back({"T", 0, width});
    PlaceColumnsInRow(content.columns);
    // Every cell reads x, so the printed columns can be counted by their left edges.
    content.rows.assign(120, std::vector<std::string>(c.widths.size(), "x"));
    ReportDocument document;
    document.paper = c.paper;
    document.landscape = c.landscape;
    BuildListReport(document, content, measure, ui);
    EXPECT_EQ(document.notice, c.notice) << c.widths.size();
    ASSERT_GE(document.pages.size(), 1u);
    // The page holds as many columns as the notice says, each one whole: a
    // column that does not fit is left out, not printed in part.
    int shown = static_cast<int>(c.widths.size());
    // Without a notice all columns print; with one, the printed count is read back from the
    // notice's text.
    if (!c.notice.empty()) {
      ASSERT_EQ(std::sscanf(c.notice.c_str(), "Se imprimen %d", &shown), 1);
    }
    for (const ReportPage& page : document.pages) {
      std::vector<double> lefts;
      for (const ReportItem& item : page.items) {
        // The distinct left edges of the x cells count the columns printed on each page.
        if (item.text == "x" && std::find(lefts.begin(), lefts.end(), item.rect.left) == lefts.end()) {
          lefts.push_back(item.rect.left);
        }
        if (item.text == "x" || item.text == "T") {
          // No cell or heading is narrower than 110, the narrowest column here, so no column is
          // printed cut short.
          EXPECT_GE(item.rect.width, 110.0) << c.widths.size();
        }
      }
      EXPECT_EQ(static_cast<int>(lefts.size()), shown) << c.widths.size();
    }
    for (const ReportPage& page : document.pages) {
      int notices = 0;
      for (const ReportItem& item : page.items) {
        // Each page carries the notice exactly once when there is one, and never otherwise.
        notices += !c.notice.empty() && item.text == c.notice ? 1 : 0;
        EXPECT_LE(item.rect.left + item.rect.width, document.PageWidth() + 1e-9);  // the page's cut stays
      }
      EXPECT_EQ(notices, c.notice.empty() ? 0 : 1);
    }
    // The exports keep every column.
    EXPECT_EQ(document.rows.front().size(), c.widths.size());
  }

  // A list with a title and one column but no rows.
  ListReportContent empty;
  empty.title = "Sesiones reasignadas";
  empty.columns = {{"A", 0, 100}};
  PlaceColumnsInRow(empty.columns);
  ReportDocument document;
  BuildListReport(document, empty, measure, ui);
  ASSERT_EQ(document.pages.size(), 1u);
  EXPECT_TRUE(HasText(document.pages[0], "Sesiones reasignadas"));
  EXPECT_TRUE(HasText(document.pages[0], "La lista est\xE1 vac\xED" "a."));
}

}  // namespace
}  // namespace vestrado
