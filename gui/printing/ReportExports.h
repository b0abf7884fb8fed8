#pragma once
// The save formats of the report preview, each with its language text, its
// file filter and its writer.

#include <QString>
#include <vector>

#include "core/texts/LanguageTexts.h"

namespace vestrado {

struct ReportDocument;
struct ReportFonts;
class UserInterface;

enum class ReportSaveFormat { Pdf, Text, TextUtf8, Csv, CsvUtf8, Html, HtmlUtf8, Excel, Rtf, Wmf };

struct ReportSaveChoice {
  ReportSaveFormat format;
  const char* name;  // the object name of the preview's action
  LangKey caption;
  const char* filter;  // Windows form: "description|pattern"
  const char* suffix;
};

const std::vector<ReportSaveChoice>& ReportSaveChoices();

// Writes the report in the format; false (after a message) when it failed.
bool SaveReport(const ReportDocument& document, const ReportFonts& fonts, ReportSaveFormat format, const QString& path,
                UserInterface& ui);

}  // namespace vestrado
