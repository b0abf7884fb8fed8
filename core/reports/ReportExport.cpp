#include "core/reports/ReportExport.h"

#include <algorithm>

#include "core/base/AtomicFile.h"
#include "core/base/CodePage.h"
#include "core/base/SafeFormat.h"

namespace vestrado {
namespace {

// Line breaks inside a cell become blanks in the text export.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string HtmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "<br>"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string ReportAsText(const ReportDocument& document) {
  std::vector<std::size_t> widths;
  for (const auto& row : document.rows) {
    if (row.size() > widths.size()) widths.resize(row.size(), 0);
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], OneLine(row[c]).size());
  }
  std::string out;
  for (const auto& row : document.rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      std::string cell = OneLine(row[c]);
      if (c + 1 < row.size()) cell.resize(widths[c] + 2, ' ');
      line += cell;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\r\n";
  }
  return out;
}

std::string ReportAsCsv(const ReportDocument& document) {
  std::string out;
  for (const auto& row : document.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += ';';
      out += CsvField(row[c]);
    }
    out += "\r\n";
  }
  return out;
}

std::string ReportAsHtml(const ReportDocument& document) {
  std::string out =
      "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1252\"><title>" + HtmlText(document.title) +
      "</title></head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
  for (const auto& row : document.rows) {
    out += "<tr>";
    for (const std::string& cell : row) out += "<td>" + HtmlText(cell) + "</td>";
    out += "</tr>\r\n";
  }
  return out + "</table>\r\n</body></html>\r\n";
}

bool WriteReportExport(const ReportDocument& document, ExportFormat format, const std::filesystem::path& path,
                       UserInterface& ui) {
  const std::string text = format == ExportFormat::Text  ? ReportAsText(document)
                           : format == ExportFormat::Csv ? ReportAsCsv(document)
                                                         : ReportAsHtml(document);
  AtomicFileWriter writer(path);
  if (writer.Open() && writer.Write(text) && writer.Commit()) return true;
  const std::string name = Utf8ToCp1252(path.filename().string());
  ui.Notify(SafeFormat(ui.LangText("SErrorExportar", "No se pudo escribir el fichero %s"),
                       "No se pudo escribir el fichero %s", {name}),
            Caption::Attention);
  return false;
}

}  // namespace vestrado
