#pragma once
// The exports of a report's content: plain text in aligned columns, CSV
// (fields separated by ";", quoted where needed) and an HTML table, all in
// Windows-1252 like the rest of the program's files.

#include <filesystem>
#include <string>

#include "core/base/UserInterface.h"
#include "core/reports/ReportDocument.h"

namespace vestrado {

enum class ExportFormat { Text, Csv, Html };

std::string ReportAsText(const ReportDocument& document);
std::string ReportAsCsv(const ReportDocument& document);
std::string ReportAsHtml(const ReportDocument& document);

// Writes the export atomically; false, after the message "SErrorExportar",
// when the file could not be written (an old file stays as it was).
bool WriteReportExport(const ReportDocument& document, ExportFormat format, const std::filesystem::path& path,
                       UserInterface& ui);

}  // namespace vestrado
