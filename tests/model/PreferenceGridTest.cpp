/*
 * Tests PreferenceGrid, the editor for the preference grid of a group, teacher, room or
 * assignment. Load sets the kind, code, stored cells and condition text. Reload builds the shown
 * grid from these and the model. SetCell, Totals, StoredFields, WriteGrid, WriteCodes, Cut and
 * Paste then act on that state. The fixture uses SchoolBuilder to build a 60-cell week with group
 * 1A, teacher ANA and room A1.
 */
#include "core/model/PreferenceGrid.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model/ConditionCodes.h"
#include "core/model/Model.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

class PreferenceGridTest : public ::testing::Test {
 protected:
  PreferenceGridTest() {
    b.Week(5, 6);
    b.Subject("MAT");
    b.Subject("LEN");
    group = b.Group("1A");
    teacher = b.Teacher("ANA");
    room = b.Room("A1");
  }
  // Cuts a buffer to the week's SlotCount cells, so comparisons ignore anything past the week.
  std::string Week(const GridBuffer& g) const { return std::string(g.begin(), g.begin() + m.SlotCount()); }

  Model m;
  test::SchoolBuilder b{m};
  int group = 0, teacher = 0, room = 0;
  PreferenceGrid pref;
};

TEST_F(PreferenceGridTest, CellsAreAddressedByDayHourAndHalf) {
  // The week has 60 cells, 12 per day; any argument out of range, negative included, gives -1.
  EXPECT_EQ(PreferenceGrid::CellIndex(m, 0, 0), 0);
  EXPECT_EQ(PreferenceGrid::CellIndex(m, 2, 2), 6 * 2 + 4);  // third hour of the second day
  EXPECT_EQ(PreferenceGrid::CellIndex(m, 2, 3), 6 * 2 + 5);
  EXPECT_EQ(PreferenceGrid::CellIndex(m, 6, 0), -1);
  EXPECT_EQ(PreferenceGrid::CellIndex(m, 0, 10), -1);
  EXPECT_EQ(PreferenceGrid::CellIndex(m, -1, 0), -1);
}

TEST_F(PreferenceGridTest, SpaceCyclesTheCodesAndTypedKeysBecomeCodes) {
  std::string cycle = ".";
  // NextCode steps through seven codes and returns to '.'; TypedCode lowercases known letters and
  // turns any other key into '.'.
  for (int i = 0; i < 7; ++i) cycle += PreferenceGrid::NextCode(cycle.back());
  EXPECT_EQ(cycle, ".pxzado.");
  EXPECT_EQ(PreferenceGrid::TypedCode('X'), 'x');
  EXPECT_EQ(PreferenceGrid::TypedCode('O'), 'o');
  EXPECT_EQ(PreferenceGrid::TypedCode('Q'), '.');
  EXPECT_EQ(PreferenceGrid::TypedCode('1'), '.');
  EXPECT_EQ(PreferenceGrid::TypedCode('d'), 'd');
}

TEST_F(PreferenceGridTest, TypingWithoutHalfHoursStoresTheWholeHour) {
  pref.Load(PrefTeacher, "ANA", std::string(60, '.'), "");
  pref.Reload(m);
  ASSERT_TRUE(pref.Editable());
  // With HalfHourMode 0, the edit at 16 also writes 17; in half-hour mode only the one cell
  // changes, and SetCell stores 'P' as 'p'.
  pref.SetCell(m, PreferenceGrid::CellIndex(m, 2, 2), 'x');
  EXPECT_EQ(pref.Stored()[16], 'x');
  EXPECT_EQ(pref.Stored()[17], 'x');
  EXPECT_EQ(pref.Shown()[16], 'x');

  m.HalfHourMode = 1;
  pref.SetCell(m, PreferenceGrid::CellIndex(m, 0, 1), 'P');
  EXPECT_EQ(pref.Stored()[1], 'p');
  EXPECT_EQ(pref.Stored()[2], '.');
}

TEST_F(PreferenceGridTest, ConditionCellsShowTheirCodeAndCannotBeTyped) {
  // Monday, hours 1 and 2 prohibited by the conditions.
  const std::string text = CodesToText(TextToCodes(m, "Lx(0,2)"));
  std::string stored(60, '.');
  stored[0] = 'p';
  stored[20] = 'o';
  pref.Load(PrefGroup, "1A", stored, text);
  pref.Reload(m);
  // Cells 0 to 3 show the condition's 'x' over the stored 'p'; other cells show the stored grid.
  EXPECT_EQ(pref.Shown()[0], 'x');
  EXPECT_EQ(pref.Shown()[3], 'x');
  EXPECT_EQ(pref.Shown()[4], '.');
  EXPECT_EQ(pref.Shown()[20], 'o');  // from the stored grid
  // Typing on a condition cell changes neither the shown nor the stored grid.
  pref.SetCell(m, 2, 'z');
  EXPECT_EQ(pref.Shown()[2], 'x');
  EXPECT_EQ(pref.Stored()[2], '.');
  EXPECT_EQ(pref.Stored()[0], 'p');  // the stored cell under a condition is kept
}

TEST_F(PreferenceGridTest, AnAssignmentShowsItsMergedGridAndIsNotEdited) {
  const int a = b.Assign("MAT", "1A", "ANA", "A1", "3", "111");
  b.EntityRef(EntityKind::Teacher, teacher).grid[5] = 'x';
  // An assignment's grid is read-only: the teacher's 'x' at 5 shows through, stored equals shown,
  // and SetCell is ignored.
  pref.Load(PrefAssignment, "MAT", "", "", a);
  pref.Reload(m);
  EXPECT_FALSE(pref.Editable());
  EXPECT_EQ(pref.Shown()[5], 'x');
  EXPECT_EQ(Week(pref.Stored()), Week(pref.Shown()));
  pref.SetCell(m, 5, '.');
  pref.SetCell(m, 7, 'z');
  EXPECT_EQ(pref.Shown()[5], 'x');
  EXPECT_EQ(pref.Shown()[7], '.');
  const PreferenceTotals t = pref.Totals(m);
  // Demanded counts half-hour cells, so 3 hours give 6; Available is the 60 cells less the one
  // prohibited.
  EXPECT_EQ(t.Demanded, 6);
  EXPECT_EQ(t.Real, 6);
  EXPECT_EQ(t.Available, 59);
}

TEST_F(PreferenceGridTest, StoredFieldsSplitAt200Cells) {
  pref.Load(PrefTeacher, "ANA", std::string(280, 'p'), "");
  // Stored text longer than the week is cut to its 60 cells and leaves the second field empty; at
  // 280 cells the split is 200 and 80.
  auto [first, second] = pref.StoredFields(m);
  EXPECT_EQ(first, std::string(60, 'p'));
  EXPECT_EQ(second, "");
  b.Week(7, 20);
  std::tie(first, second) = pref.StoredFields(m);
  EXPECT_EQ(first.size(), 200u);
  EXPECT_EQ(second.size(), 80u);
}

TEST_F(PreferenceGridTest, TotalsOfATeacherCountTheAssignmentsOfHisCode) {
  b.Assign("MAT", "1A", "ANA", "A1", "3", "111");
  b.Assign("LEN", "1A", "ANA", "A1", "2\xBD", "2\xBD");
  b.Assign("LEN", "1A", "LUIS", "A1", "4", "22");
  pref.Load(PrefTeacher, "ANA", "", "");
  pref.Reload(m);
  PreferenceTotals t = pref.Totals(m);
  // Only ANA's assignments count, 6 plus 5 cells, and with no prohibitions all 60 cells are
  // available.
  EXPECT_EQ(t.Demanded, 11);
  EXPECT_EQ(t.Available, 60);

  // A record not (yet) in the model: only what its assignments demand.
  pref.Load(PrefTeacher, "LUIS", "", "");
  // Without a Reload, LUIS's totals come only from his assignment's 4 hours, 8 cells; Real and
  // Available stay 0.
  t = pref.Totals(m);
  EXPECT_EQ(t.Demanded, 8);
  EXPECT_EQ(t.Real, 0);
  EXPECT_EQ(t.Available, 0);
}

TEST_F(PreferenceGridTest, WritesGoToTheRecordWithThatExactCode) {
  std::string stored(60, '.');
  stored[10] = 'z';
  pref.Load(PrefRoom, "A1", stored, "x(1,2)");
  pref.Reload(m);
  // The exact code A1 finds the room, so the stored grid and the codes of the condition text are
  // written to it.
  ASSERT_TRUE(pref.WriteGrid(m));
  ASSERT_TRUE(pref.WriteCodes(m));
  const Entity& r = b.EntityRef(EntityKind::Room, room);
  EXPECT_EQ(r.grid[10], 'z');
  EXPECT_EQ(std::string(r.PREF), TextToCodes(m, "x(1,2)"));

  pref.Load(PrefRoom, "A*", stored, "");  // a pattern is no exact match
  EXPECT_FALSE(pref.WriteGrid(m));
  EXPECT_FALSE(pref.WriteCodes(m));
  pref.Load(0, "", "", "");
  EXPECT_FALSE(pref.WriteGrid(m));
}

TEST_F(PreferenceGridTest, CutAndPasteCarryGridAndText) {
  PreferenceGrid other;
  // Before any Cut there is nothing to paste.
  EXPECT_FALSE(pref.Paste());
  std::string stored(60, '.');
  stored[3] = 'x';
  pref.Load(PrefTeacher, "ANA", stored, "p(1,2)");
  pref.Cut();
  EXPECT_EQ(Week(pref.Stored()), std::string(60, '.'));
  EXPECT_EQ(pref.Text(), "");
  pref.Load(PrefTeacher, "LUIS", std::string(60, 'o'), "");
  // Paste replaces the whole grid, so cell 4 is '.' rather than LUIS's 'o', and it restores the
  // text as well.
  ASSERT_TRUE(pref.Paste());
  EXPECT_EQ(pref.Stored()[3], 'x');
  EXPECT_EQ(pref.Stored()[4], '.');
  EXPECT_EQ(pref.Text(), "p(1,2)");
}

}  // namespace
}  // namespace vestrado
