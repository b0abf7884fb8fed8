#pragma once
// The template folders: every sub-folder of "plantillas" in the program
// folder is a template (its three tables inside); the tables directly in
// "plantillas" are the base from which a new template is copied. The data
// module's template database points at one template at a time and stays on
// the last one chosen. Template names are Windows-1252 texts.

#include <filesystem>
#include <string>
#include <vector>

#include "core/tables/DataModule.h"

namespace vestrado {

// ProgramFolder/plantillas.
std::filesystem::path TemplatesRoot(const std::filesystem::path& programFolder);

// The template names: the sub-folders of the root, hidden ones left out, in
// the order of their names.
std::vector<std::string> ListTemplates(const std::filesystem::path& programFolder);

// The listed name equal to text without regard to case, or "".
std::string ListedTemplate(const std::vector<std::string>& names, const std::string& text);

// The template to open: current when listed, else the first listed one, else
// "" (the root itself, with the base tables).
std::string ChooseTemplate(const std::vector<std::string>& names, const std::string& current);

// Closes the five template table components (the template database has no
// other cursors of the data module).
void CloseTemplateTables(DataModule& dm);

// Closes the template tables and points the template database at the
// template folder of that name ("" for the root).
void PointTemplateDatabase(DataModule& dm, const std::string& name);

// Opens the five template table components; false with the first failure's
// reason when a table cannot be opened.
bool OpenTemplateTables(DataModule& dm, std::string* error = nullptr);

// A template name must be one plain folder name: not empty, no path
// separator, no drive colon, not "." or "..".
bool ValidTemplateName(const std::string& name);

// Makes the template folder (with its parents) and copies into it every
// base table (.dbf) and index file (.mdx) of the root that it lacks; files
// already there are kept. False with a reason when the name is not a plain
// folder name or the folder cannot be made; a failed copy is reported the
// same way after the other files were copied.
bool CreateTemplate(const std::filesystem::path& programFolder, const std::string& name, std::string& error);

// The template the others start from, which the data module opens and the
// next start copies back from the shipped one: it is never deleted.
inline constexpr const char* BaseTemplate = "general";
bool IsBaseTemplate(const std::string& name);

// Deletes the template folder of that name with its tables; the base tables
// of the root are never touched. False with a reason when the name is not a
// listed template, is the base template or the folder cannot be removed whole.
bool DeleteTemplate(const std::filesystem::path& programFolder, const std::string& name, std::string& error);

}  // namespace vestrado
