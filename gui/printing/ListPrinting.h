#pragma once
// The list reports from the print command: each asks for the paper first
// and builds nothing when that dialog is closed; otherwise it previews.
// Each returns false when nothing was previewed.

#include <string>
#include <vector>

#include "core/reports/TableListReport.h"

class QTableWidget;

namespace vestrado {

class PrintingHost;
class DataModule;
class Crosstab;

// A working table of the data window (or its errors).
bool PrintTableList(PrintingHost& host, ListTable which, dbf::Table& table);
// The incidents of the last generation, one text each.
bool PrintIncidentList(PrintingHost& host, const std::vector<std::string>& incidents);
// The session list a solution window's ActiveList names.
bool PrintSessionList(PrintingHost& host, DataModule& data, const std::string& activeList);
// A text grid as shown: row 0 gives the titles, rows down to the last
// with a first cell print.
bool PrintStringGrid(PrintingHost& host, const QTableWidget& grid, const std::string& titleKey,
                     const std::string& titleDefault);

// The data window's crosstab: rows and columns as it shows them.
bool PrintCrosstab(PrintingHost& host, const Crosstab& cross);

// The string grid's content (titles, rows, column widths) without the
// header texts; public for the tests.
ListReportContent StringGridContent(const QTableWidget& grid);

}  // namespace vestrado
