// The timetables one by one: page columns, merged lessons, comments and
// subject lists.
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/FixedText.h"
#include "tests/reports/ReportsFixture.h"

namespace vestrado {
namespace {

using test::ReportsTest;

// The rows of a subject list as "code|group|name|teacher", sorted (the list
// follows the sessions' order, which the stacking decides).
std::vector<std::string> Rows(const std::vector<SubjectListRow>& list) {
  std::vector<std::string> rows;
  for (const SubjectListRow& r : list) {
    rows.push_back(r.subjectCode + "|" + r.groupCode + "|" + r.subjectName + "|" + r.teacherName);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(ReportsTest, TimetablesStandSideBySideWhenTheyFit) {
  struct Case {
    int cellWidth;
    bool onePerPage;
    int pageColumns;
  };
  // Five days, hour labels at most 30 wide (HC 40), band 718: a timetable
  // is 5 x CW + 60 wide.
  const Case cases[] = {{92, false, 1}, {40, false, 2}, {40, true, 1}, {10, false, 5}};
  measure.charWidth = 15;  // labels "1", "1½" ... "3½": at most 30
  for (const Case& c : cases) {
    CellLayout& layout = LayoutOf(OneTeacherView);
    layout.CellWidth = c.cellWidth;
    layout.OnePerPage = c.onePerPage ? 1 : 0;
    TimetableReportInput input = Input(OneTeacherView);
    const SingleReportGeometry g = SingleTimetableGeometry(input, 718, 1047);
    EXPECT_EQ(g.hourColumn, 40);
    EXPECT_EQ(g.pageColumns, c.pageColumns) << c.cellWidth;
  }
}

TEST_F(ReportsTest, OneTimetablePerSheetGivesOnePagePerTimetable) {
  CellLayout& layout = LayoutOf(OneGroupView);
  layout.CellWidth = 40;
  layout.OnePerPage = 1;
  TimetableReportInput input = Input(OneGroupView);
  EXPECT_EQ(BuildSingleTimetableReport(input).pages.size(), 2u);
  layout.OnePerPage = 0;
  TimetableReportInput sideBySide = Input(OneGroupView);
  const ReportDocument document = BuildSingleTimetableReport(sideBySide);
  ASSERT_EQ(document.pages.size(), 1u);
  // The group's band shows TURNO - NIVEL - CURSO - GRUPO, numbered in print order.
  const std::vector<std::string> texts = Texts(document.pages[0]);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "N\xBA 2"), texts.end());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "HORARIO - GRUPO"), 2);
}

// A group's band and its exported row name it by its shift, level, course
// and letter; a part the school left empty leaves no empty " - " place.
TEST_F(ReportsTest, AGroupsNameLeavesOutThePartsLeftEmpty) {
  struct Case {
    const char* turno;
    const char* nivel;
    const char* curso;
    const char* grupo;
    const char* printed;
  };
  const Case cases[] = {{"", "1B", "a", "c", "1B - a - c"},
                        {"M", "1B", "a", "c", "M - 1B - a - c"},
                        {"M", "", " ", "c", "M - c"},
                        {"", "", "", "", ""}};
  for (const Case& c : cases) {
    Entity& group = *model.EntityAt(EntityKind::Group, 0);
    SetField(group.TURNO(), Entity::TurnoSize, c.turno);
    SetField(group.NIVEL(), Entity::NivelSize, c.nivel);
    SetField(group.CURSO(), Entity::CursoSize, c.curso);
    SetField(group.GRUPO(), Entity::GrupoSize, c.grupo);
    selection.CodeList = "," + std::string(FieldText(group.ABREV)) + ",";
    TimetableReportInput input = Input(OneGroupView);
    const ReportDocument document = BuildSingleTimetableReport(input);
    ASSERT_EQ(document.pages.size(), 1u);
    const std::vector<std::string> texts = Texts(document.pages[0]);
    // The page header, then the band: title, centre, number, code and name.
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0], "Vestrado");
    EXPECT_EQ(texts[1], "P\xE1gina 1");
    EXPECT_EQ(texts[6], c.printed) << c.turno << "|" << c.nivel << "|" << c.curso << "|" << c.grupo;
    ASSERT_FALSE(document.rows.empty());
    EXPECT_EQ(document.rows[0], (std::vector<std::string>{std::string(FieldText(group.ABREV)), c.printed}));
  }
}

TEST_F(ReportsTest, ALessonOverConsecutiveHoursPrintsAsOneRectangle) {
  // BEA: Tuesday hours 3 and 4 (rows 2 and 3) are one lesson.
  for (int repeat : {0, 1}) {
    CellLayout& layout = LayoutOf(OneTeacherView);
    layout.RepeatInEveryCell = static_cast<std::uint8_t>(repeat);
    selection.CodeList = ",BEA,";
    TimetableReportInput input = Input(OneTeacherView);
    const ReportDocument document = BuildSingleTimetableReport(input);
    const SingleReportGeometry g = SingleTimetableGeometry(input, document.PageWidth(), document.PageHeight());
    ASSERT_EQ(document.pages.size(), 1u);
    // The cell rectangles of Tuesday, top to bottom.
    const double left = 0 + 1 * g.cellWidth + g.hourColumn + 2;
    std::vector<ReportRect> tuesday;
    for (const ReportItem& item : document.pages[0].items) {
      if (item.kind == ReportItem::Kind::Rectangle && item.pen != PenStyle::None && item.rect.left == left) {
        tuesday.push_back(item.rect);
      }
    }
    const int lessonTexts = CountText(document, "1B");
    if (repeat == 0) {
      ASSERT_EQ(tuesday.size(), 5u);
      EXPECT_DOUBLE_EQ(tuesday[2].Bottom(), std::floor(24 + g.gridTop + 3 * g.cellHeight + 2) + 1 + std::floor(g.cellHeight - 2));
      EXPECT_EQ(lessonTexts, 1);
    } else {
      EXPECT_EQ(tuesday.size(), 6u);
      EXPECT_EQ(lessonTexts, 2);
    }
  }
}

TEST_F(ReportsTest, CommentsAndSubjectListFollowEachTimetable) {
  CellLayout& layout = LayoutOf(OneTeacherView);
  layout.Comments = 1;
  layout.TeacherList = 1;
  selection.CodeList = ",BEA,";
  TimetableReportInput input = Input(OneTeacherView);
  const ReportDocument document = BuildSingleTimetableReport(input);
  // No data path: no comments file, so the memo holds one blank.
  int memos = 0;
  for (const ReportItem& item : document.pages[0].items) {
    if (item.wrap) {
      ++memos;
      EXPECT_EQ(item.text, " ");
    }
  }
  EXPECT_EQ(memos, 1);
  // BEA teaches LEN to 1B and 1A: subject code, group code and name, no teacher.
  EXPECT_EQ(Rows(SubjectList(model, EntityKind::Teacher, school.bea, 10)),
            (std::vector<std::string>{"LEN|1A|LEN|", "LEN|1B|LEN|"}));
  EXPECT_EQ(CountText(document, "1A"), 2);  // in its cell and in the list
}

TEST_F(ReportsTest, SubjectListsPerKindAndTheirBudget) {
  // Group 1A: MAT (two sessions, one row) and LEN; no group code.
  EXPECT_EQ(Rows(SubjectList(model, EntityKind::Group, school.g1A, 10)),
            (std::vector<std::string>{"LEN||LEN|BEA", "MAT||MAT|ANA"}));
  // Room R2: all four columns.
  EXPECT_EQ(Rows(SubjectList(model, EntityKind::Room, school.r2, 10)),
            (std::vector<std::string>{"LEN|1A|LEN|BEA", "LEN|1B|LEN|BEA"}));
  // The list stops at its budget.
  EXPECT_EQ(SubjectList(model, EntityKind::Room, school.r2, 1).size(), 1u);
  EXPECT_EQ(EntityAssignmentCount(model, EntityKind::Teacher, school.bea), 2);
  EXPECT_EQ(ListRowBudget(model, EntityKind::Teacher), 4);
  EXPECT_EQ(ListRowBudget(model, EntityKind::Room), 4);
}

TEST_F(ReportsTest, CurrentOnlyPrintsTheFramesTimetable) {
  selection.CurrentOnly = true;
  selection.CurrentCode = "R2";
  selection.RangeFrom = 1;
  selection.RangeTo = 2;
  TimetableReportInput input = Input(OneRoomView);
  const ReportDocument document = BuildSingleTimetableReport(input);
  EXPECT_EQ(CountText(document, "R2"), 2);  // its code and its name
  EXPECT_EQ(CountText(document, "R1"), 0);
  ASSERT_GE(document.rows.size(), 2u);
  EXPECT_EQ(document.rows[0][0], "R2");
  // Row of the fourth hour (Monday LEN 1A, room view: subject, teacher, group).
  EXPECT_EQ(document.rows[2 + 3][1], "LEN BEA 1A");
}

}  // namespace
}  // namespace vestrado
