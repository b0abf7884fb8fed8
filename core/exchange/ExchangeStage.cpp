/*
 * Builds every table an import or export writes in a staging folder, then commits them over their
 * targets all or nothing. Callers fill the stage with CopyIn, Create or Db, queue steps with the
 * AtCommit methods and then call Commit. Commit drops index flags, keeps each target aside, runs
 * the steps in order, and on failure puts back what it changed. FindExchangeFile and the release
 * and reopen functions locate files and free the module's tables before the commit writes them.
 */
#include "core/exchange/ExchangeStage.h"

#include <system_error>

#include "core/base/FileFailure.h"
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
  // Whatever an earlier stage left is removed first, so the stage starts empty; ready_ stays false
  // on any failure.
  std::filesystem::remove_all(folder_, ec);
  if (ec) {
    error_ = "no se puede vaciar la carpeta " + folder_.string() + ": " + SystemReasonText(ec.value());
    return;
  }
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    error_ = "no se puede crear la carpeta " + folder_.string() + ": " + SystemReasonText(ec.value());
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
  // Only these steps carry a staged name, which is what DropIndexes looks for.
  copies_.push_back({db_.TablePath(stagedName), target, stagedName});
}

void ExchangeStage::CopyAtCommit(const std::filesystem::path& source, const std::filesystem::path& target) {
  copies_.push_back({source, target, {}});
}

// An empty source makes this step a removal in Commit.
void ExchangeStage::RemoveAtCommit(const std::filesystem::path& target) { copies_.push_back({{}, target, {}}); }

bool ExchangeStage::DropIndexes(std::string& error) {
  std::vector<Copy> removals;
  for (const Copy& c : copies_) {
    if (c.staged.empty()) continue;
    if (!db_.DropProductionIndex(c.staged)) {
      error = c.target.filename().string() + ": " + db_.LastError();
      return false;
    }
    const std::string index = ChangeExtension(c.target.filename().string(), ".mdx");
    // The .mdx named after the target is found beside it in any case and queued for removal.
    // Removals are appended after every queued step, so they run last.
    if (const auto stale = FindFileNoCase(c.target.parent_path(), index)) removals.push_back({{}, *stale, {}});
  }
  copies_.insert(copies_.end(), removals.begin(), removals.end());
  return true;
}

std::vector<std::filesystem::path> ExchangeStage::Targets() const {
  std::vector<std::filesystem::path> targets;
  for (const Copy& c : copies_) targets.push_back(c.target);
  return targets;
}

bool ExchangeStage::Commit(std::string& error, std::string* restoreError) {
  // What each target was before the commit: a copy kept aside, or nothing.
  struct Kept {
    std::filesystem::path target, copy;
    bool existed = false;
  };
  // Index flags are dropped before anything is kept aside, so a failure here leaves every target
  // untouched.
  if (!DropIndexes(error)) return false;
  std::vector<Kept> kept;
  const std::filesystem::path aside = folder_ / "antes";
  std::error_code ec;
  // Unchecked: if the folder could not be made, the first keeping-aside copy fails instead.
  std::filesystem::create_directories(aside, ec);
  for (const Copy& c : copies_) {
    bool seen = false;
    // Each target is kept aside once, under its position in kept (antes/0, antes/1, ...), even
    // when several steps write it.
    for (const Kept& k : kept) seen = seen || k.target == c.target;
    if (seen) continue;
    Kept k{c.target, aside / std::to_string(kept.size()), FileExists(c.target)};
    std::string reason;
    if (k.existed && !CopyFileBytes(k.copy, k.target, &reason)) {
      error = c.target.filename().string() + ": " + reason;
      return false;
    }
    kept.push_back(std::move(k));
  }
  std::size_t done = 0;
  for (; done < copies_.size(); ++done) {
    const Copy& c = copies_[done];
    std::string reason;
    // A removal counts as done when remove reports no error; a target that is already missing
    // counts too.
    const bool ok = c.source.empty() ? (std::filesystem::remove(c.target, ec), !ec)
                                     : CopyFileBytes(c.target, c.source, &reason);
    if (!ok) {
      error = c.target.filename().string() + ": " + (reason.empty() ? SystemReasonText(ec.value()) : reason);
      break;
    }
  }
  if (done == copies_.size()) return true;
  // Everything replaced so far is put back as it was (the step that failed
  // left its target as it was: every copy is written beside it first).
  std::string left;
  // Only the steps that completed are undone. Each target is copied back from aside, or removed if
  // it did not exist before; a removal counts when the file is gone anyway.
  for (std::size_t i = 0; i < done; ++i) {
    for (const Kept& k : kept) {
      if (k.target != copies_[i].target) continue;
      const bool back = k.existed ? CopyFileBytes(k.target, k.copy, nullptr)
                                  : (std::filesystem::remove(k.target, ec), !ec || !FileExists(k.target));
      // Each file that could not be put back is named once; an empty list means all were restored.
      if (!back && left.find(k.target.filename().string()) == std::string::npos) {
        left += (left.empty() ? "" : ", ") + k.target.filename().string();
      }
    }
  }
  if (restoreError != nullptr) *restoreError = left;
  return false;
}

std::optional<std::filesystem::path> FindExchangeFile(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::filesystem::path> found;
  for (const auto& entry : it) {
    const std::string entryName = entry.path().filename().string();
    if (!SameNameNoCase(entryName, name)) continue;
    // symlink_status does not follow links, so a link, even to a regular file, is skipped.
    const auto status = entry.symlink_status(ec);
    if (ec || !std::filesystem::is_regular_file(status)) continue;
    // The exact spelling wins over an earlier case-insensitive match; otherwise the first match
    // found is kept.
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
      // Files match by folder and case-insensitive name. Each closed table is recorded, so
      // ReopenTables can open it again even after a false return.
      t->Close();
      closed.push_back(t);
      break;
    }
  }
  for (const auto& f : files) {
    // Only files in the module database's own folder are checked with InUse.
    if (!same(dm.Database.Folder() / f.filename(), f)) continue;
    if (dm.Database.InUse(f.filename().string())) {
      error = f.filename().string() + ": " + "tabla en uso";
      return false;
    }
  }
  return true;
}

void ReopenTables(const std::vector<dbf::Table*>& tables) {
  for (dbf::Table* t : tables) t->Open();
}

}  // namespace vestrado
