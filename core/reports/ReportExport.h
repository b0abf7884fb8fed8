#pragma once
// The exports of a report's content table: plain text in aligned columns,
// CSV (fields separated by ",", quoted where needed), an HTML table, an RTF
// table and an Excel workbook. Each starts with the school's name and the
// report's title; each timetable of the rows is set apart under its name. Text, CSV and HTML are written in
// Windows-1252 like the rest of the program's files, or in UTF-8 on
// request; RTF escapes its Windows-1252 bytes; Excel holds UTF-8.
// The page drawings go to metafiles (WmfExport.h).

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/reports/ReportDocument.h"

namespace vestrado {

enum class ExportFormat { Text, Csv, Html, Excel, Rtf };
enum class TextEncoding { Windows1252, Utf8 };

// The lines every export starts with: the school's name (when it has one)
// and the report's title.
std::vector<std::string> ReportHeadingLines(const ReportDocument& document);

// The widest text of each column, in characters. A row of one cell among
// wider rows (a group's heading) spans the table and sets no width, nor
// does a timetable's name row.
std::vector<std::size_t> ReportColumnWidths(const ReportDocument& document);

std::string ReportAsText(const ReportDocument& document, TextEncoding encoding = TextEncoding::Windows1252);
std::string ReportAsCsv(const ReportDocument& document, TextEncoding encoding = TextEncoding::Windows1252);
std::string ReportAsHtml(const ReportDocument& document, TextEncoding encoding = TextEncoding::Windows1252);
std::string ReportAsRtf(const ReportDocument& document);

// Writes the export atomically; false, after the message "SErrorExportar",
// when the file could not be written (an old file stays as it was). The
// encoding applies to text, CSV and HTML.
bool WriteReportExport(const ReportDocument& document, ExportFormat format, TextEncoding encoding,
                       const std::filesystem::path& path, UserInterface& ui);

// The message of a failed export, naming the file, its folder and the
// system's reason (`error`, or when 0 what the folder and the file say).
void ReportExportFailure(const std::filesystem::path& path, UserInterface& ui, int error = 0);

}  // namespace vestrado
