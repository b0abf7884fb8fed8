// The clipboard text of timetables, exactly as it is pasted.
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/reports/ClipboardText.h"
#include "tests/reports/ReportsFixture.h"

namespace vestrado {
namespace {

using test::ReportsTest;

// Adds to the shared reports fixture two helpers: one narrows a view's layout to a single hour row
// with two elements, and one copies a view's timetable text with that layout.
class ClipboardTest : public ReportsTest {
 protected:
  // Only the second hour shown, one sub-row, elements "As4" then "Gr".
  CellLayout& OneHourLayout(int view) {
    CellLayout& layout = LayoutOf(view);
    // Every element code is overwritten with "." before the first two are set, so no code the
    // fixture left in the layout stays there.
    for (auto& code : layout.ElementCodes) SetField(code, ".");
    SetField(layout.ElementCodes[0], "As4");
    SetField(layout.ElementCodes[1], "Gr");
    // One sub-row per hour, with FirstHour equal to LastHour, gives each timetable a single text
    // row, here for the second hour.
    layout.LinesPerCell = 1;
    layout.FirstHour = 2;
    layout.LastHour = 2;
    return layout;
  }
  // Reads the layout through LayoutOf on each call, so edits made to the reference OneHourLayout
  // returns reach the copy; shown is the number of the entity whose timetable is copied.
  std::string Copy(int view, int shown, const ClipboardOptions& options) {
    return ClipboardTimetableText(model, texts, LayoutOf(view), view, shown, options);
  }
};

// Each row has five day cells split by four tabs. The copy opens with a QINICIO row, ends the
// timetable with QFIN and closes with an empty row; only Monday's cell holds a lesson.
TEST_F(ClipboardTest, OneTimetableBetweenItsMarks) {
  OneHourLayout(OneTeacherView);
  ClipboardOptions options;
  options.CurrentOnly = true;  // ANA: MAT for 1A on Monday's second hour
  EXPECT_EQ(Copy(OneTeacherView, school.ana, options),
            "QINICIO\t\t\t\t\n"
            "MAT  1A  \t\t\t\t\n"
            "QFIN\t\t\t\t\n"
            "\t\t\t\t\n");
}

// Although bea is the shown entity, the code list names ANA, so the copy holds ANA's timetable
// under an identifier row. Hour headings add a leading column, so every row gains a tab, and
// LastHour 3 adds an empty third-hour row.
TEST_F(ClipboardTest, HeadingsAndIdentifierWithoutMarks) {
  CellLayout& layout = OneHourLayout(OneTeacherView);
  layout.LastHour = 3;
  ClipboardOptions options;
  options.Marks = false;
  options.Ident = true;
  options.DayHeadings = true;
  options.HourHeadings = true;
  options.CodeList = ",ANA,";
  EXPECT_EQ(Copy(OneTeacherView, school.bea, options),
            "ANA\t\t\t\t\n"
            "\tLUNES\tMARTES\tMIERCOLES\tJUEVES\tVIERNES\n"
            "2\tMAT  1A  \t\t\t\t\n"
            "3\t\t\t\t\t\n"
            "\t\t\t\t\n");
}

TEST_F(ClipboardTest, SelectionByRangeAndList) {
  OneHourLayout(OneGroupView);
  ClipboardOptions options;
  options.Marks = false;
  options.Ident = true;
  // Returns, in the order 1A then 1B, the identifiers whose row appears in the copy.
  const auto identifiers = [&](const ClipboardOptions& o) {
    std::string ids;
    const std::string text = Copy(OneGroupView, school.g1A, o);
    // The rfind at position 0 tests the start of the text; the search for a newline followed by
    // the code tests every later row.
    for (const char* code : {"1A\t", "1B\t"}) {
      if (text.rfind(code, 0) == 0 || text.find(std::string("\n") + code) != std::string::npos) ids += code;
    }
    return ids;
  };
  options.From = 2;
  options.To = 2;
  // From and To count groups by position, so 2 to 2 picks the second one.
  EXPECT_EQ(identifiers(options), "1B\t");
  options.To = 0;  // From without To copies all
  EXPECT_EQ(identifiers(options), "1A\t1B\t");
  options.CodeList = ",1A, 1B,";  // the blank stays part of the list
  // Only 1A still matches.
  EXPECT_EQ(identifiers(options), "1A\t");
  options.CodeList = ",ZZ,";  // nothing copied: only the closing line
  EXPECT_EQ(Copy(OneGroupView, school.g1A, options), "\t\t\t\t\n");
}

// All-groups views give one row group per entity: the day headings, then an hour-number row with
// one entry per day for the single shown hour, then LinesPerCell rows per group, the first
// starting with the group's code.
TEST_F(ClipboardTest, AllTimetablesGiveARowGroupPerEntity) {
  CellLayout& layout = OneHourLayout(AllGroupsView);
  layout.LinesPerCell = 2;
  ClipboardOptions options;
  options.DayHeadings = true;
  options.HourHeadings = true;
  options.Marks = true;  // not used by views 4-6
  EXPECT_EQ(Copy(AllGroupsView, 0, options),
            "\tLUNES\tMARTES\tMIERCOLES\tJUEVES\tVIERNES\n"
            "\t2\t2\t2\t2\t2\n"
            "1A\tMAT  1A  \t\t\t\t\t\n"
            "\t\t\t\t\t\t\n"
            "1B\t\t\t\t\t\t\n"
            "\t\t\t\t\t\t\n");
}

TEST_F(ClipboardTest, CellLineElementsAndRows) {
  CellLayout& layout = OneHourLayout(OneRoomView);
  SetField(layout.ElementCodes[0], "Pr4");
  SetField(layout.ElementCodes[1], "Hora");
  SetField(layout.ElementCodes[2], "Dura");
  SetField(layout.ElementCodes[3], "As40");
  const TimetableGrid grid{model, texts, OneRoomView, layout, school.r1};
  // The session is whatever the room holds at test::WeekSlot(model, 0, 1), looked up through the
  // room's occupancy.
  const int session = model.Rooms[static_cast<std::size_t>(school.r1)].occupancy[static_cast<std::size_t>(test::WeekSlot(model, 0, 1))];
  std::string out;
  // Row 0 returns 1 and appends the row's elements in layout order, padded with blanks, followed
  // by the tab separator.
  ASSERT_EQ(ClipboardCellLine(grid, session, out, '\t', ' ', 0, 2, 0, school.r1), 1);
  EXPECT_EQ(out, "ANA  02:00 60  MAT" + std::string(37, ' ') + "\t");
  // Row 1: no second member of the ring in this room.
  std::string none;
  // A row with nothing to write returns -1 and leaves the output untouched.
  EXPECT_EQ(ClipboardCellLine(grid, session, none, '\t', ' ', 1, 2, 0, school.r1), -1);
  EXPECT_EQ(none, "");
}

// With GroupsOnOneLine set, the group element prints from the group's GRUPO field, here "A", and
// only the first of the two sub-rows carries text.
TEST_F(ClipboardTest, JoinedGroupsWriteOnlyTheFirstRow) {
  CellLayout& layout = OneHourLayout(OneTeacherView);
  layout.GroupsOnOneLine = 1;
  layout.LinesPerCell = 2;
  SetField(layout.ElementCodes[1], "Gru");
  Entity& group = model.Groups[static_cast<std::size_t>(school.g1A)];
  SetField(group.GRUPO(), Entity::GrupoSize, "A");
  ClipboardOptions options;
  options.Marks = false;
  options.CurrentOnly = true;
  EXPECT_EQ(Copy(OneTeacherView, school.ana, options),
            "MAT  A" + std::string(9, ' ') + "\t\t\t\t\n"
            "\t\t\t\t\n"
            "\t\t\t\t\n");
}

}  // namespace
}  // namespace vestrado
