// All timetables of a kind as one grid, cut into slices of columns.
#include <algorithm>
#include <cmath>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/timetable/CellSessions.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/RingMatch.h"
#include "core/reports/PageHeader.h"
#include "core/reports/PrintedCell.h"
#include "core/reports/ReportStyle.h"
#include "core/reports/TimetableReports.h"

namespace vestrado {
namespace {

// The upper bound on columnsPerSlice.
constexpr int MaxColumnsPerSlice = 140;

// Teachers are listed by name; groups and rooms by code.
std::string RowName(const Model& model, EntityKind kind, int entity) {
  const Entity* e = model.EntityAt(kind, entity);
  if (e == nullptr) return {};
  return std::string(kind == EntityKind::Teacher ? FieldText(e->name) : FieldText(e->ABREV));
}

// The state shared by the page-header hook and the rows. The build loop sets `slice` before each
// page, so Header and Row draw the columns of that slice. `in` is a reference and must outlive the
// report.
struct GridReport {
  TimetableReportInput& in;
  GridReportGeometry g;
  EntityKind kind;
  std::string title;
  int slice = 0;

  // The day and the 0-based hour of column j of the current slice; false past the week.
  bool ColumnCell(int j, int& day, int& hour) const {
    // With 20 columns per slice, 6 shown hours and first hour 2, column 3 of slice 1 is index 23:
    // day 3 and hour 23 % 6 + 1 = 6.
    const int index = slice * g.columnsPerSlice + j;
    day = index / g.shownHours;
    hour = index % g.shownHours + g.firstHour - 1;
    return day < in.model.Days;
  }

  void Header(ReportPage& page, int pageNumber) {
    const ReportStyle style(in.layout, in.otherTextsColour);
    AddPageHeader(page, in.ui, pageNumber, {1, 1, 120, 14}, {264, 0, 80, 14});
    page.items.push_back(TextItem({0, 18, g.nameColumn + 600, g.textHeight}, title, OtherTextsFont, style.text));
    page.items.push_back(TextItem({0, 37, g.nameColumn + 600, g.textHeight}, in.centreName, OtherTextsFont, style.text));
    const double h = g.headerHeight;
    for (int j = 0; j < g.columnsPerSlice; ++j) {
      int day = 0;
      int hour = 0;
      if (!ColumnCell(j, day, hour)) continue;
      const double x = j * g.cellWidth + g.nameColumn + 2;
      // The position within the shown hours of the day, where 0 is its first shown hour.
      const int hourInDay = hour - (g.firstHour - 1);
      // A day gets a label at its first shown hour and also at the slice's first column, so a day
      // split across slices is labelled on both pages.
      if (j == 0 || hourInDay == 0) {
        // The day's header reaches to the day's last column in this slice.
        const int span = std::min(g.shownHours - hourInDay, g.columnsPerSlice - j);
        ReportItem label = TextItem({x, h - 2 * g.textHeight - 4, span * g.cellWidth - 4, g.textHeight - 4},
                                    " " + in.texts.DayNames[static_cast<std::size_t>(day)], OtherTextsFont, style.text);
        style.Header(label);
        page.items.push_back(std::move(label));
      }
      ReportItem label = TextItem({x, h - g.textHeight - 2, g.cellWidth - 4, g.textHeight - 4},
                                  JoinTexts({" ", HourLabel(in.texts, hour)}), OtherTextsFont, style.text);
      style.Header(label);
      page.items.push_back(std::move(label));
    }
  }

  // A static trampoline for the band layout; `self` must point to a GridReport.
  static void HeaderHook(void* self, ReportPage& page, int pageNumber) {
    static_cast<GridReport*>(self)->Header(page, pageNumber);
  }

  void Row(ReportPage& page, const ReportRect& band, int entity) {
    const ReportStyle style(in.layout, in.otherTextsColour);
    const Model& model = in.model;
    const bool halfMode = model.HalfHourMode != 0;
    // In half-hour mode each half gets the same number of sub-rows; otherwise there is no lower
    // half.
    const int upper = g.subRows;
    const int lower = halfMode ? upper : 0;
    const double lineHeight = in.layout.LineHeight;
    const TimetableGrid grid{model, in.texts, in.view, in.layout, entity};
    const double bx = band.left;
    const double by = band.top;
    ReportItem name = TextItem({bx, by + 2, std::floor(g.nameColumn - 4), std::floor(g.textHeight)},
                               JoinTexts({" ", RowName(model, kind, entity)}), OtherTextsFont, style.text);
    style.Header(name);
    page.items.push_back(std::move(name));
    for (int j = 0; j < g.columnsPerSlice; ++j) {
      int day = 0;
      int hour = 0;
      if (!ColumnCell(j, day, hour)) continue;
      const double x = std::floor(j * g.cellWidth + g.nameColumn + 2);
      // Each hour holds two half-hour slots, so `s` is the first slot of the hour within the day
      // and `w` is that slot's index in the week.
      const int s = 2 * hour;
      const int w = day * model.SlotsPerDay() + s;
      const CellSessions sessions = DaySessions(model, kind, entity, day);
      const TimetableCell cell{day, hour, entity};
      const int f2 = halfMode ? FreeTextAtCell(model, day, s + 1, kind, entity) : -1;
      // The halves join only when the second half has no free text and both slots hold the same
      // placement; the cell is then one full rectangle, otherwise two half rectangles.
      const bool joined =
          halfMode && f2 < 0 && SameRingPlacement(model, sessions.At(s + 1), sessions.At(s), w + 1, w);
      const bool split = halfMode && !joined;
      const double halfHeight = std::floor((g.cellHeight - 2) * 0.5);
      page.items.push_back(RectItem({bx + x, by + 2, g.cellWidth - 4, split ? halfHeight : std::floor(g.cellHeight - 2)},
                                    style.pen, 0xFFFFFF, SolidBrush));
      if (split) {
        page.items.push_back(RectItem({bx + x, by + std::floor((g.cellHeight - 2) * 0.5 + 2), g.cellWidth - 4, halfHeight},
                                      style.pen, 0xFFFFFF, SolidBrush));
      }
      std::vector<PrintedSubRow> rows =
          FillPrintedHalf(grid, cell, true, upper, PrintedReport::Grid, style.colour).subRows;
      if (split) {
        std::vector<PrintedSubRow> second =
            FillPrintedHalf(grid, cell, false, lower, PrintedReport::Grid, style.colour).subRows;
        // The second half's sub-rows follow the first's, so sub-row q is drawn at lineHeight × q
        // and the lower half continues below the upper one.
        rows.insert(rows.end(), second.begin(), second.end());
      }
      for (std::size_t q = 0; q < rows.size(); ++q) {
        const PrintedSubRow& row = rows[q];
        const double top = by + lineHeight * static_cast<double>(q);
        // A white sub-row on the white cell adds nothing and would cover its outline.
        if (row.filled && !(row.brushColour == 0xFFFFFF && row.brushStyle == SolidBrush)) {
          page.items.push_back(RectItem({bx + x + 1, top + 3, g.cellWidth - 5, lineHeight}, PenStyle::None,
                                        row.brushColour, row.brushStyle));
        }
        for (const PrintedLabel& label : row.labels) {
          const ElementRect& r = in.layout.ElementRects[label.element];
          ReportItem item = TextItem({bx + x + 5 + r.Left, top + r.Top + 4, static_cast<double>(r.Right - r.Left - 1),
                                      lineHeight},
                                     label.text, FirstElementFont + label.element, style.Letters(label.colour));
          ReadableOnFill(item, row.brushStyle, in.measure.Width(item.font, item.text));
          page.items.push_back(std::move(item));
        }
        if (!row.freeText.empty()) {
          // Free text is drawn over the sub-row with colour 0.
          page.items.push_back(
              TextItem({bx + x + 3, top + 5, g.cellWidth - 7, lineHeight}, row.freeText, OtherTextsFont, 0));
        }
      }
    }
  }
};

}  // namespace

// Caps LastHour at the day's hours and raises FirstHour to at least 1; it leaves FirstHour above
// LastHour as it is.
void ClampShownHours(CellLayout& layout, int hoursPerDay) {
  if (layout.LastHour > hoursPerDay) layout.LastHour = hoursPerDay;
  if (layout.FirstHour < 1) layout.FirstHour = 1;
}

GridReportGeometry TimetableGridGeometry(TimetableReportInput& in, double bandWidth) {
  GridReportGeometry g;
  const Model& model = in.model;
  const CellLayout& layout = in.layout;
  // This changes the caller's layout, and it has to run before the reads below, since `layout`
  // refers to that same object.
  ClampShownHours(in.layout, model.HoursPerDay);
  g.textHeight = in.measure.Height(OtherTextsFont) + 2;
  g.textWidth = in.measure.Width(OtherTextsFont, "O");
  g.subRows = PrintedSubRowCount(model, layout, ViewEntityKind(in.view));
  // With line height 12, 3 sub-rows and half-hour mode, the height is 12 × 3 × 2 + 4 = 76.
  g.cellHeight = static_cast<double>(layout.LineHeight) * g.subRows * (model.HalfHourMode != 0 ? 2 : 1) + 4;
  // A cell width of 0 gives cells 100 wide; any other width gets 4 added.
  g.cellWidth = layout.CellWidth == 0 ? 100 : layout.CellWidth + 4;
  const EntityKind kind = ViewEntityKind(in.view);
  double widest = 10;
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    widest = std::max(widest, in.measure.Width(OtherTextsFont, RowName(model, kind, i)));
  }
  // The name column fits the widest row name plus 10, and is never narrower than 20.
  g.nameColumn = widest + 10;
  g.firstHour = layout.FirstHour;
  // A range with FirstHour above LastHour still shows one hour.
  g.shownHours = std::max(1, static_cast<int>(layout.LastHour - layout.FirstHour + 1));
  // At least one column and at most what one slice's objects allow.
  g.columnsPerSlice = std::clamp(static_cast<int>((bandWidth - g.nameColumn) / g.cellWidth), 1, MaxColumnsPerSlice);
  const int columns = model.Days * g.shownHours;
  // This rounds up: 5 days of 8 hours is 40 columns, 4 slices of 10; 42 columns would need 5.
  g.slices = std::max(1, columns / g.columnsPerSlice + (columns % g.columnsPerSlice != 0 ? 1 : 0));
  g.headerHeight = std::floor(2 * g.textHeight + 60);
  g.detailHeight = std::floor(g.cellHeight + 3);
  return g;
}

ReportDocument BuildTimetableGridReport(TimetableReportInput& in) {
  ReportDocument document;
  const EntityKind kind = ViewEntityKind(in.view);
  document.title = in.printTitles[0] + " x " + in.printTitles[KindTitle(kind)];
  document.centre = in.centreName;
  // Only value 1 selects A3 or landscape; any other value gives A4 or portrait.
  document.paper = in.selection.PaperSize == 1 ? PaperSize::A3 : PaperSize::A4;
  document.landscape = in.selection.Orientation == 1;
  // The geometry is worked out after the paper and orientation are set, since the band width
  // depends on both.
  GridReport report{in, TimetableGridGeometry(in, document.PageWidth()), kind, document.title};
  const Model& model = in.model;
  const int count = model.EntityCountOf(report.kind);

  BandLayout layout(document, 1);
  // The hook keeps the address of `report`, which lives until the layout is done.
  layout.SetHeader(report.g.headerHeight, &GridReport::HeaderHook, &report);
  // Each slice starts on a new page, with one band for each entity that passes the print
  // selection; the selection gets 1-based numbers.
  for (report.slice = 0; report.slice < report.g.slices; ++report.slice) {
    layout.NewPage();
    for (int i = 0; i < count; ++i) {
      const Entity* e = model.EntityAt(report.kind, i);
      if (!PassesPrintSelection(in.selection, i + 1, FieldText(e->ABREV), FieldText(e->second))) continue;
      const ReportRect band = layout.PlaceBand(report.g.detailHeight);
      report.Row(layout.Page(), band, i);
    }
  }

  // The table of the exports: a row per printed timetable, a column per shown hour of the week.
  std::vector<std::string> heading{""};
  for (int d = 0; d < model.Days; ++d) {
    for (int h = 0; h < report.g.shownHours; ++h) {
      heading.push_back(in.texts.DayNames[static_cast<std::size_t>(d)] + " " +
                        HourLabel(in.texts, h + report.g.firstHour - 1));
    }
  }
  document.rows.push_back(std::move(heading));
  const ReportStyle style(in.layout, in.otherTextsColour);
  for (int i = 0; i < count; ++i) {
    const Entity* e = model.EntityAt(report.kind, i);
    if (!PassesPrintSelection(in.selection, i + 1, FieldText(e->ABREV), FieldText(e->second))) continue;
    std::vector<std::string> row{RowName(model, report.kind, i)};
    // The first entry is for the name column.
    std::vector<ExportColours> colours(1);
    const TimetableGrid grid{model, in.texts, in.view, in.layout, i};
    for (int d = 0; d < model.Days; ++d) {
      for (int h = 0; h < report.g.shownHours; ++h) {
        const TimetableCell cell{d, h + report.g.firstHour - 1, i};
        ExportedHour hour = ExportedHourOf(grid, cell, report.g.subRows, PrintedReport::Grid, style.colour);
        row.push_back(std::move(hour.text));
        colours.push_back(hour.colours);
      }
    }
    // This pads `colours` so that entry k goes with row k; the heading row gets an empty entry.
    document.colours.resize(document.rows.size());
    document.colours.push_back(std::move(colours));
    document.rows.push_back(std::move(row));
  }
  return document;
}

}  // namespace vestrado
