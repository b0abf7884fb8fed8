/*
 * Maps table names to files in one folder and keeps the in-memory tables that cursors share. Open
 * tables are held as weak pointers under a lowercased key. A table therefore lives only while
 * someone holds the pointer Acquire returned, and the next Acquire after that reads the file
 * again. Index definitions are remembered per key, defined on each table as it loads, and kept
 * across deletes and reloads. Operations that rewrite or remove files refuse while the table is in
 * use, and each failure stores its message for LastError and returns false.
 */
#include "core/dbf/Database.h"

#include <system_error>

#include "core/base/AtomicFile.h"
#include "core/base/FileFailure.h"
#include "core/base/Paths.h"

namespace vestrado::dbf {
namespace {

// Adds ".dbf" only when the name has no extension, so "clientes.txt" keeps its own.
std::string WithExtension(std::string_view table) {
  std::string name(table);
  if (ExtensionOf(name).empty()) name += ".dbf";
  return name;
}

}  // namespace

Database::Database(std::string name, std::filesystem::path folder)
    : name_(std::move(name)), folder_(std::move(folder)) {}

std::string Database::Key(std::string_view table) {
  // Folds only ASCII letters, so "CLIENTES" and "Clientes" share one key.
  std::string key = BaseNameOf(std::string(table));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool Database::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// Every spelling of a table's name means one file, even where a second file
// differs from it only in case: the cursors that share the table's rows
// must read and write the file that the others read and write.
std::filesystem::path Database::TablePath(std::string_view table) const {
  const std::string name = WithExtension(table);
  // When no file of any case exists yet, the name as given is used, and this is the file a new
  // table gets.
  if (auto found = FindFileAnyCase(folder_, name)) return *found;
  return folder_ / name;
}

std::filesystem::path Database::IndexFilePath(std::string_view table) const {
  const std::string name = ChangeExtension(WithExtension(table), ".mdx");
  if (auto found = FindFileAnyCase(folder_, name)) return *found;
  return folder_ / name;
}

bool Database::TableExists(std::string_view table) const { return FileExists(TablePath(table)); }

bool Database::InUse(std::string_view table) const {
  const auto it = open_.find(Key(table));
  return it != open_.end() && !it->second.expired();
}

std::shared_ptr<TableData> Database::Acquire(std::string_view table) {
  const std::string key = Key(table);
  if (auto it = open_.find(key); it != open_.end()) {
    // Once every holder has released the table, the entry no longer locks and is overwritten by
    // the fresh load below.
    if (auto shared = it->second.lock()) return shared;
  }
  const auto path = TablePath(table);
  if (!FileExists(path)) {
    Fail("no existe la tabla " + WithExtension(table) + " en " + folder_.string());
    return nullptr;
  }
  std::string error;
  auto data = TableData::Load(path, error, unmarkedCodePage_);
  if (!data) {
    Fail(error);
    return nullptr;
  }
  // Each fresh load gets the remembered indexes, so a reloaded table has the same indexes as the
  // one released.
  for (const IndexDef& d : IndexesOf(table)) data->DefineIndex(d);
  open_[key] = data;
  return data;
}

bool Database::CreateTable(std::string_view table, const std::vector<FieldDef>& fields,
                           const std::vector<IndexDef>& indexes, std::uint8_t codePageMark) {
  if (InUse(table)) return Fail("la tabla " + WithExtension(table) + " est\xE1 en uso");
  DbfHeader h;
  h.fields = fields;
  h.codePageMark = codePageMark;
  std::string error;
  if (!LayoutHeader(h, error)) return Fail(WithExtension(table) + ": " + error);
  for (const IndexDef& d : indexes) {
    // Every part of an index must name a field of the table.
    std::size_t start = 0;
    const std::string& e = d.expression;
    // Splits the expression at each '+' and compares each part, untrimmed, to the field names
    // ignoring case; "NOMBRE+CODIGO" checks NOMBRE, then CODIGO. An empty expression or a trailing
    // '+' yields an empty part, which no field name validated above can match.
    while (start <= e.size()) {
      std::size_t plus = e.find('+', start);
      if (plus == std::string::npos) plus = e.size();
      bool known = false;
      for (const FieldDef& f : fields) known = known || SameNameNoCase(f.name, e.substr(start, plus - start));
      if (!known) return Fail(WithExtension(table) + ": index " + d.name + " names no field of the table");
      start = plus + 1;
    }
  }
  StampToday(h);
  std::string bytes = EncodeHeader(h);
  bytes.push_back(kEndOfFile);
  std::error_code ec;
  // Errors here are ignored, since a missing folder shows up as the write failure below.
  std::filesystem::create_directories(folder_, ec);
  // An older file of another spelling is replaced, not kept beside the new one.
  const auto target = TablePath(table);
  int writeError = 0;
  if (!WriteFileAtomically(target, bytes.data(), bytes.size(), &writeError)) {
    return Fail("no se puede escribir la tabla " + target.string() + ReasonSuffix(writeError));
  }
  // Recorded only after the file is written, so a failed create leaves the remembered indexes as
  // they were.
  indexes_[Key(table)] = indexes;
  return true;
}

bool Database::ReadFieldDefs(std::string_view table, std::vector<FieldDef>& fields) {
  // Goes through Acquire, so a closed table is read from its file and released again on return
  // unless a cursor holds it.
  if (auto data = Acquire(table)) {
    fields = data->Fields();
    return true;
  }
  return false;
}

bool Database::CreateTableLike(std::string_view table, Database& source, std::string_view sourceTable) {
  std::vector<FieldDef> fields;
  if (!source.ReadFieldDefs(sourceTable, fields)) return Fail(source.LastError());
  return CreateTable(table, fields, source.IndexesOf(sourceTable));
}

bool Database::DeleteTable(std::string_view table) {
  if (InUse(table)) return Fail("la tabla " + WithExtension(table) + " est\xE1 en uso");
  for (const auto& path : {TablePath(table), IndexFilePath(table)}) {
    std::error_code ec;
    // A file that does not exist is skipped, so deleting a table that has no index file succeeds.
    if (std::filesystem::exists(path, ec) && !std::filesystem::remove(path, ec)) {
      return Fail("no se puede borrar " + path.string());
    }
  }
  return true;
}

bool Database::RenameTable(std::string_view from, std::string_view to) {
  if (InUse(from) || InUse(to)) return Fail("la tabla " + WithExtension(from) + " est\xE1 en uso");
  const auto source = FindFileAnyCase(folder_, WithExtension(from));
  if (!source) return Fail("no existe la tabla " + WithExtension(from) + " en " + folder_.string());
  // A rename that changes only the letter case must not delete its own source.
  if (Key(from) != Key(to) && !DeleteTable(to)) return false;
  std::error_code ec;
  std::filesystem::rename(*source, folder_ / WithExtension(to), ec);
  if (ec) return Fail("no se puede cambiar el nombre de " + source->string());
  if (const auto index = FindFileAnyCase(folder_, ChangeExtension(WithExtension(from), ".mdx"))) {
    std::filesystem::rename(*index, folder_ / ChangeExtension(WithExtension(to), ".mdx"), ec);
    if (ec) return Fail("no se puede cambiar el nombre de " + index->string());
  }
  // Copied, not moved, so the old key keeps its list too.
  indexes_[Key(to)] = IndexesOf(from);
  return true;
}

bool Database::EmptyTable(std::string_view table) {
  auto data = Acquire(table);
  if (!data) return false;
  std::string error;
  // Works on the shared table, so every cursor holding it sees the emptied rows.
  if (!data->Empty(error)) return Fail(error);
  return true;
}

bool Database::ReadClosedTable(std::string_view table, std::string& bytes, DbfHeader& header) {
  if (InUse(table)) return Fail("la tabla " + WithExtension(table) + " est\xE1 en uso");
  const auto path = TablePath(table);
  std::string error;
  // The file size given to ParseHeader is the number of bytes read, so a truncated file fails the
  // size check.
  if (!ReadWholeFile(path, bytes) || !ParseHeader(bytes, bytes.size(), header, error)) {
    return Fail("no se puede leer " + path.string() + (error.empty() ? std::string() : ": " + error));
  }
  return true;
}

bool Database::DropProductionIndex(std::string_view table) {
  const auto path = TablePath(table);
  std::string bytes;
  DbfHeader header;
  if (!ReadClosedTable(table, bytes, header)) return false;
  std::string changed = bytes;
  ClearIndexFlags(changed, header.headerLength);
  int error = 0;
  // Written only when some flag was actually set, so a table without flags is left untouched. The
  // index file is removed either way.
  if (changed != bytes && !WriteFileAtomically(path, changed.data(), changed.size(), &error)) {
    return Fail("no se puede escribir " + path.string() + ReasonSuffix(error));
  }
  const auto index = IndexFilePath(table);
  std::error_code ec;
  if (std::filesystem::exists(index, ec) && !std::filesystem::remove(index, ec)) {
    return Fail("no se puede borrar " + index.string());
  }
  return true;
}

bool Database::MarkUnmarkedTable(std::string_view table, int codePage) {
  const auto path = TablePath(table);
  std::string bytes;
  DbfHeader header;
  if (!ReadClosedTable(table, bytes, header)) return false;
  // A table whose mark names a known code page is left as it is and counts as success. Only a zero
  // or unknown mark is replaced.
  if (CodePageOfMark(header.codePageMark) != 0) return true;
  const std::uint8_t mark = MarkOfCodePage(codePage);
  if (mark == kMarkNone) return Fail("ninguna marca de la cabecera nombra la p\xE1gina de c\xF3" "digos " + std::to_string(codePage));
  bytes[kCodePageByte] = static_cast<char>(mark);
  int error = 0;
  if (!WriteFileAtomically(path, bytes.data(), bytes.size(), &error)) {
    return Fail("no se puede escribir " + path.string() + ReasonSuffix(error));
  }
  return true;
}

void Database::DefineIndex(std::string_view table, const IndexDef& index) {
  auto& list = indexes_[Key(table)];
  bool replaced = false;
  for (IndexDef& d : list) {
    if (SameNameNoCase(d.name, index.name)) {
      d = index;
      replaced = true;
    }
  }
  if (!replaced) list.push_back(index);
  if (auto it = open_.find(Key(table)); it != open_.end()) {
    // A table already in memory gets the index at once; otherwise the index is defined at its next
    // load.
    if (auto data = it->second.lock()) data->DefineIndex(index);
  }
}

std::vector<IndexDef> Database::IndexesOf(std::string_view table) const {
  const auto it = indexes_.find(Key(table));
  return it == indexes_.end() ? std::vector<IndexDef>{} : it->second;
}

}  // namespace vestrado::dbf
