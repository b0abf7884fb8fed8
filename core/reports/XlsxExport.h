#pragma once
// A report's content table as an Excel workbook: one worksheet named after
// the report, a row per table row, numbers written as numbers and texts
// converted to UTF-8.

#include <filesystem>
#include <string>

#include "core/reports/ReportDocument.h"

namespace vestrado {

// The workbook's bytes. The library writes a file: it goes to `scratch`,
// which is read back and removed. False when the workbook could not be made.
bool ReportAsXlsx(const ReportDocument& document, const std::filesystem::path& scratch, std::string& bytes);

// Whether a cell's text is written as a number: once its leading and
// trailing blanks are trimmed (the grids pad their figures, "18.0 ", " 1"),
// an optional minus, digits and an optional decimal point or comma with digits;
// codes with leading zeros ("007") stay texts.
bool IsNumberText(const std::string& text);

}  // namespace vestrado
