// What the cells of the six timetable views show for a hand-placed school.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/FixedText.h"
#include "core/timetable/CellContents.h"
#include "core/files/Configuration.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/Placement.h"
#include "tests/support/ConnectedCell.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ViewSchool.h"

namespace vestrado {
namespace {

using test::ViewSchool;

// Each test starts from the hand-placed school that SetUp builds, then changes its model or
// settings.CellLayouts and reads cells back. Every Text or Content call builds a new TimetableGrid
// from the current layout, so a change made through LayoutOf applies to every later call in the
// same test.
class CellContentsTest : public ::testing::Test {
 protected:
  // The ASSERT stops the test here if the school cannot be built. The texts take their slot
  // entries and day names from a default Configuration, and the header cells are drawn from those.
  void SetUp() override {
    ASSERT_TRUE(test::BuildViewSchool(model, school));
    texts.Slots = settings.SlotEntries;
    texts.DayNames = settings.DayNames;
  }
  // Returns a reference to the layout that the view uses, not a copy. Edits through it stay in
  // settings for the rest of the test.
  CellLayout& LayoutOf(int view) { return settings.CellLayouts[static_cast<std::size_t>(ViewCellLayout(view))]; }
  // Turns a screen position into text. When CellAt finds no timetable cell at that column and row,
  // the position is a header and HeaderText gives it. For example, column 0, row 3 of the
  // one-group view gives "3".
  std::string Text(int view, int shown, int column, int row) {
    const TimetableGrid grid{model, texts, view, LayoutOf(view), shown};
    TimetableCell cell;
    if (!CellAt(grid, column, row, cell)) return HeaderText(grid, column, row);
    return CellContentText(BuildCellContent(grid, cell));
  }
  // Skips the column and row mapping and asks for a cell by day, hour and entity. An entity of 0
  // falls back to the shown one, so the one-entity views need not repeat it.
  CellContent Content(int view, int shown, int day, int hour, int entity = 0) {
    const TimetableGrid grid{model, texts, view, LayoutOf(view), shown};
    return BuildCellContent(grid, TimetableCell{day, hour, entity == 0 ? shown : entity});
  }

  Model model;
  ViewSchool school;
  Configuration settings;
  TimetableTexts texts;
};

// One lesson seen through every view. The all-groups case at column 1 × 6 + 2 + 1 = 9, row 1B + 1
// is day 1, hour 2. That is the same LEN BEA lesson the one-group view shows for 1B at column 2,
// row 3.
TEST_F(CellContentsTest, EachViewShowsTheSessionTextsInTheirCells) {
  struct Case {
    int view, shown, column, row;
    const char* text;
  };
  // Views 1-3: column day + 1, row hour + 1; views 4-6: column day x 6 + hour + 1, row entity + 1.
  const Case cases[] = {
      {OneGroupView, school.g1A, 1, 2, "MAT ANA"},
      {OneGroupView, school.g1A, 3, 1, "MAT ANA"},
      {OneGroupView, school.g1A, 1, 4, "LEN BEA"},
      {OneGroupView, school.g1A, 2, 3, ""},  // 1B's lesson is not 1A's
      {OneGroupView, school.g1B, 2, 3, "LEN BEA"},
      {OneTeacherView, school.ana, 1, 2, "MAT 1A"},
      {OneTeacherView, school.bea, 1, 4, "LEN 1A"},
      {OneTeacherView, school.bea, 2, 3, "LEN 1B"},
      {OneRoomView, school.r2, 2, 3, "LEN BEA 1B"},
      {OneRoomView, school.r1, 1, 2, "MAT ANA 1A"},
      {AllGroupsView, 0, 1 * 6 + 2 + 1, school.g1B + 1, "LEN BEA"},
      {AllTeachersView, 0, 0 * 6 + 1 + 1, school.ana + 1, "MAT 1A"},
      {AllRoomsView, 0, 2 * 6 + 0 + 1, school.r1 + 1, "MAT ANA 1A"},
      // Headers: day names, hour labels, entity names.
      {OneGroupView, school.g1A, 2, 0, "MARTES"},
      {OneGroupView, school.g1A, 0, 3, "3"},
      {AllGroupsView, 0, 6 + 2 + 1, 0, "MARTES-3"},
      {AllGroupsView, 0, 0, 2, "1B"},
      {AllTeachersView, 0, 0, 1, "ANA"},
      {AllTeachersView, 0, 0, 0, ""},
  };
  // The streamed message names the case that failed, because the table's rows carry no name of
  // their own.
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.view, c.shown, c.column, c.row), c.text)
        << "view " << c.view << " column " << c.column << " row " << c.row;
  }
}

// In the one-group view, the second hour of a two-hour lesson is marked as continuing. It keeps
// the occupied shade but has no sub-rows, so the first hour's texts draw across both cells.
TEST_F(CellContentsTest, TheSecondHourOfALessonJoinsTheFirstInOneTimetableViewsOnly) {
  // 1B's two-hour LEN at day 1, hours 2 and 3.
  const CellContent second = Content(OneGroupView, school.g1B, 1, 3);
  EXPECT_TRUE(second.first.continues);
  EXPECT_TRUE(second.first.subRows.empty());
  EXPECT_EQ(second.first.background, cellcolours::Occupied);
  EXPECT_FALSE(Content(OneGroupView, school.g1B, 1, 2).first.continues);
  // The all-groups view writes both hours.
  EXPECT_EQ(Text(AllGroupsView, 0, 6 + 3 + 1, school.g1B + 1), "LEN BEA");
  // So does a layout that repeats the texts in every cell.
  LayoutOf(OneGroupView).RepeatInEveryCell = 1;
  // Column 2, row 4 is day 1, hour 3, the continuing hour. With RepeatInEveryCell set, it gets the
  // full texts back.
  EXPECT_EQ(Text(OneGroupView, school.g1B, 2, 4), "LEN BEA");
}

// Element codes 2 to 4 are filled, and each one adds a part after the subject and teacher. The
// duration shows in minutes: 120 for 1B's two-hour LEN and 60 for 1A's MAT. Each hour element
// reads one more than the lesson's hour index, as 03:00 for hour 2.
TEST_F(CellContentsTest, DurationHourAndConditionElements) {
  CellLayout& layout = LayoutOf(OneGroupView);
  SetField(layout.ElementCodes[2], "Dura");
  SetField(layout.ElementCodes[3], "hora");  // codes are compared without case
  SetField(layout.ElementCodes[4], "Pref");
  EXPECT_EQ(Text(OneGroupView, school.g1B, 2, 3), "LEN BEA [120m] 03:00 .");
  EXPECT_EQ(Text(OneGroupView, school.g1A, 1, 2), "MAT ANA [60m] 02:00 .");
  // An empty cell shows its condition code only: the entity's grid code.
  model.Groups[static_cast<std::size_t>(school.g1A)].grid[static_cast<std::size_t>(test::WeekSlot(model, 4, 5))] = 'x';
  // WeekSlot(model, 4, 5) is day 4, hour 5, which is column 5, row 6. There the changed grid code
  // 'x' is the only text. Column 4, row 6 keeps the default ".".
  EXPECT_EQ(Text(OneGroupView, school.g1A, 5, 6), "x");
  EXPECT_EQ(Text(OneGroupView, school.g1A, 4, 6), ".");
}

// The background shade comes from the session's flags, and from whether the cell's session belongs
// to the selected one's assignment.
TEST_F(CellContentsTest, ShadesFollowFlagsAndTheSelectedSession) {
  const int mat = test::RingHeads(model, school.matA)[0];
  const int mat2 = test::RingHeads(model, school.matA)[1];
  EXPECT_EQ(Content(OneGroupView, school.g1A, 0, 1).first.background, cellcolours::Occupied);
  EXPECT_EQ(Content(OneGroupView, school.g1A, 0, 0).first.background, cellcolours::White);
  // Assigning flags replaces the whole bit set, so the next assignment turns Fixed off before
  // Marked is tested.
  model.Sessions[static_cast<std::size_t>(mat)].flags = SessionFixed;
  EXPECT_EQ(Content(OneGroupView, school.g1A, 0, 1).first.background, cellcolours::Fixed);
  model.Sessions[static_cast<std::size_t>(mat)].flags = SessionMarked;
  const CellContent marked = Content(OneGroupView, school.g1A, 0, 1);
  EXPECT_EQ(marked.first.background, cellcolours::Marked);
  // A marked cell switches its text to white as well as changing its background.
  EXPECT_EQ(marked.first.foreground, cellcolours::White);
  // Selecting one MAT lesson blackens every lesson of its assignment.
  LayoutOf(OneGroupView).SelectedSession = mat;
  // Day 2, hour 0 holds another of matA's MAT lessons, so it turns black. Day 0, hour 3 holds
  // BEA's LEN for 1A, which is not in the same assignment, so it stays occupied.
  EXPECT_EQ(Content(OneGroupView, school.g1A, 2, 0).first.background, cellcolours::Black);
  EXPECT_EQ(Content(OneGroupView, school.g1A, 0, 3).first.background, cellcolours::Occupied);
  // The element boxes take the subject's colours; without colour white and black.
  const ElementBox& box = Content(OneGroupView, school.g1A, 2, 0).first.subRows.at(0).boxes.at(0);
  EXPECT_EQ(box.background, 0x00FFFF);
  EXPECT_EQ(box.foreground, 0x000080);
  // A layout Colour of 0 makes the boxes ignore the subject colours.
  LayoutOf(OneGroupView).Colour = 0;
  EXPECT_EQ(Content(OneGroupView, school.g1A, 2, 0).first.subRows.at(0).boxes.at(0).background, cellcolours::White);
  (void)mat2;
}

// Both assignments are given connection number 12. Selecting a MAT session then also blackens
// BEA's 1B LEN at day 1, hour 2. BEA's 1A LEN at day 0, hour 3 is outside the connection and stays
// occupied.
TEST_F(CellContentsTest, SessionsOfOneConnectionAreHighlightedTogether) {
  model.Assignments[static_cast<std::size_t>(school.matA)].NCON = 12;
  model.Assignments[static_cast<std::size_t>(school.lenB)].NCON = 12;
  LayoutOf(OneTeacherView).SelectedSession = test::RingHeads(model, school.matA)[0];
  EXPECT_EQ(Content(OneTeacherView, school.bea, 1, 2).first.background, cellcolours::Black);
  EXPECT_EQ(Content(OneTeacherView, school.bea, 0, 3).first.background, cellcolours::Occupied);
}

// PermutationList entry 3 points at 1B's LEN head in its week slot. Both hours of that block
// report 3, and a lesson in no entry reports 0.
TEST_F(CellContentsTest, PermutationNumbersBreakLinesAndFocus) {
  const int len = test::RingHeads(model, school.lenB)[0];
  model.PermutationList[3] = {len, test::WeekSlot(model, 1, 2)};
  EXPECT_EQ(Content(AllGroupsView, 0, 1, 2, school.g1B).first.permutation, 3);
  // The second part of the block belongs to the same ring.
  EXPECT_EQ(Content(AllGroupsView, 0, 1, 3, school.g1B).first.permutation, 3);
  EXPECT_EQ(Content(AllGroupsView, 0, 0, 1, school.g1A).first.permutation, 0);

  // A break value counts hours from the start of the day. The line is drawn under the hour just
  // before it: Breaks 3 and 5 mark hours 2 and 4.
  model.Breaks[0] = 3;
  model.Breaks[1] = 5;
  for (int hour = 0; hour < 6; ++hour) {
    EXPECT_EQ(Content(OneGroupView, school.g1A, 0, hour).breakLine, hour == 2 || hour == 4) << hour;
  }
  // With DrawLines at 0, no break line is drawn even under a break hour.
  LayoutOf(OneGroupView).DrawLines = 0;
  EXPECT_FALSE(Content(OneGroupView, school.g1A, 0, 2).breakLine);

  CellLayout& all = LayoutOf(AllGroupsView);
  // SelectedSlot 4 is hour 2, at the two slots per hour that the example test below also uses
  // (slot % perDay / 2). Only 1B's cell at day 1, hour 2 is focused.
  all.SelectedDay = 1;
  all.SelectedSlot = 4;
  all.SelectedEntity = school.g1B;
  EXPECT_TRUE(Content(AllGroupsView, 0, 1, 2, school.g1B).focused);
  EXPECT_FALSE(Content(AllGroupsView, 0, 1, 2, school.g1A).focused);
}

// Free text 7 is reset and placed at day 3, hour 4, which is column 4, row 5. It names teacher
// ANA, so it shows in ANA's timetable but not in 1A's.
TEST_F(CellContentsTest, AFreeTextShowsOnlyOnTheTimetablesItNames) {
  FreeText& text = model.FreeTexts[7];
  text = FreeText{};
  text.slot = static_cast<std::int16_t>(test::WeekSlot(model, 3, 4));
  SetField(text.teacher, "ANA");
  SetField(text.lines[0], "Guardia");
  SetField(text.lines[1], "Patio");
  EXPECT_EQ(Text(OneTeacherView, school.ana, 4, 5), "Guardia\nPatio");
  EXPECT_EQ(Text(OneGroupView, school.g1A, 4, 5), "");
  // A layout of one sub-row shows the first line only.
  LayoutOf(OneTeacherView).LinesPerCell = 1;
  // The line count is capped by LinesPerCell, so the second line is dropped.
  EXPECT_EQ(Text(OneTeacherView, school.ana, 4, 5), "Guardia");
}

TEST_F(CellContentsTest, HoursPastTheDayAndEntitiesPastTheKindAreNotShown) {
  CellLayout& layout = LayoutOf(OneGroupView);
  // A LastHour larger than the day's hours does not add rows. The grid has the header row plus one
  // row for each hour of the day.
  layout.LastHour = 9;  // a layout kept from a longer day
  const TimetableGrid grid{model, texts, OneGroupView, layout, school.g1A};
  EXPECT_EQ(grid.Rows(), 7);
  // Entity 5 is not a group of this school, so its cell is not painted.
  EXPECT_FALSE(Content(AllGroupsView, 0, 0, 1, 5).painted);
  // The last hour of the day is a cell; the hour after it is none and
  // shows nothing, whatever the layout asks for.
  EXPECT_TRUE(IsValidCell(grid, TimetableCell{0, model.HoursPerDay - 1, school.g1A}));
  EXPECT_FALSE(IsValidCell(grid, TimetableCell{0, model.HoursPerDay, school.g1A}));
  const CellContent past = Content(OneGroupView, school.g1A, 0, model.HoursPerDay);
  EXPECT_FALSE(past.painted);
  EXPECT_TRUE(past.first.subRows.empty());
  EXPECT_TRUE(past.first.freeTextLines.empty());
  EXPECT_FALSE(IsValidCell(grid, TimetableCell{0, 0, model.GroupCount}));
}

}  // namespace
}  // namespace vestrado


namespace vestrado {
namespace {

// The example school's connections put three options of a group in one
// cell: the cell shows as many as it has lines, and every one in its tip.
TEST(CellContentsExampleTest, AConnectionsOptionsPastTheCellsLinesAreAllInItsTip) {
  // Loads the shipped example data and solution from the source tree, rather than the hand-built
  // school, to find a connection with three options.
  Model model;
  test::FakeUserInterface ui;
  const std::string folder = std::string(VESTRADO_SOURCE_DIR) + "/resources/examples/";
  // The model's storage is allocated before the data file is read into it.
  ASSERT_TRUE(AllocateModel(model));
  model.DataPath = folder + "Ejemplo.DAT";
  ASSERT_TRUE(ReadDataFile(model, ui, model.DataPath));
  ASSERT_TRUE(ReadSolutionFile(model, ui, folder + "Ejemplo.R01"));
  Configuration settings;
  TimetableTexts texts;
  texts.Slots = settings.SlotEntries;
  texts.DayNames = settings.DayNames;
  CellLayout& layout = settings.CellLayouts[static_cast<std::size_t>(ViewCellLayout(OneGroupView))];
  // Two lines per cell, fewer than the three options, so the cell must leave one out and the tip
  // must hold them all.
  layout.LinesPerCell = 2;

  // FindConnectedCell returns a negative group when the example has no cell with three connected
  // options. The ASSERT stops the test then.
  const test::ConnectedCell connected = test::FindConnectedCell(model, 3);
  ASSERT_GE(connected.group, 0) << "the example has a connection of three options";
  const int perDay = model.SlotsPerDay();
  const TimetableGrid grid{model, texts, OneGroupView, layout, connected.group};
  // The slot becomes a day and an hour at two slots per hour. With 12 slots per day, for example,
  // slot 17 is day 1 and hour (17 % 12) / 2 = 2.
  const TimetableCell cell{connected.slot / perDay, (connected.slot % perDay) / 2, connected.group};
  // Counts lines by line feeds, plus one for the last line.
  const auto lines = [](const std::string& text) { return 1 + std::count(text.begin(), text.end(), '\n'); };
  const std::string shown = CellContentText(BuildCellContent(grid, cell));
  // The third argument true builds the tooltip form of the cell, which has no line limit.
  const std::string tip = CellContentText(BuildCellContent(grid, cell, true));
  EXPECT_EQ(lines(shown), 2) << shown;
  EXPECT_EQ(lines(tip), connected.options) << tip;
  // An rfind at position 0 finds a match only at the start, so this checks that the tip begins
  // with the shown text.
  EXPECT_EQ(tip.rfind(shown, 0), 0u) << "the tip begins with what the cell shows";
}

}  // namespace
}  // namespace vestrado
