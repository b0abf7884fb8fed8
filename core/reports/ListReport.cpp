#include "core/reports/ListReport.h"

#include <algorithm>
#include <cmath>

#include "core/reports/PageFit.h"

namespace vestrado {
namespace {

struct HeaderContext {
  const ListReportContent* content;
  const TextMeasure* measure;
  double pageWidth;
  bool groupTitles = false;  // the column titles go above each group instead
  std::string notice;        // the columns the page leaves out
  double height = ListHeaderHeight;
};

// A text cut at the page's right edge; nothing when it starts past it.
void AddCut(ReportPage& page, double pageWidth, ReportRect rect, const std::string& text, int font, double scale = 1) {
  if (rect.left >= pageWidth) return;
  rect.width = std::min(rect.width, pageWidth - rect.left);
  page.items.push_back(TextItem(rect, text, font));
  page.items.back().textScale = scale;
}

// Whether a column fits whole on the page. One that does not is left out
// altogether, so that the page holds the columns its notice counts.
bool FitsPage(const ListColumn& column, double pageWidth) { return column.left + column.width <= pageWidth + 0.5; }

// A column's heading as it is printed: its lines (a "~" breaks it, and a
// heading wider than its column breaks at a blank) and the type that holds
// every line whole inside the column: the grid's, else the header labels'
// when that is narrower, else the narrower of the two drawn smaller.
struct Heading {
  std::vector<std::string> lines;
  int font = DataGridFont;
  double scale = 1;
};

// What a heading's line may take of its column's width: a little is left
// over, so that it never touches the next column's heading.
constexpr double HeadingGap = 2;

double WidestLine(const TextMeasure& measure, int font, const std::vector<std::string>& lines) {
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, measure.Width(font, line));
  return widest;
}

Heading HeadingOf(const ListColumn& column, const TextMeasure& measure) {
  Heading heading;
  const std::string& title = column.title;
  const double room = std::max(1.0, column.width - HeadingGap);
  const std::size_t tilde = title.find('~');
  if (tilde != std::string::npos) {
    heading.lines = {title.substr(0, tilde), title.substr(tilde + 1)};
  } else if (measure.Width(DataGridFont, title) > room && title.find(' ') != std::string::npos) {
    const std::size_t blank = title.rfind(' ');
    heading.lines = {title.substr(0, blank), title.substr(blank + 1)};
  } else {
    heading.lines = {title};
  }
  const double grid = WidestLine(measure, DataGridFont, heading.lines);
  if (grid <= room) return heading;
  const double label = WidestLine(measure, HeaderLabelFont, heading.lines);
  heading.font = label < grid ? HeaderLabelFont : DataGridFont;
  const double widest = std::min(label, grid);
  // A word wider than its column even in the smaller type is drawn smaller still.
  if (widest > room) heading.scale = std::max(0.5, std::floor(100 * room / widest) / 100);
  return heading;
}

// A heading in the exports' single title row: its "~" line break is a blank.
std::string ExportedTitle(std::string title) {
  std::replace(title.begin(), title.end(), '~', ' ');
  return title;
}

// Whether some heading takes two lines (the header grows by one line).
bool TwoLineHeadings(const std::vector<ListColumn>& columns, const TextMeasure& measure) {
  return std::any_of(columns.begin(), columns.end(),
                     [&](const ListColumn& column) { return HeadingOf(column, measure).lines.size() > 1; });
}

// The column headings, their last lines at `top`.
void AddHeadings(ReportPage& page, double pageWidth, double left, double top, const std::vector<ListColumn>& columns,
                 const TextMeasure& measure) {
  const double text = measure.Height(DataGridFont);
  for (const ListColumn& column : columns) {
    if (!FitsPage(column, pageWidth)) continue;
    const Heading heading = HeadingOf(column, measure);
    double y = top - text * static_cast<double>(heading.lines.size() - 1);
    for (const std::string& line : heading.lines) {
      AddCut(page, pageWidth, {left + column.left, y, column.width, text}, line, heading.font, heading.scale);
      y += text;
    }
  }
}

void PaintHeader(void* context, ReportPage& page, int /*pageNumber*/) {
  const auto& header = *static_cast<HeaderContext*>(context);
  const ListReportContent& content = *header.content;
  const double text = header.measure->Height(DataGridFont);
  const double small = header.measure->Height(HeaderLabelFont);
  const double width = header.pageWidth;
  AddCut(page, width, {5, 2, 200, small}, content.stamp, HeaderLabelFont);
  AddCut(page, width, {std::max(5.0, width - 120), 2, 115, small}, ReportProductLabel, HeaderLabelFont);
  AddCut(page, width, {5, 4 + small, width - 10, text}, content.title, DataGridFont);
  AddCut(page, width, {5, 6 + small + text, width - 10, text}, content.centre, DataGridFont);
  if (!header.notice.empty()) {
    AddCut(page, width, {5, 8 + small + 2 * text, width - 10, small}, header.notice, HeaderLabelFont);
  }
  if (header.groupTitles) return;
  AddHeadings(page, width, 0, header.height - text - 2, content.columns, *header.measure);
}

void AddRow(BandLayout& layout, double pageWidth, const std::vector<ListColumn>& columns,
            const std::vector<std::string>& row, double text) {
  const ReportRect band = layout.PlaceBand(ListDetailHeight);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const ListColumn& column = columns[c];
    if (!FitsPage(column, pageWidth)) continue;
    const std::string& value = c < row.size() ? row[c] : std::string();
    AddCut(layout.Page(), pageWidth, {band.left + column.left, band.top + 2, column.width, text}, value,
           DataGridFont);
  }
}

// The notice of the columns that do not fit whole on the page, and the
// header made a line taller for it.
void FitColumns(ReportDocument& document, HeaderContext& context, const UserInterface& ui) {
  const std::vector<ListColumn>& columns = context.content->columns;
  int shown = 0;
  double needed = 0;
  for (const ListColumn& column : columns) {
    needed = std::max(needed, column.left + column.width + ListFirstColumn);
    if (FitsPage(column, context.pageWidth)) ++shown;
  }
  context.notice = ColumnsLeftOutNotice(document, shown, static_cast<int>(columns.size()), needed, ui);
  document.notice = context.notice;
  if (!context.notice.empty()) context.height += context.measure->Height(HeaderLabelFont) + 2;
  if (!context.groupTitles && TwoLineHeadings(columns, *context.measure)) {
    context.height += context.measure->Height(DataGridFont);
  }
}

// The only page of an empty list: its header and a line that says so.
void EmptyPage(BandLayout& layout, double pageWidth, double text, const UserInterface& ui) {
  const ReportRect band = layout.PlaceBand(ListDetailHeight);
  AddCut(layout.Page(), pageWidth, {band.left + ListFirstColumn, band.top + 2, pageWidth - 10, text},
         EmptyListText(ui), DataGridFont);
}

}  // namespace

void PlaceColumnsInRow(std::vector<ListColumn>& columns) {
  double x = ListFirstColumn;
  for (ListColumn& column : columns) {
    column.left = x;
    x = std::trunc(x + column.width);
  }
}

void BuildListReport(ReportDocument& document, const ListReportContent& content, const TextMeasure& measure,
                     const UserInterface& ui) {
  document.title = content.title;
  document.centre = content.centre;
  document.pages.clear();
  document.rows.clear();
  std::vector<std::string> titles;
  for (const ListColumn& column : content.columns) titles.push_back(ExportedTitle(column.title));
  document.rows.push_back(titles);
  HeaderContext context{&content, &measure, document.PageWidth()};
  FitColumns(document, context, ui);
  BandLayout layout(document, 1);
  layout.SetHeader(context.height, &PaintHeader, &context);
  const double text = measure.Height(DataGridFont);
  if (content.rows.empty()) EmptyPage(layout, context.pageWidth, text, ui);
  for (const std::vector<std::string>& row : content.rows) {
    AddRow(layout, context.pageWidth, content.columns, row, text);
    document.rows.push_back(row);
  }
}

void BuildGroupedListReport(ReportDocument& document, const ListReportContent& content,
                            const std::vector<ListGroup>& groups, const TextMeasure& measure,
                            const UserInterface& ui) {
  document.title = content.title;
  document.centre = content.centre;
  document.pages.clear();
  document.rows.clear();
  HeaderContext context{&content, &measure, document.PageWidth(), true};
  FitColumns(document, context, ui);
  BandLayout layout(document, 1);
  layout.SetHeader(context.height, &PaintHeader, &context);
  const double text = measure.Height(DataGridFont);
  if (groups.empty()) EmptyPage(layout, context.pageWidth, text, ui);
  std::vector<std::string> titles;
  for (const ListColumn& column : content.columns) titles.push_back(ExportedTitle(column.title));
  for (const ListGroup& group : groups) {
    const double extra = TwoLineHeadings(content.columns, measure) ? text : 0;
    const ReportRect band = layout.PlaceBand(ListDetailHeight * 2 + extra);
    AddCut(layout.Page(), context.pageWidth, {band.left + ListFirstColumn, band.top + 2, context.pageWidth, text},
           group.heading, DataGridFont);
    AddHeadings(layout.Page(), context.pageWidth, band.left, band.top + ListDetailHeight + extra + 2, content.columns,
                measure);
    document.rows.push_back({group.heading});
    document.rows.push_back(titles);
    for (const std::vector<std::string>& row : group.rows) {
      AddRow(layout, context.pageWidth, content.columns, row, text);
      document.rows.push_back(row);
    }
  }
}

}  // namespace vestrado
