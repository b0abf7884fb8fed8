#pragma once
// The list reports: a page header band with the date, the product label,
// the title, the school's name and the column titles, then one detail band
// per row. Columns that run past the page's width are left out whole;
// nothing wraps onto further pages, and a line under the header says how
// many columns the page holds and which paper would hold them all. A list
// without rows prints one page that says it is empty.

#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/reports/ReportDocument.h"

namespace vestrado {

struct ListColumn {
  std::string title;
  double left = 0;   // report pixels from the band's left edge
  double width = 0;  // report pixels
};

struct ListReportContent {
  std::string title;
  std::string centre;
  std::string stamp;  // the date and time printed in the header
  std::vector<ListColumn> columns;
  std::vector<std::vector<std::string>> rows;  // one text per column
};

inline constexpr double ListHeaderHeight = 75;
inline constexpr double ListDetailHeight = 20;
inline constexpr double ListFirstColumn = 5;

// Columns placed one after the other from ListFirstColumn, no gap, each
// width truncated to whole pixels.
void PlaceColumnsInRow(std::vector<ListColumn>& columns);

// Fills the document's pages and its export rows (titles first).
void BuildListReport(ReportDocument& document, const ListReportContent& content, const TextMeasure& measure,
                     const UserInterface& ui);

}  // namespace vestrado

namespace vestrado {

// A master record and its detail rows (a teacher and its assignments).
struct ListGroup {
  std::string heading;
  std::vector<std::vector<std::string>> rows;
};

// Master-detail lists: the header band has no column titles; each group
// prints a heading band, a band of column titles and its rows. No groups,
// one page that says the list is empty.
void BuildGroupedListReport(ReportDocument& document, const ListReportContent& content,
                            const std::vector<ListGroup>& groups, const TextMeasure& measure,
                            const UserInterface& ui);

}  // namespace vestrado
