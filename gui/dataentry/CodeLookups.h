#pragma once
// The lookup editors of the data window's pages over the model's codes:
// subject names, groups, teachers or rooms, each listed with its other
// fields in a search dialog captioned from the language file.

#include <QString>
#include <string>

#include "gui/common/ListSearchDialog.h"

namespace vestrado {

class LookupComboDlg;
class Model;
class UserInterface;

enum class LookupKind { Subjects, Groups, Teachers, Rooms };

// The rows of the kind's codes, titled from the language file; with
// `anyFirst` a first row "*" stands for every code.
CodeList ModelCodeList(const Model& model, const UserInterface& ui, LookupKind kind, bool anyFirst);
// The caption of the kind's list ("Lista de profesores", ...).
std::string LookupCaption(const UserInterface& ui, LookupKind kind);
// An editor of at most 4 characters whose dialog lists the model's codes
// of the kind as they are when it opens.
LookupComboDlg* NewCodeLookup(const QString& name, Model& model, UserInterface& ui, LookupKind kind, bool anyFirst,
                              QWidget* parent);

}  // namespace vestrado
