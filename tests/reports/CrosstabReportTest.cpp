// The crosstab on paper: title by the kinds, one row per row entity, one
// column per column entity, the third kind's code in the cells.
#include "core/reports/CrosstabReport.h"

#include <gtest/gtest.h>

#include "core/model/Crosstab.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

TEST(CrosstabReport, TeachersByGroupsAndSubjectsByGroups) {
  Model m;
  test::SchoolBuilder b(m);
  b.Subject("MAT");
  for (int t = 0; t < 12; ++t) b.Teacher("T" + std::to_string(t));
  for (int g = 0; g < 20; ++g) b.Group("G" + std::to_string(g));
  // Teacher Tk teaches MAT to group Gk for k from 0 to 11, so G12 to G18 stay empty. G19 then gets
  // the pool teacher "*".
  for (int t = 0; t < 12; ++t) b.Assign("MAT", "G" + std::to_string(t), "T" + std::to_string(t), "", "2", "11");
  b.Assign("MAT", "G19", "*", "", "2", "11");
  test::FakeUserInterface ui;
  Crosstab cross(m);
  cross.Reset();
  ListReportContent content = CrosstabReportContent(cross, ui, 7);
  EXPECT_EQ(content.title, "Cuadro de asignaturas por profesor y grupo");
  // The default crosstab puts teachers in rows and groups in columns: column 0 holds the row
  // codes, and group Gk is column k+1, which makes 21 columns in all.
  ASSERT_EQ(content.columns.size(), 21u);
  EXPECT_EQ(content.columns[1].title, "G0");
  EXPECT_EQ(content.columns[1].width, 28);
  ASSERT_EQ(content.rows.size(), 12u);
  EXPECT_EQ(content.rows[3][0], "T3");
  // T3 teaches in G3, column 4, but not in G4, column 5.
  EXPECT_EQ(content.rows[3][4], "MAT");
  EXPECT_EQ(content.rows[3][5], "");

  // Switching the row kind to 'A' leaves one row, MAT, whose cells hold teacher codes.
  ASSERT_TRUE(cross.SetRowKind('A'));
  content = CrosstabReportContent(cross, ui, 7);
  EXPECT_EQ(content.title, "Cuadro de profesores por asignatura y grupo");
  ASSERT_EQ(content.rows.size(), 1u);
  EXPECT_EQ(content.rows[0][20], "*") << "a pool teacher prints as its pattern";
  EXPECT_EQ(content.rows[0][1], "T0");
}

}  // namespace
}  // namespace vestrado
