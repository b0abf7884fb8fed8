#pragma once
// A database of dBase tables: one folder, reached by a name. Table names are
// matched without regard to case and get ".dbf" when they have no extension.
// Every cursor opened through one database on one file shares one table in
// memory; the table is read again from the file once no cursor holds it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dbf/DbfFormat.h"
#include "core/dbf/TableData.h"

namespace vestrado::dbf {

class Database {
 public:
  Database(std::string name, std::filesystem::path folder);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& Name() const { return name_; }
  const std::filesystem::path& Folder() const { return folder_; }
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // The code page of the texts of a table whose header names none (taken
  // at the next read of a table's file); 1252 unless set.
  void SetUnmarkedCodePage(int codePage) { unmarkedCodePage_ = codePage; }
  int UnmarkedCodePage() const { return unmarkedCodePage_; }

  // The file of a table: an existing one found without regard to case, else
  // the name as given (with ".dbf" added when it has no extension).
  std::filesystem::path TablePath(std::string_view table) const;
  // The production index file beside it (same name, extension ".mdx").
  std::filesystem::path IndexFilePath(std::string_view table) const;
  bool TableExists(std::string_view table) const;
  // True while some cursor holds the table open.
  bool InUse(std::string_view table) const;

  // The shared in-memory table, read from its file when nobody holds it.
  std::shared_ptr<TableData> Acquire(std::string_view table);

  // Creates (or replaces) a table, empty, with these fields; indexes are
  // remembered for every later open. No index file is written.
  bool CreateTable(std::string_view table, const std::vector<FieldDef>& fields,
                   const std::vector<IndexDef>& indexes = {},
                   std::uint8_t codePageMark = kMarkWindows1252);
  // The fields of an existing table (for a copy of its definition).
  bool ReadFieldDefs(std::string_view table, std::vector<FieldDef>& fields);
  // Creates a table with the definition of another (fields, remembered indexes).
  bool CreateTableLike(std::string_view table, Database& source, std::string_view sourceTable);
  // Deletes the table file and its index file where they exist.
  bool DeleteTable(std::string_view table);
  // Renames the table file and its index file, keeping the remembered indexes.
  bool RenameTable(std::string_view from, std::string_view to);
  // Removes every row, whether the table is open or not.
  bool EmptyTable(std::string_view table);
  // Clears the header's production-index flag and the fields' index flags
  // of a table that no cursor holds, and deletes its index file, so that no
  // index describes rows it has not seen.
  bool DropProductionIndex(std::string_view table);
  // Writes the mark of a code page into a table (not held by a cursor) whose
  // header names none, so that every later reader takes its texts alike.
  bool MarkUnmarkedTable(std::string_view table, int codePage);

  // Indexes remembered for a table (by its name without extension).
  void DefineIndex(std::string_view table, const IndexDef& index);
  std::vector<IndexDef> IndexesOf(std::string_view table) const;

  const std::string& LastError() const { return error_; }

 private:
  static std::string Key(std::string_view table);
  bool Fail(std::string message);
  // The whole file and header of a table that no cursor holds.
  bool ReadClosedTable(std::string_view table, std::string& bytes, DbfHeader& header);

  std::string name_;
  std::filesystem::path folder_;
  std::map<std::string, std::weak_ptr<TableData>> open_;
  std::map<std::string, std::vector<IndexDef>> indexes_;
  std::string error_;
  int unmarkedCodePage_ = 1252;
};

}  // namespace vestrado::dbf
