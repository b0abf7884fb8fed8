// The timetables one by one: days across, shown hours down, with the
// comment and the subject list of each under it on request.
#include <algorithm>
#include <cmath>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/timetable/CellSessions.h"
#include "core/files/Comments.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/RingMatch.h"
#include "core/reports/PageHeader.h"
#include "core/reports/PrintedCell.h"
#include "core/reports/ReportStyle.h"
#include "core/reports/TimetableReports.h"

namespace vestrado {
namespace {

constexpr double PageHeaderHeight = 24;

// A group's shift, level, course and letter, joined by " - "; a part the
// school left empty is left out, not printed as an empty place.
std::string TurnoNivelCursoGrupo(const Entity& e) {
  std::string name;
  for (const std::string_view part : {FieldText(e.TURNO(), Entity::TurnoSize), FieldText(e.NIVEL(), Entity::NivelSize),
                                      FieldText(e.CURSO(), Entity::CursoSize), FieldText(e.GRUPO(), Entity::GrupoSize)}) {
    if (part.find_first_not_of(' ') == std::string_view::npos) continue;
    if (!name.empty()) name += " - ";
    name += part;
  }
  return name;
}

void PageHeader(void* ui, ReportPage& page, int pageNumber) {
  AddPageHeader(page, *static_cast<const UserInterface*>(ui), pageNumber, {2, 1, 120, 14}, {248, 1, 80, 14});
}

// One half-hour's rectangle of a day's column, in the order of the day.
struct HalfBox {
  ReportRect rect;
  bool enabled = true;
};

struct SingleReport {
  TimetableReportInput& in;
  SingleReportGeometry g;
  EntityKind kind;
  ReportStyle style;

  bool HalfMode() const { return in.model.HalfHourMode != 0; }

  // Whether half-hour k of the shown hours of the day (k counts halves in
  // half-hour mode, hours otherwise) goes on with the lesson before it.
  bool Continues(const CellSessions& day, int dayIndex, int entity, int k) const {
    if (in.layout.RepeatInEveryCell != 0 || k == 0) return false;
    const int step = HalfMode() ? 1 : 2;
    const int slot = HalfMode() ? 2 * (g.firstHour - 1) + k : 2 * (g.firstHour - 1 + k);
    const int week = dayIndex * in.model.SlotsPerDay() + slot;
    if (day.At(slot) < 0 || FreeTextAtCell(in.model, dayIndex, slot, kind, entity) >= 0) return false;
    return SameEntityPlacement(in.model, day.At(slot), day.At(slot - step), week, week - step, kind, entity);
  }

  void Cells(ReportPage& page, double bx, double by, int entity, std::vector<std::vector<ExportedHour>>& exported) {
    const Model& model = in.model;
    const CellLayout& layout = in.layout;
    const int upper = g.subRows;
    const int lower = HalfMode() ? upper : 0;
    const double lineHeight = layout.LineHeight;
    const TimetableGrid grid{model, in.texts, in.view, in.layout, entity};
    const int halvesPerRow = HalfMode() ? 2 : 1;
    std::vector<ReportItem> contents;
    std::vector<ReportItem> boxes;
    for (int t = 0; t < model.Days; ++t) {
      const CellSessions day = DaySessions(model, kind, entity, t);
      const double x = bx + t * g.cellWidth + g.hourColumn + 2;
      std::vector<HalfBox> halves;
      for (int r = 0; r < g.shownHours; ++r) {
        const double y = by + g.gridTop + r * g.cellHeight + 2;
        const int hour = g.firstHour - 1 + r;
        const TimetableCell cell{t, hour, entity};
        // The page prints a lesson once over the hours it covers; the
        // exports carry it in every hour.
        exported[static_cast<std::size_t>(r)].push_back(
            ExportedHourOf(grid, cell, upper, PrintedReport::Single, style.colour));
        for (int half = 0; half < halvesPerRow; ++half) {
          const int k = r * halvesPerRow + half;
          HalfBox box;
          if (!HalfMode()) {
            box.rect = {x, std::floor(y) + 1, g.cellWidth - 3, std::floor(g.cellHeight - 2)};
          } else if (half == 0) {
            box.rect = {x, std::floor(y) + 1, g.cellWidth - 3, std::floor((g.cellHeight - 2) * 0.5)};
          } else {
            box.rect = {x, std::floor(std::floor(y) + 1 + (g.cellHeight - 4) * 0.5), g.cellWidth - 3,
                        std::floor((g.cellHeight - 2) * 0.5)};
          }
          halves.push_back(box);
          const PrintedHalf printed =
              FillPrintedHalf(grid, cell, half == 0, half == 0 ? upper : lower, PrintedReport::Single, style.colour);
          if (Continues(day, t, entity, k)) continue;
          for (std::size_t j = 0; j < printed.subRows.size(); ++j) {
            const double top = y + 2 + static_cast<double>(half * upper + static_cast<int>(j)) * lineHeight;
            SubRowItems(printed.subRows[j], x, top, contents);
          }
        }
      }
      MergeContinuedLessons(day, t, entity, halves);
      for (const HalfBox& box : halves) {
        if (box.enabled) boxes.push_back(RectItem(box.rect, style.pen, 0xFFFFFF, SolidBrush));
      }
    }
    page.items.insert(page.items.end(), boxes.begin(), boxes.end());
    page.items.insert(page.items.end(), contents.begin(), contents.end());
  }

  void SubRowItems(const PrintedSubRow& row, double x, double top, std::vector<ReportItem>& contents) const {
    const CellLayout& layout = in.layout;
    const double lineHeight = layout.LineHeight;
    if (row.filled && !(row.brushColour == 0xFFFFFF && row.brushStyle == SolidBrush)) {
      contents.push_back(RectItem({x + 3, top, g.cellWidth - 7, lineHeight}, PenStyle::None, row.brushColour, row.brushStyle));
    }
    for (const PrintedLabel& label : row.labels) {
      const ElementRect& e = layout.ElementRects[label.element];
      ReportItem item = TextItem({x + 5 + e.Left, top + e.Top, static_cast<double>(e.Right - e.Left),
                                  static_cast<double>(e.Bottom - e.Top)},
                                 label.text, FirstElementFont + label.element, style.Letters(label.colour));
      ReadableOnFill(item, row.brushStyle, in.measure.Width(item.font, item.text));
      contents.push_back(std::move(item));
    }
    if (!row.freeText.empty()) {
      contents.push_back(TextItem({x + 3, top, g.cellWidth - 7, lineHeight}, row.freeText, OtherTextsFont, 0));
    }
  }

  // A lesson that goes on through consecutive hours prints as one
  // rectangle: the first is stretched over the following ones, which are
  // not drawn.
  void MergeContinuedLessons(const CellSessions& day, int t, int entity, std::vector<HalfBox>& halves) const {
    if (in.layout.RepeatInEveryCell != 0) return;
    int run = -1;
    const auto stretch = [&halves](int a, int b) {
      halves[static_cast<std::size_t>(a)].rect.height =
          halves[static_cast<std::size_t>(b)].rect.Bottom() - halves[static_cast<std::size_t>(a)].rect.top;
    };
    const int last = static_cast<int>(halves.size()) - 1;
    for (int k = 0; k <= last; ++k) {
      if (Continues(day, t, entity, k)) {
        halves[static_cast<std::size_t>(k)].enabled = false;
        if (run < 0) run = k - 1;
      } else {
        if (run >= 0 && run < k - 1) stretch(run, k - 1);
        run = -1;
      }
      if (k == last && run >= 0) stretch(run, k);
    }
  }

  void Band(ReportPage& page, const ReportRect& band, int entity, int number, ReportDocument& exports) {
    std::vector<std::vector<std::string>>& rows = exports.rows;
    const Model& model = in.model;
    const Entity& e = *model.EntityAt(kind, entity);
    const double bx = band.left;
    const double by = band.top;
    const double th = g.textHeight;
    page.items.push_back(TextItem({bx, by, band.width, th}, exports.title, OtherTextsFont, style.text));
    page.items.push_back(TextItem({bx, by + 21, band.width, th}, in.centreName, OtherTextsFont, style.text));
    page.items.push_back(TextItem({bx + 1, by + 46, 50, th}, "N\xBA " + std::to_string(number), OtherTextsFont, style.text));
    page.items.push_back(TextItem({bx + 53, by + 46, 46, th}, std::string(FieldText(e.ABREV)), OtherTextsFont, style.text));
    const std::string name = kind == EntityKind::Group ? TurnoNivelCursoGrupo(e) : std::string(FieldText(e.name));
    const double nameLeft = kind == EntityKind::Group ? 165 : 101;
    page.items.push_back(TextItem({bx + nameLeft, by + 46, band.width - nameLeft, th}, name, OtherTextsFont, style.text));

    exports.sections.push_back({rows.size()});
    rows.push_back({std::string(FieldText(e.ABREV)), name});
    std::vector<std::string> heading{""};
    for (int d = 0; d < model.Days; ++d) {
      std::string day = " " + in.texts.DayNames[static_cast<std::size_t>(d)];
      while (!day.empty() && in.measure.Width(OtherTextsFont, day) > g.cellWidth - 3) day.pop_back();
      ReportItem label = TextItem({bx + d * g.cellWidth + g.hourColumn + 2, by + g.gridTop - 1.3 * th, g.cellWidth - 3, th}, day,
                                  OtherTextsFont, style.text);
      style.Header(label);
      page.items.push_back(std::move(label));
      heading.push_back(in.texts.DayNames[static_cast<std::size_t>(d)]);
    }
    rows.push_back(std::move(heading));
    std::vector<std::vector<ExportedHour>> hours(static_cast<std::size_t>(g.shownHours));
    for (int r = 0; r < g.shownHours; ++r) {
      const std::string label = HourLabel(in.texts, g.firstHour - 1 + r);
      ReportItem item = TextItem({bx + 2, by + g.gridTop + r * g.cellHeight + 2, g.hourColumn - 4, th}, " " + label,
                                 OtherTextsFont, style.text);
      style.Header(item);
      page.items.push_back(std::move(item));
      hours[static_cast<std::size_t>(r)].push_back({label, {}});
    }
    Cells(page, bx, by, entity, hours);
    for (const std::vector<ExportedHour>& hour : hours) {
      exports.colours.resize(rows.size());
      std::vector<std::string>& row = rows.emplace_back();
      std::vector<ExportColours>& colours = exports.colours.emplace_back();
      for (const ExportedHour& cell : hour) {
        row.push_back(cell.text);
        colours.push_back(cell.colours);
      }
    }

    if (in.layout.DrawLines != 0) {
      const int lastHour = g.firstHour + g.shownHours - 1;
      for (int b : model.Breaks) {
        if (b < g.firstHour || b > lastHour) continue;
        page.items.push_back(LineItem(bx + g.hourColumn + 1, by + g.gridTop + (b - g.firstHour + 1) * g.cellHeight,
                                      model.Days * g.cellWidth - 1, PenStyle::Solid));
      }
    }
    Extras(page, band, entity, rows);
    rows.push_back({});
  }

  void Extras(ReportPage& page, const ReportRect& band, int entity, std::vector<std::vector<std::string>>& rows) {
    const double th = g.textHeight;
    const double below = band.top + g.gridTop + g.shownHours * g.cellHeight + 20;
    // Beside the titles, the list is placed so that, once the sheet is
    // filled, it ends at the band's right edge.
    const double listLeft =
        g.listBeside ? band.left + (band.width - g.listWidth * g.sheetScaleText) / g.sheetScaleX : band.left;
    if (in.layout.Comments != 0) {
      FindComment(in.model, in.ui, kind, entity);
      std::string comment(FieldText(in.model.EntityComment));
      while (!comment.empty() && comment.back() == ' ') comment.pop_back();
      if (comment.empty()) comment.assign(1, ' ');
      ReportItem memo = TextItem({band.left, below, band.width, 6 * th}, comment, OtherTextsFont, style.text);
      memo.wrap = true;
      page.items.push_back(std::move(memo));
      if (comment != " ") rows.push_back({comment});
    }
    if (in.layout.TeacherList != 0) {
      const double top = g.listBeside ? band.top : below + (in.layout.Comments != 0 ? 6 * th : 0);
      const double tw = g.textWidth;
      const std::vector<SubjectListRow> list = SubjectList(in.model, kind, entity, g.listRows);
      for (std::size_t i = 0; i < list.size(); ++i) {
        const double y = top + static_cast<double>(i) * th;
        const SubjectListRow& row = list[i];
        const auto add = [&](double left, double width, const std::string& text) {
          if (!text.empty()) page.items.push_back(TextItem({listLeft + left, y, width, th}, text, OtherTextsFont, style.text));
        };
        add(0, 5 * tw, row.subjectCode);
        add(6 * tw, 5 * tw, row.groupCode);
        add(12 * tw, 20 * tw, row.subjectName);
        add(32 * tw, 30 * tw, row.teacherName);
        rows.push_back({row.subjectCode, row.groupCode, row.subjectName, row.teacherName});
      }
    }
  }
};

// Stretches the items of a band from `first` on about the band's top left
// corner to fill the sheet: the grid's rows as much as the sheet's height
// allows, what stands above and below them as much as their type grows;
// texts keep within the band's width.
void Enlarge(ReportPage& page, std::size_t first, const ReportRect& band, const SingleReportGeometry& g) {
  const double gridTop = g.gridTop;
  const double gridBottom = g.gridTop + g.shownHours * g.cellHeight;
  for (std::size_t i = first; i < page.items.size(); ++i) {
    ReportItem& item = page.items[i];
    ReportRect& r = item.rect;
    const double y = r.top - band.top;
    const bool inGrid = y >= gridTop - 2 && y < gridBottom;
    const double sy = inGrid ? g.sheetScaleRows : g.sheetScaleText;
    const double top = y < gridTop - 2 ? y * g.sheetScaleText
                       : inGrid ? gridTop * g.sheetScaleText + (y - gridTop) * g.sheetScaleRows
                                : gridTop * g.sheetScaleText + (gridBottom - gridTop) * g.sheetScaleRows +
                                      (y - gridBottom) * g.sheetScaleText;
    r = {band.left + (r.left - band.left) * g.sheetScaleX, band.top + top, r.width * g.sheetScaleX, r.height * sy};
    if (item.kind == ReportItem::Kind::Text) {
      item.textScale *= std::min(g.sheetScaleX, sy);
      r.width = std::max(0.0, std::min(r.width, band.left + band.width - r.left));
    }
  }
}

// The titles above a timetable: the report's title and the school's name
// (at the band's left edge), and the line of the timetable's number, code
// and name, whose name starts further right; their widest texts.
struct TitleWidths {
  double plain = 0, nameLeft = 0, name = 0;
};

TitleWidths TitlesOf(const TimetableReportInput& in, EntityKind kind) {
  const TextMeasure& m = in.measure;
  TitleWidths t;
  t.plain = std::max(m.Width(OtherTextsFont, in.printTitles[0] + " - " + in.printTitles[KindTitle(kind)]),
                     m.Width(OtherTextsFont, in.centreName));
  t.nameLeft = kind == EntityKind::Group ? 165 : 101;
  for (int i = 0; i < in.model.EntityCountOf(kind); ++i) {
    const Entity& e = *in.model.EntityAt(kind, i);
    t.name = std::max(t.name, m.Width(OtherTextsFont, kind == EntityKind::Group ? TurnoNivelCursoGrupo(e)
                                                                                 : std::string(FieldText(e.name))));
  }
  return t;
}

// The week first: it grows as far as the sheet's width and height allow
// while what stands above and below it keeps its size; what is left of the
// height then lets that grow too, never past the week.
void Scales(SingleReportGeometry& g, double bandWidth, double weekWidth, double available) {
  const double grid = g.shownHours * g.cellHeight;
  const double around = g.contentHeight - grid;
  g.sheetScaleX = std::max(1.0, bandWidth / weekWidth);
  const double week = std::clamp((available - around) / grid, 1.0, g.sheetScaleX);
  g.sheetScaleText = std::clamp((available - grid * week) / around, 1.0, week);
  g.sheetScaleRows = std::max(1.0, (available - around * g.sheetScaleText) / grid);
}

// A timetable for the wall: the week fills the sheet, and its type grows
// with it. On a sheet wider than the titles and the subject list side by
// side, the list stands beside the titles at its own size and leaves the
// height below them to the week, so that the orientation that gives the
// week more room gives it larger type.
void FillTheSheet(const TimetableReportInput& in, double bandWidth, double pageHeight, SingleReportGeometry& g) {
  const double weekWidth = in.model.Days * g.cellWidth + g.hourColumn + 2;
  const double available = pageHeight - PageHeaderHeight - 10;
  if (in.layout.TeacherList != 0) {
    SingleReportGeometry beside = g;
    beside.listBeside = true;
    beside.listWidth = 62 * g.textWidth;
    const double listHeight = g.listRows * g.textHeight;
    // The week starts under the taller of the titles and the list; with no
    // comment nothing follows it.
    beside.gridTop = std::max(g.gridTop, listHeight + 1.5 * g.textHeight);
    beside.contentHeight += beside.gridTop - g.gridTop - listHeight - (in.layout.Comments != 0 ? 0 : 30);
    beside.bandHeight = std::min(beside.contentHeight, pageHeight - PageHeaderHeight - 30);
    const double grid = g.shownHours * g.cellHeight;
    beside.sheetScaleX = std::max(1.0, bandWidth / weekWidth);
    beside.sheetScaleRows = std::max(1.0, (available - (beside.contentHeight - grid)) / grid);
    const TitleWidths titles = TitlesOf(in, ViewEntityKind(in.view));
    const double titlesRight = std::max(titles.plain, titles.nameLeft * beside.sheetScaleX + titles.name);
    if (titlesRight + 20 + beside.listWidth <= bandWidth) {
      g = beside;
      return;
    }
  }
  Scales(g, bandWidth, weekWidth, available);
}

}  // namespace

SingleReportGeometry SingleTimetableGeometry(TimetableReportInput& in, double bandWidth, double pageHeight, int entity) {
  SingleReportGeometry g;
  const Model& model = in.model;
  const CellLayout& layout = in.layout;
  ClampShownHours(in.layout, model.HoursPerDay);
  g.firstHour = layout.FirstHour;
  g.shownHours = std::max(1, static_cast<int>(layout.LastHour - layout.FirstHour + 1));
  g.textHeight = in.measure.Height(OtherTextsFont) + 2;
  g.textWidth = in.measure.Width(OtherTextsFont, "O");
  g.subRows = PrintedSubRowCount(model, layout, ViewEntityKind(in.view), entity);
  g.cellHeight = static_cast<double>(layout.LineHeight) * g.subRows * (model.HalfHourMode != 0 ? 2 : 1) + 4;
  g.cellWidth = layout.CellWidth == 0 ? 100 : layout.CellWidth + 4;
  double widest = 10;
  for (int k = 0; k < model.HoursPerDay && k < SlotEntryCount; ++k) {
    widest = std::max(widest, in.measure.Width(OtherTextsFont, FieldText(in.texts.Slots[static_cast<std::size_t>(k)].Label)));
  }
  g.hourColumn = widest + 10;
  g.gridTop = 70 + 1.5 * g.textHeight;
  const int columns = static_cast<int>(bandWidth / (model.Days * g.cellWidth + g.hourColumn + 20));
  g.pageColumns = columns > 1 && layout.OnePerPage == 0 ? columns : 1;
  double height = g.gridTop + g.shownHours * g.cellHeight + 40;
  if (layout.Comments != 0) height += 6 * g.textHeight;
  if (layout.TeacherList != 0) {
    // A timetable alone on its sheet lists its own lessons; side by side the
    // lists keep the rows of the longest.
    g.listRows = entity >= 0 ? std::max(1, EntityAssignmentCount(model, ViewEntityKind(in.view), entity))
                             : ListRowBudget(model, ViewEntityKind(in.view));
    height += g.listRows * g.textHeight;
  }
  g.contentHeight = height;
  g.bandHeight = std::min(height, pageHeight - PageHeaderHeight - 30);
  if (layout.OnePerPage != 0) FillTheSheet(in, bandWidth, pageHeight, g);
  return g;
}

ReportDocument BuildSingleTimetableReport(TimetableReportInput& in) {
  ReportDocument document;
  document.title = in.printTitles[0] + " - " + in.printTitles[KindTitle(ViewEntityKind(in.view))];
  document.centre = in.centreName;
  document.paper = in.selection.PaperSize == 1 ? PaperSize::A3 : PaperSize::A4;
  document.landscape = in.selection.Orientation == 1;
  const EntityKind kind = ViewEntityKind(in.view);
  SingleReport report{in, SingleTimetableGeometry(in, document.PageWidth(), document.PageHeight()), kind,
                      ReportStyle(in.layout, in.otherTextsColour)};
  BandLayout layout(document, report.g.pageColumns);
  layout.SetHeader(PageHeaderHeight, &PageHeader, &in.ui);
  const Model& model = in.model;
  int printed = 0;
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    const Entity* e = model.EntityAt(kind, i);
    const std::string_view department = kind == EntityKind::Teacher ? FieldText(e->second) : std::string_view();
    if (!PassesPrintSelection(in.selection, i + 1, FieldText(e->ABREV), department)) continue;
    // A timetable alone on its sheet is laid out for its own lessons.
    if (in.layout.OnePerPage != 0) report.g = SingleTimetableGeometry(in, document.PageWidth(), document.PageHeight(), i);
    const SingleReportGeometry& g = report.g;
    const double grid = g.shownHours * g.cellHeight;
    const double height = (g.bandHeight - grid) * g.sheetScaleText + grid * g.sheetScaleRows;
    const ReportRect band = layout.PlaceBand(height, in.layout.OnePerPage != 0 && printed > 0);
    ReportPage& page = layout.Page();
    const std::size_t first = page.items.size();
    report.Band(page, {band.left, band.top, band.width, g.bandHeight}, i, ++printed, document);
    if (g.sheetScaleX != 1 || g.sheetScaleText != 1 || g.sheetScaleRows != 1) Enlarge(page, first, band, g);
  }
  // A report with no printed timetable still has its one page header.
  if (document.pages.empty()) layout.NewPage();
  return document;
}

}  // namespace vestrado
