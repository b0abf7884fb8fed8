#include "core/reports/ListReport.h"

#include <algorithm>
#include <cmath>

namespace vestrado {
namespace {

struct HeaderContext {
  const ListReportContent* content;
  const TextMeasure* measure;
  double pageWidth;
  bool groupTitles = false;  // the column titles go above each group instead
};

// A text cut at the page's right edge; nothing when it starts past it.
void AddCut(ReportPage& page, double pageWidth, ReportRect rect, const std::string& text, int font) {
  if (rect.left >= pageWidth) return;
  rect.width = std::min(rect.width, pageWidth - rect.left);
  page.items.push_back(TextItem(rect, text, font));
}

void PaintHeader(void* context, ReportPage& page, int /*pageNumber*/) {
  const auto& header = *static_cast<HeaderContext*>(context);
  const ListReportContent& content = *header.content;
  const double text = header.measure->Height(DataGridFont);
  const double small = header.measure->Height(HeaderLabelFont);
  const double width = header.pageWidth;
  AddCut(page, width, {5, 2, 200, small}, content.stamp, HeaderLabelFont);
  AddCut(page, width, {std::max(5.0, width - 120), 2, 115, small}, "Vestrado X4", HeaderLabelFont);
  AddCut(page, width, {5, 4 + small, width - 10, text}, content.title, DataGridFont);
  AddCut(page, width, {5, 6 + small + text, width - 10, text}, content.centre, DataGridFont);
  if (header.groupTitles) return;
  const double top = ListHeaderHeight - text - 2;
  for (const ListColumn& column : content.columns) {
    AddCut(page, width, {column.left, top, column.width, text}, column.title, DataGridFont);
  }
}

void AddRow(BandLayout& layout, double pageWidth, const std::vector<ListColumn>& columns,
            const std::vector<std::string>& row, double text) {
  const ReportRect band = layout.PlaceBand(ListDetailHeight);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const ListColumn& column = columns[c];
    const std::string& value = c < row.size() ? row[c] : std::string();
    AddCut(layout.Page(), pageWidth, {band.left + column.left, band.top + 2, column.width, text}, value,
           DataGridFont);
  }
}

}  // namespace

void PlaceColumnsInRow(std::vector<ListColumn>& columns) {
  double x = ListFirstColumn;
  for (ListColumn& column : columns) {
    column.left = x;
    x = std::trunc(x + column.width);
  }
}

void BuildListReport(ReportDocument& document, const ListReportContent& content, const TextMeasure& measure) {
  document.title = content.title;
  document.pages.clear();
  document.rows.clear();
  std::vector<std::string> titles;
  for (const ListColumn& column : content.columns) titles.push_back(column.title);
  document.rows.push_back(titles);
  // An empty list prints no page.
  if (content.rows.empty()) return;
  HeaderContext context{&content, &measure, document.PageWidth()};
  BandLayout layout(document, 1);
  layout.SetHeader(ListHeaderHeight, &PaintHeader, &context);
  const double text = measure.Height(DataGridFont);
  for (const std::vector<std::string>& row : content.rows) {
    AddRow(layout, context.pageWidth, content.columns, row, text);
    document.rows.push_back(row);
  }
}

void BuildGroupedListReport(ReportDocument& document, const ListReportContent& content,
                            const std::vector<ListGroup>& groups, const TextMeasure& measure) {
  document.title = content.title;
  document.pages.clear();
  document.rows.clear();
  if (groups.empty()) return;
  HeaderContext context{&content, &measure, document.PageWidth(), true};
  BandLayout layout(document, 1);
  layout.SetHeader(ListHeaderHeight, &PaintHeader, &context);
  const double text = measure.Height(DataGridFont);
  std::vector<std::string> titles;
  for (const ListColumn& column : content.columns) titles.push_back(column.title);
  for (const ListGroup& group : groups) {
    const ReportRect band = layout.PlaceBand(ListDetailHeight * 2);
    AddCut(layout.Page(), context.pageWidth, {band.left + ListFirstColumn, band.top + 2, context.pageWidth, text},
           group.heading, DataGridFont);
    for (const ListColumn& column : content.columns) {
      AddCut(layout.Page(), context.pageWidth,
             {band.left + column.left, band.top + ListDetailHeight + 2, column.width, text}, column.title,
             DataGridFont);
    }
    document.rows.push_back({group.heading});
    document.rows.push_back(titles);
    for (const std::vector<std::string>& row : group.rows) {
      AddRow(layout, context.pageWidth, content.columns, row, text);
      document.rows.push_back(row);
    }
  }
}

}  // namespace vestrado
