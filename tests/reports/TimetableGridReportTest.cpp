// The grid of all timetables of a kind: slices of columns, the rows that
// the selection lets through, the cells' texts.
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "tests/reports/ReportsFixture.h"

namespace vestrado {
namespace {

using test::ReportsTest;

TEST_F(ReportsTest, GridColumnsPerSliceFollowTheCellAndNameWidths) {
  struct Case {
    int cellWidth;
    double charWidth;  // the names are three letters: NC = 3 x charWidth + 10
    int columnsPerSlice, slices;
  };
  // Band 718 wide (A4 portrait), five days of six shown hours.
  const Case cases[] = {
      {92, 50.0 / 3, 6, 5},   // CW 96, NC 60: one day per slice
      {146, 50.0 / 3, 4, 8},  // CW 150: 30 columns in slices of 4
      {0, 10, 6, 5},          // no width: CW 100, NC 40 -> 6
      {2000, 10, 1, 30},      // wider than the page: still one column
  };
  for (const Case& c : cases) {
    LayoutOf(AllTeachersView).CellWidth = c.cellWidth;
    measure.charWidth = c.charWidth;
    TimetableReportInput input = Input(AllTeachersView);
    const GridReportGeometry g = TimetableGridGeometry(input, 718);
    EXPECT_EQ(g.columnsPerSlice, c.columnsPerSlice) << c.cellWidth;
    EXPECT_EQ(g.slices, c.slices) << c.cellWidth;
  }
}

TEST_F(ReportsTest, EverySliceStartsANewPageWithItsOwnDayAndHourHeaders) {
  CellLayout& layout = LayoutOf(AllTeachersView);
  layout.CellWidth = 146;
  measure.charWidth = 50.0 / 3;
  layout.LastHour = 9;  // above the day: lowered to 6 and kept so
  TimetableReportInput input = Input(AllTeachersView);
  const ReportDocument document = BuildTimetableGridReport(input);
  EXPECT_EQ(layout.LastHour, 6);
  ASSERT_EQ(document.pages.size(), 8u);
  // Slice 2 starts with hours 5 and 6 of Monday, then Tuesday from its third column.
  const std::vector<std::string> second = Texts(document.pages[1]);
  const auto at = [&second](const std::string& text) {
    return std::find(second.begin(), second.end(), text) - second.begin();
  };
  ASSERT_LT(at(" LUNES"), static_cast<long>(second.size()));
  ASSERT_LT(at(" MARTES"), static_cast<long>(second.size()));
  EXPECT_LT(at(" LUNES"), at(" 5"));
  EXPECT_LT(at(" 6"), at(" MARTES"));
  EXPECT_EQ(std::count(second.begin(), second.end(), " ANA"), 1);
  EXPECT_EQ(std::count(second.begin(), second.end(), " BEA"), 1);
  EXPECT_EQ(Texts(document.pages[0])[1], "P\xE1gina 1");
  EXPECT_EQ(Texts(document.pages[7])[1], "P\xE1gina 8");
  EXPECT_EQ(Texts(document.pages[0])[2], "HORARIO x PROFESOR");
  EXPECT_EQ(Texts(document.pages[0])[3], "IES Prueba");
}

TEST_F(ReportsTest, GridRowsAreThoseTheSelectionLetsThroughOnEverySlice) {
  selection.RangeFrom = 2;
  selection.RangeTo = 2;
  TimetableReportInput input = Input(AllGroupsView);
  const ReportDocument document = BuildTimetableGridReport(input);
  ASSERT_EQ(document.pages.size(), 5u);  // default cells: seven columns a slice
  EXPECT_EQ(CountText(document, " 1A"), 0);
  EXPECT_EQ(CountText(document, " 1B"), 5);
  ASSERT_EQ(document.rows.size(), 2u);
  EXPECT_EQ(document.rows[1][0], "1B");
  // Tuesday hours 3 and 4: the two-hour lesson shows in both cells.
  EXPECT_EQ(document.rows[1][1 + 6 + 2], "LEN BEA");
  EXPECT_EQ(document.rows[1][1 + 6 + 3], "LEN BEA");
  EXPECT_EQ(document.rows[1][1], "");
}

TEST_F(ReportsTest, NoRowPassingLeavesPagesWithTheirHeadersOnly) {
  selection.CodeList = ",ZZ,";
  TimetableReportInput input = Input(AllRoomsView);
  const ReportDocument document = BuildTimetableGridReport(input);
  EXPECT_EQ(static_cast<int>(document.pages.size()), TimetableGridGeometry(input, document.PageWidth()).slices);
  EXPECT_GT(document.pages.size(), 1u);
  EXPECT_EQ(CountText(document, " R1"), 0);
  for (const ReportPage& page : document.pages) {
    for (const ReportItem& item : page.items) EXPECT_NE(item.kind, ReportItem::Kind::Rectangle);
  }
}

TEST_F(ReportsTest, GridDurationIsTheCellsOwnAndColoursFollowTheFlags) {
  CellLayout& layout = LayoutOf(AllGroupsView);
  SetField(layout.ElementCodes[1], "Dura");
  layout.Colour = 1;
  layout.Draft = 0;
  TimetableReportInput input = Input(AllGroupsView);
  const ReportDocument document = BuildTimetableGridReport(input);
  // Group 1B, Tuesday: its two-hour lesson gives 60 minutes in each cell.
  EXPECT_EQ(document.rows[2][1 + 6 + 2], "LEN [60m]");
  bool yellow = false;
  for (const ReportPage& page : document.pages) {
    for (const ReportItem& item : page.items) yellow = yellow || (item.kind == ReportItem::Kind::Rectangle && item.brushColour == 0x00FFFF);
  }
  EXPECT_TRUE(yellow);

  layout.Draft = 1;  // a draft has no colours
  TimetableReportInput draft = Input(AllGroupsView);
  for (const ReportPage& page : BuildTimetableGridReport(draft).pages) {
    for (const ReportItem& item : page.items) {
      if (item.kind == ReportItem::Kind::Rectangle) {
        EXPECT_EQ(item.brushColour, 0xFFFFFF);
        EXPECT_NE(item.pen, PenStyle::Solid);
      } else {
        EXPECT_EQ(item.colour, 0);
      }
    }
  }
}

}  // namespace
}  // namespace vestrado
