#include "core/reports/XlsxExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "core/base/AtomicFile.h"
#include "core/base/CodePage.h"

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

bool ReportAsXlsx(const ReportDocument& document, const std::filesystem::path& scratch, std::string& bytes) {
  lxw_workbook* workbook = workbook_new(scratch.string().c_str());
  if (workbook == nullptr) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, SheetName(document.title).c_str());
  bool written = sheet != nullptr;
  std::vector<std::size_t> widths;
  lxw_row_t r = 0;
  for (const auto& row : document.rows) {
    if (!written || r >= LXW_ROW_MAX) break;
    for (std::size_t c = 0; c < row.size() && c < LXW_COL_MAX; ++c) {
      const std::string& text = row[c];
      if (c >= widths.size()) widths.resize(c + 1, 0);
      widths[c] = std::max(widths[c], text.size());
      if (text.empty()) continue;
      const auto column = static_cast<lxw_col_t>(c);
      const lxw_error error = IsNumberText(text)
                                  ? worksheet_write_number(sheet, r, column, NumberOf(text), nullptr)
                                  : worksheet_write_string(sheet, r, column, Cp1252ToUtf8(text).c_str(), nullptr);
      written = written && error == LXW_NO_ERROR;
    }
    ++r;
  }
  for (std::size_t c = 0; written && c < widths.size(); ++c) {
    const double width = static_cast<double>(std::clamp<std::size_t>(widths[c] + 2, 4, 60));
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
  }
  written = workbook_close(workbook) == LXW_NO_ERROR && written;
  written = written && ReadWholeFile(scratch, bytes);
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  return written;
}

}  // namespace vestrado
