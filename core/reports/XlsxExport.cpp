#include "core/reports/XlsxExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <system_error>

#include "core/base/AtomicFile.h"
#include "core/base/CodePage.h"
#include "core/reports/ReportExport.h"

namespace vestrado {
namespace {

// A worksheet name Excel accepts: at most 31 characters, none of []:*?/\.
std::string SheetName(const std::string& title) {
  std::string name;
  for (char c : title) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) continue;
    if (static_cast<unsigned char>(c) < 0x20) continue;
    name += c;
  }
  while (!name.empty() && (name.front() == '\'' || name.front() == ' ')) name.erase(name.begin());
  if (name.size() > 31) name.resize(31);
  while (!name.empty() && (name.back() == '\'' || name.back() == ' ')) name.pop_back();
  return name.empty() ? "Informe" : Cp1252ToUtf8(name);
}

// The text without its leading and trailing blanks.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of a number text, whichever decimal mark it carries.
double NumberOf(const std::string& cell) {
  std::string text = Trimmed(cell);
  std::replace(text.begin(), text.end(), ',', '.');
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

bool IsNumberText(const std::string& cell) {
  const std::string text = Trimmed(cell);
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  // "007" is a code, not the number 7.
  if (text[digits] == '0' && i - digits > 1) return false;
  if (i == text.size()) return true;
  // Figures for people carry the decimal comma ("2,5"), older ones a point.
  if (text[i] != '.' && text[i] != ',') return false;
  const std::size_t fraction = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > fraction && i == text.size();
}

namespace {

// The worksheet's margins, as the printed pages': 10 mm.
constexpr double MarginInches = 10 / 25.4;

// A column's width in characters: the widest text it holds, within bounds.
double ColumnChars(std::size_t widest) { return static_cast<double>(std::clamp<std::size_t>(widest + 2, 4, 60)); }

// How many pixels (96 to the inch) a spreadsheet gives a column of that
// many characters of its default type, and a row.
double ColumnPixels(double chars) { return std::trunc(chars * 7 + 5); }
constexpr double RowPixels = 20;

// The printable area of the report's paper in pixels, within the margins.
void PrintableArea(const ReportDocument& document, double& width, double& height) {
  const double shortSide = document.paper == PaperSize::A3 ? 297 : 210;
  const double longSide = document.paper == PaperSize::A3 ? 420 : 297;
  const double margin = 2 * MarginInches * 96;
  width = (document.landscape ? longSide : shortSide) / 25.4 * 96 - margin;
  height = (document.landscape ? shortSide : longSide) / 25.4 * 96 - margin;
}

// The page set-up of the printed report: its paper and orientation, its
// margins, and a scale at which every timetable fits a page of its own
// (a page break before each); a report of one table is fitted to the
// page's width. (Spreadsheets ignore page breaks on a sheet fitted to a
// number of pages, hence the scale where there are breaks.)
void SetUpPages(lxw_worksheet* sheet, const ReportDocument& document, const std::vector<std::size_t>& widths,
                lxw_row_t firstRow, std::vector<lxw_row_t>& breaks) {
  worksheet_set_paper(sheet, document.paper == PaperSize::A3 ? 8 : 9);
  if (document.landscape) {
    worksheet_set_landscape(sheet);
  } else {
    worksheet_set_portrait(sheet);
  }
  worksheet_set_margins(sheet, MarginInches, MarginInches, MarginInches, MarginInches);
  if (document.sections.empty()) {
    worksheet_fit_to_pages(sheet, 1, 0);
    return;
  }
  double width = 0;
  for (std::size_t widest : widths) width += ColumnPixels(ColumnChars(widest));
  // The tallest page: a timetable's rows, the first with the lines above it.
  double tallest = 0;
  for (std::size_t i = 0; i < document.sections.size(); ++i) {
    const std::size_t end = i + 1 < document.sections.size() ? document.sections[i + 1].firstRow : document.rows.size();
    const std::size_t rows = end - document.sections[i].firstRow + (i == 0 ? firstRow : 0);
    tallest = std::max(tallest, static_cast<double>(rows) * RowPixels);
    if (i > 0) breaks.push_back(static_cast<lxw_row_t>(firstRow + document.sections[i].firstRow));
  }
  double pageWidth = 0;
  double pageHeight = 0;
  PrintableArea(document, pageWidth, pageHeight);
  const double scale = std::min({100.0, 100 * pageWidth / std::max(1.0, width), 100 * pageHeight / std::max(1.0, tallest)});
  worksheet_set_print_scale(sheet, static_cast<uint16_t>(std::clamp(std::floor(scale), 10.0, 100.0)));
  if (breaks.size() > 1023) breaks.resize(1023);
  breaks.push_back(0);
  worksheet_set_h_pagebreaks(sheet, breaks.data());
}

// The cell formats of the workbook: bold headings, and the colours of the
// cells as on paper, one format for each pair of fill and letters.
class Formats {
 public:
  explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {}
  lxw_format* Bold() {
    if (bold_ == nullptr) {
      bold_ = workbook_add_format(workbook_);
      format_set_bold(bold_);
    }
    return bold_;
  }
  lxw_format* Coloured(const ExportColours& colours) {
    if (colours.background < 0) return nullptr;
    lxw_format*& format = coloured_[{colours.background, colours.letters}];
    if (format == nullptr) {
      format = workbook_add_format(workbook_);
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, Rgb(colours.background));
      format_set_font_color(format, Rgb(colours.letters));
    }
    return format;
  }

 private:
  static lxw_color_t Rgb(std::int32_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  lxw_workbook* workbook_;
  lxw_format* bold_ = nullptr;
  std::map<std::pair<std::int32_t, std::int32_t>, lxw_format*> coloured_;
};

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, const std::string& text, lxw_format* format) {
  return IsNumberText(text) ? worksheet_write_number(sheet, r, c, NumberOf(text), format)
                            : worksheet_write_string(sheet, r, c, Cp1252ToUtf8(text).c_str(), format);
}

}  // namespace

bool ReportAsXlsx(const ReportDocument& document, const std::filesystem::path& scratch, std::string& bytes) {
  lxw_workbook* workbook = workbook_new(scratch.string().c_str());
  if (workbook == nullptr) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, SheetName(document.title).c_str());
  bool written = sheet != nullptr;
  Formats formats(workbook);
  lxw_row_t r = 0;
  // The school's name and the title, then a blank row.
  for (const std::string& line : ReportHeadingLines(document)) {
    written = written && worksheet_write_string(sheet, r++, 0, Cp1252ToUtf8(line).c_str(), formats.Bold()) == LXW_NO_ERROR;
  }
  if (r > 0) ++r;
  const lxw_row_t firstRow = r;
  const std::vector<std::size_t> widths = ReportColumnWidths(document);
  const auto lastColumn = static_cast<lxw_col_t>(std::min<std::size_t>(std::max<std::size_t>(widths.size(), 1), LXW_COL_MAX) - 1);
  for (std::size_t i = 0; i < document.rows.size() && written && r < LXW_ROW_MAX; ++i, ++r) {
    const std::vector<std::string>& row = document.rows[i];
    if (document.StartsSection(i) && !row.empty()) {
      // A timetable's name: its code, and its name across the rest of the week.
      written = WriteCell(sheet, r, 0, row[0], formats.Bold()) == LXW_NO_ERROR;
      std::string name;
      for (std::size_t c = 1; c < row.size(); ++c) name += (name.empty() ? "" : "  ") + row[c];
      if (lastColumn > 1) {
        written = written && worksheet_merge_range(sheet, r, 1, r, lastColumn, Cp1252ToUtf8(name).c_str(),
                                                   formats.Bold()) == LXW_NO_ERROR;
      } else if (!name.empty()) {
        written = written && WriteCell(sheet, r, 1, name, formats.Bold()) == LXW_NO_ERROR;
      }
      continue;
    }
    for (std::size_t c = 0; c < row.size() && c < LXW_COL_MAX; ++c) {
      if (row[c].empty()) continue;
      const lxw_error error =
          WriteCell(sheet, r, static_cast<lxw_col_t>(c), row[c], formats.Coloured(document.ColoursAt(i, c)));
      written = written && error == LXW_NO_ERROR;
    }
  }
  for (std::size_t c = 0; written && c < widths.size() && c < LXW_COL_MAX; ++c) {
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), ColumnChars(widths[c]), nullptr);
  }
  std::vector<lxw_row_t> breaks;
  if (written) SetUpPages(sheet, document, widths, firstRow, breaks);
  written = workbook_close(workbook) == LXW_NO_ERROR && written;
  written = written && ReadWholeFile(scratch, bytes);
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  return written;
}

}  // namespace vestrado
