#pragma once
// Translation of a window from the language file: the window's caption and
// the captions of its named labels, buttons, check boxes, radio groups, tab
// pages, menus and menu actions come from the window's own section, keyed
// by object name. A key that is missing leaves the built-in caption; a key
// present with an empty value blanks it. Edits, grids, panels, plain group
// boxes, tool buttons, the items of radio groups, column headings and labels
// marked as run-time text (MarkRunTimeText) are left alone.

#include <QString>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/base/UserInterface.h"

class QWidget;

namespace vestrado {

// The section of a window: see LanguageSectionOf (its object name decides).
std::string FormSection(const QWidget& form);

// Translates form from texts (the open language file).
void TranslateForm(QWidget& form, const TextSource& texts);
// Translates form from a language file read anew (a missing file changes nothing).
void TranslateForm(QWidget& form, const std::filesystem::path& languageFile);

// The keys and current captions (Windows-1252) that the window would read
// from its section, the window's own first; for writing language files.
std::vector<std::pair<std::string, std::string>> FormCaptions(QWidget& form);

}  // namespace vestrado
