/*
 * Lists the save formats that the report preview offers and writes a report in the chosen format.
 * The table of choices is built once and kept for the program's life, so references into it stay
 * valid, as needed by the preview's menu actions that capture them. SaveReport sends PDF to the Qt
 * painter's writer and WMF to the metafile writer, which measures text in the report fonts. Every
 * other format goes to WriteReportExport, each with a fixed text encoding.
 */
#include "gui/printing/ReportExports.h"

#include <QFile>
#include <filesystem>

#include "core/base/UserInterface.h"
#include "core/reports/ReportExport.h"
#include "core/reports/WmfExport.h"
#include "gui/printing/ReportPainter.h"

namespace vestrado {

const std::vector<ReportSaveChoice>& ReportSaveChoices() {
  // A function-local static is built on first call and never rebuilt, so its elements keep their
  // addresses.
  static const std::vector<ReportSaveChoice> choices = {
      {ReportSaveFormat::Pdf, "ExportarPdf", LangEntry("SExportarPdf", "Salvar como PDF"), "PDF|*.pdf", "pdf"},
      {ReportSaveFormat::Text, "ExportarTexto", LangEntry("SExportarTexto", "Salvar como texto (Windows-1252)"),
       "Texto|*.txt", "txt"},
      {ReportSaveFormat::TextUtf8, "ExportarTextoUtf8", LangEntry("SExportarTextoUtf8", "Salvar como texto (UTF-8)"),
       "Texto|*.txt", "txt"},
      {ReportSaveFormat::Csv, "ExportarCsv", LangEntry("SExportarCsv", "Salvar como CSV (Windows-1252)"), "CSV|*.csv",
       "csv"},
      {ReportSaveFormat::CsvUtf8, "ExportarCsvUtf8", LangEntry("SExportarCsvUtf8", "Salvar como CSV (UTF-8)"),
       "CSV|*.csv", "csv"},
      {ReportSaveFormat::Html, "ExportarHtml", LangEntry("SExportarHtml", "Salvar como HTML (Windows-1252)"),
       "HTML|*.html;*.htm", "html"},
      {ReportSaveFormat::HtmlUtf8, "ExportarHtmlUtf8", LangEntry("SExportarHtmlUtf8", "Salvar como HTML (UTF-8)"),
       "HTML|*.html;*.htm", "html"},
      {ReportSaveFormat::Excel, "ExportarExcel", LangEntry("SExportarExcel", "Salvar como Excel"), "Excel|*.xlsx",
       "xlsx"},
      {ReportSaveFormat::Rtf, "ExportarRtf", LangEntry("SExportarRtf", "Salvar como RTF"), "RTF|*.rtf", "rtf"},
      {ReportSaveFormat::Wmf, "ExportarWmf", LangEntry("SExportarWmf", "Salvar como WMF (un archivo por p\xE1gina)"),
       "WMF|*.wmf", "wmf"},
  };
  return choices;
}

bool SaveReport(const ReportDocument& document, const ReportFonts& fonts, ReportSaveFormat format, const QString& path,
                UserInterface& ui) {
  // The file system encoding turns non-ASCII names into the same bytes that Qt would use for them.
  const std::filesystem::path target(QFile::encodeName(path).toStdString());
  // The table lambda binds document, target and ui, so each text-like case only chooses the export
  // kind and the encoding.
  const auto table = [&](ExportFormat kind, TextEncoding encoding) {
    return WriteReportExport(document, kind, encoding, target, ui);
  };
  switch (format) {
    case ReportSaveFormat::Pdf:
      // WriteReportPdf takes no UserInterface, so the failure message for it is raised here.
      if (WriteReportPdf(document, fonts, path)) return true;
      ReportExportFailure(target, ui);
      return false;
    case ReportSaveFormat::Text: return table(ExportFormat::Text, TextEncoding::Windows1252);
    case ReportSaveFormat::TextUtf8: return table(ExportFormat::Text, TextEncoding::Utf8);
    case ReportSaveFormat::Csv: return table(ExportFormat::Csv, TextEncoding::Windows1252);
    case ReportSaveFormat::CsvUtf8: return table(ExportFormat::Csv, TextEncoding::Utf8);
    case ReportSaveFormat::Html: return table(ExportFormat::Html, TextEncoding::Windows1252);
    case ReportSaveFormat::HtmlUtf8: return table(ExportFormat::Html, TextEncoding::Utf8);
    // Excel always gets UTF-8 and RTF always gets Windows-1252; the user is offered no other
    // encoding for these two.
    case ReportSaveFormat::Excel: return table(ExportFormat::Excel, TextEncoding::Utf8);
    case ReportSaveFormat::Rtf: return table(ExportFormat::Rtf, TextEncoding::Windows1252);
    case ReportSaveFormat::Wmf: {
      // Building the metafile lays out text, so it needs the same Qt measurements as the painted
      // pages.
      const QtTextMeasure measure(fonts);
      return WriteReportWmf(document, FontFaces(fonts), measure, target, ui);
    }
  }
  // This is reached only for a value outside the enumeration.
  return false;
}

}  // namespace vestrado
