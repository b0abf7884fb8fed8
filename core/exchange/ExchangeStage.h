#pragma once
// Tables are changed beside themselves: every table that an import or an
// export writes is first built in a staging folder of the scratch folder,
// and only when all of them are built are the files copied over their
// targets (each copy written beside its target and renamed over it). A
// refused or failed step thus leaves every target as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dbf/Database.h"
#include "core/tables/DataModule.h"
#include "core/tables/WorkingSchemas.h"

namespace vestrado {

class ExchangeStage {
 public:
  // An empty staging folder inside scratch (made when missing).
  explicit ExchangeStage(const std::filesystem::path& scratch);
  // Removes the staging folder with what is left in it.
  ~ExchangeStage();
  ExchangeStage(const ExchangeStage&) = delete;
  ExchangeStage& operator=(const ExchangeStage&) = delete;

  bool Ready() const { return ready_; }
  const std::string& SetUpError() const { return error_; }
  // The database on the staging folder, through which staged tables are written.
  dbf::Database& Db() { return db_; }

  // A staged table that starts as a byte copy of source.
  bool CopyIn(const std::filesystem::path& source, const std::string& stagedName, std::string& error);
  // A staged table that starts empty with the given layout.
  bool Create(const TableSchema& schema, const std::string& stagedName, std::string& error);

  // The texts of staged tables whose headers name no code page are in this one.
  void SetUnmarkedCodePage(int codePage) { db_.SetUnmarkedCodePage(codePage); }

  // At the commit, the staged table replaces target; a plain file replaces
  // its target as it stands; a file is removed. No index file is written
  // for a table: a staged table loses its index flags at the commit, and
  // the index file beside its target is removed, so that no index
  // describes rows it has not seen.
  void ReplaceAtCommit(const std::string& stagedName, const std::filesystem::path& target);
  void CopyAtCommit(const std::filesystem::path& source, const std::filesystem::path& target);
  void RemoveAtCommit(const std::filesystem::path& target);
  // The targets of the commit, in order.
  std::vector<std::filesystem::path> Targets() const;

  // Carries out every step in the order given, all or nothing: each target
  // is kept aside first, and a step that fails puts back every target
  // already changed. False, with the reason, when a step failed; when even
  // putting back failed, restoreError names the files left changed.
  bool Commit(std::string& error, std::string* restoreError = nullptr);

 private:
  struct Copy {
    std::filesystem::path source, target;  // no source: remove the target
    std::string staged;                     // the staged table, when source is one
  };
  bool DropIndexes(std::string& error);
  std::filesystem::path folder_;
  dbf::Database db_;
  std::vector<Copy> copies_;
  bool ready_ = false;
  std::string error_;
};

// An ordinary file (not a link, not a folder) of folder whose name equals
// name without regard to case; nothing when there is none. Links are left
// out so that no table reaches outside the exchange folders.
std::optional<std::filesystem::path> FindExchangeFile(const std::filesystem::path& folder, std::string_view name);

// Closes every table component of the data module that has one of the files
// open, and returns them so that they can be opened again. False, with the
// reason, when a file is still held by a cursor that is not the module's.
bool ReleaseWorkingTables(DataModule& dm, const std::vector<std::filesystem::path>& files,
                          std::vector<dbf::Table*>& closed, std::string& error);
// Opens the components again.
void ReopenTables(const std::vector<dbf::Table*>& tables);

}  // namespace vestrado
