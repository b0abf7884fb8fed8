#include "core/exchange/ExchangeStage.h"

#include <system_error>

#include "core/base/Paths.h"
#include "core/tables/CopyFileBytes.h"

namespace vestrado {
namespace {

// One staging folder per program folder: a second copy of the program in
// the same folder is refused at start-up.
constexpr char StageFolderName[] = "intercambio.tmp";

}  // namespace

ExchangeStage::ExchangeStage(const std::filesystem::path& scratch)
    : folder_(scratch / StageFolderName), db_("intercambio", folder_) {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
  if (ec) {
    error_ = "cannot clear " + folder_.string() + ": " + ec.message();
    return;
  }
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    error_ = "cannot make " + folder_.string() + ": " + ec.message();
    return;
  }
  ready_ = true;
}

ExchangeStage::~ExchangeStage() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

bool ExchangeStage::CopyIn(const std::filesystem::path& source, const std::string& stagedName, std::string& error) {
  return CopyFileBytes(folder_ / stagedName, source, &error);
}

bool ExchangeStage::Create(const TableSchema& schema, const std::string& stagedName, std::string& error) {
  if (db_.CreateTable(stagedName, schema.fields, schema.indexes)) return true;
  error = db_.LastError();
  return false;
}

void ExchangeStage::ReplaceAtCommit(const std::string& stagedName, const std::filesystem::path& target) {
  copies_.push_back({db_.TablePath(stagedName), target});
}

void ExchangeStage::CopyAtCommit(const std::filesystem::path& source, const std::filesystem::path& target) {
  copies_.push_back({source, target});
}

std::vector<std::filesystem::path> ExchangeStage::Targets() const {
  std::vector<std::filesystem::path> targets;
  for (const Copy& c : copies_) targets.push_back(c.target);
  return targets;
}

bool ExchangeStage::Commit(std::string& error) {
  for (const Copy& c : copies_) {
    std::string reason;
    if (!CopyFileBytes(c.target, c.source, &reason)) {
      error = c.target.filename().string() + ": " + reason;
      return false;
    }
  }
  return true;
}

std::optional<std::filesystem::path> FindExchangeFile(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::filesystem::path> found;
  for (const auto& entry : it) {
    const std::string entryName = entry.path().filename().string();
    if (!SameNameNoCase(entryName, name)) continue;
    const auto status = entry.symlink_status(ec);
    if (ec || !std::filesystem::is_regular_file(status)) continue;
    if (entryName == name) return entry.path();  // the exact spelling first
    if (!found) found = entry.path();
  }
  return found;
}

bool ReleaseWorkingTables(DataModule& dm, const std::vector<std::filesystem::path>& files,
                          std::vector<dbf::Table*>& closed, std::string& error) {
  const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.parent_path() == b.parent_path() && SameNameNoCase(a.filename().string(), b.filename().string());
  };
  for (dbf::Table* t : dm.AllTables()) {
    if (!t->Active() || t->GetDatabase() == nullptr) continue;
    const std::filesystem::path file = t->GetDatabase()->TablePath(t->TableName());
    for (const auto& f : files) {
      if (!same(file, f)) continue;
      t->Close();
      closed.push_back(t);
      break;
    }
  }
  for (const auto& f : files) {
    if (!same(dm.Database.Folder() / f.filename(), f)) continue;
    if (dm.Database.InUse(f.filename().string())) {
      error = f.filename().string() + ": " + "table in use";
      return false;
    }
  }
  return true;
}

void ReopenTables(const std::vector<dbf::Table*>& tables) {
  for (dbf::Table* t : tables) t->Open();
}

}  // namespace vestrado
