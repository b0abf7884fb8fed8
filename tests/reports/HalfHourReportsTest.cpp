// The half-hour and free-text paths of the timetable reports and of the
// clipboard copy: joined and split rectangles, free texts, "Pref" on the
// first sub-row only, a free text breaking a merged lesson, break lines,
// and the rows of each half-hour in the clipboard.
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/FixedText.h"
#include "core/reports/ClipboardText.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/support/HalfHourSchool.h"

namespace vestrado {
namespace {

class HalfHourReportsTest : public test::ReportsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::BuildHalfHourSchool(model, half));
    ASSERT_NE(model.HalfHourMode, 0);
    texts.Slots = settings.SlotEntries;
    texts.DayNames = settings.DayNames;
    for (int view = 1; view <= 6; ++view) LayoutOf(view).LastHour = 4;
  }

  // The items of a page whose left edge lies in [left, left + width).
  static std::vector<ReportItem> Within(const ReportPage& page, double left, double width, ReportItem::Kind kind) {
    std::vector<ReportItem> items;
    for (const ReportItem& item : page.items) {
      if (item.kind == kind && item.rect.left >= left && item.rect.left < left + width) items.push_back(item);
    }
    return items;
  }
  static std::vector<ReportItem> Outlined(std::vector<ReportItem> rectangles) {
    std::erase_if(rectangles, [](const ReportItem& r) { return r.pen == PenStyle::None; });
    std::sort(rectangles.begin(), rectangles.end(),
              [](const ReportItem& a, const ReportItem& b) { return a.rect.top < b.rect.top; });
    return rectangles;
  }

  test::HalfHourSchool half;
};

// The grid report's cell of a day and hour: its page, its left edge and the top of its band.
struct GridCell {
  std::size_t page;
  double left, top;
};

class HalfHourGridTest : public HalfHourReportsTest {
 protected:
  void Build() {
    TimetableReportInput input = Input(AllGroupsView);
    document = BuildTimetableGridReport(input);
    g = TimetableGridGeometry(input, document.PageWidth());
  }
  GridCell Cell(int day, int hour) const {
    const int index = day * g.shownHours + hour;
    const int j = index % g.columnsPerSlice;
    return {static_cast<std::size_t>(index / g.columnsPerSlice), std::floor(j * g.cellWidth + g.nameColumn + 2),
            g.headerHeight};
  }
  std::vector<ReportItem> Boxes(int day, int hour) const {
    const GridCell c = Cell(day, hour);
    return Outlined(Within(document.pages[c.page], c.left, g.cellWidth - 4, ReportItem::Kind::Rectangle));
  }
  // The cell's texts, without the day and hour headers above the band.
  std::vector<ReportItem> Labels(int day, int hour) const {
    const GridCell c = Cell(day, hour);
    std::vector<ReportItem> texts = Within(document.pages[c.page], c.left, g.cellWidth - 4, ReportItem::Kind::Text);
    std::erase_if(texts, [&c](const ReportItem& item) { return item.rect.top < c.top; });
    return texts;
  }
  ReportDocument document;
  GridReportGeometry g;
};

TEST_F(HalfHourGridTest, OneLessonOverBothHalvesIsOneRectangleOtherwiseTwo) {
  Build();
  ASSERT_EQ(g.cellHeight, 24 * 2 * 2 + 4);
  const double top = g.headerHeight;
  // Monday hour 1: MAT through both halves.
  std::vector<ReportItem> joined = Boxes(0, 0);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].rect.top, top + 2);
  EXPECT_EQ(joined[0].rect.height, 98);
  // Monday hour 2 (MAT's last half-hour) and Tuesday hour 1 (LEN in the second half): two halves.
  for (const auto& [day, hour] : {std::pair{0, 1}, std::pair{1, 0}}) {
    const std::vector<ReportItem> split = Boxes(day, hour);
    ASSERT_EQ(split.size(), 2u) << day << " " << hour;
    EXPECT_EQ(split[0].rect.top, top + 2);
    EXPECT_EQ(split[1].rect.top, top + 51);
    EXPECT_EQ(split[0].rect.height, 49);
    EXPECT_EQ(split[1].rect.height, 49);
  }
  // LEN's texts stand in the second half: its first sub-row is sub-row 2.
  const std::vector<ReportItem> len = Labels(1, 0);
  ASSERT_FALSE(len.empty());
  for (const ReportItem& label : len) EXPECT_GE(label.rect.top, top + 2 * 24) << label.text;
  // The table of the exports: a cell shows what starts in it, and a lesson
  // that starts or ends at half past its span, in each hour it touches.
  ASSERT_EQ(document.rows.size(), 2u);
  const std::vector<std::string>& row = document.rows[1];
  EXPECT_EQ(row[0], "1A");
  EXPECT_EQ(row[1], "MAT ANA (1-2\xBD)");
  EXPECT_EQ(row[2], "MAT ANA (1-2\xBD)");
  EXPECT_EQ(row[5], "LEN ANA (1\xBD-2)");
  EXPECT_EQ(row[9], "Guardia / patio");
}

TEST_F(HalfHourGridTest, AFreeTextFillsTheFirstHalfOnly) {
  Build();
  const double top = g.headerHeight;
  std::vector<ReportItem> lines = Labels(2, 0);  // Wednesday hour 1
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Guardia");
  EXPECT_EQ(lines[1].text, "patio");
  EXPECT_EQ(lines[0].rect.top, top + 5);
  EXPECT_EQ(lines[1].rect.top, top + 24 + 5);
  EXPECT_EQ(Boxes(2, 0).size(), 2u);  // the free half and the empty half
}

TEST_F(HalfHourGridTest, PrefShowsOnTheFirstSubRowOfAFreeCellOnly) {
  CellLayout& layout = LayoutOf(AllGroupsView);
  SetField(layout.ElementCodes[2], "Pref");
  layout.ElementRects[2] = ElementRect{70, 4, 86, 20};
  Build();
  const std::vector<ReportItem> pref = Labels(4, 0);  // Friday hour 1: nothing placed
  ASSERT_EQ(pref.size(), 1u);
  EXPECT_FALSE(pref[0].text.empty());
  EXPECT_EQ(pref[0].font, FirstElementFont + 2);
  EXPECT_LT(pref[0].rect.top, g.headerHeight + 24);
}

TEST_F(HalfHourReportsTest, SingleReportMergesHalvesUntilAFreeTextBreaksTheRun) {
  selection.CodeList = ",1A,";
  TimetableReportInput input = Input(OneGroupView);
  const ReportDocument document = BuildSingleTimetableReport(input);
  const SingleReportGeometry g = SingleTimetableGeometry(input, document.PageWidth(), document.PageHeight());
  ASSERT_EQ(document.pages.size(), 1u);
  const ReportPage& page = document.pages[0];
  const double bandTop = 24;
  const auto rowTop = [&](int r) { return std::floor(bandTop + g.gridTop + r * g.cellHeight + 2) + 1; };
  const auto column = [&](int day, ReportItem::Kind kind) {
    return Within(page, day * g.cellWidth + g.hourColumn + 2, g.cellWidth - 3, kind);
  };
  const double half = std::floor((g.cellHeight - 2) * 0.5);
  // Monday: MAT's three half-hours make one rectangle down to the first half of hour 2.
  std::vector<ReportItem> monday = Outlined(column(0, ReportItem::Kind::Rectangle));
  ASSERT_EQ(monday.size(), 6u);  // the lesson, hour 2's second half, two halves of hours 3 and 4
  EXPECT_EQ(monday[0].rect.top, rowTop(0));
  EXPECT_EQ(monday[0].rect.Bottom(), rowTop(1) + half);
  // Thursday: HIS goes on through four half-hours, but the free text on the
  // third cuts the rectangle at the end of hour 1; hour 2 starts its own.
  std::vector<ReportItem> thursday = Outlined(column(3, ReportItem::Kind::Rectangle));
  ASSERT_EQ(thursday.size(), 6u);
  EXPECT_EQ(thursday[0].rect.top, rowTop(0));
  EXPECT_EQ(thursday[1].rect.top, rowTop(1));
  EXPECT_EQ(thursday[0].rect.Bottom(), std::floor(rowTop(0) + (g.cellHeight - 4) * 0.5) + half);
  const auto count = [](const std::vector<ReportItem>& items, const std::string& text) {
    return std::count_if(items.begin(), items.end(), [&](const ReportItem& i) { return i.text == text; });
  };
  EXPECT_EQ(count(column(0, ReportItem::Kind::Text), "MAT"), 1);
  EXPECT_EQ(count(column(3, ReportItem::Kind::Text), "HIS"), 2);
  // Tuesday: LEN in the second half of hour 1 only.
  const std::vector<ReportItem> tuesday = column(1, ReportItem::Kind::Text);
  ASSERT_EQ(count(tuesday, "LEN"), 1);
  for (const ReportItem& label : tuesday) {
    if (label.text == "LEN") {
      EXPECT_GE(label.rect.top, rowTop(0) + 2 * 24);
    }
  }
  // Wednesday: the free text's two lines in the first half of hour 1.
  EXPECT_EQ(count(column(2, ReportItem::Kind::Text), "Guardia"), 1);
  EXPECT_EQ(count(column(2, ReportItem::Kind::Text), "patio"), 1);
}

TEST_F(HalfHourReportsTest, BreakLinesFollowTheDrawLinesFlag) {
  for (int draw : {1, 0}) {
    LayoutOf(OneGroupView).DrawLines = static_cast<std::uint8_t>(draw);
    TimetableReportInput input = Input(OneGroupView);
    const ReportDocument document = BuildSingleTimetableReport(input);
    const SingleReportGeometry g = SingleTimetableGeometry(input, document.PageWidth(), document.PageHeight());
    std::vector<ReportItem> lines;
    for (const ReportItem& item : document.pages[0].items) {
      if (item.kind == ReportItem::Kind::Line) lines.push_back(item);
    }
    if (draw == 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    // The break after hour 2: a line under it across the five days.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rect.top, 24 + g.gridTop + 2 * g.cellHeight);
    EXPECT_EQ(lines[0].rect.left, g.hourColumn + 1);
    EXPECT_EQ(lines[0].rect.width, 5 * g.cellWidth - 1);
  }
}

class HalfHourClipboardTest : public HalfHourReportsTest {
 protected:
  std::string Copy(int view, int linesPerCell, const ClipboardOptions& options) {
    CellLayout& layout = LayoutOf(view);
    for (auto& code : layout.ElementCodes) SetField(code, ".");
    SetField(layout.ElementCodes[0], "As4");
    SetField(layout.ElementCodes[1], "Pr4");
    layout.LinesPerCell = linesPerCell;
    return ClipboardTimetableText(model, texts, layout, view, 0, options);
  }
};

TEST_F(HalfHourClipboardTest, OneSubRowCopiesOnlyTheFirstHalfOfEachHour) {
  EXPECT_EQ(Copy(OneGroupView, 1, ClipboardOptions{}),
            "QINICIO\t\t\t\t\n"
            "MAT  ANA  (1-2\xBD)\t\tGuardia\tHIS  ANA \t\n"
            "MAT  ANA  (1-2\xBD)\t\t\tHIS  ANA \t\n"
            "\t\t\t\t\n"
            "\t\t\t\t\n"
            "QFIN\t\t\t\t\n"
            "\t\t\t\t\n");
}

TEST_F(HalfHourClipboardTest, ThreeSubRowsGiveTwoRowsToTheFirstHalfAndOneToTheSecond) {
  // Hour 1: the free text's two lines, then the second half with LEN. A
  // lesson shows once in each half-hour it covers: the other members of its
  // ring start in other half-hours, so the half's second row stays empty.
  // A lesson that starts or ends at half past carries its span.
  EXPECT_EQ(Copy(OneGroupView, 3, ClipboardOptions{}),
            "QINICIO\t\t\t\t\n"
            "MAT  ANA  (1-2\xBD)\t\tGuardia\tHIS  ANA \t\n"
            "\t\tpatio\t\t\n"
            "MAT  ANA  (1-2\xBD)\tLEN  ANA  (1\xBD-2)\t\tHIS  ANA \t\n"
            "MAT  ANA  (1-2\xBD)\t\t\tHIS  ANA \t\n"
            "\t\t\t\t\n"
            "\t\t\tHIS  ANA \t\n"
            "\t\t\t\t\n\t\t\t\t\n\t\t\t\t\n"
            "\t\t\t\t\n\t\t\t\t\n\t\t\t\t\n"
            "QFIN\t\t\t\t\n"
            "\t\t\t\t\n");

  ClipboardOptions rows;
  rows.DayHeadings = false;
  rows.HourHeadings = false;
  EXPECT_EQ(Copy(AllGroupsView, 3, rows),
            "1A\tMAT  ANA  (1-2\xBD)\tMAT  ANA  (1-2\xBD)\t\t\t\t\t\t\tGuardia\t\t\t\tHIS  ANA \tHIS  ANA \t\t\t\t\t\t\t\n"
            "\t\t\t\t\t\t\t\t\tpatio\t\t\t\t\t\t\t\t\t\t\t\t\n"
            "\tMAT  ANA  (1-2\xBD)\t\t\t\tLEN  ANA  (1\xBD-2)\t\t\t\t\t\t\t\tHIS  ANA \tHIS  ANA \t\t\t\t\t\t\t\n");
}

}  // namespace
}  // namespace vestrado
