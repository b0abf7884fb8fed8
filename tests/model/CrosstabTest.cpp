// The crosstab of assignments: its matrix, the cell texts and colours, the
// stepping through assignments of one cell, new entries, moves and the
// one-assignment clipboard, on small schools and on one as large as the
// model allows.
#include "core/model/Crosstab.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/FixedText.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

std::string Code(const char* prefix, int i) { return prefix + std::to_string(i); }

TEST(Crosstab, TwelveTeachersByTwentyGroupsShowTheSubjects) {
  Model model;
  SchoolBuilder b(model);
  b.Subject("MAT");
  b.Subject("LEN");
  for (int t = 0; t < 12; ++t) b.Teacher(Code("T", t));
  for (int g = 0; g < 20; ++g) b.Group(Code("G", g));
  // Teacher t teaches group t + 3 (LEN for odd teachers) and "*" teaches group 0.
  for (int t = 0; t < 12; ++t) b.Assign(t % 2 ? "LEN" : "MAT", Code("G", t + 3), Code("T", t), "", "2", "11");
  b.Assign("MAT", "G0", "*", "", "2", "11");
  Crosstab cross(model);
  cross.Reset();
  ASSERT_EQ(cross.Rows(), 12);
  ASSERT_EQ(cross.Columns(), 20);
  EXPECT_EQ(cross.RowCode(1), "T0");
  EXPECT_EQ(cross.ColumnCode(20), "G19");
  int filled = 0;
  for (int r = 1; r <= 12; ++r) {
    for (int c = 1; c <= 20; ++c) {
      if (cross.CellAssignment(r, c) < 0) continue;
      ++filled;
      EXPECT_EQ(c, r + 3);
      EXPECT_EQ(cross.CellText(r, c), r % 2 ? "MAT" : "LEN");
    }
  }
  EXPECT_EQ(filled, 12) << "the pool teacher has no row";

  // Subject names by groups show the teacher, "*" for the pool.
  ASSERT_TRUE(cross.SetRowKind('A'));
  EXPECT_EQ(cross.ThirdKind(), 'P');
  EXPECT_EQ(cross.CellText(1, 1), "*");
  EXPECT_EQ(cross.CellText(2, 5), "T1");
  // The column kind cannot be the row kind too.
  EXPECT_FALSE(cross.SetRowKind('G'));
  EXPECT_EQ(cross.RowKind(), 'A');
  // Cells outside the crosstab hold nothing and take nothing.
  const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {3, 1}, {1, 21}, {-5, -5}};
  for (const auto& [r, c] : outside) {
    EXPECT_EQ(cross.CellAssignment(r, c), -1);
    cross.SetCell(4, r, c);
    EXPECT_EQ(cross.CellText(r, c), "");
  }
}

TEST(Crosstab, AnIndexOutsideTheAssignmentsShowsNothing) {
  Model model;
  SchoolBuilder b(model);
  b.Subject("MAT");
  b.Teacher("ANA");
  b.Group("1A");
  Crosstab cross(model);
  cross.Reset();
  cross.SetCell(model.AssignmentCapacity + 50, 1, 1);
  EXPECT_EQ(cross.CellText(1, 1), "");
  EXPECT_EQ(cross.FieldText(cross.CellAssignment(1, 1), CrosstabField::Asig), "");
  cross.SetFieldText(model.AssignmentCapacity + 50, CrosstabField::Aula, "A1");  // no write outside
  EXPECT_EQ(cross.Colours(1, 1, 1, 1).background, 0xFFFFFF);
}

TEST(Crosstab, TwoAssignmentsOfOneCellAlternateAndMarkTheCell) {
  Model model;
  SchoolBuilder b(model);
  b.Subject("MAT");
  b.Subject("LEN");
  b.Teacher("ANA");
  b.Group("1A");
  b.Group("1B");
  const int first = b.Assign("MAT", "1A", "ANA", "", "2", "11");
  const int second = b.Assign("LEN", "1A", "ANA", "", "2", "11");
  const int other = b.Assign("MAT", "1B", "ANA", "", "2", "11");
  model.SubjectNames[0].COLORFONDO = 0x112233;
  Crosstab cross(model);
  cross.Reset();
  EXPECT_EQ(cross.CellAssignment(1, 1), second) << "the later assignment takes the cell";
  EXPECT_EQ(cross.SameCodesCount(1, 1), 2);
  EXPECT_EQ(cross.Colours(1, 1, 1, 1).background, 0x808080);
  EXPECT_EQ(cross.Colours(1, 1, 1, 1).text, 0x00FFFF);
  EXPECT_EQ(cross.NextAssignmentAtCell(1, 1), first);
  EXPECT_EQ(cross.NextAssignmentAtCell(1, 1), second);
  // One assignment: it alternates with the empty cell.
  EXPECT_EQ(cross.NextAssignmentAtCell(1, 2), -1);
  EXPECT_EQ(cross.NextAssignmentAtCell(1, 2), other);
  // The active cell's assignment is black; another cell its subject's colour,
  // or its connection's while it has one.
  EXPECT_EQ(cross.Colours(1, 2, 1, 2).background, 0);
  EXPECT_EQ(cross.Colours(1, 2, 1, 1).background, 0x112233);
  model.Assignments[static_cast<std::size_t>(other)].NCON = 7;
  model.Connections[7].COLORFONDO = 0x445566;
  EXPECT_EQ(cross.Colours(1, 2, 1, 1).background, 0x445566);
  model.Assignments[static_cast<std::size_t>(second)].NCON = 7;
  EXPECT_EQ(cross.Colours(1, 2, 1, 1).background, 0) << "same connection as the active cell";
}

TEST(Crosstab, NewEntriesMovesAndTheClipboardEditTheModel) {
  Model model;
  SchoolBuilder b(model);
  b.Subject("MAT");
  b.Subject("LEN");
  b.Teacher("ANA");
  b.Teacher("LUIS");
  b.Group("1A");
  b.Group("1B");
  const int mat = b.Assign("MAT", "1A", "ANA", "A1", "2", "11");
  Crosstab cross(model);
  cross.Reset();
  model.DataModified = false;

  // An empty cell takes a new assignment with its codes and the subject chosen.
  EXPECT_EQ(cross.CreateAt(2, 2, ""), -1);
  const int created = cross.CreateAt(2, 2, "LEN");
  ASSERT_EQ(created, 1);
  EXPECT_EQ(model.AssignmentCount, 2);
  const Assignment& a = model.Assignments[1];
  EXPECT_EQ(FieldText(a.PROF), "LUIS");
  EXPECT_EQ(FieldText(a.GRUP), "1B");
  EXPECT_EQ(FieldText(a.ASIG), "LEN");
  EXPECT_EQ(cross.FieldText(created, CrosstabField::NCon), "") << "no connection";
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(cross.CreateAt(2, 2, "MAT"), -1) << "the cell has one already";
  cross.SetFieldText(created, CrosstabField::NCon, "0");
  EXPECT_EQ(a.NCON, NoneIndex);
  cross.SetFieldText(created, CrosstabField::Sesi, "1111111111111111111");
  EXPECT_EQ(FieldText(a.SESI).size(), 14u);

  // A drag gives the assignment the target's codes; dropping on itself does nothing.
  EXPECT_FALSE(cross.Move(1, 1, 1, 1));
  EXPECT_FALSE(cross.Move(1, 2, 2, 1)) << "empty origin";
  ASSERT_TRUE(cross.Move(1, 1, 2, 1));
  EXPECT_EQ(cross.CellAssignment(1, 1), -1);
  const Assignment& moved = model.Assignments[static_cast<std::size_t>(cross.CellAssignment(2, 1))];
  EXPECT_EQ(FieldText(moved.PROF), "LUIS");
  EXPECT_EQ(FieldText(moved.GRUP), "1A");
  EXPECT_EQ(FieldText(moved.ASIG), "MAT");
  EXPECT_EQ(FieldText(moved.AULA), "A1");
  EXPECT_EQ(cross.CellAssignment(2, 1), mat) << "the cleared record is the first free one";

  // Copy and paste into another cell; Borrar empties the clipboard.
  ASSERT_TRUE(cross.Copy(2, 1));
  ASSERT_TRUE(cross.Paste(1, 2));
  EXPECT_EQ(FieldText(model.Assignments[static_cast<std::size_t>(cross.CellAssignment(1, 2))].PROF), "ANA");
  EXPECT_EQ(model.AssignmentCount, 3);
  cross.Delete(1, 2);
  EXPECT_EQ(cross.CellAssignment(1, 2), -1);
  EXPECT_FALSE(cross.ClipboardHolds());
  EXPECT_FALSE(cross.Paste(1, 1));
  // Cut empties the cell and keeps the assignment for a paste.
  ASSERT_TRUE(cross.Cut(2, 2));
  EXPECT_EQ(cross.CellAssignment(2, 2), -1);
  EXPECT_TRUE(cross.Paste(1, 1));
  EXPECT_EQ(cross.CellText(1, 1), "LEN");
}

TEST(Crosstab, SixHundredSubjectsByFourHundredTeachersStayInside) {
  Model model;
  SchoolBuilder b(model);
  for (int s = 0; s < 600; ++s) b.Subject(Code("S", s));
  for (int t = 0; t < 400; ++t) b.Teacher(Code("P", t));
  b.Group("1A");
  for (int t = 0; t < 400; ++t) b.Assign(Code("S", 599 - t), "1A", Code("P", t), "", "1", "1");
  Crosstab cross(model);
  cross.Reset();
  ASSERT_TRUE(cross.SetColumnKind('A'));
  ASSERT_EQ(cross.Rows(), 400);
  ASSERT_EQ(cross.Columns(), 600);
  EXPECT_EQ(cross.CellText(400, 201), "1A");
  EXPECT_EQ(cross.CellText(1, 600), "1A");
  EXPECT_EQ(cross.CellAssignment(400, 600), -1);
  cross.SetCell(5, 400, 600);
  EXPECT_EQ(cross.CellAssignment(400, 600), 5);
  EXPECT_EQ(cross.CellAssignment(401, 600), -1);
  EXPECT_EQ(cross.CellAssignment(400, 601), -1);
  ASSERT_TRUE(cross.SetRowKind('G'));
  ASSERT_TRUE(cross.SetColumnKind('P'));
  ASSERT_TRUE(cross.SetRowKind('A'));
  EXPECT_EQ(cross.Rows(), 600);
  EXPECT_EQ(cross.Columns(), 400);
  EXPECT_EQ(cross.CellText(600, 1), "1A");
}

}  // namespace
}  // namespace vestrado::test
