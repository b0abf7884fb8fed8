/*
 * Turns a ReportDocument's heading lines and rows of cell texts into text, CSV, HTML or RTF bytes.
 * WriteReportExport picks one of these, or the workbook writer, and stores the result through an
 * AtomicFileWriter. ReportHeadingLines and ReportColumnWidths are shared: the text export pads
 * cells to the widths, and the RTF export turns them into twip column edges. Rows that
 * StartsSection marks are printed as a timetable's name (NameLine) rather than as table cells.
 * Text, CSV and HTML are built in Windows-1252 and converted at the end by Encoded, while RTF
 * escapes its bytes instead.
 */
#include "core/reports/ReportExport.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/base/AtomicFile.h"
#include "core/base/CodePage.h"
#include "core/base/FileFailure.h"
#include "core/base/SafeFormat.h"
#include "core/reports/XlsxExport.h"

namespace vestrado {
namespace {

// Line breaks inside a cell become blanks in the text export.
std::string OneLine(std::string text) {
  // Both \n and \r become blanks, so a CRLF pair turns into two blanks; a cell then never breaks
  // the text export's line, and the widths count the same characters that are printed.
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

std::string CsvField(const std::string& text) {
  // Quotes are added only when the text holds a comma, a quote or a line break; otherwise the
  // field goes out as is, and an empty text gives an empty field.
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Each inner quote is doubled; e.g. a"b is written as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Escapes the characters that have a meaning in markup and turns \n into <br>; a \r is passed
// through unchanged.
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

// RTF text: control characters escaped, Windows-1252 letters as \'hh.
std::string RtfText(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash or a brace is RTF syntax, so it is written with a leading backslash.
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\line ";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (byte >= 0x80) {
      out += "\\'";
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    } else if (byte >= 0x20) {
      out += c;
    }
  }
  return out;
}

std::string Encoded(std::string text, TextEncoding encoding) {
  // The input is taken to be Windows-1252; only the UTF-8 choice converts it, and the other choice
  // returns it unchanged.
  return encoding == TextEncoding::Utf8 ? Cp1252ToUtf8(text) : text;
}

// A timetable's name row as one line: its cells apart by two blanks.
std::string NameLine(const std::vector<std::string>& row) {
  std::string line;
  for (const std::string& cell : row) {
    if (cell.empty()) continue;
    // Empty cells are skipped, so no doubled separators appear; e.g. {"1A", "", "Name"} gives "1A
    // Name".
    line += (line.empty() ? "" : "  ") + OneLine(cell);
  }
  return line;
}

// A colour of the model (0x00BBGGRR) as HTML writes it.
std::string HtmlColour(std::int32_t colour) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "#";
  // The model keeps red in the low byte, so reading the bytes at shifts 0, 8 and 16 emits red,
  // green and blue in HTML order; e.g. 0x00FF8000 gives #0080ff.
  for (int shift : {0, 8, 16}) {
    const int byte = (colour >> shift) & 0xFF;
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
  }
  return out;
}

}  // namespace

std::vector<std::string> ReportHeadingLines(const ReportDocument& document) {
  std::vector<std::string> lines;
  // The centre comes before the title; an empty one is left out, so the result holds zero, one or
  // two lines, each flattened by OneLine.
  for (const std::string* line : {&document.centre, &document.title}) {
    if (!line->empty()) lines.push_back(OneLine(*line));
  }
  return lines;
}

std::vector<std::size_t> ReportColumnWidths(const ReportDocument& document) {
  // The flag is set when any row has more than one cell. Only then are single-cell rows treated as
  // spanning headings and left out; in a document made only of single-cell rows, those cells do
  // set the first width.
  const bool headings = std::any_of(document.rows.begin(), document.rows.end(),
                                    [](const std::vector<std::string>& row) { return row.size() > 1; });
  std::vector<std::size_t> widths;
  for (std::size_t r = 0; r < document.rows.size(); ++r) {
    const std::vector<std::string>& row = document.rows[r];
    if ((headings && row.size() == 1) || document.StartsSection(r)) continue;
    // The vector grows to the longest counted row, and a shorter row leaves the later columns as
    // they are. Widths are byte counts, which equal characters in single-byte Windows-1252 text.
    if (row.size() > widths.size()) widths.resize(row.size(), 0);
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], OneLine(row[c]).size());
  }
  return widths;
}

std::string ReportAsText(const ReportDocument& document, TextEncoding encoding) {
  const std::vector<std::size_t> widths = ReportColumnWidths(document);
  std::string out;
  for (const std::string& line : ReportHeadingLines(document)) out += line + "\r\n";
  // A blank line separates the headings from the rows, but only when there was at least one
  // heading.
  if (!out.empty()) out += "\r\n";
  for (std::size_t r = 0; r < document.rows.size(); ++r) {
    const std::vector<std::string>& row = document.rows[r];
    std::string line;
    if (document.StartsSection(r)) {
      line = NameLine(row);
    } else {
      for (std::size_t c = 0; c < row.size(); ++c) {
        std::string cell = OneLine(row[c]);
        // Every cell but the last is padded to its column's width plus a two-blank gap; e.g. width
        // 5 and cell "Lun" give 7 characters. The last cell is not padded, so a single-cell
        // heading keeps its own length.
        if (c + 1 < row.size()) cell.resize(widths[c] + 2, ' ');
        line += cell;
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Trailing blanks, which padding leaves before empty cells, have been trimmed, and each line
    // ends in CRLF.
    out += line + "\r\n";
  }
  return Encoded(std::move(out), encoding);
}

std::string ReportAsCsv(const ReportDocument& document, TextEncoding encoding) {
  std::string out;
  // Headings become one-field records, then a blank record follows. Every row, section rows
  // included, is then written as comma-joined fields.
  for (const std::string& line : ReportHeadingLines(document)) out += CsvField(line) + "\r\n";
  if (!out.empty()) out += "\r\n";
  for (const auto& row : document.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += ',';
      out += CsvField(row[c]);
    }
    out += "\r\n";
  }
  return Encoded(std::move(out), encoding);
}

namespace {

std::string HtmlRow(const ReportDocument& document, std::size_t r) {
  std::string out = "<tr>";
  const std::vector<std::string>& row = document.rows[r];
  for (std::size_t c = 0; c < row.size(); ++c) {
    const ExportColours colours = document.ColoursAt(r, c);
    // A negative background means the cell has no colour and gets a plain <td>; otherwise the
    // background and the letter colours from ColoursAt are written inline.
    out += colours.background < 0 ? std::string("<td>")
                                  : "<td style=\"background-color:" + HtmlColour(colours.background) +
                                        ";color:" + HtmlColour(colours.letters) + "\">";
    out += HtmlText(row[c]) + "</td>";
  }
  return out + "</tr>\r\n";
}

}  // namespace

// Each timetable under its own heading, on a page of its own when printed;
// the cells coloured as on paper.
std::string ReportAsHtml(const ReportDocument& document, TextEncoding encoding) {
  // The declared charset must match the bytes that Encoded produces at the end.
  const char* charset = encoding == TextEncoding::Utf8 ? "utf-8" : "windows-1252";
  std::string out = JoinTexts(
      {"<!DOCTYPE html>\r\n<html><head><meta charset=\"", charset, "\"><title>", HtmlText(document.title),
       "</title>\r\n<style>table{border-collapse:collapse;margin-bottom:1em}"
       "td{border:1px solid #000;padding:2px 4px;vertical-align:top}"
       ".hoja{break-before:page;page-break-before:always}</style></head>\r\n<body>\r\n"});
  if (!document.centre.empty()) out += "<h1>" + HtmlText(document.centre) + "</h1>\r\n";
  if (!document.title.empty()) out += "<h2>" + HtmlText(document.title) + "</h2>\r\n";
  // open tracks whether a <table> still waits for its closing tag; timetables counts the sections
  // seen so far.
  bool open = false;
  int timetables = 0;
  for (std::size_t r = 0; r < document.rows.size(); ++r) {
    if (document.StartsSection(r)) {
      if (open) out += "</table>\r\n";
      // A new section first closes the previous table and, from the second section on, the
      // previous div.
      if (timetables++ > 0) out += "</div>\r\n";
      // Only divs after the first carry the page-break class, so the first timetable stays on the
      // page with the headings.
      out += JoinTexts({timetables > 1 ? "<div class=\"hoja\">" : "<div>", "\r\n<h3>",
                        HtmlText(NameLine(document.rows[r])), "</h3>\r\n"});
      open = false;
      continue;
    }
    // When the document has sections, empty rows are dropped instead of becoming empty <tr> rows;
    // without sections they print as empty rows.
    if (document.rows[r].empty() && !document.sections.empty()) continue;
    if (!open) out += "<table>\r\n";
    open = true;
    out += HtmlRow(document, r);
  }
  if (open) out += "</table>\r\n";
  if (timetables > 0) out += "</div>\r\n";
  return Encoded(out + "</body></html>\r\n", encoding);
}

namespace {

// The paper the user chose, in twips, and its margins (as the printed pages).
struct RtfPage {
  int width, height, margin;
  // TextWidth is the room between the left and right margins.
  int TextWidth() const { return width - 2 * margin; }
};

RtfPage PageOf(const ReportDocument& document) {
  const int shortSide = document.paper == PaperSize::A3 ? 16838 : 11906;  // 297 mm, 210 mm
  const int longSide = document.paper == PaperSize::A3 ? 23811 : 16838;   // 420 mm, 297 mm
  constexpr int margin = 567;                                              // 10 mm
  // Sizes are in twips (1440 per inch), and landscape swaps width and height. E.g. A4 portrait is
  // 11906 wide, which leaves 11906 - 2*567 = 10772 twips of text width.
  return document.landscape ? RtfPage{longSide, shortSide, margin} : RtfPage{shortSide, longSide, margin};
}

// The right edge of each column in twips: from the widest text, within
// sensible bounds, then narrowed in proportion so that the table fits
// between the margins.
std::vector<int> RtfColumnEdges(const ReportDocument& document, const RtfPage& page) {
  std::vector<int> widths;
  long long total = 0;
  for (std::size_t width : ReportColumnWidths(document)) {
    // Each column gets 110 twips per character plus 240, clamped to 500..4500; e.g. a width of 10
    // gives 1340, and an empty column gets 500.
    widths.push_back(std::clamp(static_cast<int>(width) * 110 + 240, 500, 4500));
    total += widths.back();
  }
  std::vector<int> edges;
  long long edge = 0;
  for (int width : widths) {
    // Edges accumulate. When the total exceeds the text width, each column is scaled by
    // TextWidth/total with integer truncation, so the last edge ends at or just inside the right
    // margin. E.g. a total of 21544 on A4 portrait halves each column, so 1340 becomes 670.
    edge += total > page.TextWidth() ? width * static_cast<long long>(page.TextWidth()) / total : width;
    edges.push_back(static_cast<int>(edge));
  }
  return edges;
}

std::string RtfPageSetUp(const RtfPage& page, bool landscape) {
  const std::string w = std::to_string(page.width), h = std::to_string(page.height), m = std::to_string(page.margin);
  // Size and margins are set twice, for the whole document and for the section (the sxn keywords),
  // with the landscape flags in both places.
  return JoinTexts({"\\paperw", w, "\\paperh", h, "\\margl", m, "\\margr", m, "\\margt", m, "\\margb", m,
                    landscape ? "\\landscape" : "", "\r\n\\sectd", landscape ? "\\lndscpsxn" : "", "\\pgwsxn", w,
                    "\\pghsxn", h, "\\marglsxn", m, "\\margrsxn", m, "\\margtsxn", m, "\\margbsxn", m, "\r\n"});
}

}  // namespace

std::string ReportAsRtf(const ReportDocument& document) {
  const RtfPage page = PageOf(document);
  const std::vector<int> edges = RtfColumnEdges(document, page);
  // Every paragraph below selects font f0 from this table, and the \ansicpg1252 declaration is the
  // code page in which RtfText's \'hh escapes are read.
  std::string out = JoinTexts({"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n",
                               RtfPageSetUp(page, document.landscape)});
  for (const std::string& line : ReportHeadingLines(document)) {
    // \fs counts half-points, so the headings are bold at 12 pt and the cells below at 8 pt.
    out += "{\\pard\\plain\\f0\\fs24\\b " + RtfText(line) + "\\par}\r\n";
  }
  // This gives each cell a single 10-twip border on all four sides.
  const std::string border = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                             "\\clbrdrr\\brdrs\\brdrw10";
  for (std::size_t r = 0; r < document.rows.size(); ++r) {
    const std::vector<std::string>& row = document.rows[r];
    // Each timetable after the first starts a page.
    if (r > 0 && document.StartsSection(r)) out += "\\pard\\plain\\f0\\fs16\\page\\par\r\n";
    // An empty row becomes an empty paragraph between tables instead of a table row.
    if (row.empty()) {
      out += "\\pard\\plain\\f0\\fs16\\par\r\n";
      continue;
    }
    // Each row redefines its cells: \trgaph60 sets the gap around the cell text, and each \cellx
    // takes a right edge from edges.
    out += "\\trowd\\trgaph60\\trleft0";
    for (std::size_t c = 0; c < row.size(); ++c) {
      // A row of fewer cells (a group's heading) stretches its last cell to the table's edge.
      const int right = c + 1 == row.size() ? edges.back() : edges[c];
      out += border + "\\cellx" + std::to_string(right);
    }
    out += "\r\n";
    for (const std::string& cell : row) out += "\\pard\\intbl\\plain\\f0\\fs16 " + RtfText(cell) + "\\cell\r\n";
    out += "\\row\r\n";
  }
  // A final empty paragraph follows the last table, before the closing brace.
  return out + "\\pard\\par\r\n}\r\n";
}

namespace {

// Why a file could not be written where it was to go, asked of the folder
// and the file when the writer could not say.
int ProbableWriteError(const std::filesystem::path& path) {
  std::error_code ec;
  // A path with no folder part is checked against the current folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // Checks run from the folder to the file and return the first failing one: a missing folder, a
  // folder that is not a directory, a folder not writable, or an existing file not writable. errno
  // is read straight after access. When all pass, EIO is returned.
  if (!std::filesystem::exists(folder, ec)) return ENOENT;
  if (!std::filesystem::is_directory(folder, ec)) return ENOTDIR;
  if (::access(folder.c_str(), W_OK) != 0) return errno;
  if (std::filesystem::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) return errno;
  return EIO;
}

}  // namespace

void ReportExportFailure(const std::filesystem::path& path, UserInterface& ui, int error) {
  // The file and folder names are converted from UTF-8 to Windows-1252 for the message.
  const std::string name = Utf8ToCp1252(path.filename().string());
  static constexpr char fallback[] = "No se pudo escribir el archivo %s";
  const std::string folder = Utf8ToCp1252(path.has_parent_path() ? path.parent_path().string() : std::string("."));
  // The language text is filled with the file name by SafeFormat, with the built-in text as
  // fallback. FailureText adds the folder and the reason, where an error of 0 is replaced by
  // ProbableWriteError's answer.
  ui.Notify(FailureText(ui, SafeFormat(ui.LangText("SErrorExportar", fallback), fallback, {name}), folder,
                        error != 0 ? error : ProbableWriteError(path)),
            Caption::Attention);
}

bool WriteReportExport(const ReportDocument& document, ExportFormat format, TextEncoding encoding,
                       const std::filesystem::path& path, UserInterface& ui) {
  std::string bytes;
  // Only the Excel branch can clear made. ReportAsXlsx is given the target path plus ".part" and
  // fills bytes as well, and its false result skips the write and goes straight to the message
  // with error 0.
  bool made = true;
  switch (format) {
    case ExportFormat::Text: bytes = ReportAsText(document, encoding); break;
    case ExportFormat::Csv: bytes = ReportAsCsv(document, encoding); break;
    case ExportFormat::Html: bytes = ReportAsHtml(document, encoding); break;
    case ExportFormat::Rtf: bytes = ReportAsRtf(document); break;
    case ExportFormat::Excel: {
      std::filesystem::path scratch = path;
      scratch += ".part";
      made = ReportAsXlsx(document, scratch, bytes);
      break;
    }
  }
  int error = 0;
  if (made) {
    AtomicFileWriter writer(path);
    // The target is replaced only when opening, writing and committing all succeed. The chain
    // stops at the first failure, and the writer's Error() goes into the message.
    if (writer.Open() && writer.Write(bytes) && writer.Commit()) return true;
    error = writer.Error();
  }
  ReportExportFailure(path, ui, error);
  return false;
}

}  // namespace vestrado
