/*
 * Reads a table of a dbf::Database whole into a ForeignTable, whose fields and rows are then
 * looked up by field name without regard to letter case. ForeignNumber and ForeignHours turn a
 * row's field text into a number, or into the three-character hours text of a working assignment,
 * with the half mark read and written the same way by both. Every failure leaves a message for the
 * user that names the table, and for a value also the row (counted from 1) and the field. The
 * Motivo line is added by one helper, so every message ends its reason the same way.
 */
#include "core/exchange/ForeignTables.h"

#include <cmath>

#include "core/base/SafeFormat.h"
#include "core/dbf/FieldValue.h"
#include "core/dbf/Table.h"

namespace vestrado {
namespace {

// Read by ForeignNumber at the end of a character field and written by HoursText, so "2" followed
// by this mark reads as 2.5 and 2.5 is written back that way.
constexpr char HalfMark = '\xBD';

// A static empty string, so that Text can return a reference even for a missing field or row.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

// Linear search comparing upper-cased names, so "abrev" finds "ABREV". When two names match, the
// first one wins.
int ForeignTable::FieldIndex(std::string_view field) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (UpperCase1252(fields[i].name) == UpperCase1252(field)) return static_cast<int>(i);
  }
  return -1;
}

// Row and field positions line up because ReadForeignTable stores every field of every row in the
// order of fields.
const std::string& ForeignTable::Text(std::size_t row, std::string_view field) const {
  const int f = FieldIndex(field);
  if (f < 0 || row >= rows.size()) return EmptyText();
  return rows[row][static_cast<std::size_t>(f)];
}

namespace {

// "Motivo: <reason>." on a line of its own, as every file message says it.
std::string ReasonLine(const UserInterface& ui, const std::string& reason) {
  // An empty reason gives no line at all. "disco lleno" becomes "\nMotivo: disco lleno.", and a
  // reason that already ends in a full stop gets no second one.
  if (reason.empty()) return {};
  return "\n" + ui.LangText("SMotivo", "Motivo:") + " " + reason + (reason.back() == '.' ? "" : ".");
}

}  // namespace

std::string TableUnreadableText(const UserInterface& ui, const std::string& table, const std::string& reason) {
  const char* fallback = "No se puede leer la tabla %s.";
  return SafeFormat(ui.LangText("STablaNoLegible", fallback), fallback, {table}) + ReasonLine(ui, reason);
}

std::string TableWriteText(const UserInterface& ui, const std::string& table, const std::string& reason) {
  const char* fallback = "No se puede escribir la tabla %s.";
  return SafeFormat(ui.LangText("STablaNoEscrita", fallback), fallback, {table}) + ReasonLine(ui, reason);
}

std::string FolderUnusableText(const UserInterface& ui, const std::string& folder, const std::string& reason) {
  const char* fallback = "No se puede usar la carpeta %s.";
  return SafeFormat(ui.LangText("SCarpetaNoUsable", fallback), fallback, {folder}) + ReasonLine(ui, reason);
}

// Only an ASCII lowercase first letter is capitalised. An accented first letter is left as it is.
std::string AsSentence(std::string text) {
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() = static_cast<char>(text.front() - 'a' + 'A');
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

// out is reset first, so a failed read leaves it empty. The required fields are checked before any
// row is read, so a table without them is refused without reading its rows.
bool ReadForeignTable(dbf::Database& db, std::string_view table, const std::vector<std::string>& required,
                      ForeignTable& out, const UserInterface& ui, std::string& error) {
  out = ForeignTable{};
  out.name = db.TablePath(table).filename().string();
  dbf::Table cursor(&db, std::string(table));
  if (!cursor.Open()) {
    error = TableUnreadableText(ui, out.name, cursor.LastError());
    return false;
  }
  out.fields = cursor.FieldDefs();
  for (const std::string& field : required) {
    if (out.FieldIndex(field) >= 0) continue;
    const char* fallback = "La tabla %s no tiene el campo %s.";
    error = SafeFormat(ui.LangText("SFaltaCampo", fallback), fallback, {out.name, field});
    return false;
  }
  for (cursor.First(); !cursor.Eof(); cursor.Next()) {
    std::vector<std::string> row;
    row.reserve(out.fields.size());
    // Every field is stored for every row, not only the required ones, so that Text can index by
    // the field's position.
    for (int f = 0; f < cursor.FieldCount(); ++f) row.push_back(cursor.FieldAt(f).AsString());
    out.rows.push_back(std::move(row));
  }
  return true;
}

// value is set only on success. Traced cases: "2" followed by the half mark in a character field
// gives 2.5, "-1" followed by it gives -1.5, and the half mark alone gives 0.5. A blank character
// field, a missing field and a non-finite number are all refused with a message.
bool ForeignNumber(const ForeignTable& table, std::size_t row, std::string_view field, double& value,
                   const UserInterface& ui, std::string& error) {
  const int f = table.FieldIndex(field);
  std::string_view text = table.Text(row, field);
  const bool numeric = f >= 0 && table.fields[static_cast<std::size_t>(f)].IsNumeric();
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (numeric && text.empty()) {
    value = 0;
    return true;
  }
  bool half = false;
  // The half mark is looked for only in character fields. In a numeric field it makes the parse
  // fail.
  if (!numeric && !text.empty() && text.back() == HalfMark) {
    half = true;
    text.remove_suffix(1);
  }
  double number = 0;
  const bool parsed = (half && text.empty()) || dbf::ParseNumber(text, number);
  if (f >= 0 && (half || !text.empty()) && parsed && std::isfinite(number)) {
    // The half is added away from zero, so a negative number gets one half more negative.
    value = half ? number + (number < 0 ? -0.5 : 0.5) : number;
    return true;
  }
  const char* fallback = "La tabla %s, fila %d, campo %s: \"%s\" no es un n\xFAmero.";
  error = SafeFormat(ui.LangText("SNoEsNumero", fallback), fallback,
                     {table.name, static_cast<long long>(row + 1), std::string(field), table.Text(row, field)});
  return false;
}

// Rounds to the nearest half hour. For example, 2.3 gives llround(4.6) = 5 halves, so "2" plus the
// half mark. 1000 gives "1000", four characters, which does not fit and returns false, as does
// 999.5.
bool HoursText(double hours, std::string& text) {
  if (!std::isfinite(hours) || hours < 0) return false;
  const long long halves = std::llround(hours * 2);
  const long long whole = halves / 2;
  text = std::to_string(whole);
  if (halves % 2 != 0) text += HalfMark;
  return text.size() <= 3;
}

bool ForeignHours(const ForeignTable& table, std::size_t row, std::string_view field, double& hours,
                  std::string& text, const UserInterface& ui, std::string& error) {
  if (!ForeignNumber(table, row, field, hours, ui, error)) return false;
  if (HoursText(hours, text)) return true;
  const char* fallback = "La tabla %s, fila %d, campo %s: \"%s\" no son horas v\xE1lidas.";
  error = SafeFormat(ui.LangText("SHorasNoValidas", fallback), fallback,
                     {table.name, static_cast<long long>(row + 1), std::string(field), table.Text(row, field)});
  return false;
}

// Covers ASCII a–z and the Windows-1252 bytes 0xE0–0xFE except 0xF7 (subtract 32), three caron and
// ligature letters (subtract 16) and 0xFF, which maps to 0x9F. Every other byte is left unchanged.
std::string UpperCase1252(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') {
      c = static_cast<char>(b - 32);
    } else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) {
      c = static_cast<char>(b - 32);
    } else if (b == 0x9A || b == 0x9C || b == 0x9E) {  // s, oe, z with caron
      c = static_cast<char>(b - 16);
    } else if (b == 0xFF) {
      c = '\x9F';
    }
  }
  return upper;
}

}  // namespace vestrado
