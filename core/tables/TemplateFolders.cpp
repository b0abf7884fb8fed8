/*
 * Lists, chooses, creates and deletes the template folders under the program folder's
 * "plantillas", and points the data module's template database at one of them. Names are held as
 * Windows-1252 texts and turned into UTF-8 only at each filesystem call. A change of template goes
 * through PointTemplateDatabase, which closes the five tables, and then OpenTemplateTables, which
 * opens them in the reverse order. CreateTemplate copies the root's .dbf and .mdx files into a new
 * folder, and DeleteTemplate removes only a listed folder other than the base one.
 */
#include "core/tables/TemplateFolders.h"

#include <algorithm>
#include <cctype>

#include "core/base/FileFailure.h"
#include "core/base/CodePage.h"
#include "core/base/Paths.h"
#include "core/tables/CopyFileBytes.h"

namespace vestrado {
namespace fs = std::filesystem;

fs::path TemplatesRoot(const fs::path& programFolder) { return programFolder / "plantillas"; }

std::vector<std::string> ListTemplates(const fs::path& programFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code the iterator never throws, so a missing root gives an empty list.
  fs::directory_iterator it(TemplatesRoot(programFolder), ec);
  if (ec) return names;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Links are left out even when they point at a folder, and an error while checking counts as
    // not a folder.
    if (entry.is_symlink(ec) || !entry.is_directory(ec)) continue;
    names.push_back(Utf8ToCp1252(name));
  }
  // The sort compares the converted bytes, so case matters: "Zeta" sorts before "alfa".
  std::sort(names.begin(), names.end());
  return names;
}

std::string ListedTemplate(const std::vector<std::string>& names, const std::string& text) {
  for (const std::string& n : names) {
    // The first match wins, so of two folders that differ only in case the one earlier in sorted
    // order is returned.
    if (SameNameNoCase(n, text)) return n;
  }
  return {};
}

std::string ChooseTemplate(const std::vector<std::string>& names, const std::string& current) {
  const std::string listed = ListedTemplate(names, current);
  // With names {"ciencias","general"}, a current of "GENERAL" returns "general" as the folder
  // spells it, while "" or an unlisted name gives "ciencias".
  if (!current.empty() && !listed.empty()) return listed;
  // An empty list gives "", which PointTemplateDatabase takes as the root with its base tables.
  return names.empty() ? std::string() : names.front();
}

void CloseTemplateTables(DataModule& dm) {
  for (dbf::Table* t :
       {&dm.TablaAsigCurPl, &dm.TablaNivCurPlList, &dm.TablaNivCurPl, &dm.TablaNomAsgPlList, &dm.TablaNomAsgPl}) {
    t->Close();
  }
}

void PointTemplateDatabase(DataModule& dm, const std::string& name) {
  // The tables are closed before the folder changes, so none stays open on the old folder's files.
  CloseTemplateTables(dm);
  fs::path folder = TemplatesRoot(dm.Folders().program);
  if (!name.empty()) folder /= Cp1252ToUtf8(name);
  dm.DatabasePlanti.SetFolder(folder);
}

bool OpenTemplateTables(DataModule& dm, std::string* error) {
  bool ok = true;
  for (dbf::Table* t :
       {&dm.TablaNomAsgPl, &dm.TablaNomAsgPlList, &dm.TablaNivCurPl, &dm.TablaNivCurPlList, &dm.TablaAsigCurPl}) {
    if (t->Active() || t->Open()) continue;
    // Only the first failure's reason is kept, but every later table is still tried.
    if (ok && error != nullptr) *error = t->LastError();
    ok = false;
  }
  return ok;
}

bool ValidTemplateName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\:") == std::string::npos;
}

bool CreateTemplate(const fs::path& programFolder, const std::string& name, std::string& error) {
  if (!ValidTemplateName(name)) {
    error = "not a template name: " + name;
    return false;
  }
  const fs::path root = TemplatesRoot(programFolder);
  const fs::path folder = root / Cp1252ToUtf8(name);
  // The folder is made before any copy, so a failure here leaves nothing copied.
  if (!EnsureFolder(folder, error)) return false;
  bool ok = true;
  for (const char* extension : {".dbf", ".mdx"}) {
    std::error_code ec;
    std::vector<fs::path> sources;
    // Advancing with an error code ends the walk on a read error instead of throwing, and the
    // files found so far are still copied.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec) && SameNameNoCase(it->path().extension().string(), extension)) {
        sources.push_back(it->path());
      }
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
      const fs::path target = folder / source.filename();
      // A file already there under any case of its name is kept, so creating an existing template
      // again never overwrites its tables.
      if (FindFileNoCase(folder, source.filename().string())) continue;
      std::string why;
      // The copy runs before "&& ok" is tested, so every file is attempted, and only the first
      // failure's reason is reported.
      if (!CopyFileBytes(target, source, &why) && ok) {
        error = why;
        ok = false;
      }
    }
  }
  return ok;
}

bool IsBaseTemplate(const std::string& name) {
  // Only the name is lowered, so "General" matches while BaseTemplate itself must stay in lower
  // case.
  return name.size() == std::string_view(BaseTemplate).size() &&
         std::equal(name.begin(), name.end(), BaseTemplate,
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool DeleteTemplate(const fs::path& programFolder, const std::string& name, std::string& error) {
  const std::string listed = ListedTemplate(ListTemplates(programFolder), name);
  // Resolving against the listing first means the base check sees the folder's own spelling,
  // whatever the case of the name passed in.
  if (IsBaseTemplate(listed)) {
    error = "the base template is kept: " + name;
    return false;
  }
  if (!ValidTemplateName(name) || listed.empty()) {
    error = "not a template: " + name;
    return false;
  }
  std::error_code ec;
  // On failure some files may already be removed.
  fs::remove_all(TemplatesRoot(programFolder) / Cp1252ToUtf8(listed), ec);
  if (!ec) return true;
  error = SystemReasonText(ec.value());
  return false;
}

}  // namespace vestrado
