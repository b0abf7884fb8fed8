/*
 * Turns five sources into list report content and previews it: a working table, the incident
 * texts, a session list, a crosstab and an on-screen text grid. Each public printer first calls
 * AskPaper and returns false without building anything when it fails. Otherwise it fills a
 * ListReportContent, and Finish stamps it with the centre name and the current time. Finish then
 * lays the content out, measuring text with the same fonts the preview paints with, and passes it
 * to the host's preview. Column widths are either multiples of the width of "O" in the data grid
 * font or the grid's on-screen pixel widths.
 */
#include "gui/printing/ListPrinting.h"

#include <QDateTime>
#include <QTableWidget>
#include <algorithm>

#include "core/base/UserInterface.h"
#include "core/reports/CrosstabReport.h"
#include "core/reports/SessionListReport.h"
#include "gui/common/Text.h"
#include "gui/printing/PrintingHost.h"
#include "gui/printing/ReportPainter.h"
#include "gui/printing/TFormConfImp.h"

namespace vestrado {
namespace {

// Every list uses only the host's data font, at the DataGridFont index; the other indices keep the
// default Arial 8 from ReportFonts.
ReportFonts ListFonts(PrintingHost& host) {
  ReportFonts fonts;
  fonts.Set(DataGridFont, host.DataFont());
  return fonts;
}

// Builds the pages and previews them (an empty list has a page that says so).
bool Finish(PrintingHost& host, ReportDocument& document, ListReportContent& content, const ReportFonts& fonts) {
  // Finish always returns true, so a printer returns false only when it stops before reaching this
  // point.
  content.centre = host.CentreName();
  content.stamp = ToAnsi(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  // The measure uses the same fonts as the preview, so the widths the layout reserves match the
  // widths that get painted.
  const QtTextMeasure measure(fonts);
  BuildListReport(document, content, measure, host.Ui());
  host.Preview(document, fonts);
  return true;
}

// A cell that was never created reads as empty text, so no caller has to check for null.
std::string CellText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item == nullptr ? std::string() : ToAnsi(item->text());
}

}  // namespace

bool PrintTableList(PrintingHost& host, ListTable which, dbf::Table& table) {
  ReportDocument document;
  if (!AskPaper(host, document)) return false;
  const ReportFonts fonts = ListFonts(host);
  const QtTextMeasure measure(fonts);
  // Table columns are sized in units of one "O" in the data font, so they scale with the user's
  // chosen font.
  ListReportContent content = TableListContent(which, table, host.Ui(), measure.Width(DataGridFont, "O"));
  return Finish(host, document, content, fonts);
}

bool PrintIncidentList(PrintingHost& host, const std::vector<std::string>& incidents) {
  ReportDocument document;
  if (!AskPaper(host, document)) return false;
  const ReportFonts fonts = ListFonts(host);
  const QtTextMeasure measure(fonts);
  ListReportContent content;
  content.title = host.Ui().LangText("SListaInciden", "Lista de incidencias");
  // The incidents table keeps N and TEXTO on paper (its assignment number is internal).
  content.columns = {{host.Ui().LangText("SNum", "N\xBA"), 0, 5 * measure.Width(DataGridFont, "O")},
                     {"Advertencias", 0, 100 * measure.Width(DataGridFont, "O")}};
  PlaceColumnsInRow(content.columns);
  // Rows are numbered from 1 in list order: three incidents give the rows "1", "2" and "3", each
  // beside its text.
  int n = 0;
  for (const std::string& text : incidents) content.rows.push_back({std::to_string(++n), text});
  return Finish(host, document, content, fonts);
}

bool PrintSessionList(PrintingHost& host, DataModule& data, const std::string& activeList) {
  // A missing session list table returns false before the paper dialog, so the user is not asked
  // for paper that would go unused.
  if (SessionListTable(data, activeList) == nullptr) return false;
  ReportDocument document;
  if (!AskPaper(host, document)) return false;
  ListReportContent content;
  SessionListContent(data, activeList, host.Ui(), content);
  return Finish(host, document, content, ListFonts(host));
}

bool PrintCrosstab(PrintingHost& host, const Crosstab& cross) {
  ReportDocument document;
  if (!AskPaper(host, document)) return false;
  const ReportFonts fonts = ListFonts(host);
  const QtTextMeasure measure(fonts);
  ListReportContent content = CrosstabReportContent(cross, host.Ui(), measure.Width(DataGridFont, "O"));
  return Finish(host, document, content, fonts);
}

// Titles come from row 0 of the shown columns, and each width is the column's on-screen pixel
// width, at least 3; a 1-pixel-wide column is given 3.
ListReportContent StringGridContent(const QTableWidget& grid) {
  // Columns hidden on screen (or shrunk to nothing) are not on paper or in
  // the exports either: their texts would spill into the next cell.
  std::vector<int> shown;
  for (int c = 0; c < grid.columnCount(); ++c) {
    if (!grid.isColumnHidden(c) && grid.columnWidth(c) > 0) shown.push_back(c);
  }
  ListReportContent content;
  for (int c : shown) {
    content.columns.push_back({CellText(grid, 0, c), 0, static_cast<double>(std::max(grid.columnWidth(c), 3))});
  }
  PlaceColumnsInRow(content.columns);
  // The last row counts whether its first cell has text, even when column 0 is hidden. If no data
  // row has text there, last stays 0 and only the titles remain. Rows above the last one that have
  // an empty first cell are still printed.
  int last = 0;
  for (int r = 0; r < grid.rowCount(); ++r) {
    if (!CellText(grid, r, 0).empty()) last = r;
  }
  // The rows start at 1 because row 0 has already become the column titles.
  for (int r = 1; r <= last; ++r) {
    std::vector<std::string> row;
    for (int c : shown) row.push_back(CellText(grid, r, c));
    content.rows.push_back(std::move(row));
  }
  return content;
}

bool PrintStringGrid(PrintingHost& host, const QTableWidget& grid, const std::string& titleKey,
                     const std::string& titleDefault) {
  ReportDocument document;
  if (!AskPaper(host, document)) return false;
  ListReportContent content = StringGridContent(grid);
  // The title is set after the content is built, so the language text for the key replaces any
  // title the grid content had.
  content.title = host.Ui().LangText(titleKey, titleDefault);
  return Finish(host, document, content, ListFonts(host));
}

}  // namespace vestrado
